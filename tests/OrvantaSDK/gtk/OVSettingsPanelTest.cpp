// The settings panel: its layout on a 320 x 568 portrait screen, and every way of choosing and
// closing, checked on the floating button, the two reception flags and the next message poll the
// stand-in sees.
#include <memory>
#include <vector>

#include "FloatingFixture.h"
#include "OVSettingController.h"

namespace {

using vqtest::FloatingFixture;

// Each test builds panels with open, which hands a new OVSettingController to the platform's
// navigation call and pumps until the package window shows that exact panel, returning null if it
// never does. The panels vector keeps every panel alive for the test, so a pointer from open stays
// valid even if the window drops its own reference. closeAll dismisses whatever the window's root
// presents and waits until nothing is shown, so each case of the choices loop starts from an empty
// window. The choices test then reads the checkbox states, the floating button's visibility and
// the message-poll request that follows closing.
class OVSettingsPanelTest : public FloatingFixture {
protected:
    // The panel once the package window shows it, or null. The test keeps every panel it made,
    // so a panel the window refused is never read after it is gone.
    OVSettingController* open()
    {
        auto panel = std::make_shared<OVSettingController>();
        panels.push_back(panel);
        platform()->navigationViewController(panel, false);
        // The lambda captures panel by reference. When shown() never becomes this panel, pumpUntil
        // returns false and open returns null.
        return pumpUntil([&] { return shown() == panel.get(); }) ? panel.get() : nullptr;
    }
    // Whatever the last case left on the package window goes before the next.
    void closeAll()
    {
        ovui::Window* window = platform()->existingPlatformWindow();
        // A missing window or root means nothing is presented, so the dismiss is skipped. The
        // wait's result is not checked.
        if (ovui::ViewController* root = window ? window->rootViewController() : nullptr)
            root->dismissViewControllerAnimated(false, nullptr);
        pumpUntil([] { return shown() == nullptr; });
    }

