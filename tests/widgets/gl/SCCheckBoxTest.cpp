// Check boxes, radio buttons and radio groups on a running director: sizes from images and
// text, taps that toggle and moves that cancel, the grid of a group, the events of a choice
// and the image the chosen button shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCTexture2D.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCRadioGroup.h"
#include "ControlsSupport.h"
#include "WidgetFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCCheckBox;
using VIZeridu::SCRadioButton;
using VIZeridu::SCRadioGroup;
using vqtest::Rgba;

namespace {

const char* const kFont = "MarkerFelt-Wide";
const ccColor4B kBlueText = {0, 0, 255, 255};

class Notes : public CCObject, public VIZeridu::SCRadioGroupDelegate {
public:
    std::string log;
    void onClicked(CCNode* box) { log += "native:" + std::to_string(box->getTag()) + ";"; }
    void onRadioGroupItemSelected(SCRadioGroup*, unsigned index) override { log += "in:" + std::to_string(index) + ";"; }
    void onRadioGroupItemUnSelected(SCRadioGroup*, unsigned index) override
    {
        log += "out:" + std::to_string(index) + ";";
    }
};

class SCCheckBoxTest : public vqtest::WidgetFixture {
protected:
    // "Off" red, "on" green, both 20 x 20.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("img/channelSetClose.png", 20, 20, vqtest::kRed);
        writeImage("img/channelSetOpen.png", 20, 20, vqtest::kGreen);
    }
    // The size the text renders to, from a texture of our own.
    static CCSize textSize(const char* text, float size)
    {
        CCTexture2D texture;
        EXPECT_TRUE(texture.initWithString(text, kFont, size));
        return texture.getContentSize();
    }
    // Pixels of a kind inside and outside the rectangle (x, y, w, h) of the view.
    struct Where {
        int inside = 0;
        int outside = 0;
    };
    template <typename Kind>
    Where pixelsOf(Kind kind, int x0, int y0, int w, int h)
    {
        Where where;
        for (int y = 0; y < viewportHeight(); ++y)
            for (int x = 0; x < viewportWidth(); ++x)
                if (kind(readPixel(x, y)))
                    (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h ? where.inside : where.outside)++;
        return where;
    }

    Notes notes;
};

}  // namespace

TEST_F(SCCheckBoxTest, TheBoxIsAsWideAsImageAndTextWithTheTextCentredBesideTheImage)
{
    const CCSize text = textSize("Ab", 16);
    SCCheckBox* box = SCCheckBox::boxWithDescribe("Ab", kFont, 16, kBlueText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize().width, 20 + text.width);
    EXPECT_EQ(box->getContentSize().height, 20);
    EXPECT_EQ(box->getDescribe(), "Ab");
    box->setContentSize(CCSize(500, 500));  // ignored
    EXPECT_EQ(box->getContentSize().width, 20 + text.width);
    box->setPosition(CCPoint(100, 100));
    scene->addChild(box);
    frames(1);
    // Text pixels only in (20, (20 - h) / 2, w, h) of the box.
    const auto bluish = [](Rgba p) { return p.r == 0 && p.g == 0 && p.b > 0; };
    const Where blue = pixelsOf(bluish, 120, 100 + static_cast<int>((20 - text.height) / 2),
                                static_cast<int>(text.width), static_cast<int>(text.height));
    EXPECT_GT(blue.inside, 0);
    EXPECT_EQ(blue.outside, 0);
    EXPECT_EQ(pixelsOf([](Rgba p) { return p == vqtest::kRed; }, 100, 100, 20, 20).inside, 400);

    // The same text in another colour changes nothing; a null text neither.
    box->setDescribe("Ab", kFont, 16, ccColor4B{255, 255, 0, 255});
    box->setDescribe(nullptr, kFont, 16, ccColor4B{255, 255, 0, 255});
    frames(1);
    EXPECT_EQ(pixelsOf(bluish, 0, 0, 0, 0).outside, blue.inside);
    EXPECT_EQ(box->getDescribe(), "Ab");

    // Images that cannot be loaded count nothing and draw nothing.
    box->setBackgroundImage(bundle.file("common/img/none.png").c_str());
    EXPECT_EQ(box->getContentSize().width, text.width);
    EXPECT_EQ(box->getContentSize().height, 0);
    // A box without text is its image's size.
    SCCheckBox* plain = SCCheckBox::box();
    EXPECT_EQ(plain->getContentSize().width, 20);
    EXPECT_EQ(plain->getContentSize().height, 20);

    // A text of which not even a line fits the largest texture is absent: the box stays its
    // image, and only that is drawn.
    box->removeFromParentAndCleanup(true);
    plain->setPosition(CCPoint(100, 100));
    scene->addChild(plain);
    CCTexture2D::setMaxTextureSize(8);
    plain->setDescribe("taller than a texture of 8 pixels", kFont, 16, kBlueText);
    CCTexture2D::setMaxTextureSize(0);
    EXPECT_EQ(plain->getContentSize().width, 20);
    frames(1);
    EXPECT_EQ(pixelsOf(bluish, 0, 0, 0, 0).outside, 0);
    EXPECT_EQ(pixelsOf([](Rgba p) { return p == vqtest::kRed; }, 100, 100, 20, 20).inside, 400);
}

