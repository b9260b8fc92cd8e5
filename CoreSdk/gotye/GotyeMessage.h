// The messaging client's values: chat units (users, rooms, groups) and messages (text,
// picture, voice) with their media. Messages are shared: the conversation list, the history
// store and the client hold the same object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum GotyeUnitType : int32_t {
    GotyeUnitTypeUser = 0,
    GotyeUnitTypeRoom = 1,
    GotyeUnitTypeGroup = 2,
};

enum GotyeMessageType : int32_t {
    GotyeMessageTypeText = 0,
    GotyeMessageTypeImage = 1,
    GotyeMessageTypeVoice = 2,
};

// A user, room or group; a user's name is its unique id.
struct GotyeChatTarget {
    int32_t unitType = GotyeUnitTypeUser;
    std::string uniqueID;
    std::string name;

    static GotyeChatTarget user(const std::string& id) { return {GotyeUnitTypeUser, id, id}; }
    static GotyeChatTarget room(const std::string& id) { return {GotyeUnitTypeRoom, id, id}; }
    static GotyeChatTarget group(const std::string& id) { return {GotyeUnitTypeGroup, id, id}; }
    bool isUser() const { return unitType == GotyeUnitTypeUser; }
    // The same unit: the same kind and id.
    bool operator==(const GotyeChatTarget& o) const { return unitType == o.unitType && uniqueID == o.uniqueID; }
    bool operator!=(const GotyeChatTarget& o) const { return !(*this == o); }
};

// The picture or sound of a message: where the service keeps it and where it was saved here.
struct GotyeMedia {
    std::string downloadURL;
    std::string savedPath;
};

struct GotyeMessage {
    int64_t msgID = 0;
    int32_t type = GotyeMessageTypeText;
    GotyeChatTarget sender;
    GotyeChatTarget receiver;
    std::string text;         // text messages
    std::string image;        // picture messages made here: the picture's file
    int32_t durationMs = 0;   // voice messages
    GotyeMedia media;         // picture and voice messages

    // "<kind> <id> from <sender> to <receiver>", for logs.
    std::string description() const;
};

using GotyeMessagePtr = std::shared_ptr<GotyeMessage>;

// A group's notice to its members (an invitation, someone joining or leaving), as the service
// delivers it.
struct GotyeNotify {
    int64_t notifyID = 0;
    int32_t type = 0;
    GotyeChatTarget group;
    GotyeChatTarget sender;
    std::string text;
};

using GotyeNotifyPtr = std::shared_ptr<GotyeNotify>;

// New messages from the local user, numbered by the client.
GotyeMessagePtr createTextMessageWithText(const std::string& text, const GotyeChatTarget& sender,
                                          const GotyeChatTarget& receiver);
// image: the picture's file; savedTo: where to keep a copy ("" for none).
GotyeMessagePtr createImageMessageWithImage(const std::string& image, const std::string& savedTo,
                                            const GotyeChatTarget& sender, const GotyeChatTarget& receiver);
GotyeMessagePtr createVoiceMessageWith(const std::string& file, int32_t durationMs, const GotyeChatTarget& sender,
                                       const GotyeChatTarget& receiver);
