/*
 * Prints a failed engine assertion's expression, file and line to standard error, then aborts.
 */
#include "CCAssert.h"

#include <cstdio>
#include <cstdlib>

namespace core2d {

void ccAssertFailed(const char* expressionText, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expressionText, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace core2d
