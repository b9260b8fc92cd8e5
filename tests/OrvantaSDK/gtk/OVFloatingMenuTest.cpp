// The floating menu and the new-message bubble, opened through the platform object as a tap on
// the floating button and a new-message note open them, on a 320 x 568 portrait screen.
#include <functional>
#include <string>
#include <vector>

#include "EmbeddedWebpageViewController.h"
#include "FakeHttpServer.h"
#include "FloatingFixture.h"
#include "OVHTMLText.h"
#include "OVImageView.h"
#include "OVSettingController.h"
#include "OVSystemMsgInfo.h"
#include "SystemMessagesController.h"

namespace {

using fakeoperator::Answer;
using vqtest::FloatingFixture;

// Each test opens menus through the platform and closes them before resetting it. completions
// counts the closes seen through countCompletions.
class OVFloatingMenuTest : public FloatingFixture {
protected:
    // Opens the menu from a button at that origin; the entries come with its appearance.
    OVAssistiveTouchMenuViewController* open(ovui::Point origin)
    {
        // The button is made at position 6 and then moved to the given origin, so the menu places
        // itself by that frame. The half-second pump lets it appear and make its entries.
        OVAssistiveTouchButton* button = makeButton(6);
        button->setFrame({origin.x, origin.y, 35, 35});
        platform()->onAssistiveTouch(button);
        pump(0.5);
        return menu();
    }
    // Counts the runs of the menu's close completion (the platform's own steps still run).
    void countCompletions(OVAssistiveTouchMenuViewController& shownMenu)
    {
        // The current completion is copied before it is replaced, and the new one calls it after
        // counting, so the platform still runs its close steps. Call this before the menu closes.
        auto steps = shownMenu.dismissCompletion;
        shownMenu.setDismissCompletion([this, steps] {
            ++completions;
            if (steps)
                steps();
        });
    }
    static std::string background(const OVAssistiveTouchMenuViewController& m)
    {
        // Keeps only the file name after the last '/'. With no '/', rfind gives npos and npos + 1
        // wraps to 0, so the whole path is kept.
        const std::string path = m.backgroundView()->image()->path();
        return path.substr(path.rfind('/') + 1);
    }
    static Json::Value messages(std::vector<const char*> reads)
    {
        // Code 2000, ids counting from 1, the same content in each message, and each read flag as
        // given. The tests treat "0" as unread.
        Json::Value v;
        v["msg_code"] = 2000;
        v["msg_desc"] = "成功";
        v["msgs"] = Json::Value(Json::arrayValue);
        int id = 1;
        for (const char* read : reads) {
            Json::Value m;
            m["id"] = id++;
            m["content"] = "<p>第一条</p>";
            m["read"] = read;
            v["msgs"].append(m);
        }
        return v;
    }

    int completions = 0;
};

TEST_F(OVFloatingMenuTest, ThePanelOpensBesideTheButtonAndKeepsOnScreen)
{
    login();
    // The panel is 200 x 75, centred on itemsPoint. A button at y 200 gives centre y 238, while
    // the low buttons at 503 and 533 keep their own y. Left-side buttons get the left backgrounds
    // and a name inset of 15; the others get the right ones and 5. A button at x 150 keeps the
    // centre at 150.
    const struct {
        const char* name;
        ovui::Point origin;
        ovui::Point centre;
        const char* background;
        float inset;
    } cases[] = {
        {"left edge", {0, 200}, {133, 238}, "ovt_float_menubg_leftup.png", 15},
        {"right edge", {285, 200}, {187, 238}, "ovt_float_menubg_rightup.png", 5},
        {"middle", {150, 200}, {150, 238}, "ovt_float_menubg_rightup.png", 5},
        {"bottom left", {0, 503}, {133, 503}, "ovt_float_menubg_leftdown.png", 15},
        {"bottom right", {285, 533}, {187, 533}, "ovt_float_menubg_rightdown.png", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        OVAssistiveTouchMenuViewController* m = open(c.origin);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->itemsPoint(), c.centre);
        EXPECT_EQ(m->backgroundView()->frame(), (ovui::Rect{c.centre.x - 100, c.centre.y - 37.5f, 200, 75}));
        EXPECT_EQ(background(*m), c.background);
        EXPECT_EQ(m->nameButton()->frame().x(), c.inset);
        // The gesture handler closes the menu, and the pump lets it go before the reset.
        m->onGestureRecognizer();
        pump(0.5);
        platform()->resetForTesting();
    }
}

TEST_F(OVFloatingMenuTest, TheNameLevelLogoutAndTheEntriesInUse)
{
    Json::Value answer = loginAnswer();
    // The name holds markup and must come out as typed. Its 10 characters at 8 points each make it
    // 80 wide.
    answer["username"] = "潜艇<b>王</b>";
    answer["grade"] = 3;
    answer["vip"] = "1";
    login(answer);
    OVAssistiveTouchMenuViewController* m = open({285, 200});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameButton()->titleText(), "潜艇<b>王</b>") << "shown as typed";
    EXPECT_EQ(m->nameButton()->frame(), (ovui::Rect{5, 5, 80, 21})) << "8 points a character";
    EXPECT_EQ(m->nameButton()->tag(), 0);
    // Built from grade 3 and vip "1".
    EXPECT_EQ(m->levelLabel()->text(), "LV3 VIP1");
    EXPECT_EQ(m->levelLabel()->frame(), (ovui::Rect{90, 8, 50, 15}));
    EXPECT_EQ(m->logoutButton()->titleText(), "注销");
    EXPECT_EQ(m->logoutButton()->tag(), 1);
    EXPECT_EQ(m->logoutButton()->frame(), (ovui::Rect{157, 8, 33, 15}));
    EXPECT_EQ(m->menuScroll()->frame().height(), 36);

