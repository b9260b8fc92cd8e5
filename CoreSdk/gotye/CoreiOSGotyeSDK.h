// The platform's side of the scripts' messaging facade: each request goes to the root view
// controller, which drives the messaging client; unread counts and the user list are read from
// the history store.
#pragma once

#include <string>

#include "CoreGotyeSDK.h"

namespace gotye {

class CoreiOSGotyeSDK {
public:
    // These operations as the facade's bridge; the launch installs it.
    static const GotyeBridge* bridge();

    static void init(const std::string& appKey);
    // The service logs users in by name: the password goes no further.
    static void login(const std::string& user, const std::string& password);
    static void logout();
    static bool isOnline();
    static void open(const std::string& user);
    static void sendTextMsg(const std::string& text);
    static void showGallery();
    static void showCamera();
    static void startTalkTo();
    static void stopTalk();
    static void startPlay(const std::string& path);
    static void stopPlay();
    static void pullToLoadMore();
    // Library/Caches beside the Documents folder, with a trailing "/"; made when missing.
    static std::string getWriteAblePath();
    // Unread messages of user chats; groups are not counted.
    static int getAllUnReadCount();
    // The store's users, read afresh on every call: an index refers to the store's order now.
    static int getUserListCount();
    // "" outside 0 .. count - 1.
    static std::string getUserListUserNameByIndex(int index);
    // 0 outside 0 .. count - 1 and for a user without history.
    static int getUserListUnReadCountByIndex(int index);
};

}  // namespace gotye