TEST_F(SCCheckBoxTest, ATapTogglesAndIsClaimedWhileAMoveCancelsIt)
{
    // A button under the box hears of nothing once the box claims the tap.
    SCButton* under = SCButton::button(0);
    under->setContentSize(CCSize(20, 20));
    under->setPosition(CCPoint(100, 100));
    under->setTag(2);
    under->luaSetSelectorOnClicked(recorder("under"));
    scene->addChild(under);
    SCCheckBox* box = SCCheckBox::box();
    box->setPosition(CCPoint(100, 100));
    box->setTag(3);
    box->luaSetSelectorOnButtonClicked(recorder("box"));
    box->setSelectorOnButtonClicked(&notes, callfuncN_selector(Notes::onClicked));
    scene->addChild(box);
    frames(2);

    began(110, 110);
    moved(111, 110);
    ended(111, 110);
    EXPECT_FALSE(box->isSelect());
    EXPECT_EQ(notes.log, "");
    EXPECT_EQ(seen(), "under:2:default;");

    forget();
    tap(110, 110);
    EXPECT_TRUE(box->isSelect());
    tap(119, 119);
    EXPECT_FALSE(box->isSelect());
    EXPECT_EQ(seen(), "box:3:1;box:3:0;");
    EXPECT_EQ(notes.log, "native:3;native:3;");

    // Selected, the "on" image is drawn over the "off" one.
    box->setSelect(true);
    frames(1);
    EXPECT_EQ(readPixel(110, 110), vqtest::kGreen);
    EXPECT_EQ(seen(), "box:3:1;box:3:0;");  // setSelect is silent

    // A touch that begins outside never toggles, even when it ends inside.
    began(130, 110);
    ended(110, 110);
    EXPECT_TRUE(box->isSelect());
}

