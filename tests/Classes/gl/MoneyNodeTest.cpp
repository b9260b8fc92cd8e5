// The currency bar (its boxes, its texts of large values, its refresh each second) and the
// main interface's two hooks.
#include <string>

#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "MainInterface.h"
#include "MoneyNode.h"
#include "SCLabel.h"

namespace {

// The bar's fixture reuses the chat fixture's setup and adds one image before each test.
class MoneyNodes : public vqtest::ChatFixture {
protected:
    void SetUp() override
    {
        ChatFixture::SetUp();
        writeImage("img/img5041.png", 48, 16, vqtest::kGreen);
    }
    // Finds the box by its tag, then the SCLabel tagged kLabelTag inside it. A missing box or
    // label yields "(none)", so the comparison fails instead of dereferencing null.
    static std::string label(MoneyNode* node, int box)
    {
        core2d::CCNode* holder = node->getChildByTag(box);
        auto* text = holder ? dynamic_cast<VIZeridu::SCLabel*>(holder->getChildByTag(MoneyNode::kLabelTag)) : nullptr;
        return text ? text->getText() : "(none)";
    }
};

// Below 100000 the value is written whole (99999). From there it is counted in ten-thousands:
// 100000 is 10 of them, and 99999999 is 9999 with its last 9999 dropped. From 100000000 the
// hundred-millions come first, then the ten-thousands of the rest: 123456789 gives 1 and 2345,
// dropping 6789. 100050000 writes no ten-thousands part though 5 remain, and the uint32 maximum
// gives 42 and 9496.
TEST_F(MoneyNodes, LargeValuesAreWrittenInTenThousandsAndHundredMillions)
{
    const std::string tenK = T("str0285"), hundredM = T("str0284");
    const struct {
        uint32_t value;
        std::string text;
    } cases[] = {
        {0, "0"},
        {99999, "99999"},
        {100000, "10" + tenK},
        {99999999, "9999" + tenK},
        {100000000, "1" + hundredM},
        {100050000, "1" + hundredM},
        {123456789, "1" + hundredM + "2345" + tenK},
        {4294967295u, "42" + hundredM + "9496" + tenK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyNode::moneyText(c.value), c.text) << c.value;
}

TEST_F(MoneyNodes, TheBarRefreshesEverySecondOnceThereIsAHero)
{
    MoneyNode* node = MoneyNode::newMoneyNode(5, 192, 16);
    ASSERT_NE(node, nullptr);
    ui->addChild(node);
    // Box 1 holds a single space until a refresh finds a hero record.
    EXPECT_EQ(label(node, 1), " ");
    seconds(1.1f);
    EXPECT_EQ(label(node, 1), " ");  // no hero record yet
    // The hero arrives at 1.1 s. The label is still blank at 1.6 s and changed by 2.2 s, so
    // refreshes come on the whole second, not when the hero appears.
    withHero("Hero", 123456789, 99999);
    seconds(0.5f);
    EXPECT_EQ(label(node, 1), " ");
    seconds(0.6f);
    EXPECT_EQ(label(node, 1), "1" + T("str0284") + "2345" + T("str0285"));
    EXPECT_EQ(label(node, 2), "99999");
    // refreshMoney reads the hero record at once, so the new dwMoney shows without waiting for the
    // next second.
    Hero::getSingleton()->getHeroInfo()->dwMoney = 5;
    node->refreshMoney(0);
    EXPECT_EQ(label(node, 1), "5");
}

TEST_F(MoneyNodes, SidesBelowSixteenAreRaisedAndTheIconIsNeeded)
{
    // A 10 by 10 request comes out 21 wide and 16 high.
    MoneyNode* small = MoneyNode::newMoneyNode(5, 10, 10);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getContentSize().width, 21);
    EXPECT_EQ(small->getContentSize().height, 16);
    const struct {
        int width;
        float labelWidth;
        float premiumX;
    } cases[] = {{192, 80, 101}, {16, 0, 13}};
    for (const auto& c : cases) {
        MoneyNode* node = MoneyNode::newMoneyNode(5, c.width, 16);
        ASSERT_NE(node, nullptr);
        core2d::CCNode* premium = node->getChildByTag(MoneyNode::kPremiumTag);
        ASSERT_NE(premium, nullptr);
        EXPECT_EQ(premium->getPosition().x, c.premiumX) << c.width;
        auto* text = dynamic_cast<VIZeridu::SCNode*>(premium->getChildByTag(MoneyNode::kLabelTag));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getobContentSize().width, c.labelWidth) << c.width;
    }
    std::remove((bundle.path() + "/common/img/img5041.pn").c_str());
    EXPECT_EQ(MoneyNode::newMoneyNode(5, 192, 16), nullptr);
}

class MainInterfaces : public vqtest::ChatFixture {};

TEST_F(MainInterfaces, ChatAndCurrencyHooks)
{
    // No main interface is registered on the map manager, so the hooks run on a standalone
    // MainInterface.
    EXPECT_EQ(CMapMgr::getSingleton()->getMainInterface(), nullptr);
    MainInterface hooks;
    // With a null argument onClickChat starts no chat. With the game it pushes a chat controller
    // tagged 9000, which is on top of the navigation stack a second later.
    hooks.onClickChat(0, nullptr);
    EXPECT_FALSE(ChatProcessor::getSingleton()->isChating());
    hooks.onClickChat(0, game);
    seconds(1);
    auto* chat = dynamic_cast<ChatController*>(game->getNavigationController()->topWindowController());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getTag(), 9000);
    EXPECT_TRUE(ChatProcessor::getSingleton()->isChating());

    // refreshCurrencyInfo calls this Lua function, so seen() reading "refreshed" shows the hook
    // reached Lua.
    ok("function refreshCurrencyInfo() seen = 'refreshed' end");
    hooks.refreshCurrencyInfo();
    EXPECT_EQ(seen(), "refreshed");
    hooks.onClickHero(0, game);
}

}  // namespace
