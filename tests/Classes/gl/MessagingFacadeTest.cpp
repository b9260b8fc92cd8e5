// The scripts' messaging facade: the shared list of message cells, the notices that reach the
// scripts' globals on the next frame (real Lua engine), and the requests handed to the bridge.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "CoreGotyeSDK.h"
#include "LogCapture.h"

using gotye::CoreGotyeSDK;

namespace {

// What the recording bridge was asked, one line a request.
std::vector<std::string> g_requests;

void note(const std::string& line)
{
    // g_requests is cleared in SetUp, so each test sees only its own requests.
    g_requests.push_back(line);
}

// The members are filled by position, so each lambda must stay in the slot of the bridge call it
// answers. The fixed answers are online = true, the path "/caches/", 4 unread, 2 users, the name
// "user<i>" and i × 10 unread for user i.
const gotye::GotyeBridge kRecordingBridge = {
    [](const std::string& key) { note("init " + key); },
    [](const std::string& user, const std::string& password) { note("login " + user + " " + password); },
    [] { note("logout"); },
    [] { return true; },
    [](const std::string& user) { note("open " + user); },
    [](const std::string& text) { note("sendTextMsg " + text); },
    [] { note("showGallery"); },
    [] { note("showCamera"); },
    [] { note("startTalkTo"); },
    [] { note("stopTalk"); },
    [](const std::string& path) { note("startPlay " + path); },
    [] { note("stopPlay"); },
    [] { note("pullToLoadMore"); },
    [] { return std::string("/caches/"); },
    [] { return 4; },
    [] { return 2; },
    [](int index) { return "user" + std::to_string(index); },
    [](int index) { return index * 10; },
};

class MessagingFacade : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        sdk = CoreGotyeSDK::create();
        // The retain keeps the instance past the autorelease pool that drains between frames.
        // TearDown releases it.
        sdk->retain();
        g_requests.clear();
        CoreGotyeSDK::enterRoom(0);  // the cell list is the process's: start empty
        // Each global appends its name to `seen`.
        ok("for _, name in ipairs({'loginSuccess', 'loginFailed', 'enterRoomSuccess', 'enterRoomFailed',"
           " 'refreshMsgList', 'onStartTalkTo', 'onStopTalkTo'}) do"
           "  _G['GotyeTalk_' .. name] = function() seen = (seen or '') .. name .. ';' end end");
    }
    void TearDown() override
    {
        // The bridge and the cell list belong to the process, so both are reset to keep later
        // tests from inheriting the recording bridge or cells.
        CoreGotyeSDK::setBridge(nullptr);
        CoreGotyeSDK::enterRoom(0);
        sdk->release();
        WidgetFixture::TearDown();
    }

    static std::vector<int32_t> dates()
    {
        std::vector<int32_t> out;
        for (int i = 0; i < CoreGotyeSDK::getMsgCount(); ++i)
            out.push_back(CoreGotyeSDK::getMsgCellByIndex(i).date);
        return out;
    }
    static std::vector<int32_t> indexes()
    {
        std::vector<int32_t> out;
        for (int i = 0; i < CoreGotyeSDK::getMsgCount(); ++i)
            out.push_back(CoreGotyeSDK::getMsgCellByIndex(i).index);
        return out;
    }
    // A read outside the list gives back a blank cell with every number zero and every string
    // empty. The three strings are joined so a single check covers them all.
    static void expectEmpty(const GotyeMsgCell& cell)
    {
        EXPECT_EQ(cell.index, 0);
        EXPECT_EQ(cell.type, 0);
        EXPECT_EQ(cell.date, 0);
        EXPECT_EQ(cell.duration, 0);
        EXPECT_EQ(cell.text + cell.savedPath + cell.sender, "");
    }

    CoreGotyeSDK* sdk = nullptr;  // kept across frames
};