    const auto& entries = m->bubbleArray();
    ASSERT_EQ(entries.size(), 3u) << "support 0 and a clear bit 1 are left out";
    const struct {
        const char* title;
        int action;
    } expected[] = {{"论坛", 9}, {"消息", 3}, {"设置", 6}};
    // Entries take tags from 2, after the name (0) and logout (1). They lie 36 points apart, each
    // 24 wide and 36 high, with a 24-point icon whose address is built on the server base.
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(entries[i]->tag(), static_cast<int>(i) + 2) << "no gaps";
        EXPECT_EQ(entries[i]->titleText(), expected[i].title);
        EXPECT_EQ(entries[i]->action, expected[i].action);
        EXPECT_EQ(entries[i]->frame(), (ovui::Rect{36.f * static_cast<float>(i), 0, 24, 36}));
        auto* icon = vqtest::OVUIFixture::findClass<OVImageView>(entries[i].get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->frame(), (ovui::Rect{0, 0, 24, 24}));
        EXPECT_EQ(icon->URL(), standIn.server.httpBase() + "images/menu-" + std::to_string(i == 2 ? 2 : i) + ".png");
    }
    EXPECT_EQ(entries[0]->url, standIn.server.httpBase() + "adverts/forum.html");
    // Three entries of 36 points each: 108 wide.
    EXPECT_EQ(m->menuScroll()->contentSize(), (ovui::Size{108, 36}));

    // Showing again must add neither entries nor subviews.
    m->show();
    pump(0.2);
    EXPECT_EQ(m->bubbleArray().size(), 3u) << "a second appearance adds nothing";
    EXPECT_EQ(m->menuScroll()->subviews().size(), 3u);
}

