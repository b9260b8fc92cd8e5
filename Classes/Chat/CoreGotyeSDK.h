// The scripts' side of private chat over the messaging service: requests go down through a
// bridge that the application installs at launch (without one they are logged and dropped,
// and questions answer false, 0 or ""); the list of message cells that the scripts fill and
// read for their chat view is kept here, process-wide; notifications raised by the scripts
// become calls of script globals on the next frame, never from inside the raising call.
#pragma once

#include <string>

#include "CCObject.h"
#include "GotyeMsgCell.h"

namespace gotye {

// What the platform does with the requests: one function each. Every entry must be set.
struct GotyeBridge {
    void (*init)(const std::string& appKey);
    void (*login)(const std::string& user, const std::string& password);
    void (*logout)();
    bool (*isOnline)();
    void (*open)(const std::string& user);
    void (*sendTextMsg)(const std::string& text);
    void (*showGallery)();
    void (*showCamera)();
    void (*startTalkTo)();
    void (*stopTalk)();
    void (*startPlay)(const std::string& path);
    void (*stopPlay)();
    void (*pullToLoadMore)();
    std::string (*getWriteAblePath)();
    int (*getAllUnReadCount)();
    int (*getUserListCount)();
    std::string (*getUserListUserNameByIndex)(int index);
    int (*getUserListUnReadCountByIndex)(int index);
};

class CoreGotyeSDK : public core2d::CCObject {
public:
    // A new autoreleased instance: the target of the next-frame calls.
    static CoreGotyeSDK* create();

    // Null removes it. Not owned.
    static void setBridge(const GotyeBridge* bridge);
    static const GotyeBridge* getBridge();

    // ---- Requests, passed to the bridge ----------------------------------------------------
    static void init(const std::string& appKey);
    // The service knows no passwords: the bridge passes the name on only.
    static void login(const std::string& user, const std::string& password);
    static void logout();
    static bool isOnline();
    // Rooms are not served: entering one only empties the cell list, leaving one does nothing.
    static void enterRoom(int roomId);
    static void leaveRoom() {}
    // Opens the private chat with that user.
    static void open(const std::string& user);
    static void sendTextMsg(const std::string& text);
    // Pick a picture to send.
    static void showGallery();
    static void showCamera();
    // Record a voice message to the partner.
    static void startTalkTo();
    static void stopTalk();
    static void startPlay(const std::string& path);
    static void stopPlay();
    // Older messages of the open chat.
    static void pullToLoadMore();
    // The caches folder, ending in "/".
    static std::string getWriteAblePath();
    // Unread messages of user chats (group messages are not counted).
    static int getAllUnReadCount();
    // The users the history store knows, in its order.
    static int getUserListCount();
    static std::string getUserListUserNameByIndex(int index);
    static int getUserListUnReadCountByIndex(int index);

    // ---- The cell list ---------------------------------------------------------------------
    static int getMsgCount();
    // A copy of the cell; an empty cell (numbers 0, texts empty) outside 0 .. count - 1.
    static GotyeMsgCell getMsgCellByIndex(int index);
    static int getSrollToEndValue();
    // Appends a cell numbered by the count before it (the first argument is not used). Dates
    // beyond 32 bits saturate.
    void insertMsg(int index, int type, double date, float duration, const std::string& text,
                   const std::string& savedPath, const std::string& sender);
    // Keeps the flag, sorts the cells by date (cells of one date in no fixed order, indexes
    // kept), and on the next frame calls "GotyeTalk_refreshMsgList".
    void refreshMsgList(int scrollToEnd);
    static bool MsgSort(const GotyeMsgCell& left, const GotyeMsgCell& right);

    // ---- Notifications: each calls "GotyeTalk_<name>" once on the next frame -----------------
    void loginSuccess();
    void loginFailed();
    void enterRoomSuccess();
    void enterRoomFailed();
    void onStartTalkTo();
    void onStopTalkTo(int duration);
    // These call nothing.
    void leaveRoomSuccess() {}
    void SendMessageFailed() {}
    void refreshUserList() {}
    void onStartPlay() {}
    void onPlaying() {}
    void onStopPlay() {}

    // The scheduled members behind them: each unschedules itself, then calls its global.
    void loginSuccessCall(float dt);
    void loginFailedCall(float dt);
    void enterRoomSuccessCall(float dt);
    void enterRoomFailedCall(float dt);
    void refreshMsgListCall(float dt);
    void onStartTalkToCall(float dt);
    void onStopTalkToCall(float dt);

private:
    CoreGotyeSDK() = default;

    void callOnNextFrame(core2d::SEL_SCHEDULE call);
    void runOnce(core2d::SEL_SCHEDULE call, const char* global);
};

}  // namespace gotye
