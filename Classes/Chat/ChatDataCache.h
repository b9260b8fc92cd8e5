// The chat lines' cache as the rest of the client sees it: the senders' names of each channel
// and the channels' types.
#pragma once

#include <string>
#include <vector>

#include "CCObject.h"

class ChatDataCache : public core2d::CCObject {
public:
    static ChatDataCache* getSingleton();
    static void purgeSingleton();

    // Takes the sender name of a chat line (the text before its first "+") into the name list
    // of the channel; nothing for null or a line without a name.
    void getMessageObjinfo(const char* line, int channel);
    // The channel's type: channels are their own type until the chat window defines others.
    int getChannelType(int channel) const { return channel; }
    const std::vector<std::string>& getNames() const { return names; }

private:
    static ChatDataCache* _singleton;
    std::vector<std::string> names;
};