TEST_F(OVFloatingMenuTest, TheMessagesEntryCarriesTheBadgeByTheSwitches)
{
    login();
    // The switches choose the msg_type sent: both on "0", system only "2", activity only "3", and
    // both off sends no request. A badge needs at least one read flag of "0".
    const struct {
        const char* name;
        bool system;
        bool activity;
        const char* type;  // nullptr: no request
        std::vector<const char*> reads;
        bool badge;
    } cases[] = {
        {"both", true, true, "0", {"1", "0"}, true},
        {"system only", true, false, "2", {"0"}, true},
        {"activity only", false, true, "3", {"0"}, true},
        {"all read", true, true, "0", {"1", "2"}, false},
        {"both off", false, false, nullptr, {"0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        OVUtil::setSysMsgTypeShow(c.system);
        OVUtil::setActionMsgTypeShow(c.activity);
        standIn.server.clearRequests();
        standIn.server.script("api/list_msg", Answer::json(messages(c.reads)));
        OVAssistiveTouchMenuViewController* m = open({285, 200});
        ASSERT_NE(m, nullptr);
        if (c.type) {
            ASSERT_TRUE(pumpUntil([&] { return requestsTo("api/list_msg") == 1; }));
            EXPECT_EQ(standIn.server.requestsTo("api/list_msg")[0].field("msg_type"), c.type);
        }
        // The menu asks (or not) as it makes its entries; once every request in flight has
        // been answered and its note handled, the badge is there or never comes.
        standIn.settle();
        pump(0.1);
        EXPECT_EQ(requestsTo("api/list_msg"), c.type ? 1u : 0u);
        // The badge is found as a plain image view on the messages entry, which leaves out the
        // OVImageView icon. When present it sits at x 15 = 24 - 6 - 3.
        ovui::View* messagesEntry = m->bubbleArray().at(1).get();
        ovui::ImageView* badge = nullptr;
        for (const auto& child : messagesEntry->subviews())
            if (auto* image = dynamic_cast<ovui::ImageView*>(child.get()); image && !dynamic_cast<OVImageView*>(image))
                badge = image;
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            EXPECT_EQ(badge->frame(), (ovui::Rect{24 - 6 - 3, 2, 12, 12}));
        }
        for (size_t other : {0u, 2u})
            EXPECT_EQ(m->bubbleArray()[other]->subviews().size(), 1u) << "only the messages entry";
        m->onGestureRecognizer();
        pump(0.5);
        // Resetting the platform and clearing the scripted answers keeps one case's menu and
        // answers out of the next.
        platform()->resetForTesting();
        standIn.server.clearScripts();
    }
}

TEST_F(OVFloatingMenuTest, ALateAnswerReachesNoDestroyedMenu)
{
    login();
    // The answer waits behind a gate, so the menu can be closed and the platform reset before it
    // arrives.
    Answer slow = Answer::json(messages({"0"}));
    slow.gate = std::make_shared<fakehttp::Gate>();
    standIn.server.script("api/list_msg", slow);
    OVAssistiveTouchMenuViewController* m = open({285, 200});
    ASSERT_NE(m, nullptr);
    m->onGestureRecognizer();
    pump(0.2);
    platform()->resetForTesting();
    EXPECT_EQ(menu(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("api/list_msg") == 1; }));
    // The held answer arrives and its note is handed out, to nobody.
    slow.gate->open();
    standIn.settle();
    pump(0.1);
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(OVFloatingMenuTest, ChoicesAndClosings)
{
    login();
    const std::string base = standIn.server.httpBase();
    // A tap outside closes through the counted completion and hides the platform window. A tap at
    // the panel's foot keeps the menu. Each entry and the name open their own screen within 0.6 s
    // without running the counted completion.
    const struct {
        const char* name;
        std::function<ovui::View*(OVAssistiveTouchMenuViewController&)> target;
        int completions;
        std::function<bool()> check;
        bool atFoot = false;  // tapped at the panel's foot, below the entries, not at its centre
    } cases[] = {
        {"a tap outside", [](OVAssistiveTouchMenuViewController& m) { return m.outsideView(); }, 1,
         [] { return shown() == nullptr && platform()->existingPlatformWindow()->isHidden(); }},
        {"the panel itself", [](OVAssistiveTouchMenuViewController& m) { return m.backgroundView(); }, 0,
         [] { return menu() != nullptr; }, true},
        {"settings", [](OVAssistiveTouchMenuViewController& m) { return m.bubbleArray().at(2).get(); }, 0,
         [] { return dynamic_cast<OVSettingController*>(shown()) != nullptr; }},
        {"messages", [](OVAssistiveTouchMenuViewController& m) { return m.bubbleArray().at(1).get(); }, 0,
         [] {
             auto* list = dynamic_cast<SystemMessagesController*>(shown());
             return list && list->isInsertByShotCut();
         }},
        {"a web entry", [](OVAssistiveTouchMenuViewController& m) { return m.bubbleArray().at(0).get(); }, 0,
         [base] {
             auto* page = dynamic_cast<EmbeddedWebpageViewController*>(shown());
             return page && page->requestURL() == base + "adverts/forum.html" && page->pageTitle() == "论坛";
         }},
        {"the name", [](OVAssistiveTouchMenuViewController& m) { return m.nameButton(); }, 0,
         [] {
             auto* page = dynamic_cast<EmbeddedWebpageViewController*>(shown());
             return page && page->pageTitle() == "账户";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        login();
        completions = 0;
        OVAssistiveTouchMenuViewController* m = open({285, 200});
        ASSERT_NE(m, nullptr);
        // Counting is installed before the tap so that any close it causes is seen.
        countCompletions(*m);
        ovui::View* target = c.target(*m);
        ASSERT_NE(target, nullptr);
        // A foot tap goes 10 across and 2 above the panel's bottom, below the entries.
        EXPECT_TRUE(c.atFoot ? ovui::probe::tapAt(*target, {10, target->frame().height() - 2}) : tap(*target));
        pump(0.6);
        EXPECT_EQ(completions, c.completions);
        EXPECT_TRUE(c.check());
        platform()->resetForTesting();
        pump(0.1);
    }
}

TEST_F(OVFloatingMenuTest, LogoutClosesOnceThenLogsOut)
{
    login();
    OVAssistiveTouchMenuViewController* m = open({285, 200});
    ASSERT_NE(m, nullptr);
    countCompletions(*m);
    // The tap runs the close once, then sends the logout and hides the platform window and the
    // button. The count is checked again to show the logout adds no second close.
    EXPECT_TRUE(tap(*m->logoutButton()));
    pump(0.3);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("api/user/logout") == 1; })) << "the stand-in sees the logout";
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    EXPECT_TRUE(platform()->assistiveTouch()->assistiveButton()->isHidden());
    EXPECT_EQ(completions, 1);
}