TEST_F(MessagingFacade, CellsAreNumberedOnInsertAndSortedByDateKeepingTheirNumbers)
{
    // The first argument plays no part in the number a cell gets: 7, −3 and 99 become 0, 1 and 2
    // in insertion order.
    sdk->insertMsg(7, 0, 30, 1.5f, "thirty", "/a", "bob");
    sdk->insertMsg(-3, 2, 10, 0, "ten", "", "alice");
    sdk->insertMsg(99, 1, 20, 0, "twenty", "", "bob");
    EXPECT_EQ(indexes(), (std::vector<int32_t>{0, 1, 2}));
    const GotyeMsgCell first = CoreGotyeSDK::getMsgCellByIndex(0);
    EXPECT_EQ(first.text, "thirty");
    EXPECT_EQ(first.savedPath, "/a");
    EXPECT_EQ(first.sender, "bob");
    EXPECT_EQ(first.duration, 1.5f);

    sdk->refreshMsgList(1);
    EXPECT_EQ(dates(), (std::vector<int32_t>{10, 20, 30}));
    // Sorting by date ascending moves each cell with its number. The dates 10, 20 and 30 carry
    // numbers 1, 2 and 0, and the scroll value is the argument of refreshMsgList.
    EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(CoreGotyeSDK::getSrollToEndValue(), 1);
    // The global is called on a later frame, not from within refreshMsgList. A second and third
    // frame do not call it again.
    EXPECT_EQ(seen(), "nil") << "never from inside the raising call";
    frames(1);
    EXPECT_EQ(seen(), "refreshMsgList;");
    frames(2);
    EXPECT_EQ(seen(), "refreshMsgList;");

    // Both −1 and the count itself lie one step past the ends of the list.
    expectEmpty(CoreGotyeSDK::getMsgCellByIndex(-1));
    expectEmpty(CoreGotyeSDK::getMsgCellByIndex(CoreGotyeSDK::getMsgCount()));

    // Entering a room empties the list and asks nothing of the service; leaving changes nothing.
    CoreGotyeSDK::setBridge(&kRecordingBridge);
    CoreGotyeSDK::leaveRoom();
    EXPECT_EQ(CoreGotyeSDK::getMsgCount(), 3);
    CoreGotyeSDK::enterRoom(12);
    EXPECT_EQ(CoreGotyeSDK::getMsgCount(), 0);
    EXPECT_TRUE(g_requests.empty());

    // An empty list is refreshed all the same.
    forget();
    sdk->refreshMsgList(0);
    frames(1);
    EXPECT_EQ(seen(), "refreshMsgList;");
    EXPECT_EQ(CoreGotyeSDK::getSrollToEndValue(), 0);
}

TEST_F(MessagingFacade, ScriptDatesBeyondThirtyTwoBitsSaturate)
{
    // A date from a script is clamped to 32 bits: 1.7e12 becomes INT32_MAX, −1.7e12 becomes
    // INT32_MIN, NaN becomes 0, and −5.9 is cut toward zero to −5.
    const double dates[] = {1.7e12, -1.7e12, std::numeric_limits<double>::quiet_NaN(), -5.9};
    for (double date : dates)
        sdk->insertMsg(0, 0, date, 0, "", "", "");
    EXPECT_EQ(this->dates(), (std::vector<int32_t>{std::numeric_limits<int32_t>::max(),
                                                   std::numeric_limits<int32_t>::min(), 0, -5}));
}

