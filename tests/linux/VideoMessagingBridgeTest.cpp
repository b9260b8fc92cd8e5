// The root view controller's video and messaging bridges over the platform stand-ins: the
// opening video found, played and dismissed; the messaging client configured, logged in,
// conversations opened, messages received, history batches taken or refused, recordings and
// pictures sent, failures shown; the history store's filing rules and the status texts.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "AlertRecorder.h"
#include "CCMessageBox.h"
#include "CCScheduler.h"
#include "DirectorFixture.h"
#include "GotyeAPI.h"
#include "GotyeDB.h"
#include "GotyeMessages.h"
#include "GotyeStatusUtil.h"
#include "ImagePickerController.h"
#include "LogCapture.h"
#include "MoviePlayerViewController.h"
#include "RecordingScriptEngine.h"
#include "RootViewController.h"
#include "SCPath.h"
#include "TestDir.h"

namespace {

using vqtest::Alert;
using vqtest::recordAlert;
// Shared list that the alert hook fills. SetUp clears it and installs recordAlert, so each test
// compares only the alerts it caused.
std::vector<Alert>& g_alertsInCall = vqtest::shownAlerts();

// Shortens the test tables: id, message type, sender and receiver, in that order.
GotyeMessagePtr message(int64_t id, int32_t type, const GotyeChatTarget& from, const GotyeChatTarget& to)
{
    return vqtest::gotyeMessage(id, type, from, to);
}

// alice is the user loggedIn() signs in as, so messages from bob or carol to alice arrive as
// incoming ones.
const GotyeChatTarget kAliceInCall = GotyeChatTarget::user("alice");
const GotyeChatTarget kBobInCall = GotyeChatTarget::user("bob");
const GotyeChatTarget kCarolInCall = GotyeChatTarget::user("carol");

// Each test gets a fresh bundle folder and a fresh documents folder, and clears the messaging
// state on both sides of the run, so no message, listener or recorded call carries over between
// tests.
class BridgeTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The bundle and documents paths are set to this test's folders before the path singleton
        // is purged, so no path from an earlier test's folders is kept.
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
        g_alertsInCall.clear();
        core2d::CCSetMessageBoxHook(recordAlert);
        // Clears the controller's messages, the store, the client's recorded calls and listeners,
        // the playback length and the library pick.
        startAfresh();
    }
    void TearDown() override
    {
        // The script engine records every call made into it, so an empty list shows that none of
        // the tested paths reached the scripts.
        EXPECT_TRUE(script->calls.empty()) << "the bridges call nothing in the scripts";
        // Cleared again before the hook is removed, so state left by the test cannot reach the
        // next fixture.
        startAfresh();
        core2d::CCSetMessageBoxHook(nullptr);
        VIZeridu::SCPath::purgeSingleton();
        DirectorFixture::TearDown();
    }
    static void startAfresh()
    {
        root()->resetMessaging();
        GotyeDB::purgeDefaultDB();
        GotyeAPI::getInstance()->reset();
        MoviePlayerViewController::setPlaybackSeconds(0);
        // No pick means the library picker answers as if the player cancelled; see the picture
        // test.
        ImagePickerController::setLibraryPick(std::nullopt);
    }

    static RootViewController* root() { return RootViewController::sharedRootViewCtrl(); }
    static GotyeAPI* api() { return GotyeAPI::getInstance(); }
    // Drives the shared scheduler by hand; the video end and playback timers only advance through
    // this.
    static void tick(float seconds) { core2d::CCScheduler::sharedScheduler()->tick(seconds); }

    // Logged in as alice, listening for messages.
    static void loggedIn()
    {
        root()->Gotyelogin("alice");
        api()->deliverLoginResp(0);
    }
    // The client's calls from the mark on.
    static std::vector<std::string> callsFrom(size_t mark)
    {
        const auto& all = api()->calls();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }
    // Ids of the controller's list in its own order, so tests check both membership and order.
    static std::vector<int64_t> listIds()
    {
        std::vector<int64_t> ids;
        for (const GotyeMessagePtr& m : root()->messages())
            ids.push_back(m->msgID);
        return ids;
    }

    vqtest::TestDir bundle, data;
    // Records calls into the scripts; TearDown expects it to stay empty.
    vqtest::ScopedScriptEngine script;
};

}  // namespace

