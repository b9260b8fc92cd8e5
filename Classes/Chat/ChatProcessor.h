// The chat processor as the rest of the client sees it: whether the chat window is open, and
// which cached chat line a text is.
#pragma once

#include "CCObject.h"

class ChatProcessor : public core2d::CCObject {
public:
    static ChatProcessor* getSingleton();
    static void purgeSingleton();

    // Switches the open chat window to private chat with that friend.
    void talkToFriend(const char* name);
    // Nothing is sent.
    void sendTalkPacket(int channelType, const char* a, const char* b, const char* c);
    // True while the chat window (window controller tag 9000) is in the running scene.
    bool isChating() const;
    // The chat cache index of the line while the chat window is open, -1 otherwise.
    int getChatCopyMark(const char* line) const;

private:
    static ChatProcessor* _singleton;
};
