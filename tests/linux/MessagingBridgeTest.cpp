// The platform side of the scripts' messaging facade: requests reach the root view controller
// (seen in the messaging client's call log), the caches folder, and the user list and unread
// counts read from the history store; the launch installs it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertRecorder.h"
#include "CCFileUtils.h"
#include "CCMessageBox.h"
#include "CoreiOSGotyeSDK.h"
#include "GotyeAPI.h"
#include "GotyeDB.h"
#include "GotyeMessages.h"
#include "ImagePickerController.h"
#include "LaunchFixture.h"
#include "RootViewController.h"
#include "TestDir.h"

namespace {

using gotye::CoreGotyeSDK;
using vqtest::gotyeMessage;

// Four chat users: the tests log in as alice, open bob's chat, and use carol and dave to fill the
// user list.
const GotyeChatTarget kAlice = GotyeChatTarget::user("alice");
const GotyeChatTarget kBob = GotyeChatTarget::user("bob");
const GotyeChatTarget kCarol = GotyeChatTarget::user("carol");
const GotyeChatTarget kDave = GotyeChatTarget::user("dave");

// Each test gets its own home folder, the iOS-side bridge installed, and message boxes recorded in
// the shared alert list instead of shown.
class MessagingBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caches folder is looked for beside this Documents folder, which is why the writable
        // path is expected at home.path() + "/Library/Caches/".
        core2d::CCFileUtils::setDocumentsPath(home.path() + "/Documents");
        // The root view controller, the history store and the API are shared singletons, so state
        // from an earlier test is wiped before the bridge is installed.
        startAfresh();
        CoreGotyeSDK::setBridge(gotye::CoreiOSGotyeSDK::bridge());
        vqtest::shownAlerts().clear();
        core2d::CCSetMessageBoxHook(vqtest::recordAlert);
    }
    void TearDown() override
    {
        // The hook and bridge are cleared before the wipe, and the library pick is reset so a
        // picture chosen by one test cannot reach the next.
        core2d::CCSetMessageBoxHook(nullptr);
        CoreGotyeSDK::setBridge(nullptr);
        startAfresh();
        ImagePickerController::setLibraryPick(std::nullopt);
    }
    static void startAfresh()
    {
        RootViewController::sharedRootViewCtrl()->resetMessaging();
        GotyeDB::purgeDefaultDB();
        GotyeAPI::getInstance()->reset();
    }
    // Returns the log entries recorded since `mark`. A mark past the end is clamped to the log's
    // size: with mark 5 and only 3 calls logged, the result is empty.
    static std::vector<std::string> callsFrom(size_t mark)
    {
        const auto& all = GotyeAPI::getInstance()->calls();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
    // The log's current length; pass it to callsFrom after some requests to see only the calls
    // those requests made.
    static size_t mark() { return GotyeAPI::getInstance()->calls().size(); }

    vqtest::TestDir home;
};