TEST_F(BridgeTest, TheVideoPlaysFromTheWritableCopyFirstAndGoesAwayAtItsEnd)
{
    // Neither folder holds the video yet: no path and no player.
    root()->playVideo(2);
    EXPECT_EQ(root()->returnVideoPath(), "");
    EXPECT_EQ(root()->presentedMoviePlayer(), nullptr);

    const std::string bundled = bundle.write("common/video/opening.mp4", "not decoded");
    EXPECT_EQ(root()->returnVideoPath(), bundled);
    // With the bundled file present, argument 0 still presents nothing, while 2 below does.
    root()->playVideo(0);
    EXPECT_EQ(root()->presentedMoviePlayer(), nullptr);

    vqtest::LogCapture log;
    root()->playVideo(2);
    MoviePlayerViewController* player = root()->presentedMoviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->contentPath(), bundled);
    EXPECT_EQ(player->moviePlayer()->movieSourceType, MPMovieSourceTypeFile);
    EXPECT_EQ(player->moviePlayer()->controlStyle, MPMovieControlStyleNone);
    EXPECT_TRUE(player->moviePlayer()->isPlaying());
    EXPECT_TRUE(log.contains("playing " + bundled));
    // One finish observer exists while a movie plays, and it is removed when the player goes away.
    EXPECT_EQ(MoviePlayerViewController::finishObserverCount(), 1u);
    EXPECT_EQ(root()->statusBarOrientation(), 0);
    // The playback length is 0 after startAfresh, so the first tick ends the movie and restores
    // the landscape status bar.
    tick(1.0f / 60);  // the end comes on the main loop
    EXPECT_EQ(root()->presentedMoviePlayer(), nullptr);
    EXPECT_EQ(MoviePlayerViewController::finishObserverCount(), 0u);
    EXPECT_EQ(root()->statusBarOrientation(), UIInterfaceOrientationLandscapeRight);

    // The copy under MyGameRes in the documents folder is chosen over the bundled one.
    const std::string writable = data.write("MyGameRes/common/video/opening.mp4", "not decoded");
    MoviePlayerViewController::setPlaybackSeconds(2);
    root()->playVideo(2);
    player = root()->presentedMoviePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->contentPath(), writable);
    root()->playVideo(2);  // one on screen at a time
    EXPECT_EQ(root()->presentedMoviePlayer(), player);
    EXPECT_EQ(MoviePlayerViewController::finishObserverCount(), 1u);
    // Trace with a 2 s length: this tick counts nothing, 1.5 s is still short of 2 so the player
    // stays, and one more second reaches 2.5 s and dismisses it.
    tick(1);  // a timer's first tick starts its clock
    tick(1.5f);
    EXPECT_EQ(root()->presentedMoviePlayer(), player);
    tick(1);
    EXPECT_EQ(root()->presentedMoviePlayer(), nullptr);
    EXPECT_EQ(MoviePlayerViewController::finishObserverCount(), 0u);
}

