// The engine clock in the units scripts use, and their log line.
#include "GlobalFunctionClock.h"

#include <cstdint>

#include "CCCommon.h"
#include "CCTime.h"

namespace {

// Milliseconds of the engine clock; 0 when the clock cannot be read.
int64_t clockMilliseconds()
{
    core2d::cc_timeval now;
    if (core2d::CCTime::timeOfDay(&now, nullptr) != 0)
        return 0;
    return now.tv_sec * 1000 + now.tv_usec / 1000;
}

}  // namespace

int getCurrentTime()
{
    return static_cast<int32_t>(static_cast<uint32_t>(clockMilliseconds()));
}

unsigned int currentTimeInMS()
{
    return static_cast<uint32_t>(clockMilliseconds() / 10);
}

void luaLog(const char* text)
{
    core2d::CCLog("%s", text ? text : "");
}
