// The animation, role and particle widgets on a running scene: sizes that follow the
// animation, the completion handler through the real Lua engine, the drawing order read back
// from pixels, and the particle widget following its node and removing itself on time.
#include <string>
#include <utility>

#include "../../engine/gl/ParticleTestFiles.h"
#include "../../viZeridu/gl/AnimationFixture.h"
#include "CCParticleSystem.h"
#include "PlistAnimationWriter.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCParticleSystem.h"
#include "SCRole.h"
#include "SCRoleNode.h"

using core2d::CCPoint;
using core2d::CCSize;
using vqtest::Rgba;
using namespace VIZeridu;

namespace {

// Sizes and points become pairs so that one EXPECT_EQ compares both coordinates and prints both
// when it fails.
std::pair<float, float> xy(const CCSize& s) { return {s.width, s.height}; }
std::pair<float, float> xy(const CCPoint& p) { return {p.x, p.y}; }

// Fixture shared by both test groups: sheet() writes a one-group animation and relists it,
// animation() builds it through the factory, and frame() drives the director.
class AnimationWidgets : public vqtest::AnimationFixture {
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        director()->setProjection(core2d::kCCDirectorProjection2D);
        frame();
        // The scene is read only after one frame has run; the assertion ends the test if no scene
        // is running by then.
        scene = director()->getRunningScene();
        ASSERT_NE(scene, nullptr);
    }
    // Each frame first moves the fixture clock by 1/60 s, so n frames stand for n/60 s of game
    // time. For example, frame(10) is about 0.17 s.
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }
    // Sheet group g: animation 1, `frames` frames of side x side pixels in one colour.
    void sheet(int g, int side, uint8_t r, uint8_t gr, uint8_t b, int frames = 1)
    {
        // Frames are named 101, 102 and so on, all side x side, and they share the texture g.png,
        // which is written below in one colour.
        vqfixture::PlistAnimationFile file;
        file.textureFileName = std::to_string(g) + ".png";
        for (int i = 1; i <= frames; ++i) {
            vqfixture::PlistAnimationFrame f;
            f.name = std::to_string(100 + i);
            f.width = f.height = float(side);
            f.sourceWidth = f.sourceHeight = side;
            file.frames.push_back(f);
        }
        bundle.write("common/ani/plist/" + std::to_string(g) + ".plist", vqfixture::plistAnimationText(file));
        image("common/ani/img/" + std::to_string(g) + ".png", side, side, r, gr, b);
        // The list grows with each call and is rewritten whole. After two calls it reads
        // "33101|1|\n33102|1|\n", so the rebuilt factory sees every group written so far.
        listed += std::to_string(g) + "|1|\n";
        bundle.write("common/ani/animationInfo.ini", listed);
        SCAnimationFactory::purgeSingleton();  // the list is read when the factory is made
    }
    // Always builds animation 1 of the group, with the frame anchor at the centre unless another
    // one is asked for.
    static SCAnimation* animation(int g, EnumFrameAnchor anchor = EnumFrameAnchorCenter)
    {
        return SCAnimationFactory::getSingleton()->generateAnimationFormPlist(g, 1, anchor);
    }

    core2d::CCScene* scene = nullptr;
    // The text of animationInfo.ini so far. It starts empty for each test.
    std::string listed;
};