TEST_F(BridgeTest, TheClientIsConfiguredAndListensForMessagesOnlyAfterASuccessfulLogin)
{
    root()->initGotyeAPI("ignored");
    // One initWithConfig call, then three enableFilter calls.
    ASSERT_EQ(api()->calls().size(), 4u);
    const std::string config = api()->calls()[0];
    EXPECT_EQ(config.rfind("initWithConfig ", 0), 0u);
    // The configuration argument is 36 characters long, and it is not the "ignored" string that
    // was passed in.
    EXPECT_EQ(config.size(), std::string("initWithConfig ").size() + 36) << config;
    EXPECT_EQ(callsFrom(1), (std::vector<std::string>{"enableFilter 0 0", "enableFilter 1 1", "enableFilter 1 2"}));

    root()->Gotyelogin("alice");
    EXPECT_EQ(callsFrom(4), (std::vector<std::string>{"loginWithUsername alice nil"}));
    EXPECT_EQ(api()->listenerCount(GotyeListenerTypeLogin), 1u);
    // A failed login (302) removes the login listener and adds no message listener.
    api()->deliverLoginResp(302);
    EXPECT_FALSE(root()->isGotyeOnline());
    EXPECT_EQ(api()->listenerCount(GotyeListenerTypeLogin), 0u);
    EXPECT_EQ(api()->listenerCount(GotyeListenerTypeMessage), 0u);

    root()->Gotyelogin("alice");
    api()->deliverLoginResp(0);
    EXPECT_TRUE(root()->isGotyeOnline());
    EXPECT_EQ(api()->listenerCount(GotyeListenerTypeLogin), 0u);
    EXPECT_EQ(api()->listenerCount(GotyeListenerTypeMessage), 1u);
    const size_t mark = api()->calls().size();
    // Already online, so a second login makes no call at all, even for another user.
    root()->Gotyelogin("bob");  // online already: nothing
    EXPECT_TRUE(callsFrom(mark).empty());
    root()->Gotyelogout();
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"logout"}));
    EXPECT_FALSE(root()->isGotyeOnline());
}

TEST_F(BridgeTest, OpeningLoadsTheStoredHistoryOrAsksForTheFiveNewest)
{
    loggedIn();
    // Filed by the store while no conversation is open: the controller keeps nothing.
    api()->deliverReceivedMessage(message(100, GotyeMessageTypeText, kBobInCall, kAliceInCall));
    api()->deliverReceivedMessage(message(101, GotyeMessageTypeText, kCarolInCall, kAliceInCall));
    EXPECT_TRUE(root()->messages().empty());
    // Both messages count as unread, one under bob and one under carol.
    EXPECT_EQ(GotyeDB::defaultDB()->totalUnreadCount(), 2u);

    size_t mark = api()->calls().size();
    // bob's stored history fills the list. The push count sent is 1 because only carol's message
    // stays unread.
    root()->open("bob");
    EXPECT_EQ(listIds(), (std::vector<int64_t>{100}));
    EXPECT_EQ(root()->lastMsgID(), 100);
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"updatePushMsgCount 1"}));  // bob's are read now

    mark = api()->calls().size();
    // Nothing is stored for dave, so the client is asked for history with no starting id and a
    // count of 5. The push count is still 1 for carol.
    root()->open("dave");
    EXPECT_TRUE(root()->messages().empty());
    EXPECT_FALSE(root()->lastMsgID().has_value());
    EXPECT_EQ(callsFrom(mark),
              (std::vector<std::string>{"updatePushMsgCount 1", "reqHistoryMessage dave nil 5 1"}));
}

TEST_F(BridgeTest, OnlyMessagesOfTheOpenConversationJoinIt)
{
    loggedIn();
    root()->open("bob");
    const struct {
        GotyeMessagePtr m;
        bool joins;
    } cases[] = {
        {message(1, GotyeMessageTypeText, kBobInCall, kAliceInCall), true},
        {message(2, GotyeMessageTypeText, kCarolInCall, kAliceInCall), false},               // another user
        {message(3, GotyeMessageTypeText, kBobInCall, kCarolInCall), false},                 // not to me
        {message(4, GotyeMessageTypeText, kBobInCall, GotyeChatTarget::group("alice")), false},  // not to a user
        {message(5, GotyeMessageTypeVoice, kBobInCall, kAliceInCall), true},
    };
    std::vector<int64_t> expected;
    // The list is checked after every delivery, so a message that joins wrongly fails at its own
    // case.
    for (const auto& c : cases) {
        api()->deliverReceivedMessage(c.m);
        if (c.joins)
            expected.push_back(c.m->msgID);
        EXPECT_EQ(listIds(), expected) << c.m->description();
    }
    // Message 5 was the second to join, so its index is 1. A message that never joined gives -1.
    EXPECT_EQ(root()->findMsgIndex(cases[4].m), 1);
    EXPECT_EQ(root()->findMsgIndex(cases[1].m), -1);
    // The voice is fetched into a new file of the Documents folder.
    const std::string saved = cases[4].m->media.savedPath;
    // The voice file goes directly into the documents folder under a 36-character name, and the
    // download call names that same path.
    EXPECT_EQ(saved.rfind(data.path() + "/", 0), 0u) << saved;
    EXPECT_EQ(saved.size(), data.path().size() + 1 + 36) << saved;
    EXPECT_EQ(api()->calls().back(), "downloadResWithURL http://media/5 " + saved);
    // lastMsgID follows the list's first entry, here message 1, not the later voice message 5.
    EXPECT_EQ(root()->lastMsgID(), 1);
}

