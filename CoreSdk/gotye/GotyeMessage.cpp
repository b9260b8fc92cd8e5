/*
 * Builds the messages the local user sends, each a new shared object numbered from one file-wide
 * counter, and renders any message as a one-line log text. The three public builders share
 * newMessage for the id, kind and both ends, then fill only their own kind's fields.
 */
#include "GotyeMessage.h"

namespace {

// Messages made here are numbered from far above the ones the service hands out in tests, so
// the two never meet.
int64_t s_nextLocalID = int64_t(1) << 40;

GotyeMessagePtr newMessage(int32_t type, const GotyeChatTarget& sender, const GotyeChatTarget& receiver)
{
    auto message = std::make_shared<GotyeMessage>();
    // Post-increment: the first message gets 2^40, the next 2^40 + 1, and no id repeats while the
    // process runs.
    message->msgID = s_nextLocalID++;
    message->type = type;
    message->sender = sender;
    message->receiver = receiver;
    return message;
}

const char* kindName(int32_t type)
{
    switch (type) {
    case GotyeMessageTypeText:
        return "text";
    case GotyeMessageTypeImage:
        return "picture";
    case GotyeMessageTypeVoice:
        return "voice";
    default:
        // Any type outside the three known kinds is logged as a plain message.
        return "message";
    }
}

}  // namespace

std::string GotyeMessage::description() const
{
    // Uses unique ids, not display names: text message 7 from user a to group g reads "text 7 from
    // a to g".
    return std::string(kindName(type)) + " " + std::to_string(msgID) + " from " + sender.uniqueID + " to " +
           receiver.uniqueID;
}

GotyeMessagePtr createTextMessageWithText(const std::string& text, const GotyeChatTarget& sender,
                                          const GotyeChatTarget& receiver)
{
    GotyeMessagePtr message = newMessage(GotyeMessageTypeText, sender, receiver);
    message->text = text;
    return message;
}

GotyeMessagePtr createImageMessageWithImage(const std::string& image, const std::string& savedTo,
                                            const GotyeChatTarget& sender, const GotyeChatTarget& receiver)
{
    GotyeMessagePtr message = newMessage(GotyeMessageTypeImage, sender, receiver);
    message->image = image;
    message->media.savedPath = savedTo;
    return message;
}

GotyeMessagePtr createVoiceMessageWith(const std::string& file, int32_t durationMs, const GotyeChatTarget& sender,
                                       const GotyeChatTarget& receiver)
{
    GotyeMessagePtr message = newMessage(GotyeMessageTypeVoice, sender, receiver);
    // The recorded file is already the saved path, so downloadVoiceMessage, which skips media that
    // has one, never fetches it.
    message->media.savedPath = file;
    message->durationMs = durationMs;
    return message;
}