TEST_F(AnimationWidgets, AnimationWidgetsTakeTheSizeOfTheirFrame)
{
    sheet(33101, 8, 0, 0, 255);
    sheet(33102, 20, 0, 255, 0);
    SCAnimationNode* widget = SCAnimationNode::node();
    ASSERT_NE(widget, nullptr);
    const CCSize initial = widget->getContentSize();
    // A size set by hand does not stick: the widget keeps its initial size until it has an
    // animation, and the frame's size after that.
    widget->setContentSize(CCSize(50, 60));
    EXPECT_EQ(xy(widget->getContentSize()), xy(initial));
    widget->setAnimation(animation(33101));
    EXPECT_EQ(xy(widget->getContentSize()), xy(CCSize(8, 8)));
    EXPECT_EQ(xy(widget->getobContentSize()), xy(CCSize(8, 8)));
    // Laid out to fill the widget (y downward from its top), whatever the frame's anchor.
    EXPECT_EQ(xy(widget->getAnimation()->getPosition()), xy(CCPoint(4, 4)));
    // With the foot anchor the frame rect still starts at (0, 0), so the widget stays 8 x 8.
    widget->setAnimation(animation(33101, EnumFrameAnchorFoot));
    EXPECT_EQ(xy(widget->getAnimation()->getFrameRect().origin), xy(CCPoint(0, 0)));
    EXPECT_EQ(xy(widget->getContentSize()), xy(CCSize(8, 8)));
    widget->setContentSize(CCSize(50, 60));
    EXPECT_EQ(xy(widget->getContentSize()), xy(CCSize(8, 8)));
    widget->setAnimation(animation(33102));
    EXPECT_EQ(xy(widget->getContentSize()), xy(CCSize(20, 20)));
    // Setting an animation also starts it, with no separate start call.
    EXPECT_TRUE(widget->getAnimation()->getIsStarted());

    SCRole* role = SCRole::roleWithAnimation(animation(33101));
    SCRoleNode* roleWidget = SCRoleNode::nodeWithRole(role);
    ASSERT_NE(roleWidget, nullptr);
    EXPECT_TRUE(role->getIsStarted());
    EXPECT_EQ(xy(roleWidget->getContentSize()), xy(CCSize(8, 8)));
    roleWidget->setContentSize(CCSize(50, 60));
    EXPECT_EQ(xy(roleWidget->getContentSize()), xy(CCSize(8, 8)));
    // The role's new animation reaches the widget through the change callback.
    role->setAnimation(animation(33102));
    EXPECT_EQ(xy(roleWidget->getContentSize()), xy(CCSize(20, 20)));
    // The role sits at the middle of its 20 x 20 frame, (10, 10), so it fills the widget.
    EXPECT_EQ(xy(role->getPosition()), xy(CCPoint(10, 10)));
    EXPECT_EQ(xy(role->getFrameRect().origin), xy(CCPoint(0, 0)));

    // A null animation or role still gives a widget, one with nothing in it.
    SCAnimationNode* empty = SCAnimationNode::nodeWithAnimation(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getAnimation(), nullptr);
    EXPECT_EQ(SCRoleNode::nodeWithRole(nullptr)->getRole(), nullptr);
}

TEST_F(AnimationWidgets, TheCompleteHandlerGetsTheTagOnlyWhenSetAfterTheAnimation)
{
    sheet(33201, 4, 255, 0, 0, 2);  // two frames at 20 a second: one cycle is 0.1 s
    const int early = handler("return function(tag) early = tag end");
    const int late = handler("return function(tag) late = tag end");

    SCAnimationNode* before = SCAnimationNode::node();
    before->setTag(5);
    before->setLuaSelectorAniOnComplete(early);  // no animation yet: not kept
    before->setAnimation(animation(33201));
    scene->addChild(before);

    SCAnimationNode* after = SCAnimationNode::nodeWithAnimation(animation(33201));
    after->setTag(6);
    after->setLuaSelectorAniOnComplete(late);
    scene->addChild(after);

    // "late" holds the tag 6 once the first cycle of the later widget completes.
    ASSERT_TRUE(pumpUntil([&] { return global("late") != "nil"; }));
    EXPECT_EQ(global("late"), "6");
    EXPECT_EQ(global("early"), "nil");
    // Ten more frames, well past the 0.1 s cycle, give the first widget time to complete too, and
    // its handler still has not run.
    frame(10);
    EXPECT_EQ(global("early"), "nil");
}