TEST_F(BridgeTest, HistoryBatchesForTheAskedIdAndTargetAreAppendedNewestLast)
{
    loggedIn();
    root()->open("carol");
    vqtest::LogCapture log;
    std::vector<GotyeMessagePtr> first = {message(11, GotyeMessageTypeText, kCarolInCall, kAliceInCall),
                                          message(12, GotyeMessageTypeVoice, kCarolInCall, kAliceInCall),
                                          message(13, GotyeMessageTypeText, kAliceInCall, kCarolInCall)};
    // A batch is refused if it carries an error code (300), belongs to another target, or is
    // empty. The target mismatch is logged.
    api()->deliverHistory(first, std::nullopt, kCarolInCall, true, 300);  // failed
    api()->deliverHistory(first, std::nullopt, kBobInCall, true, 0);       // another conversation
    api()->deliverHistory({}, std::nullopt, kCarolInCall, true, 0);       // empty
    EXPECT_TRUE(root()->messages().empty());
    EXPECT_TRUE(log.contains("拉取目标不一致"));

    // Delivered as 11, 12, 13 and listed as 13, 12, 11. lastMsgID takes the first entry, 13.
    api()->deliverHistory(first, std::nullopt, kCarolInCall, true, 0);
    EXPECT_EQ(listIds(), (std::vector<int64_t>{13, 12, 11}));
    EXPECT_EQ(root()->lastMsgID(), 13);
    // The voice message in the batch had its download started, so it now has a saved path.
    EXPECT_FALSE(first[1]->media.savedPath.empty());
    EXPECT_TRUE(log.contains("获取历史消息: 3"));

    const size_t mark = api()->calls().size();
    // Pulling for more asks for 10 messages before lastMsgID 13.
    root()->pullToLoadMore();
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"reqHistoryMessage carol 13 10 0"}));
    // This batch answers id 99, not the 13 that was asked for, so it is logged and dropped.
    api()->deliverHistory({message(5, GotyeMessageTypeText, kCarolInCall, kAliceInCall)}, 99, kCarolInCall, false, 0);
    EXPECT_TRUE(log.contains("msgID不一致"));
    EXPECT_EQ(listIds().size(), 3u);
    // A batch for 13 goes after the existing entries, again reversed: 9 before 8.
    api()->deliverHistory({message(8, GotyeMessageTypeText, kCarolInCall, kAliceInCall), message(9, GotyeMessageTypeText, kCarolInCall, kAliceInCall)},
                          13, kCarolInCall, false, 0);
    EXPECT_EQ(listIds(), (std::vector<int64_t>{13, 12, 11, 9, 8}));
}

