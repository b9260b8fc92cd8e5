// The notice of a refused login ("close_test" of the answer): state 0 shows tipMsg in a box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

class OVUserCloseTest {
public:
    // Always a record: anything but an object gives empty fields.
    static OVUserCloseTest userCloseTestFromDictionary(const Json::Value& dictionary);

    std::optional<std::string> tipMsg;
    int32_t state = 0;
};
