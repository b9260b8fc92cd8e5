/*
 * Implements the platform side of the messaging facade. Most operations forward straight to the
 * root view controller that AppController hands out, while unread counts and the user list are
 * read from GotyeDB's store. kBridge gathers every operation as a function pointer, and bridge()
 * returns that one static table. Counts that come as size_t are clamped into int before scripts
 * see them.
 */
#include "CoreiOSGotyeSDK.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "AppController.h"
#include "CCFileUtils.h"
#include "GotyeDB.h"
#include "RootViewController.h"

namespace gotye {

namespace {

RootViewController* root()
{
    return AppController::sharedViewController();
}

int clampedCount(size_t n)
{
    // Sizes above the largest int come back as that maximum instead of wrapping to a negative
    // number; a count of 3 stays 3.
    return n > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(n);
}

// Entry index of the store's user list, or none.
std::optional<GotyeChatTarget> userAt(int index)
{
    // allUsers builds a fresh sorted copy on each call, so index i names the same user only while
    // the store is unchanged between calls.
    const std::vector<GotyeChatTarget> users = GotyeDB::defaultDB()->allUsers();
    if (index < 0 || static_cast<size_t>(index) >= users.size())
        return std::nullopt;
    return users[static_cast<size_t>(index)];
}

// Aggregate initialization fills GotyeBridge's members by position, so an entry moved or left out
// here shifts every later operation into the wrong slot.
const GotyeBridge kBridge = {
    &CoreiOSGotyeSDK::init,
    &CoreiOSGotyeSDK::login,
    &CoreiOSGotyeSDK::logout,
    &CoreiOSGotyeSDK::isOnline,
    &CoreiOSGotyeSDK::open,
    &CoreiOSGotyeSDK::sendTextMsg,
    &CoreiOSGotyeSDK::showGallery,
    &CoreiOSGotyeSDK::showCamera,
    &CoreiOSGotyeSDK::startTalkTo,
    &CoreiOSGotyeSDK::stopTalk,
    &CoreiOSGotyeSDK::startPlay,
    &CoreiOSGotyeSDK::stopPlay,
    &CoreiOSGotyeSDK::pullToLoadMore,
    &CoreiOSGotyeSDK::getWriteAblePath,
    &CoreiOSGotyeSDK::getAllUnReadCount,
    &CoreiOSGotyeSDK::getUserListCount,
    &CoreiOSGotyeSDK::getUserListUserNameByIndex,
    &CoreiOSGotyeSDK::getUserListUnReadCountByIndex,
};

}  // namespace

const GotyeBridge* CoreiOSGotyeSDK::bridge()
{
    return &kBridge;
}

void CoreiOSGotyeSDK::init(const std::string& appKey)
{
    root()->initGotyeAPI(appKey);
}

void CoreiOSGotyeSDK::login(const std::string& user, const std::string&)
{
    root()->Gotyelogin(user);
}

void CoreiOSGotyeSDK::logout()
{
    root()->Gotyelogout();
}

bool CoreiOSGotyeSDK::isOnline()
{
    return root()->isGotyeOnline();
}

void CoreiOSGotyeSDK::open(const std::string& user)
{
    root()->open(user);
}

void CoreiOSGotyeSDK::sendTextMsg(const std::string& text)
{
    root()->sendTextMsg(text);
}

void CoreiOSGotyeSDK::showGallery()
{
    root()->showGallery();
}

void CoreiOSGotyeSDK::showCamera()
{
    root()->showCamera();
}

void CoreiOSGotyeSDK::startTalkTo()
{
    root()->startTalkTo();
}

void CoreiOSGotyeSDK::stopTalk()
{
    root()->stopTalk();
}

void CoreiOSGotyeSDK::startPlay(const std::string& path)
{
    root()->startPlay(path);
}

void CoreiOSGotyeSDK::stopPlay()
{
    root()->stopPlay();
}

void CoreiOSGotyeSDK::pullToLoadMore()
{
    root()->pullToLoadMore();
}

std::string CoreiOSGotyeSDK::getWriteAblePath()
{
    // The application's home holds Documents and Library side by side.
    std::filesystem::path documents(core2d::CCFileUtils::getDocumentsPath());
    // A path ending in a separator has an empty filename. Stepping to its parent first makes the
    // next parent_path reach the application home instead of Documents; for example,
    // /home/Documents/ becomes /home/Documents, then /home.
    if (!documents.has_filename())
        documents = documents.parent_path();
    const std::filesystem::path caches = documents.parent_path() / "Library" / "Caches";
    // The error_code overload keeps a failed create from throwing, and the path is returned
    // whether or not the folder could be made.
    std::error_code error;
    std::filesystem::create_directories(caches, error);
    return caches.string() + "/";
}

int CoreiOSGotyeSDK::getAllUnReadCount()
{
    return clampedCount(GotyeDB::defaultDB()->unreadCountOfUser());
}

int CoreiOSGotyeSDK::getUserListCount()
{
    return clampedCount(GotyeDB::defaultDB()->allUsers().size());
}

std::string CoreiOSGotyeSDK::getUserListUserNameByIndex(int index)
{
    const std::optional<GotyeChatTarget> user = userAt(index);
    return user ? user->name : std::string();
}

int CoreiOSGotyeSDK::getUserListUnReadCountByIndex(int index)
{
    const std::optional<GotyeChatTarget> user = userAt(index);
    if (!user)
        return 0;
    const auto unread = GotyeDB::defaultDB()->unreadMsgWithTarget(*user);
    // A user whose history has no entry gives nullopt here and so counts 0.
    return unread ? clampedCount(unread->size()) : 0;
}

}  // namespace gotye
