#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "GlobalFunction.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCImage.h"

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
        WidgetFixture::SetUp();
        SCDevice::resetScreenClassForTesting();
        SCDevice::setScreenSource([] { return CCSize(960, 640); }, [] { return 1.0f; });
        ASSERT_EQ(uiScale().x, 2);
    }
    void TearDown() override
    {
        setEffectMusicEnable(true);
        SCDevice::setScreenSource(nullptr, nullptr);
        SCDevice::resetScreenClassForTesting();
        WidgetFixture::TearDown();
    }
};

TEST_F(GlobalWidgets, SwitchingEffectsOffAlsoSilencesButtons)
{
    bundle.write("common/Audio/button_01.mp3", "sound");
    VIZeridu::SCButton* b = VIZeridu::SCButton::button(0);
    b->setScale(1);
    b->setContentSize(CCSize(40, 20));
    b->setPosition(CCPoint(100, 100));
    scene->addChild(b);
    frames(2);

    setEffectMusicEnable(false);
    tap(120, 110);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playEffect").empty());
    setEffectMusicEnable(true);
    tap(120, 110);
    EXPECT_EQ(RecordingAudioEngine::callsOf("playEffect").size(), 1u);
}

TEST_F(GlobalWidgets, FaceImagesComeFromTheFaceIconFolder)
{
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
    setNodePostion(node, CCPoint(10, 20));
    setNodeContentSize(node, CCSize(30, 40));
    EXPECT_EQ(node->getPosition().x, 20);
    EXPECT_EQ(node->getPosition().y, 40);
    EXPECT_EQ(node->getContentSize().width, 60);
    EXPECT_EQ(node->getobContentSize().height, 80);
    EXPECT_EQ(getNodePostion(node).y, 20);
    EXPECT_EQ(getNodeContentSize(node).width, 30);

    setNodePostion(nullptr, CCPoint(1, 1));
    setNodeContentSize(nullptr, CCSize(1, 1));
    EXPECT_EQ(getNodePostion(nullptr).x, 0);
    EXPECT_EQ(getNodeContentSize(nullptr).height, 0);
}

}  // namespace
