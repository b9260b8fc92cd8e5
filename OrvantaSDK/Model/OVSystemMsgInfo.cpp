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
    message->isReaded = ovrecord::text(dictionary, "read");
    return message;
}
