// The battle's held skill button under real touches: its handler at the press and every 0.7 s
// while the finger stays, the end of the repeat on a move or lift, presses outside the clip
// rectangle, the touches it swallows, no click sound, and a handler that removes the button.
#include <string>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "AttackSkillButton.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCNode;

namespace {

// A widget that clips its children like a scrolling container.
class ClipWidget : public SCNode {
public:
    static ClipWidget* make(const CCRect& rect)
    {
        ClipWidget* w = new ClipWidget();
        w->autorelease();
        w->init();
        w->clipping = true;
        w->clipRect = rect;
        w->clipPassOn = true;
        return w;
    }
};

class SkillButtons : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("battle/skill.png", 40, 40, vqtest::Rgba{255, 255, 0, 255});
        // The default click sound exists: a button that played it would be heard.
        bundle.write("common/Audio/button_01.mp3", "not decoded");
    }
    // A 40 x 40 skill button at (100, 100), tag 5, whose handler appends its tag to `seen`.
    AttackSkillButton* skillButton(SCNode* parent = nullptr)
    {
        AttackSkillButton* b = AttackSkillButton::button();
        b->setBackgroundImage("battle/skill.png");
        b->setPosition(CCPoint(100, 100));
        b->setTag(5);
        b->setLuaSelectEventOnClicked(handler("return function(tag) seen = (seen or '') .. tag .. ';' end"));
        if (parent)
            parent->addChild(b);
        else
            scene->addChild(b);
        return b;
    }
    // Frames for that many seconds at 60 a second.
    void hold(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(SkillButtons, AHeldButtonFiresAtOnceAndEverySevenTenthsUntilLifted)
{
    AttackSkillButton* b = skillButton();
    frames(2);
    began(120, 120);
    EXPECT_EQ(seen(), "5;") << "at once";
    EXPECT_TRUE(b->isHeld());
    hold(1.5);
    EXPECT_EQ(seen(), "5;5;5;") << "0, 0.7 and 1.4 s";
    ended(120, 120);
    EXPECT_FALSE(b->isHeld());
    hold(1.5);
    EXPECT_EQ(seen(), "5;5;5;");
    EXPECT_TRUE(SoundKit::RecordingAudioEngine::callsOf("playEffect").empty()) << "no click sound";

    forget();
    began(120, 120);
    moved(121, 120);
    hold(1.5);
    ended(121, 120);
    EXPECT_EQ(seen(), "5;") << "any move ends the repeat";
}

TEST_F(SkillButtons, TouchesInsideAreSwallowedAndPressesOutsideTheClipIgnored)
{
    SCButton* below = SCButton::button(0);
    below->setContentSize(CCSize(200, 200));
    below->setPosition(CCPoint(50, 50));
    below->luaSetSelectorOnClickBegan(recorder("below"));
    scene->addChild(below);
    // Only the button's left half lies inside the clip rectangle.
    ClipWidget* clip = ClipWidget::make(CCRect(0, 0, 120, 320));
    scene->addChild(clip);
    skillButton(clip);
    frames(3);  // the clip state reaches the button

    began(110, 120);
    ended(110, 120);
    EXPECT_EQ(seen(), "5;") << "the button below sees nothing";
    began(130, 120);  // on the button, outside the clip rectangle
    ended(130, 120);
    EXPECT_EQ(seen(), "5;below:-1:default;");
}

TEST_F(SkillButtons, AHandlerThatRemovesTheButtonLeavesNothingBroken)
{
    static AttackSkillButton* s_button = nullptr;
    lua_register(L, "removeButton", [](lua_State*) {
        if (s_button)
            s_button->removeFromParentAndCleanup(true);
        s_button = nullptr;
        return 0;
    });
    s_button = skillButton();
    s_button->setLuaSelectEventOnClicked(handler("return function(tag) seen = tag removeButton() end"));
    frames(2);  // the pool has let go: the scene holds the only reference
    began(120, 120);
    ended(120, 120);
    EXPECT_EQ(seen(), "5");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    hold(1);
}

}  // namespace