TEST_F(OVFloatingMenuTest, NobodyLoggedInStillOpensAnEmptyPanel)
{
    // Without a login the menu still opens, with an empty name of width 0, no entries and no list
    // request, and the platform window stays visible.
    OVAssistiveTouchMenuViewController* m = open({0, 200});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nameButton()->titleText(), "");
    EXPECT_EQ(m->nameButton()->frame().width(), 0);
    EXPECT_TRUE(m->bubbleArray().empty());
    EXPECT_EQ(requestsTo("api/list_msg"), 0u);
    EXPECT_TRUE(platform()->existingPlatformWindow()->isVisible());
    m->onGestureRecognizer();
    pump(0.5);
    EXPECT_TRUE(platform()->assistiveTouch()->assistiveButton()->isHidden()) << "hidden while nobody is logged in";
}

TEST_F(OVFloatingMenuTest, TheBubbleShowsTheFirstMessageAndClosesAfterThreeSeconds)
{
    login();
    // With two unread messages, the note opens the platform's menu in message mode. The button
    // shows its right picture and its hide timer stops.
    OVAssistiveTouchButton* button = makeButton(6);
    platform()->setOVAssistiveTouchHidden(false);
    OVUtil::setReadingMsgs(OVSystemMsgInfo::messagesOfAnswer(messages({"0", "0"})));
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    OVAssistiveTouchMenuViewController* bubble = platform()->menu();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble, menu());
    EXPECT_TRUE(bubble->isShowMsg());
    EXPECT_EQ(button->shownImage(), button->showRightImage);
    EXPECT_FALSE(button->hasHideHalfTimer());
    // The bubble is 200 x 30, centred at 187 across and 533 + 38 - 25 = 546 down. The label shows
    // the first message without its markup, at 11 points in the 838383 colour, right-aligned for a
    // right-side button.
    const ovui::Rect panel = bubble->backgroundView()->frame();
    EXPECT_EQ(panel.size, (ovui::Size{200, 30}));
    EXPECT_EQ(bubble->itemsPoint(), (ovui::Point{187, 533 + 38 - 25}));
    ASSERT_NE(bubble->contentLabel()->attributedText(), nullptr);
    EXPECT_EQ(bubble->contentLabel()->attributedText()->text(), "第一条");
    EXPECT_EQ(bubble->contentLabel()->attributedText()->baseStyle().points, 11);
    EXPECT_EQ(bubble->contentLabel()->attributedText()->baseStyle().color, OVUtil::colorWithHex("838383"));
    EXPECT_EQ(bubble->contentLabel()->textAlignment(), ovui::TextAlignment::Right);
    EXPECT_EQ(bubble->contentButton()->frame(), (ovui::Rect{20, 6, 170, 21}));
    EXPECT_EQ(bubble->closeButton()->frame(), (ovui::Rect{5, 5, 20, 20}));

    // Left alone, the bubble closes three seconds after it opened (a messages list opened from
    // it stays: OVBubbleListTest).
    pump(2.9);
    // At 2.9 s the bubble is still open; by 3.1 s it is gone.
    EXPECT_NE(platform()->menu(), nullptr);
    pump(0.2);
    EXPECT_EQ(platform()->menu(), nullptr) << "three seconds after it opened";
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
    EXPECT_FALSE(button->isHidden()) << "the game's choice";
    EXPECT_NE(button->badge(), nullptr) << "unread messages marked";
}

TEST_F(OVFloatingMenuTest, ABubbleClosedByThePlayerClosesOnce)
{
    login();
    // A button at position 1, on the left, gives a left-aligned label and puts the close button at
    // 200 - 20 - 5 = 175 rather than 5.
    makeButton(1);
    OVUtil::setReadingMsgs(OVSystemMsgInfo::messagesOfAnswer(messages({"0"})));
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    OVAssistiveTouchMenuViewController* bubble = platform()->menu();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->contentLabel()->textAlignment(), ovui::TextAlignment::Left);
    EXPECT_EQ(bubble->closeButton()->frame().x(), 200 - 20 - 5);
    // The player's close runs the completion once, and the three-second close after it must not
    // run it again.
    countCompletions(*bubble);
    EXPECT_TRUE(tap(*bubble->closeButton()));
    pump(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(platform()->menu(), nullptr);
    pump(3.5);
    EXPECT_EQ(completions, 1) << "the late close does nothing";

    OVUtil::setReadingMsgs({});
    OVNotificationCenter::defaultCenter()->postNotification({OVSystemNewMessageNotification});
    EXPECT_EQ(platform()->menu(), nullptr) << "no unread message, no bubble";
}

}  // namespace
