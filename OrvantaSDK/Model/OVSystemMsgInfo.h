// One system or activity message of the message server's answer ("msgs"), and the list the
// messages screen makes of a whole answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "OVInitInfo.h"

class OVSystemMsgInfo {
public:
    // None for anything but a JSON object. Every text keeps the answer's value (a number as its
    // text, null as ""); an absent key leaves it none. "id" reads its leading integer, clamped
    // to 32 bits; 0 when absent, null or not a number.
    static OVSystemMsgInfoPtr systemMsgInfoFromDictionary(const Json::Value& dictionary);
    // The models of the answer's "msgs", in order: none when it is missing or not a list;
    // elements that are not objects are skipped.
    static std::vector<OVSystemMsgInfoPtr> messagesOfAnswer(const Json::Value& answer);

    // The integer value of "read" (0 when none).
    int32_t readValue() const;
    // The three readings of "read", which differ for values other than 0 and 1:
    // the messages list and the periodic poll count a message read only at 1,
    bool isReadForList() const { return readValue() == 1; }
    // the floating menu and the browser count it unread only at 0,
    bool isUnreadForMenu() const { return readValue() == 0; }
    // and the cell shows the read background for anything but 0.
    bool hasReadBackground() const { return readValue() != 0; }
    // The identifier as the read-status request sends it.
    std::string idText() const { return std::to_string(msgID); }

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

// A message-list answer as the messages screen counts it.
struct OVSystemMsgList {
    static OVSystemMsgList fromAnswer(const Json::Value& answer);

    std::vector<OVSystemMsgInfoPtr> messages;
    int32_t readCount = 0;
    // Unread in the list's reading, in answer order: their identifiers and models.
    std::vector<std::string> unreadIds;
    std::vector<OVSystemMsgInfoPtr> unreadMessages;

    int32_t unreadCount() const { return static_cast<int32_t>(messages.size()) - readCount; }
};