TEST_F(MessagingFacade, EachNoticeCallsItsGlobalOnceOnTheNextFrame)
{
    const struct {
        void (*raise)(CoreGotyeSDK*);
        const char* global;
    } notices[] = {
        {[](CoreGotyeSDK* s) { s->loginSuccess(); }, "loginSuccess;"},
        {[](CoreGotyeSDK* s) { s->loginFailed(); }, "loginFailed;"},
        {[](CoreGotyeSDK* s) { s->enterRoomSuccess(); }, "enterRoomSuccess;"},
        {[](CoreGotyeSDK* s) { s->enterRoomFailed(); }, "enterRoomFailed;"},
        {[](CoreGotyeSDK* s) { s->onStartTalkTo(); }, "onStartTalkTo;"},
        {[](CoreGotyeSDK* s) { s->onStopTalkTo(1200); }, "onStopTalkTo;"},
    };
    for (const auto& notice : notices) {
        forget();
        notice.raise(sdk);
        notice.raise(sdk);  // twice in one frame: one call
        EXPECT_EQ(seen(), "nil") << notice.global;
        // Two frames are run so that any second delivery would show up as a repeated name in seen.
        frames(2);
        EXPECT_EQ(seen(), notice.global);
    }

    forget();
    sdk->leaveRoomSuccess();
    sdk->SendMessageFailed();
    sdk->refreshUserList();
    sdk->onStartPlay();
    sdk->onPlaying();
    sdk->onStopPlay();
    frames(2);
    // None of these six notices calls any of the seven globals set up in SetUp.
    EXPECT_EQ(seen(), "nil");
}

TEST_F(MessagingFacade, AnInstanceReleasedRightAfterANoticeStillDeliversItOnce)
{
    CoreGotyeSDK* other = CoreGotyeSDK::create();
    other->retain();
    frames(1);  // the pool has let go: the test holds the only reference
    other->loginSuccess();
    other->release();  // the scheduler's is the last one now
    // The notice is still delivered once after the test has released its last reference to the
    // instance.
    frames(2);
    EXPECT_EQ(seen(), "loginSuccess;");
}

TEST_F(MessagingFacade, RequestsGoToTheBridgeAndAreDroppedWithoutOne)
{
    vqtest::LogCapture log;
    CoreGotyeSDK::login("alice", "pw");
    // Without a bridge, every query returns false, an empty string or 0, and login leaves only a
    // log line.
    EXPECT_FALSE(CoreGotyeSDK::isOnline());
    EXPECT_EQ(CoreGotyeSDK::getWriteAblePath(), "");
    EXPECT_EQ(CoreGotyeSDK::getUserListCount(), 0);
    EXPECT_EQ(CoreGotyeSDK::getUserListUserNameByIndex(0), "");
    EXPECT_TRUE(log.contains("messaging: no bridge, login dropped"));

    CoreGotyeSDK::setBridge(&kRecordingBridge);
    CoreGotyeSDK::init("key");
    CoreGotyeSDK::login("alice", "pw");
    CoreGotyeSDK::open("bob");
    CoreGotyeSDK::sendTextMsg("hi");
    CoreGotyeSDK::showGallery();
    CoreGotyeSDK::showCamera();
    CoreGotyeSDK::startTalkTo();
    CoreGotyeSDK::stopTalk();
    CoreGotyeSDK::startPlay("/v/1");
    CoreGotyeSDK::stopPlay();
    CoreGotyeSDK::pullToLoadMore();
    CoreGotyeSDK::logout();
    // Each request reaches the bridge in the order it was made, with its arguments formatted by
    // the recording lambdas.
    EXPECT_EQ(g_requests, (std::vector<std::string>{"init key", "login alice pw", "open bob", "sendTextMsg hi",
                                                    "showGallery", "showCamera", "startTalkTo", "stopTalk",
                                                    "startPlay /v/1", "stopPlay", "pullToLoadMore", "logout"}));
    EXPECT_TRUE(CoreGotyeSDK::isOnline());
    EXPECT_EQ(CoreGotyeSDK::getWriteAblePath(), "/caches/");
    EXPECT_EQ(CoreGotyeSDK::getAllUnReadCount(), 4);
    EXPECT_EQ(CoreGotyeSDK::getUserListCount(), 2);
    EXPECT_EQ(CoreGotyeSDK::getUserListUserNameByIndex(1), "user1");
    // Index 3 is beyond the two users the bridge reports, yet it is still passed through, and the
    // bridge answers 3 × 10.
    EXPECT_EQ(CoreGotyeSDK::getUserListUnReadCountByIndex(3), 30);
}

}  // namespace
