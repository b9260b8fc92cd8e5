// The chat history store fed by the messaging client: filing under the partner or group, read
// marks and unread counts, its change notifications, group notifications, voice downloads
// (once per message, also with the root view controller listening), what it refuses of the
// service's messages, and the status texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "GotyeAPI.h"
#include "GotyeDB.h"
#include "GotyeMessages.h"
#include "GotyeStatusUtil.h"
#include "OVNotificationCenter.h"
#include "RootViewController.h"
#include "TestDir.h"

namespace {

using vqtest::gotyeMessage;

// alice is the user that loggedIn logs in, bob and carol are partners, and divers is a group.
const GotyeChatTarget kAlice = GotyeChatTarget::user("alice");
const GotyeChatTarget kBob = GotyeChatTarget::user("bob");
const GotyeChatTarget kCarol = GotyeChatTarget::user("carol");
const GotyeChatTarget kDivers = GotyeChatTarget::group("divers");

class GotyeStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The documents path is set before the reset, so anything the store writes lands in this
        // test's folder.
        core2d::CCFileUtils::setDocumentsPath(data.path());
        startAfresh();
        // Each of the three change notifications appends its name to posted, in the order they are
        // posted; takePosted reads the list and empties it.
        for (const char* name : {kGotyeUserChatDBUpdate, kGotyeGroupDBUpdate, kGotyeGroupNotifyDBUpdate})
            OVNotificationCenter::defaultCenter()->addObserver(
                this, name, [this](const OVNotification& n) { posted.push_back(n.name); });
    }
    void TearDown() override
    {
        // The observer is removed before the reset, so the lambda holding this no longer runs
        // during teardown.
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        startAfresh();
    }
    // Runs both before and after every test, so none of the root view controller's, store's or
    // API's state carries over between tests.
    static void startAfresh()
    {
        RootViewController::sharedRootViewCtrl()->resetMessaging();
        GotyeDB::purgeDefaultDB();
        GotyeAPI::getInstance()->reset();
    }
    // Logged in as alice through the root view controller, which initialises the store.
    static GotyeDB* loggedIn()
    {
        RootViewController::sharedRootViewCtrl()->Gotyelogin("alice");
        // GotyeAPI hands a login response with status 0 to its listeners; the store is initialised
        // by that, not by defaultDB.
        GotyeAPI::getInstance()->deliverLoginResp(0);
        return GotyeDB::defaultDB();
    }
    static void receive(const GotyeMessagePtr& m) { GotyeAPI::getInstance()->deliverReceivedMessage(m); }
    // An absent history and an empty one both give an empty list; tests that need the difference
    // call has_value instead.
    static std::vector<int64_t> ids(const std::optional<std::vector<GotyeMessagePtr>>& list)
    {
        std::vector<int64_t> out;
        for (const GotyeMessagePtr& m : list.value_or(std::vector<GotyeMessagePtr>()))
            out.push_back(m->msgID);
        return out;
    }
    std::vector<std::string> takePosted()
    {
        std::vector<std::string> out;
        out.swap(posted);
        return out;
    }
    static size_t downloads()
    {
        size_t n = 0;
        for (const std::string& call : GotyeAPI::getInstance()->calls())
            n += call.rfind("downloadResWithURL ", 0) == 0;
        return n;
    }

    vqtest::TestDir data;
    std::vector<std::string> posted;
};

// Tests compare posted names against these texts, so they must match the names that SetUp
// observes.
const std::string kUserUpdate = "gotye_user_chat_db_update";
const std::string kGroupUpdate = "gotye_group_db_update";
const std::string kNotifyUpdate = "gotye_group_notify_db_update";