    std::vector<std::shared_ptr<OVSettingController>> panels;
};

TEST_F(OVSettingsPanelTest, ThePanelIsCentredWithItsRows)
{
    OVSettingController* panel = open();
    const float H = 568;
    // The container is 290 x 165 with a 15-point left margin, which centres it on the 320-wide
    // screen ((320 - 290) / 2 = 15). Vertically it sits at (568 - 165) / 2 = 201.5.
    EXPECT_EQ(panel->containerView()->frame(), (ovui::Rect{15, (H - 165) / 2, 290, 165}));
    EXPECT_EQ(panel->navigationController()->isNavigationBarHidden(), true);
    EXPECT_EQ(panel->titleLabel()->text(), "设置");
    EXPECT_EQ(panel->closeButton()->frame(), (ovui::Rect{250, 0, 40, 36}));
    EXPECT_EQ(panel->confirmButton()->currentTitle(), "确定");
    const ovui::Rect confirm = panel->confirmButton()->frame();
    EXPECT_EQ(confirm.height(), 40);
    EXPECT_EQ(confirm.x(), 40);
    // The confirm button keeps a 40-point inset on both sides of the 290-wide container, which
    // leaves it 210 wide.
    EXPECT_EQ(confirm.maxX(), 290 - 40);
    EXPECT_EQ(confirm.y(), 118);
    const OVCheckBox* show = panel->checkBox(OVSettingController::kShowTag);
    const OVCheckBox* hide = panel->checkBox(OVSettingController::kHideTag);
    const OVCheckBox* system = panel->checkBox(OVSettingController::kSystemTag);
    const OVCheckBox* activity = panel->checkBox(OVSettingController::kActivityTag);
    ASSERT_TRUE(show && hide && system && activity);
    EXPECT_EQ(panel->containerView()->viewWithTag(3335), nullptr);
    EXPECT_EQ(show->currentTitle(), "显示");
    // The hide box sits 10 points right of show and is 7 points wider. The second row lines its
    // columns up under the first, and the activity box is 10 points wider than show.
    EXPECT_EQ(hide->frame().x(), show->frame().maxX() + 10);
    EXPECT_EQ(hide->frame().width(), show->frame().width() + 7);
    EXPECT_EQ(system->frame().x(), show->frame().x());
    EXPECT_EQ(activity->frame().x(), hide->frame().x());
    EXPECT_EQ(system->frame().y(), 78);
    EXPECT_EQ(activity->frame().width(), show->frame().width() + 10);
    // Three columns and the gaps fill the panel right of the labels.
    EXPECT_FLOAT_EQ(show->frame().x() + 3 * show->frame().width() + 13 + 14, 290);

    // After the turn to 568 x 320 the panel keeps its size and is centred again at ((568 - 290) /
    // 2, (320 - 165) / 2) = (139, 77.5).
    screen(568, 320);
    pump(0.1);
    EXPECT_EQ(panel->containerView()->frame().size, (ovui::Size{290, 165})) << "its size stays";
    EXPECT_EQ(panel->containerView()->frame().origin, (ovui::Point{(568 - 290) / 2.f, (320 - 165) / 2.f}))
        << "centred again after the turn";
}

// Each case sets the two reception flags, opens the panel, taps the listed boxes and closes by
// either button. Show and hide act as one choice, and hide clears both reception boxes. The poll
// column is the msg_type of the next poll: "0" with both boxes on, "2" with system only, "3" with
// activity only. There is no poll when both are off or the button is hidden.
TEST_F(OVSettingsPanelTest, ChoicesAreAppliedByEitherClose)
{
    login();
    makeButton(6);
    const int kShow = OVSettingController::kShowTag;
    const int kHide = OVSettingController::kHideTag;
    const int kSystem = OVSettingController::kSystemTag;
    const int kActivity = OVSettingController::kActivityTag;
    const struct {
        const char* name;
        bool systemBefore;
        bool activityBefore;
        std::vector<int> taps;
        bool byClose;  // the close button, else "确定"
        std::vector<bool> boxes;  // show, hide, system, activity before closing
        bool hidden;
        const char* poll;  // nullptr: no request
    } cases[] = {
        {"open and confirm", true, true, {}, false, {true, false, true, true}, false, "0"},
        {"open and close", true, false, {}, true, {true, false, true, false}, false, "2"},
        {"both off before", false, false, {}, false, {true, false, false, false}, false, nullptr},
        {"hide", true, true, {kHide}, false, {false, true, false, false}, true, nullptr},
        {"hide then system again", true, true, {kHide, kSystem}, true, {false, true, true, false}, true, nullptr},
        {"hide then show", true, false, {kHide, kActivity, kShow}, false, {true, false, true, true}, false, "0"},
        {"show twice", false, true, {kShow, kShow}, false, {true, false, true, true}, false, "0"},
        {"activity cleared", true, true, {kActivity}, true, {true, false, true, false}, false, "2"},
        {"system cleared", true, true, {kSystem}, false, {true, false, false, true}, false, "3"},
        {"hide twice", true, true, {kHide, kHide}, false, {false, true, false, false}, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVUtil::setSysMsgTypeShow(c.systemBefore);
        OVUtil::setActionMsgTypeShow(c.activityBefore);
        // The floating button is shown again before each case, so the hidden checks reflect only
        // this case's choice.
        platform()->setOVAssistiveTouchHidden(false);
        OVSettingController* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->checkBox(kShow)->isChecked()) << "显示 starts checked";
        EXPECT_FALSE(panel->checkBox(kHide)->isChecked());
        EXPECT_EQ(panel->checkBox(kSystem)->isChecked(), c.systemBefore);
        EXPECT_EQ(panel->checkBox(kActivity)->isChecked(), c.activityBefore);
        for (int tag : c.taps)
            EXPECT_TRUE(tap(*panel->checkBox(tag))) << tag;
        const int tags[] = {kShow, kHide, kSystem, kActivity};
        // The boxes column is read in the order of tags: show, hide, system, activity.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(panel->checkBox(tags[i])->isChecked(), c.boxes[i]) << tags[i];
        // Both buttons apply the choices: the "activity cleared" case closes with the close button
        // and still changes the poll to "2".
        EXPECT_TRUE(tap(c.byClose ? *panel->closeButton() : *panel->confirmButton()));
        pump(0.5);
        EXPECT_EQ(shown(), nullptr) << "closed";
        EXPECT_TRUE(platform()->existingPlatformWindow()->isHidden());
        // The button's own hidden flag and the platform's flag both follow the hide choice.
        EXPECT_EQ(platform()->assistiveTouch()->assistiveButton()->isHidden(), c.hidden);
        EXPECT_EQ(platform()->OVtouchShouldHidden(), c.hidden);
        // Requests from earlier cases are cleared, so the poll started next is the only list_msg
        // request counted.
        standIn.server.clearRequests();
        platform()->pollingSystemMessages();
        if (c.poll) {
            ASSERT_TRUE(pumpUntil([&] { return requestsTo("api/list_msg") == 1; }));
            EXPECT_EQ(standIn.server.requestsTo("api/list_msg")[0].field("msg_type"), c.poll);
        } else {
            // A poll asks at once: with every request in flight ended, one would have come.
            standIn.settle();
            EXPECT_EQ(requestsTo("api/list_msg"), 0u) << "the poll stops";
            EXPECT_EQ(platform()->pollTimer(), nullptr);
        }
        // Polling is stopped and the panel dismissed, so the next case starts with no timer and an
        // empty window.
        platform()->stopPollingSystemMsgs();
        closeAll();
    }
}

}  // namespace