TEST_F(BridgeTest, RecordingsOfASecondOrMoreAreSentToTheOpenConversation)
{
    loggedIn();
    root()->open("bob");
    size_t mark = api()->calls().size();
    // Talk starts toward the open conversation's target, bob.
    root()->startTalkTo();
    root()->stopTalk();
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"startTalkTo bob 0 0 0", "stopTalk"}));

    vqtest::LogCapture log;
    mark = api()->calls().size();
    // 999 ms is under the one-second minimum and is only logged.
    api()->deliverStopTalk(kBobInCall, 0, false, "/rec/a.amr", 999, 0);
    EXPECT_TRUE(log.contains("长度过短"));
    // A real-time recording is not sent, and neither is one for carol, whose conversation is not
    // open.
    api()->deliverStopTalk(kBobInCall, 0, true, "/rec/b.amr", 5000, 0);  // real time: not sent
    api()->deliverStopTalk(kCarolInCall, 0, false, "/rec/c.amr", 5000, 0);  // a conversation left
    EXPECT_TRUE(callsFrom(mark).empty());
    EXPECT_TRUE(root()->messages().empty());

    // Exactly 1000 ms is long enough. It becomes a voice message from alice to bob, is sent, is
    // filed in the store under bob and becomes lastMsgID.
    api()->deliverStopTalk(kBobInCall, 0, false, "/rec/d.amr", 1000, 0);
    ASSERT_EQ(root()->messages().size(), 1u);
    const GotyeMessagePtr voice = root()->messages()[0];
    EXPECT_EQ(voice->type, GotyeMessageTypeVoice);
    EXPECT_EQ(voice->durationMs, 1000);
    EXPECT_EQ(voice->sender, kAliceInCall);
    EXPECT_EQ(voice->receiver, kBobInCall);
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"sendMessage " + voice->description()}));
    EXPECT_EQ(GotyeDB::defaultDB()->historyOfTarget(kBobInCall)->size(), 1u);
    EXPECT_EQ(root()->lastMsgID(), voice->msgID);

    // Playing it back goes by its saved file.
    mark = api()->calls().size();
    // A path that matches no message plays nothing. The matching path plays the message saved
    // under it.
    root()->startPlay("/rec/other.amr");
    root()->startPlay("/rec/d.amr");
    root()->stopPlay();
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"startPlay " + voice->description(), "stopPlay"}));
    // The playback callbacks change nothing here; they are only logged.
    api()->deliverStartPlay(voice);
    api()->deliverPlaying(voice, 1500);
    api()->deliverStopPlay(voice, 0);
    EXPECT_TRUE(log.contains("开始播放"));
    EXPECT_TRUE(log.contains("播放位置: 1500"));
    EXPECT_TRUE(log.contains("播放结束"));
}

TEST_F(BridgeTest, AFailedSendShowsTheServiceStatusText)
{
    loggedIn();
    root()->open("bob");
    // The text message joins the list and is sent before any result arrives.
    root()->sendTextMsg("hi");
    ASSERT_EQ(root()->messages().size(), 1u);
    const GotyeMessagePtr sent = root()->messages()[0];
    EXPECT_EQ(sent->text, "hi");
    EXPECT_EQ(api()->calls().back(), "sendMessage " + sent->description());

    vqtest::LogCapture log;
    // Result 0 is only logged. No alert is shown.
    api()->deliverSendResult(sent, 0);
    EXPECT_TRUE(g_alertsInCall.empty());
    EXPECT_TRUE(log.contains("消息发送结果: 0"));
    // Each failing code shows one alert with its status text. The unknown 12345 falls back to the
    // "ERROR" text.
    api()->deliverSendResult(sent, 500);
    api()->deliverSendResult(sent, 12345);
    EXPECT_EQ(g_alertsInCall, (std::vector<Alert>{{"您已被禁言，如需恢复请与管理员联系!", "发送消息失败", "确定"},
                                            {"ERROR", "发送消息失败", "确定"}}));
}

