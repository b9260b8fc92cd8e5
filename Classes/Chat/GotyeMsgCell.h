// One instant message as the scripts' chat view lists it: a plain value, copied in and out.
#pragma once

#include <cstdint>
#include <string>

struct GotyeMsgCell {
    int32_t index = 0;      // cells in the list when this one was added
    int32_t type = 0;
    int32_t date = 0;       // time stamp; the list is sorted by it
    float duration = 0;
    std::string text;
    std::string savedPath;
    std::string sender;
};
