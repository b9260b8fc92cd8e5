/*
 * Reads the notice-list answer into shared notice models and computes the page layout of the
 * notice strip. noticesOfAnswer takes the "anns" list and parses each element with
 * systemNoticeInfoFronDictionary. ovNoticePageTags depends only on the notice count.
 */
#include "OVSystemNoticeInfo.h"

#include "OVRecordFields.h"

OVSystemNoticeInfoPtr OVSystemNoticeInfo::systemNoticeInfoFronDictionary(const Json::Value& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto notice = std::make_shared<OVSystemNoticeInfo>();
    // The identifier stays text here, unlike the integer msgID of the message model.
    notice->noticeId = ovrecord::text(dictionary, "id");
    notice->senderNickname = ovrecord::text(dictionary, "sender_nickname");
    notice->contentType = ovrecord::text(dictionary, "content_type");
    notice->content = ovrecord::text(dictionary, "content");
    notice->source = ovrecord::text(dictionary, "source");
    notice->sendDate = ovrecord::text(dictionary, "publish_time");
    notice->title = ovrecord::text(dictionary, "title");
    notice->detailUrl = ovrecord::text(dictionary, "url");
    return notice;
}

std::vector<OVSystemNoticeInfoPtr> OVSystemNoticeInfo::noticesOfAnswer(const Json::Value& answer)
{
    std::vector<OVSystemNoticeInfoPtr> notices;
    const Json::Value list = ovrecord::list(answer, "anns");
    for (const Json::Value& element : list)
        if (OVSystemNoticeInfoPtr notice = systemNoticeInfoFronDictionary(element))
            notices.push_back(std::move(notice));
    return notices;
}

std::vector<size_t> ovNoticePageTags(size_t count)
{
    if (count == 0)
        return {};
    if (count == 1)
        return {1};
    std::vector<size_t> tags;
    // count + 2 pages: every notice plus one wrap copy at each end.
    tags.reserve(count + 2);
    tags.push_back(count);
    for (size_t k = 1; k <= count; ++k)
        tags.push_back(k);
    // For a count of 3 the tags are 3, 1, 2, 3, 1: page 0 repeats the last notice and page 4 the
    // first.
    tags.push_back(1);
    return tags;
}
