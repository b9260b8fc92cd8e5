// The JSON library under the name the transport uses for it.
#pragma once

#include <json/json.h>

namespace CSJson = Json;