TEST_F(MessagingBridge, EachRequestReachesTheRootViewController)
{
    CoreGotyeSDK::init("ignored");
    // rfind(..., 0) == 0 checks that the first logged call starts with "initWithConfig ", whatever
    // config follows it.
    EXPECT_EQ(GotyeAPI::getInstance()->calls().at(0).rfind("initWithConfig ", 0), 0u);
    size_t at = mark();
    CoreGotyeSDK::login("alice", "secret");
    // The password never reaches the API: the login is logged with "nil" in its place.
    EXPECT_EQ(callsFrom(at), (std::vector<std::string>{"loginWithUsername alice nil"})) << "by name only";
    EXPECT_FALSE(CoreGotyeSDK::isOnline());
    // The bridge reports offline until the API delivers a login answer, and 0 is the answer
    // expected to make it online.
    GotyeAPI::getInstance()->deliverLoginResp(0);
    EXPECT_TRUE(CoreGotyeSDK::isOnline());

    at = mark();
    CoreGotyeSDK::open("bob");
    EXPECT_EQ(callsFrom(at), (std::vector<std::string>{"updatePushMsgCount 0", "reqHistoryMessage bob nil 5 1"}));
    // The 40 given here comes back in the pull-to-load-more request below, which names this
    // message as the place to continue bob's history from.
    const GotyeMessagePtr voice = gotyeMessage(40, GotyeMessageTypeVoice, kBob, kAlice);
    GotyeAPI::getInstance()->deliverReceivedMessage(voice);

    at = mark();
    CoreGotyeSDK::sendTextMsg("hi");
    // The sent message is read from the root view controller's list so that its description can be
    // matched in the call log.
    const GotyeMessagePtr sent = RootViewController::sharedRootViewCtrl()->messages().back();
    CoreGotyeSDK::startTalkTo();
    CoreGotyeSDK::stopTalk();
    CoreGotyeSDK::startPlay(voice->media.savedPath);
    CoreGotyeSDK::stopPlay();
    CoreGotyeSDK::pullToLoadMore();
    CoreGotyeSDK::logout();
    EXPECT_EQ(callsFrom(at), (std::vector<std::string>{"sendMessage " + sent->description(), "startTalkTo bob 0 0 0",
                                                       "stopTalk", "startPlay " + voice->description(), "stopPlay",
                                                       "reqHistoryMessage bob 40 10 0", "logout"}));
    EXPECT_EQ(sent->text, "hi");
    EXPECT_FALSE(CoreGotyeSDK::isOnline());

    // No camera exists here, so showing the camera raises one alert instead.
    CoreGotyeSDK::showCamera();
    EXPECT_EQ(vqtest::shownAlerts().size(), 1u) << "no camera here";
    ImagePickerController::setLibraryPick("/photos/a.png");
    at = mark();
    CoreGotyeSDK::showGallery();
    // The single call is the send of the picked picture.
    EXPECT_EQ(callsFrom(at).size(), 1u) << "the picked picture is sent";
}

TEST_F(MessagingBridge, TheWritablePathIsTheCachesFolderBesideDocuments)
{
    const std::string path = CoreGotyeSDK::getWriteAblePath();
    EXPECT_EQ(path, home.path() + "/Library/Caches/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(MessagingBridge, TheUserListAndUnreadCountsComeFromTheStore)
{
    RootViewController::sharedRootViewCtrl()->Gotyelogin("alice");
    GotyeAPI::getInstance()->deliverLoginResp(0);
    GotyeAPI* api = GotyeAPI::getInstance();
    api->deliverReceivedMessage(gotyeMessage(1, GotyeMessageTypeText, kCarol, kAlice));
    api->deliverReceivedMessage(gotyeMessage(2, GotyeMessageTypeText, kBob, kAlice));
    api->deliverReceivedMessage(gotyeMessage(3, GotyeMessageTypeText, kCarol, kAlice));
    // A group message does not count toward the unread total.
    api->deliverReceivedMessage(gotyeMessage(4, GotyeMessageTypeText, kCarol, GotyeChatTarget::group("divers")));
    // dave is in the store with no messages, so he is listed with 0 unread.
    GotyeDB::defaultDB()->addUser(kDave);  // known, no history

    // 3 is carol's 2 plus bob's 1.
    EXPECT_EQ(CoreGotyeSDK::getAllUnReadCount(), 3) << "group messages are not counted";
    ASSERT_EQ(CoreGotyeSDK::getUserListCount(), 3);
    const struct {
        int index;
        const char* name;
        int unread;
    } rows[] = {{0, "bob", 1}, {1, "carol", 2}, {2, "dave", 0}, {-1, "", 0}, {3, "", 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(CoreGotyeSDK::getUserListUserNameByIndex(row.index), row.name) << row.index;
        EXPECT_EQ(CoreGotyeSDK::getUserListUnReadCountByIndex(row.index), row.unread) << row.index;
    }
}

class MessagingBridgeLaunch : public vqtest::LaunchFixture {};

TEST_F(MessagingBridgeLaunch, TheLaunchInstallsTheBridge)
{
    // The bridge is cleared first, so the check proves that the launch itself installed it.
    CoreGotyeSDK::setBridge(nullptr);
    ASSERT_TRUE(launch());
    EXPECT_EQ(CoreGotyeSDK::getBridge(), gotye::CoreiOSGotyeSDK::bridge());
    // Cleared again so that no later test starts with the launch's bridge.
    CoreGotyeSDK::setBridge(nullptr);
}

}  // namespace