TEST_F(AnimationWidgets, LayersDrawBackFootThenMainWithTheBackgroundOver)
{
    sheet(33301, 8, 0, 0, 255);    // main, blue
    sheet(33302, 16, 0, 255, 0);   // foot, green
    sheet(33303, 24, 255, 0, 0);   // back, red
    SCAnimationNode* widget = SCAnimationNode::nodeWithAnimation(animation(33301));
    widget->setFootAnimation(animation(33302));
    widget->setBackAnimation(animation(33303));
    widget->setPosition(CCPoint(100, 100));
    scene->addChild(widget);
    // The sheet images load on the loader thread.
    const Rgba black{0, 0, 0, 255};
    // One probe per layer: the wait ends only when none of the three reads black.
    ASSERT_TRUE(pumpUntil([&] {
        return readPixel(104, 104) != black && readPixel(104, 95) != black && readPixel(104, 90) != black;
    }));

    // The animation fills the widget (100-108 both ways); the layers are centred on the middle
    // of its bottom edge (104, 100): the foot one over 96-112 across and 92-108 up, the back
    // one over 92-116 and 88-112.
    EXPECT_EQ(readPixel(104, 104), (Rgba{0, 0, 255, 255}));
    // (104, 95) is below the main animation's 100-108 but inside the foot's 92-108, so it is
    // green. (98, 104) lies left of 100 and inside the foot's 96-112.
    EXPECT_EQ(readPixel(104, 95), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(98, 104), (Rgba{0, 255, 0, 255}));
    // (104, 90) is below the foot's 92 but inside the back's 88-112. (94, 104) lies left of the
    // foot's 96 and inside the back's 92-116.
    EXPECT_EQ(readPixel(104, 90), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(94, 104), (Rgba{255, 0, 0, 255}));

    // The background covers the widget's own size, over the layers.
    widget->setBackgroundColor({255, 255, 255, 255});
    frame();
    // The white covers only 100-108, so the probe at 98 still shows the foot.
    EXPECT_EQ(readPixel(104, 104), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(readPixel(98, 104), (Rgba{0, 255, 0, 255}));

    // With the foot layer gone, (104, 95) falls to the back layer, whose 88-112 range covers it.
    widget->setFootAnimation(nullptr);
    EXPECT_EQ(widget->getFootAnimation(), nullptr);
    frame();
    EXPECT_EQ(readPixel(104, 95), (Rgba{255, 0, 0, 255}));
}

TEST_F(AnimationWidgets, RoleWidgetsDrawTheirVisibleRoleOverTheBackground)
{
    sheet(33401, 8, 0, 0, 255);
    SCRole* role = SCRole::roleWithAnimation(animation(33401));
    SCRoleNode* widget = SCRoleNode::nodeWithRole(role);
    widget->setBackgroundColor({255, 255, 255, 255});
    widget->setPosition(CCPoint(100, 100));
    scene->addChild(widget);
    ASSERT_TRUE(pumpUntil([&] { return readPixel(104, 104) == Rgba{0, 0, 255, 255}; }));
    // The background stays while the hidden role is no longer drawn over it.
    role->setIsVisibled(false);
    frame();
    EXPECT_EQ(readPixel(104, 104), (Rgba{255, 255, 255, 255}));
}

class ParticleWidgets : public AnimationWidgets {
protected:
    void SetUp() override
    {
        AnimationWidgets::SetUp();
        // Particles of their own never come: all extra ones are the widget's.
        vqtest::ParticleKeys keys = vqtest::baseParticleKeys();
        // A 100 s lifespan means no particle dies within a test, so the count only rises. A cap of
        // 100 stays far above the few frames run here.
        keys["particleLifespan"] = "100";
        keys["maxParticles"] = "100";
        image("common/fire.png", 4, 4, 255, 255, 255);
        bundle.write("common/effect.plist", vqtest::particlePlist(keys));
    }
};

TEST_F(ParticleWidgets, TheEffectFollowsTheWidgetUntilItLeavesTheStage)
{
    // A null name for either argument, or a plist that does not exist, gives no widget.
    EXPECT_EQ(SCParticleSystem::progressBarWithImage("x", nullptr), nullptr);
    EXPECT_EQ(SCParticleSystem::progressBarWithImage(nullptr, "effect.plist"), nullptr);
    EXPECT_EQ(SCParticleSystem::progressBarWithImage("x", "missing.plist"), nullptr);
    SCParticleSystem* widget = SCParticleSystem::progressBarWithImage("ignored", "effect.plist");
    ASSERT_NE(widget, nullptr);
    core2d::CCParticleSystem* effect = widget->getEffect();
    ASSERT_NE(effect, nullptr);
    // With no emission of its own, every particle counted below comes from the widget.
    effect->setEmissionRate(0);

    // The extra reference keeps the widget alive while it is off the stage; it is dropped at the
    // end.
    widget->retain();
    scene->addChild(widget);
    widget->setPosition(CCPoint(30, 40));
    widget->setScaleX(2);
    widget->setScaleY(3);
    widget->setRotation(45);
    frame();
    // One frame copies the widget's position, scales and rotation onto the effect.
    EXPECT_EQ(xy(effect->getPosition()), xy(CCPoint(30, 40)));
    EXPECT_EQ(effect->getScaleX(), 2);
    EXPECT_EQ(effect->getScaleY(), 3);
    EXPECT_EQ(effect->getRotation(), 45);
    const unsigned afterOne = effect->getParticleCount();
    EXPECT_GE(afterOne, 1u);
    frame(3);
    // One particle per frame: 3 frames add exactly 3.
    EXPECT_EQ(effect->getParticleCount(), afterOne + 3);

    // Off the stage and back: only setPosition still reaches the effect.
    widget->removeFromParentAndCleanup(false);
    scene->addChild(widget);
    // The frames below add no particles and leave the scale at 2 and the rotation at 45, while
    // setPosition reaches the effect at once, with no frame run in between.
    widget->setScale(5);
    widget->setRotation(10);
    const unsigned count = effect->getParticleCount();
    frame(3);
    EXPECT_EQ(effect->getParticleCount(), count);
    EXPECT_EQ(effect->getScaleX(), 2);
    EXPECT_EQ(effect->getRotation(), 45);
    widget->setPosition(CCPoint(7, 8));
    EXPECT_EQ(xy(effect->getPosition()), xy(CCPoint(7, 8)));
    widget->release();
}

TEST_F(ParticleWidgets, ATimedWidgetTellsItsHandlerOnceAndLeaves)
{
    SCParticleSystem* widget = SCParticleSystem::progressBarWithImage("ignored", "effect.plist");
    ASSERT_NE(widget, nullptr);
    widget->setTag(77);
    // The handler appends the tag and a semicolon each time it runs, so a second call would show
    // as "77;77;".
    widget->luaCallPlaybackend(handler("return function(tag) ended = (ended or '') .. tag .. ';' end"));
    // The retain keeps the widget readable after it removes itself, until the release at the end.
    widget->retain();
    scene->addChild(widget);
    widget->setTimingDestruction(2);
    frame();
    // 18 ticks of 0.1 s make 1.8 s, which is still short of the 2 s set.
    for (int i = 0; i < 18; ++i)
        tick(0.1f);
    EXPECT_EQ(global("ended"), "nil");
    EXPECT_EQ(widget->getParent(), scene);
    // The extra 0.25 s passes 2 s: the handler gets the tag and the widget leaves the scene.
    tick(0.25f);
    EXPECT_EQ(global("ended"), "77;");
    EXPECT_EQ(widget->getParent(), nullptr);
    // Three more seconds leave the string as it was, so the handler ran only once.
    for (int i = 0; i < 30; ++i)
        tick(0.1f);
    EXPECT_EQ(global("ended"), "77;");
    widget->release();
}

}  // namespace
