// One notice of the message server's notice-list answer ("anns").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

class OVSystemNoticeInfo;
using OVSystemNoticeInfoPtr = std::shared_ptr<OVSystemNoticeInfo>;

class OVSystemNoticeInfo {
public:
    // None for anything but a JSON object. Every field keeps the answer's value (a number as its
    // text, null as ""); an absent key leaves it none.
    static OVSystemNoticeInfoPtr systemNoticeInfoFronDictionary(const Json::Value& dictionary);
    // The models of the answer's "anns", in order: none when it is missing or not a list;
    // elements that are not objects are skipped.
    static std::vector<OVSystemNoticeInfoPtr> noticesOfAnswer(const Json::Value& answer);

    std::optional<std::string> noticeId;        // "id"
    std::optional<std::string> senderNickname;  // "sender_nickname"
    std::optional<std::string> contentType;     // "content_type"
    std::optional<std::string> content;         // "content", HTML
    std::optional<std::string> source;          // "source"
    std::optional<std::string> sendDate;        // "publish_time"
    std::optional<std::string> title;           // "title"
    std::optional<std::string> detailUrl;       // "url"
};

// The pages of the notice strip for n notices: the 1-based notice each page shows. One notice
// has one page; more have a copy of the last before the first and of the first after the last,
// so that scrolling on from the last comes round without a visible jump.
std::vector<size_t> ovNoticePageTags(size_t count);