TEST_F(SCCheckBoxTest, TheGroupLaysOutItsGridInDesignUnits)
{
    const float scales[] = {1, 2};
    for (float s : scales) {
        vqtest::ScopedUiScale scale(s);
        SCRadioGroup* group = SCRadioGroup::newSCRadioGroup();
        ASSERT_NE(group, nullptr);
        group->setRowAndColumnCount(2, 3);
        EXPECT_EQ(group->getContentSize().width, 150) << s;
        EXPECT_EQ(group->getContentSize().height, 60) << s;
        const std::vector<SCRadioButton*> buttons = vqtest::childrenOf<SCRadioButton>(group);
        ASSERT_EQ(buttons.size(), 6u);
        for (unsigned k = 0; k < 6; ++k) {
            EXPECT_EQ(buttons[k]->getContentSize().width, 50 * s) << k;
            EXPECT_EQ(buttons[k]->getContentSize().height, 30 * s) << k;
            EXPECT_EQ(buttons[k]->getPosition().x, 50 * (k % 3) * s) << k;
            EXPECT_EQ(buttons[k]->getPosition().y, (k < 3 ? 60 : 30) * s) << k;
            EXPECT_EQ(buttons[k]->getZOrder(), 100);
        }
        // Every new button carries the selected flag until the first choice.
        EXPECT_EQ(group->getSelectIndex(), 0);

        group->setRowWidthAncColumnHeight(40, 20);
        EXPECT_EQ(group->getContentSize().width, 120) << s;
        EXPECT_EQ(buttons[4]->getPosition().x, 40 * s);
        EXPECT_EQ(buttons[4]->getPosition().y, 20 * s);
        group->setRadioBtnPostions(5, 7, 9);
        EXPECT_EQ(buttons[5]->getPosition().y, 9 * s);
        group->setRadioBtnPostions(6, 7, 9);  // ignored
    }

    // Grids too large for a group make no buttons.
    SCRadioGroup* huge = SCRadioGroup::newSCRadioGroup();
    huge->setRowAndColumnCount(100000, 100000);
    huge->setRowAndColumnCount(-2, 3);
    EXPECT_EQ(huge->getSelectIndex(), 0);
    EXPECT_TRUE(vqtest::childrenOf<SCRadioButton>(huge).empty());
}

TEST_F(SCCheckBoxTest, ChoosingAButtonReportsTheItemLeftAndTheItemChosen)
{
    vqtest::ScopedUiScale scale(1);
    SCRadioGroup* group = SCRadioGroup::newSCRadioGroup();
    group->setTag(9);
    group->setDelegate(&notes);
    group->luaSetSelectorOnItemSelected(recorder("in"));
    group->luaSetSelectorOnItemUnSelected(recorder("out"));
    group->setRowAndColumnCount(2, 3);
    group->setPosition(CCPoint(100, 100));
    scene->addChild(group);
    frames(2);

    group->setSelectIndex(4);
    EXPECT_EQ(seen(), "out:9:0;in:9:4;");
    EXPECT_EQ(notes.log, "out:0;in:4;");
    EXPECT_EQ(group->getSelectIndex(), 4);
    forget();
    group->setSelectIndex(4);
    EXPECT_EQ(seen(), "out:9:4;in:9:4;");

    // Button 4 (row 1, column 1) stands at (150, 130) and shows "on"; the others "off".
    frames(1);
    EXPECT_EQ(readPixel(155, 135), vqtest::kGreen);
    EXPECT_EQ(readPixel(105, 165), vqtest::kRed);
    EXPECT_EQ(readPixel(205, 135), vqtest::kRed);

    // A tap on the chosen button chooses it again; one on another moves the choice.
    forget();
    tap(155, 135);
    EXPECT_EQ(seen(), "out:9:4;in:9:4;");
    forget();
    tap(155, 165);  // button 1
    EXPECT_EQ(seen(), "out:9:4;in:9:1;");
    EXPECT_EQ(group->getSelectIndex(), 1);
    frames(1);
    EXPECT_EQ(readPixel(155, 165), vqtest::kGreen);
    EXPECT_EQ(readPixel(155, 135), vqtest::kRed);

    // Indices outside the buttons are ignored.
    forget();
    group->setSelectIndex(6);
    group->setSelectIndex(-1);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(group->getDescirbe(9), " ");
    EXPECT_EQ(group->getDescirbe(-1), " ");
    group->setDescribe(9, "x", kFont, 12, kBlueText);
    group->setItemVisible(-3, false);
    group->setDescribe(2, "two", kFont, 12, kBlueText);
    EXPECT_EQ(group->getDescirbe(2), "two");
    group->setItemVisible(2, false);
    EXPECT_FALSE(vqtest::childrenOf<SCRadioButton>(group)[2]->getIsVisible());
}
