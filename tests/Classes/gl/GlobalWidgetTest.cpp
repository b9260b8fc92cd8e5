/*
 * Checks free helpers that turn design units into points through the UI scale, the global effects
 * switch, and face image loading, all on a widget fixture with a fixed screen. SetUp installs a
 * 960 x 640 screen at factor 1, which gives a UI scale of 2. Every size check below therefore
 * expects twice the design value. TearDown turns effects back on and clears the screen source,
 * because both are global and would otherwise carry into later tests.
 */
#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "GlobalFunction.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCImage.h"
#include "SCListBox.h"
#include "SCPageScrollBox.h"
#include "SCTable.h"
#include "SCText.h"
#include "SCTextBox.h"

using core2d::CCPoint;
using core2d::CCSize;
using SoundKit::RecordingAudioEngine;
using VIZeridu::SCDevice;

namespace {

// Widgets on a running scene, with the screen classed as a 960 x 640 HD screen at factor 1,
// whose UI scale is (2, 2).
class GlobalWidgets : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first so the screen source and scale are set on a ready scene; the
        // reset comes before the new source so the screen is classed from that source.
        WidgetFixture::SetUp();
        SCDevice::resetScreenClassForTesting();
        SCDevice::setScreenSource([] { return CCSize(960, 640); }, [] { return 1.0f; });
        // ASSERT stops SetUp here if the scale is not 2, because every doubled expectation in
        // these tests depends on it.
        ASSERT_EQ(uiScale().x, 2);
    }
    void TearDown() override
    {
        // The effects switch is process-wide, and a test that turns it off would silence sounds in
        // the tests after it.
        setEffectMusicEnable(true);
        // The source is cleared before the class reset, so no later test is classed from this
        // fixed 960 x 640 screen.
        SCDevice::setScreenSource(nullptr, nullptr);
        SCDevice::resetScreenClassForTesting();
        WidgetFixture::TearDown();
    }
};

TEST_F(GlobalWidgets, SwitchingEffectsOffAlsoSilencesButtons)
{
    // A button sound file exists in the bundle, so only the effects switch decides whether
    // playEffect is called.
    bundle.write("common/Audio/button_01.mp3", "sound");
    VIZeridu::SCButton* b = VIZeridu::SCButton::button(0);
    b->setScale(1);
    b->setContentSize(CCSize(40, 20));
    // The tap at (120, 110) lies 20, 10 past this position, inside the 40 x 20 content at scale 1.
    b->setPosition(CCPoint(100, 100));
    scene->addChild(b);
    // Two frames run before the first tap, so the button is on the running scene when it is
    // touched.
    frames(2);

    setEffectMusicEnable(false);
    tap(120, 110);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playEffect").empty());
    setEffectMusicEnable(true);
    tap(120, 110);
    // The recorded calls add up over both taps, so a count of 1 shows the tap made while effects
    // were off played nothing.
    EXPECT_EQ(RecordingAudioEngine::callsOf("playEffect").size(), 1u);
}

TEST_F(GlobalWidgets, FaceImagesComeFromTheFaceIconFolder)
{
    // getFaceImg(12) reads faceicon/12.png; the 4 x 3 content size shows the image keeps its pixel
    // size, and id 13, which has no file, gives null.
    writeImage("faceicon/12.png", 4, 3, vqtest::kGreen);
    VIZeridu::SCImage* face = getFaceImg(12);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getContentSize().width, 4);
    EXPECT_EQ(face->getContentSize().height, 3);
    EXPECT_EQ(getFaceImg(13), nullptr);
}

TEST_F(GlobalWidgets, DesignUnitSettersAndGettersRoundTripThroughTheUIScale)
{
    VIZeridu::SCNode* node = VIZeridu::SCNode::node();
    // The setters take design units and store points: (10, 20) becomes (20, 40) and (30, 40)
    // becomes (60, 80); the getters divide by 2 again.
    setNodePostion(node, CCPoint(10, 20));
    setNodeContentSize(node, CCSize(30, 40));
    EXPECT_EQ(node->getPosition().x, 20);
    EXPECT_EQ(node->getPosition().y, 40);
    EXPECT_EQ(node->getContentSize().width, 60);
    EXPECT_EQ(node->getobContentSize().height, 80);
    EXPECT_EQ(getNodePostion(node).y, 20);
    EXPECT_EQ(getNodeContentSize(node).width, 30);

    // With a null node the setters do nothing and the getters return a zero point and a zero size.
    setNodePostion(nullptr, CCPoint(1, 1));
    setNodeContentSize(nullptr, CCSize(1, 1));
    EXPECT_EQ(getNodePostion(nullptr).x, 0);
    EXPECT_EQ(getNodeContentSize(nullptr).height, 0);
}

