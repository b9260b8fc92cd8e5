// The leak checker's settings for every benchmark executable (their main comes from Google
// Benchmark): the test build runs each benchmark once under the sanitizers.
#include "CCSanitizerHooks.h"
