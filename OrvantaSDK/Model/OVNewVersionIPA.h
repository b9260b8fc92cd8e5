// The update-check answer: the newest build of the game, where to get it and what it brings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <json/json.h>

class OVNewVersionIPA {
public:
    // None for anything but a JSON object.
    static std::shared_ptr<OVNewVersionIPA> newVersionWithDictionary(const Json::Value& dictionary);

    std::optional<std::string> msgCode;
    std::optional<std::string> msgDesc;
    // Compared numerically with the game's build version.
    std::optional<std::string> version_code;
    std::optional<std::string> version_name;
    std::optional<std::string> download_url;
    bool isForce = false;
    std::optional<std::string> updateContent;
    double size = 0;  // bytes
    std::optional<std::string> time;
};
