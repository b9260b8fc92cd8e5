// Adds chat lines: to the channel store, to the open chat window and to the two small chat
// boxes of the main screen; builds the markup header of a line (colour, clickable sender,
// target, colon); and answers the scripts' few chat operations. Native code sends no chat to
// the server: the send hook is empty and engine command 1004 is taken and ignored. One
// processor per process, made on first use.
#pragma once

#include <vector>

#include "CCObject.h"
#include "SCString.h"

class ChatController;

namespace VIZeridu {
class SCWindowController;
}  // namespace VIZeridu

// A pending server message. Nothing fills the processor's lists of them.
struct SRV_MSG_INFO {};

class ChatProcessor : public core2d::CCObject {
public:
    // The engine command the processor listens to (and ignores).
    static constexpr unsigned short kTalkCommand = 1004;
    // The main screen's chat boxes: channel 2's, and every other channel's.
    static constexpr const char* kGroupBoxPath = "7005-7";
    static constexpr const char* kMainBoxPath = "100001-789-1";

    // Made on first use: it listens to command 1004 and takes per-frame updates, both idle.
    static ChatProcessor* getSingleton();
    static void purgeSingleton();

    // Null texts and channels above 6 are ignored. A full channel also gives the line to
    // channel 4 and has the open window rebuild its box, and stops there. Otherwise the line
    // joins its channel (a system line also channel 0 while the window is open), the open
    // window's box and the main screen's box of the channel, which keeps only its last lines.
    void addMessage(int channel, const char* text);
    // A system line on channel 3: the system sender's header, then colour 2 and the text.
    void addSystemMessage(const char* text);
    // The markup header of a line of sender (to target) on channel; own for the player's own
    // lines, link for a clickable sender name.
    VIZeridu::SCString getChatStr(int channel, const VIZeridu::SCString& sender, const VIZeridu::SCString& target,
                                  bool own, bool link);
    // Would send a line to the server; sends nothing.
    void sendTalkPacket(short, VIZeridu::SCString, VIZeridu::SCString, VIZeridu::SCString) {}

    // Pushes the controller factory's chat window, which makes none.
    void pushChatController();
    // Nothing for a null or empty name; otherwise the open window switches to private chat
    // with that name.
    void talkToFriend(const char* name);
    // The open window's input becomes the speak-to form for name, and the window comes on top.
    void sendMessageToFriendAndShow(const char* name);
    // True while the running scene's window stack holds the chat window (tag 9000).
    bool isChating() const;
    // The open chat window, or null.
    ChatController* openChatWindow() const;
    // The store's index of the line while the window is open; -1 otherwise.
    int getChatCopyMark(const char* text) const;

    void showProcessorMessage(SRV_MSG_INFO&) {}
    void refreshPromptInfo() {}
    void starShowMessage() { pendingMessages.clear(); }
    // Keeps the flag (nothing reads it) and answers it.
    bool setLoadingMapIng(bool loading) { return loadingMap = loading; }

    // Engine command 1004 and the per-frame update: nothing to do.
    void processMessage(core2d::CCObject*) {}
    void update(float) override {}

private:
    ChatProcessor() = default;

    static ChatProcessor* singleton;

    bool loadingMap = false;
    std::vector<SRV_MSG_INFO> pendingMessages;
};

// Window controllers by tag, for pushChatController; it makes none.
class ControllerFactory : public core2d::CCObject {
public:
    static ControllerFactory* getSingleton();
    VIZeridu::SCWindowController* generateControllerByTag(int) { return nullptr; }
};
