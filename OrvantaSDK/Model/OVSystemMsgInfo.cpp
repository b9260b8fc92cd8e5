/*
 * Reads message-server answers into shared OVSystemMsgInfo models and splits them into read and
 * unread for the messages screen. messagesOfAnswer pulls the "msgs" list and parses each element.
 * fromAnswer then counts the read messages and collects the identifiers and models of the rest,
 * using the list's reading of "read".
 */
#include "OVSystemMsgInfo.h"

#include "OVRecordFields.h"

OVSystemMsgInfoPtr OVSystemMsgInfo::systemMsgInfoFromDictionary(const Json::Value& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto message = std::make_shared<OVSystemMsgInfo>();
    message->msgID = ovrecord::integer(dictionary, "id");
    message->senderNickName = ovrecord::text(dictionary, "sender_nickname");
    message->title = ovrecord::text(dictionary, "title");
    message->detailUrl = ovrecord::text(dictionary, "url");
    message->contentType = ovrecord::text(dictionary, "content_type");
    message->content = ovrecord::text(dictionary, "content");
    message->source = ovrecord::text(dictionary, "source");
    message->publishTime = ovrecord::text(dictionary, "publish_time");
    // "read" is kept as text; readValue does its numeric reading.
    message->isReaded = ovrecord::text(dictionary, "read");
    return message;
}

std::vector<OVSystemMsgInfoPtr> OVSystemMsgInfo::messagesOfAnswer(const Json::Value& answer)
{
    std::vector<OVSystemMsgInfoPtr> messages;
    // list gives a null value when "msgs" is missing or not a list, and the loop below then sees
    // no elements.
    const Json::Value list = ovrecord::list(answer, "msgs");
    for (const Json::Value& element : list)
        if (OVSystemMsgInfoPtr message = systemMsgInfoFromDictionary(element))
            messages.push_back(std::move(message));
    return messages;
}

int32_t OVSystemMsgInfo::readValue() const
{
    // Wraps the text in a one-key object so that ovrecord::integer reads it; with none the object
    // stays empty and the result is 0.
    Json::Value read;
    if (isReaded)
        read["read"] = *isReaded;
    return ovrecord::integer(read, "read");
}

OVSystemMsgList OVSystemMsgList::fromAnswer(const Json::Value& answer)
{
    OVSystemMsgList list;
    list.messages = OVSystemMsgInfo::messagesOfAnswer(answer);
    for (const OVSystemMsgInfoPtr& message : list.messages) {
        if (message->isReadForList()) {
            ++list.readCount;
        } else {
            // Identifiers and models are pushed together, so both unread vectors keep the same
            // length and order.
            list.unreadIds.push_back(message->idText());
            list.unreadMessages.push_back(message);
        }
    }
    return list;
}