TEST_F(GotyeStore, MessagesAreFiledUnderThePartnerEitherWayAndThePartnerBecomesAUser)
{
    GotyeDB* db = loggedIn();
    takePosted();
    receive(gotyeMessage(1, GotyeMessageTypeText, kBob, kAlice));
    // Receiving from a new partner posts twice: once for adding him, once for the unread message.
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate, kUserUpdate}))
        << "bob added, then an unread message for him";
    // A sent message is filed under its receiver, so both directions end up in bob's history.
    db->addMsg(gotyeMessage(2, GotyeMessageTypeText, kAlice, kBob));  // sent here
    EXPECT_EQ(ids(db->historyOfTarget(kBob)), (std::vector<int64_t>{1, 2}));
    ASSERT_EQ(db->allUsers().size(), 1u);
    EXPECT_EQ(db->allUsers()[0], kBob);

    receive(gotyeMessage(3, GotyeMessageTypeText, kCarol, kDivers));
    EXPECT_EQ(ids(db->historyOfTarget(kDivers)), (std::vector<int64_t>{3}));
    EXPECT_EQ(db->allUsers().size(), 1u) << "a group's sender is no conversation partner";

    EXPECT_EQ(GotyeDB::keyOfTarget(kBob), "bob");
    EXPECT_EQ(GotyeDB::keyOfTarget(kDivers), "divers");
    // Rooms have no key, and the store files nothing for them.
    EXPECT_FALSE(GotyeDB::keyOfTarget(GotyeChatTarget::room("lobby")).has_value());

    takePosted();
    db->removeUser(kBob);
    EXPECT_TRUE(db->allUsers().empty());
    EXPECT_FALSE(db->historyOfTarget(kBob).has_value());
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate}));
}

TEST_F(GotyeStore, TheChatOnScreenIsReadOthersCountAsUnread)
{
    GotyeDB* db = loggedIn();
    db->setCurrentTarget(kBob);
    takePosted();
    receive(gotyeMessage(1, GotyeMessageTypeText, kBob, kAlice));
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate})) << "only bob's entry: the message is read";
    EXPECT_EQ(db->unreadCountOfUser(), 0u);

    for (int64_t id : {2, 3, 4})
        receive(gotyeMessage(id, GotyeMessageTypeText, kCarol, kAlice));
    // Carol is new, so there is one post for adding her and one for each of her three unread
    // messages.
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate, kUserUpdate, kUserUpdate, kUserUpdate}));
    EXPECT_EQ(db->unreadCountOfUser(), 3u);
    EXPECT_EQ(ids(db->unreadMsgWithTarget(kCarol)), (std::vector<int64_t>{2, 3, 4}));

    receive(gotyeMessage(5, GotyeMessageTypeText, kBob, kDivers));
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kGroupUpdate}));
    EXPECT_EQ(db->unreadCountOfGroup(), 1u);
    // 3 unread from carol plus 1 in the group gives 4.
    EXPECT_EQ(db->totalUnreadCount(), 4u);

    // Opening carol's chat marks her messages read and posts a user update. Clearing an unknown
    // group still posts a group update.
    db->setCurrentTarget(kCarol);
    EXPECT_EQ(ids(db->unreadMsgWithTarget(kCarol)), std::vector<int64_t>());
    EXPECT_EQ(db->unreadCountOfUser(), 0u);
    db->clearUnreadMsgWithTarget(GotyeChatTarget::group("nobody"));  // announced without history too
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate, kGroupUpdate}));

    db->clearAllUnreadMsg();
    EXPECT_EQ(db->totalUnreadCount(), 0u);
    // Clearing all posts the group update before the user update.
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kGroupUpdate, kUserUpdate}));
}

TEST_F(GotyeStore, NothingIsKeptBeforeInitializeNorForRoomsNorFromBrokenMessages)
{
    // No login, so the store is not initialised: it keeps nothing but still posts its
    // notifications.
    GotyeDB* db = GotyeDB::defaultDB();
    receive(gotyeMessage(1, GotyeMessageTypeText, kBob, kAlice));
    GotyeAPI::getInstance()->deliverGroupNotification(std::make_shared<GotyeNotify>());
    EXPECT_FALSE(db->historyOfTarget(kBob).has_value());
    EXPECT_TRUE(db->allUsers().empty());
    EXPECT_TRUE(db->groupNotifications().empty());
    EXPECT_EQ(takePosted(), (std::vector<std::string>{kUserUpdate, kNotifyUpdate})) << "still announced";

    loggedIn();
    takePosted();
    GotyeChatTarget odd = kBob;
    odd.unitType = 7;
    const GotyeChatTarget nobody = GotyeChatTarget::user("");
    // The service's messages that the store refuses, each sent after login; none may be filed,
    // counted or announced, and the null pointer must be skipped too.
    const GotyeMessagePtr refused[] = {
        gotyeMessage(2, GotyeMessageTypeText, kBob, GotyeChatTarget::room("lobby")),
        gotyeMessage(3, GotyeMessageTypeText, kBob, odd),       // an unknown kind of receiver
        gotyeMessage(4, GotyeMessageTypeText, kDivers, kAlice),  // a group as a user's partner
        gotyeMessage(5, GotyeMessageTypeText, nobody, kAlice),   // no sender
        gotyeMessage(6, GotyeMessageTypeText, kBob, nobody),     // no receiver
        gotyeMessage(7, GotyeMessageTypeText, nobody, kDivers),
        nullptr,
    };
    for (const GotyeMessagePtr& m : refused)
        receive(m);
    EXPECT_TRUE(db->allUsers().empty());
    EXPECT_EQ(db->totalUnreadCount(), 0u);
    EXPECT_FALSE(db->historyOfTarget(kDivers).has_value());
    EXPECT_FALSE(db->historyOfTarget(nobody).has_value());
    EXPECT_TRUE(takePosted().empty());
}