TEST_F(GlobalWidgets, WidgetHelpersSizeInDesignUnits)
{
    using namespace VIZeridu;
    // Each helper below is given 50 x 30 design units, so at scale 2 its widget is expected to
    // measure 100 x 60 points.
    const CCSize doubled(100, 60);  // 50 x 30 design units
    // Widgets made with new are handed to the autorelease pool, so the pool and not the test
    // releases them.
    auto made = [](auto* widget) {
        widget->autorelease();
        return widget;
    };
    SCScrollBox* scroll = made(new SCScrollBox());
    setSCrollBoxWithWidthHeight(scroll, 50, 30);
    EXPECT_EQ(scroll->getobContentSize().width, doubled.width);
    EXPECT_EQ(scroll->getobContentSize().height, doubled.height);
    SCListBox* list = made(new SCListBox());
    // The helper returns the list it was given, and a negative height of -30 becomes a height of
    // 0.
    EXPECT_EQ(SCListBoxInitWithWidthHeight(list, 50, -30), list);
    EXPECT_EQ(list->getobContentSize().width, doubled.width);
    EXPECT_EQ(list->getobContentSize().height, 0) << "a negative length is none";

    SCTextBox* text = made(new SCTextBox());
    // The text control's line width is the 50-unit width doubled to 100 points.
    EXPECT_EQ(setSCTextWithWidthHeightFont(text, 50, 30, "MarkerFelt-Wide", 13), text);
    EXPECT_EQ(text->getobContentSize().height, doubled.height);
    EXPECT_EQ(text->getTextControl()->getLineWidth(), 100u);
    SCTextBox* box = getBoxWithWidthHeight(50, 30);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getobContentSize().width, doubled.width);
    EXPECT_EQ(box->getobContentSize().height, doubled.height);
    SCText* control = getTextWithWidthFont(50, "MarkerFelt-Wide", 13);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getLineWidth(), 100u);

    // The page box starts at 10 x 10; setRealPagtSize then replaces its page size with 100 x 60
    // points.
    SCPageScrollBox* pages = SCPageScrollBox::boxWithWidthHeight(10, 10);
    setRealPagtSize(pages, 50, 30);
    EXPECT_EQ(pages->getPageSize().width, doubled.width);
    EXPECT_EQ(pages->getPageSize().height, doubled.height);
    SCTable* table = SCTable::table();
    table->setNumberOfRows(2);
    table->setNumberOfColumns(2);
    // Column 1 gets 50 units (100 points) and row 0 gets 30 units (60 points).
    setNodeWidthForColumn(table, 50, 1);
    setNodeHeightForRow(table, 30, 0);
    setNodeHeightForRow(table, 30, -1);  // no such row
    EXPECT_EQ(table->getWidthForColumn(1), 100u);
    EXPECT_EQ(table->getHeightForRow(0), 60u);
    // The total rows height stays 60, which shows that the call for row -1 changed no row.
    EXPECT_EQ(table->getRowsHeight(), 60u);

    // Given null, each helper does nothing, and those that return their widget return null.
    setSCrollBoxWithWidthHeight(nullptr, 1, 1);
    EXPECT_EQ(SCListBoxInitWithWidthHeight(nullptr, 1, 1), nullptr);
    EXPECT_EQ(setSCTextWithWidthHeightFont(nullptr, 1, 1, "MarkerFelt-Wide", 13), nullptr);
    setRealPagtSize(nullptr, 1, 1);
    setNodeWidthForColumn(nullptr, 1, 0);
    setNodeHeightForRow(nullptr, 1, 0);
}

}  // namespace
