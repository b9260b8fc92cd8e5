// The user-facing text of a messaging service status code.
#pragma once

#include <cstdint>

class GotyeStatusUtil {
public:
    // "ERROR" for a code the service does not define.
    static const char* statusMessage(int32_t code);
};
