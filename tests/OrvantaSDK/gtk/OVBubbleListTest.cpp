// A messages list the player opens from the new-message bubble is the player's: the bubble's
// time limit does not close it; it stays until the player leaves it, which reports the unread
// messages as read, and the bubble under it goes after it.
#include <string>
#include <vector>

#include "FloatingFixture.h"
#include "OVInitInfo.h"
#include "OVSystemMsgInfo.h"
#include "SystemMessagesController.h"

namespace {

using fakeoperator::Answer;

Json::Value unreadAnswer()
{
    Json::Value v;
    v["msg_code"] = 2000;
    v["msg_desc"] = "成功";
    for (int id : {7, 8}) {
        Json::Value m;
        m["id"] = id;
        m["content"] = "<p>第" + std::to_string(id) + "条</p>";
        m["read"] = "0";
        v["msgs"].append(m);
    }
    return v;
}

class OVBubbleListTest : public vqtest::FloatingFixture {};

TEST_F(OVBubbleListTest, AListOpenedFromTheBubbleStaysUntilThePlayerLeavesIt)
{
    login();
    OVAssistiveTouchButton* button = makeButton(6);
    platform()->setOVAssistiveTouchHidden(false);
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    standIn.server.script("api/list_msg", Answer::json(unreadAnswer()));
    OVUtil::setReadingMsgs(OVSystemMsgInfo::messagesOfAnswer(unreadAnswer()));
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    OVAssistiveTouchMenuViewController* bubble = platform()->menu();
    ASSERT_NE(bubble, nullptr);

    ASSERT_TRUE(tap(*bubble->contentButton()));
    pump(0.5);
    auto* list = dynamic_cast<SystemMessagesController*>(shown());
    ASSERT_NE(list, nullptr) << "the messages list over the bubble";
    EXPECT_TRUE(list->isInsertByShotCut());
    ASSERT_TRUE(pumpUntil([&] { return !list->isLoadingData(); })) << "the list's answer";
    pump(10);  // well past the bubble's three seconds
    EXPECT_EQ(shown(), list) << "the list the player opened is still shown";
    EXPECT_FALSE(platform()->existingPlatformWindow()->isHidden());
    EXPECT_TRUE(standIn.server.requestsTo("api/update_msg_status").empty()) << "nothing read yet";

    // The player leaves: the unread messages are reported, the list and then the bubble go.
    ASSERT_TRUE(tap(*list->backButton()));
    ASSERT_TRUE(pumpUntil([&] { return !standIn.server.requestsTo("api/update_msg_status").empty(); }))
        << "the read-status report";
    EXPECT_EQ(standIn.server.requestsTo("api/update_msg_status").front().field("ids"), "7,8");
    pump(3.5);
    EXPECT_EQ(platform()->menu(), nullptr) << "the bubble went after its list";
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    EXPECT_FALSE(button->isHidden()) << "the floating button is back";
}

}  // namespace