TEST_F(BridgeTest, PicturesComeFromTheLibraryAndTheCameraIsNeverThere)
{
    loggedIn();
    root()->open("bob");
    // Asking for the camera only shows the no-camera alert and presents no picker.
    root()->showCamera();
    EXPECT_EQ(g_alertsInCall, (std::vector<Alert>{{"该设备不支持照相机", "", "确定"}}));
    EXPECT_EQ(root()->presentedPicker(), nullptr);

    const size_t mark = api()->calls().size();
    // A cancelled pick, an answer with no picture, and a direct callback with empty info each send
    // nothing.
    root()->showGallery();  // the player cancels
    ImagePickerController::setLibraryPick("");
    root()->showGallery();  // no picture in the answer
    root()->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, {});
    EXPECT_TRUE(callsFrom(mark).empty());
    EXPECT_TRUE(root()->messages().empty());

    // Picking a file dismisses the picker and sends an image message that carries the picked path.
    ImagePickerController::setLibraryPick("/photos/sub.png");
    root()->showGallery();
    EXPECT_EQ(root()->presentedPicker(), nullptr);  // dismissed once picked
    ASSERT_EQ(root()->messages().size(), 1u);
    EXPECT_EQ(root()->messages()[0]->type, GotyeMessageTypeImage);
    EXPECT_EQ(root()->messages()[0]->image, "/photos/sub.png");
    EXPECT_EQ(callsFrom(mark), (std::vector<std::string>{"sendMessage " + root()->messages()[0]->description()}));
}

TEST_F(BridgeTest, TheStoreFilesByPartnerAndCountsWhatIsUnread)
{
    GotyeDB* db = GotyeDB::defaultDB();
    // Before the store is initialised, added messages are dropped and no history exists for bob.
    db->addMsg(message(1, GotyeMessageTypeText, kBobInCall, kAliceInCall));
    EXPECT_FALSE(db->historyOfTarget(kBobInCall).has_value()) << "nothing is kept before initialize";

    loggedIn();  // initialises the store
    db->setCurrentTarget(kCarolInCall);
    db->addMsg(message(2, GotyeMessageTypeText, kBobInCall, kAliceInCall));    // under bob, unread
    db->addMsg(message(3, GotyeMessageTypeText, kAliceInCall, kBobInCall));    // sent here: under bob too
    db->addMsg(message(4, GotyeMessageTypeText, kCarolInCall, kAliceInCall));  // the current target: read
    db->addMsg(message(5, GotyeMessageTypeText, kBobInCall, GotyeChatTarget::room("r")));  // rooms keep nothing
    db->addMsg(message(6, GotyeMessageTypeText, kBobInCall, GotyeChatTarget::group("g")));
    db->insertMsg(message(7, GotyeMessageTypeText, kBobInCall, kAliceInCall), 0);
    // Trace for bob: 2 and 3 are appended, 7 goes in at 0, and 8 is asked for at 99, past the end,
    // so it is appended: 7, 2, 3, 8.
    db->insertMsg(message(8, GotyeMessageTypeText, kBobInCall, kAliceInCall), 99);  // past the end: appended

    std::vector<int64_t> bob;
    const auto history = db->historyOfTarget(kBobInCall);
    ASSERT_TRUE(history.has_value());
    for (const GotyeMessagePtr& m : *history)
        bob.push_back(m->msgID);
    EXPECT_EQ(bob, (std::vector<int64_t>{7, 2, 3, 8}));
    // User unread is 4: messages 2, 3, 7 and 8 under bob. Message 4 went to the current target,
    // carol, so it counts as read. Group unread is message 6 alone.
    EXPECT_EQ(db->unreadCountOfUser(), 4u);
    EXPECT_EQ(db->unreadCountOfGroup(), 1u);
    EXPECT_EQ(db->unreadCountOfType(GotyeUnitTypeRoom), 0u);
    // The users are bob and carol. Message 1 came before initialisation and was not kept.
    EXPECT_EQ(db->allUsers().size(), 2u);
    db->setCurrentTarget(kBobInCall);
    // With bob now current, his four messages count as read, and only group message 6 stays
    // unread.
    EXPECT_EQ(db->totalUnreadCount(), 1u);
    EXPECT_EQ(db->unreadMsgWithTarget(kBobInCall)->size(), 0u);

    EXPECT_STREQ(GotyeStatusUtil::statusMessage(0), "一切正常");
    EXPECT_STREQ(GotyeStatusUtil::statusMessage(303), "用户在另外一个客户端登录，您已被强制下线！");
    // A code with no text of its own, such as -1, gets "ERROR".
    EXPECT_STREQ(GotyeStatusUtil::statusMessage(-1), "ERROR");
}