TEST_F(GotyeStore, GroupNotificationsAreKeptAndAnnounced)
{
    GotyeDB* db = loggedIn();
    // Logging in registers exactly one listener for group notifications.
    EXPECT_EQ(GotyeAPI::getInstance()->listenerCount(GotyeListenerTypeGroupNotification), 1u);
    takePosted();
    auto invite = std::make_shared<GotyeNotify>();
    invite->group = kDivers;
    invite->text = "join us";
    auto left = std::make_shared<GotyeNotify>();
    GotyeAPI::getInstance()->deliverGroupNotification(invite);
    GotyeAPI::getInstance()->deliverGroupNotification(left);
    EXPECT_EQ(db->groupNotifications(), (std::vector<GotyeNotifyPtr>{invite, left}));
    db->removeNotification(invite);
    EXPECT_EQ(db->groupNotifications(), (std::vector<GotyeNotifyPtr>{left}));
    // Two deliveries and one removal make three posts.
    EXPECT_EQ(takePosted(), (std::vector<std::string>(3, kNotifyUpdate)));
    // Initialising again drops the stored notifications.
    db->initialize();
    EXPECT_TRUE(db->groupNotifications().empty());
}

TEST_F(GotyeStore, AReceivedVoiceMessageIsFetchedOnceIntoANewDocumentsFile)
{
    GotyeDB* db = loggedIn();
    receive(gotyeMessage(1, GotyeMessageTypeText, kBob, kAlice));
    // Text messages are never downloaded.
    EXPECT_EQ(downloads(), 0u);

    const GotyeMessagePtr voice = gotyeMessage(2, GotyeMessageTypeVoice, kBob, kAlice);
    receive(voice);
    const std::string saved = voice->media.savedPath;
    EXPECT_EQ(saved.rfind(data.path() + "/", 0), 0u) << saved;
    // The file name is a 36-character UUID: with data in "/tmp/x" (6 characters) the path has 6 +
    // 1 + 36 = 43 characters.
    EXPECT_EQ(saved.size(), data.path().size() + 1 + 36) << "a UUID, no extension: " << saved;
    EXPECT_EQ(GotyeAPI::getInstance()->calls().back(), "downloadResWithURL http://media/2 " + saved);
    EXPECT_EQ(ids(db->historyOfTarget(kBob)), (std::vector<int64_t>{1, 2}));

    // With bob's chat open the root view controller hears it too: still one download.
    RootViewController::sharedRootViewCtrl()->open("bob");
    const GotyeMessagePtr again = gotyeMessage(3, GotyeMessageTypeVoice, kBob, kAlice);
    receive(again);
    // Two voice messages give two downloads, even with the root view controller hearing the second
    // one as well.
    EXPECT_EQ(downloads(), 2u);
    EXPECT_NE(again->media.savedPath, saved) << "every message its own file";

    const GotyeMessagePtr noAddress = gotyeMessage(4, GotyeMessageTypeVoice, kBob, kAlice);
    noAddress->media.downloadURL.clear();
    // A voice message without a download address starts no download and gets no saved path.
    receive(noAddress);
    EXPECT_EQ(downloads(), 2u);
    EXPECT_TRUE(noAddress->media.savedPath.empty());
}

TEST_F(GotyeStore, StatusCodesHaveTheirTexts)
{
    EXPECT_STREQ(GotyeStatusUtil::statusMessage(303), "用户在另外一个客户端登录，您已被强制下线！");
    EXPECT_STREQ(GotyeStatusUtil::statusMessage(700), "参数错误");
    // A code without a text of its own falls back to "ERROR".
    EXPECT_STREQ(GotyeStatusUtil::statusMessage(999), "ERROR");
}

}  // namespace
