// One system or activity message of the message server's answer ("msgs").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/json.h>

#include "OVInitInfo.h"

class OVSystemMsgInfo {
public:
    // None for anything but a JSON object.
    static OVSystemMsgInfoPtr systemMsgInfoFromDictionary(const Json::Value& dictionary);

    int32_t msgID = 0;
    std::optional<std::string> senderNickName;
    std::optional<std::string> title;
    std::optional<std::string> detailUrl;
    std::optional<std::string> contentType;
    std::optional<std::string> content;
    std::optional<std::string> source;
    std::optional<std::string> publishTime;
    // "1" when read.
    std::optional<std::string> isReaded;
};
