// Any answer bytes through the message-list and notice-list readers: the models, the read and
// unread counts, the unread identifiers and the strip's pages stay consistent with each other
// whatever the JSON holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "OVReplyDecoder.h"
#include "OVSystemMsgInfo.h"
#include "OVSystemNoticeInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OVReplyDecoder::Outcome outcome =
        OVReplyDecoder::decode("utf-8", std::string(reinterpret_cast<const char*>(data), size));
    if (!outcome.answer)
        return 0;
    const Json::Value& answer = *outcome.answer;

    // The message list must fit the answer: no more messages than "msgs" elements, and read plus
    // unread covers every message, e.g. 4 messages with 1 read give 3 unread identifiers and 3
    // unread messages.
    const OVSystemMsgList list = OVSystemMsgList::fromAnswer(answer);
    const size_t listed = answer.isObject() && answer["msgs"].isArray() ? answer["msgs"].size() : 0;
    if (list.messages.size() > listed || list.readCount < 0 ||
        static_cast<size_t>(list.readCount) > list.messages.size() ||
        list.unreadIds.size() + static_cast<size_t>(list.readCount) != list.messages.size() ||
        list.unreadMessages.size() != list.unreadIds.size())
        std::abort();
    // The unread identifiers and unread messages pair up in order, and none of those messages
    // counts as read.
    for (size_t i = 0; i < list.unreadIds.size(); ++i)
        if (list.unreadIds[i] != list.unreadMessages[i]->idText() || list.unreadMessages[i]->isReadForList())
            std::abort();
    // These readings are only called, to reach their code.
    for (const OVSystemMsgInfoPtr& message : list.messages)
        (void)(message->isUnreadForMenu() + message->hasReadBackground());

    const auto notices = OVSystemNoticeInfo::noticesOfAnswer(answer);
    const auto pages = ovNoticePageTags(notices.size());
    // Expected strip pages: none for no notices, one for a single notice, and n + 2 otherwise,
    // e.g. 3 notices give 5 pages, each tag between 1 and n.
    const size_t expected = notices.empty() ? 0 : notices.size() == 1 ? 1 : notices.size() + 2;
    if (pages.size() != expected)
        std::abort();
    for (size_t tag : pages)
        if (tag < 1 || tag > notices.size())
            std::abort();
    return 0;
}
