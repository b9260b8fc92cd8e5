// The chat's lines and settings, kept for the whole run: one list of lines per channel (the
// oldest dropped past the cap), the channels' descriptors, the closed-channel flags that the
// settings file stores, the colour prefix of typed text, the sender lists the chat window
// shows and the queues of link texts that typed placeholders take.
//
// A channel (scripts call its type ChatType) is a number 0 to 6. Channels 0 to 5 have a
// descriptor, a box in the chat window and a tab or drop-down entry; channel 6 only a list.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "CCObject.h"

// A sender the chat window lists: name, level and look code.
struct chat_objinfo {
    std::string name;
    uint16_t level = 0;
    int32_t look = 0;
};

class ChatDataCache : public core2d::CCObject {
public:
    static constexpr int kChannels = 7;
    // Channels with a descriptor and a box in the chat window.
    static constexpr int kDescribedChannels = 6;
    static constexpr int kPrivateChannel = 1;
    static constexpr int kSystemChannel = 3;
    // The channel that also gets the lines of full channels.
    static constexpr int kOverflowChannel = 4;
    static constexpr int kSenderKinds = 3;
    // The placeholders of typed text, each with a queue of the texts that replace it.
    enum LinkQueue { kSkillLinks, kTitleLinks, kAchievementLinks, kTaskLinks, kLinkQueues };

    // Made on first use; the descriptors' names are read from the language texts then.
    static ChatDataCache* getSingleton();
    // Lets go of the cache; the next getSingleton makes an empty one.
    static void purgeSingleton();

    // Appends the line, dropping the channel's oldest first when it holds the cap already.
    // Null texts and channels above 6 are ignored.
    void addMessageWithType(int channel, const char* text);
    // The index of the first line of the current channel equal to text, or -1.
    int getMsgIndexWithMsg(const char* text) const;
    // Line i of the current channel, or "" out of range.
    const char* getMsgWithIndex(int i) const;
    // The channel's lines, oldest first (empty for a channel outside 0-6).
    const std::deque<std::string>& lines(int channel) const;
    int getLineCap() const { return lineCap; }

    // Channels 0-3 answer their own flag, 4-6 channel 0's; false above 6.
    bool isClosedChannel(int channel) const;
    // The flag of channels 0-6 as stored (nothing outside).
    void setClosedFlag(int channel, bool closed);
    bool getClosedFlag(int channel) const;

    // No channel name stands at the start of a line: always "".
    const char* getChannelSingleName(int) const { return ""; }
    // Channels 0-5; "" and 0 otherwise.
    const char* getChannelFullName(int channel) const;
    int getChannelType(int channel) const;

    int getCurrentChannel() const { return currentChannel; }
    void setCurrentChannel(int channel) { currentChannel = channel; }
    // "*0" unless the chat window chose another colour.
    const std::string& getColourPrefix() const { return colourPrefix; }
    void setColourPrefix(const std::string& prefix) { colourPrefix = prefix; }

    // A copy of sender list 0, 1 or 2 (1 the private-chat partners); empty for other kinds.
    std::vector<chat_objinfo> getchatVector(int kind) const;
    // The name of entry i of that list, or "".
    std::string getchat_playname(int kind, int i) const;
    // The entry of that name in list kind, or -1. The system sender, the hero and the empty
    // name are never looked up. Nothing is added.
    int getMessageObjinfo(const char* name, int kind) const;
    // The lists and queues themselves: nothing in the client fills them, whoever does writes
    // here.
    std::vector<chat_objinfo>& senders(int kind);
    std::deque<std::string>& linkQueue(LinkQueue queue) { return links[queue]; }

private:
    struct ChannelDescriptor {
        int type;
        std::string shortName;
        std::string fullName;
    };

    ChatDataCache();

    static ChatDataCache* singleton;

    std::array<std::deque<std::string>, kLinkQueues> links;
    std::array<std::deque<std::string>, kChannels> channelLines;
    std::string colourPrefix = "*0";
    std::array<std::vector<chat_objinfo>, kSenderKinds> senderLists;
    std::array<uint8_t, kChannels> closed{};
    int currentChannel = 0;
    int lineCap = 30;
    std::array<ChannelDescriptor, kDescribedChannels> descriptors;
};
