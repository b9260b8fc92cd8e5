/*
 * Checks SCAnimation playback: how the frame index follows elapsed time, what completion does with
 * self-removal and the native and Lua callbacks, what copy carries over, and how tile-animation
 * copies from the factory share and free the frames built from a dat group. Animations made here
 * are collected through own and released in TearDown before the fixture purges the factory and the
 * caches. Time reaches an animation either through a direct update call or, once it is started or
 * added to a scene, through ticks of the shared scheduler.
 */
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "CCAutoreleasePool.h"
#include "DatAnimationWriter.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationFrame.h"
#include "SCMainScene.h"

using namespace core2d;
using VIZeridu::SCAnimation;
using VIZeridu::SCAnimationFactory;
using VIZeridu::SCAnimationFrame;
using VIZeridu::SCFrameAndType;
using VIZeridu::SCMainScene;
using VIZeridu::SCPlistFrame;

namespace {

// Adds a line to the Lua global "log" when an animation completes.
class NativeListener : public CCObject {
public:
    explicit NativeListener(lua_State* L) : m_L(L) {}
    // Records which animation completed and appends 'native;' to the Lua log, so the test can
    // check its order against the Lua handler.
    void completed(CCObject* animation)
    {
        heard.push_back(animation);
        luaL_dostring(m_L, "log = (log or '') .. 'native;'");
    }
    std::vector<CCObject*> heard;

private:
    lua_State* m_L;
};

class AnimationTest : public vqtest::AnimationFixture {
protected:
    void TearDown() override
    {
        // Owned objects are released before the base teardown purges the factory and the texture
        // cache.
        for (CCObject* o : owned)
            o->release();
        vqtest::AnimationFixture::TearDown();
    }
    template <class T>
    T* own(T* object)
    {
        // own takes over the reference from new, and TearDown releases each object exactly once.
        owned.push_back(object);
        return object;
    }
    // An animation of n tile frames without tiles.
    SCAnimation* frames(unsigned n)
    {
        SCAnimation* a = own(new SCAnimation());
        for (unsigned i = 0; i < n; ++i) {
            SCAnimationFrame* f = new SCAnimationFrame();
            // The animation keeps each frame it is given, so the reference from new is dropped
            // right after.
            a->addFrame(f);
            f->release();
        }
        return a;
    }
    // Tile animation 5 of group g: three steps over two frames of one 8 x 8 tile.
    void writeDatGroup(int g)
    {
        vqfixture::DatFile file;
        file.images = {static_cast<uint32_t>(g)};
        file.tiles = {{0, 0, 0, 8, 8}};
        file.frames = {{{0, 0, 0, 0}}, {{0, 0, 4, 4}}};
        file.animations = {{5, {{0, 1}, {1, 1}, {0, 1}}}};
        bundle.write("common/ani/dat/" + std::to_string(g) + ".dat", vqfixture::datAnimationBytes(file));
        image("document/ani/img/" + std::to_string(g) + ".png", 8, 8, 255, 0, 0);
    }

    std::vector<CCObject*> owned;
};

}  // namespace

TEST_F(AnimationTest, FrameFollowsTheClockAndOneCycleCompletes)
{
    struct Case { float t; unsigned frame; bool completed; };
    // Each frame lasts 0.05 s: at 0.049 the animation still shows frame 0 and at 0.05 it shows
    // frame 1. At 0.2, one full cycle of four frames, it is back at 0 and completed. 0.25 is one
    // frame into the second cycle.
    for (const Case& c : {Case{0, 0, false}, {0.049f, 0, false}, {0.05f, 1, false}, {0.1f, 2, false},
                          {0.15f, 3, false}, {0.199f, 3, false}, {0.2f, 0, true}, {0.25f, 1, true}}) {
        SCAnimation* a = frames(4);
        a->update(c.t);
        EXPECT_EQ(a->getCurrentFrameIndex(), c.frame) << c.t;
        EXPECT_EQ(a->getIsCompleted(), c.completed) << c.t;
    }
    SCAnimation* many = frames(7);
    // startup schedules the animation on the shared scheduler, so ticks advance it.
    many->startup();
    // 300 frame times over 7 frames end on 300 % 7 = 6.
    tick(300 * 0.05f);  // through the scheduled step
    EXPECT_EQ(many->getCurrentFrameIndex(), 6u);
    many->cleanup();

    SCAnimation* held = frames(4);
    // The animation holds its first frame whatever the time and never completes.
    held->setOnlyPlayFirstFrame(true);
    held->update(10);
    EXPECT_EQ(held->getCurrentFrameIndex(), 0u);
    EXPECT_FALSE(held->getIsCompleted());

    SCAnimation* reset = frames(4);
    // 0.25 s completes a cycle; resetAnimation returns to frame 0 but keeps the completed state.
    reset->update(0.25f);
    reset->resetAnimation();
    EXPECT_EQ(reset->getCurrentFrameIndex(), 0u);
    EXPECT_TRUE(reset->getIsCompleted());
}

TEST_F(AnimationTest, LongAnimationsCountAndPlayEveryFrame)
{
    SCAnimation* a = frames(300);
    EXPECT_EQ(a->getFrameCount(), 300u);
    // 280 frame times is less than one cycle of 300, so the index is 280.
    a->update(280 * 0.05f);
    EXPECT_EQ(a->getCurrentFrameIndex(), 280u);
    a->setCurrentFrameIndex(299);
    EXPECT_EQ(a->getCurrentFrameIndex(), 299u);
    // An index past the last frame is ignored, and 299 stays.
    a->setCurrentFrameIndex(300);
    EXPECT_EQ(a->getCurrentFrameIndex(), 299u);
}

TEST_F(AnimationTest, SelfRemovalCallsNativeThenScriptOnceAndLeaves)
{
    luaL_dostring(L, "log = nil");  // the Lua state outlives a test
    SCMainScene* scene = own(new SCMainScene());
    NativeListener* listener = own(new NativeListener(L));
    SCAnimation* a = new SCAnimation();
    for (int i = 0; i < 4; ++i)
        a->addFrame(own(new SCAnimationFrame()));
    a->setTag(7);
    a->setAutoremoveOnComplete(true);
    // Both callbacks are set; on completion the native one runs first, then the Lua handler
    // receives the tag.
    a->setSelectorOnComplete(listener, callfuncO_selector(NativeListener::completed));
    a->luaSetSelectorOnComplete(handler("return function(tag) log = (log or '') .. 'lua' .. tag .. ';' end"));
    scene->addElement(a);
    a->release();  // the scene and the scheduler hold it now

    // 0.1 s is two frames of four, so the cycle completes on the second tick.
    tick(0.1f);
    EXPECT_EQ(global("log"), "nil");
    tick(0.1f);
    EXPECT_EQ(global("log"), "native;lua7;");
    EXPECT_EQ(listener->heard, std::vector<CCObject*>{a});
    // Self-removal takes the animation out of the scene.
    EXPECT_EQ(scene->elementCount(), 0u);
    for (int i = 0; i < 5; ++i)
        tick(0.1f);  // gone: neither called again nor touched (ASan)
    EXPECT_EQ(global("log"), "native;lua7;");

    // Without self-removal it loops on and calls nobody.
    SCAnimation* looping = frames(4);
    // frames keeps a test reference, so this animation outlives its removal from the scene.
    looping->setSelectorOnComplete(listener, callfuncO_selector(NativeListener::completed));
    scene->addElement(looping);
    for (int i = 0; i < 10; ++i)
        tick(0.1f);
    // Ten ticks make five cycles: the animation is completed but stays, and the listener has still
    // heard only the first animation.
    EXPECT_TRUE(looping->getIsCompleted());
    EXPECT_EQ(scene->elementCount(), 1u);
    EXPECT_EQ(listener->heard.size(), 1u);
    // The looping animation leaves the scene before TearDown releases both.
    scene->removeAllElements();
}

TEST_F(AnimationTest, CopiesTakeTheSettingsButNotTheClock)
{
    SCAnimation* a = own(new SCAnimation());
    SCPlistFrame* f = own(new SCPlistFrame());
    // Adding the same sheet frame twice gives a two-frame animation.
    a->addFrame(f);
    a->addFrame(f);
    a->setFPS(10);
    a->setTag(3);
    a->setFlag(8);
    a->setTransMirror(true);
    a->setAutoremoveOnComplete(true);
    a->setFrameAnchor(VIZeridu::EnumFrameAnchorFoot);
    a->setCurrentFrameIndex(1);
    // Advances the source's clock so the copy can show that the clock is not carried over.
    a->update(1);

    SCAnimation* copy = own(static_cast<SCAnimation*>(a->copy()));
    EXPECT_EQ(copy->getFPS(), 20);
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getFlag(), 8);
    EXPECT_TRUE(copy->getTransMirror());
    EXPECT_TRUE(copy->getAutoremoveOnComplete());
    EXPECT_EQ(copy->getFrameAnchor(), VIZeridu::EnumFrameAnchorFoot);
    EXPECT_FALSE(copy->getIsCompleted());
    // A sprite-sheet copy shares the frame array itself and its place in it.
    EXPECT_EQ(copy->getFrames(), a->getFrames());
    // The array has two holders: the source and the copy.
    EXPECT_EQ(copy->getFrames()->retainCount(), 2u);
    EXPECT_EQ(copy->getCurrentFrameIndex(), a->getCurrentFrameIndex());
    copy->setAutoremoveOnComplete(false);
    copy->update(0.05f);
    EXPECT_EQ(copy->getCurrentFrameIndex(), 1u);  // one frame time at 20 frames a second
}

TEST_F(AnimationTest, TileCopiesBuildShareAndFreeTheCachedFrames)
{
    const int g = 48101;
    writeDatGroup(g);
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    // Copies held by the test alone: retained, then the pool is drained.
    auto copy = [&] {
        SCAnimation* a = factory->generateAnimationById(g, 5);
        // The retain comes before the drain so the copy survives it.
        CC_SAFE_RETAIN(a);
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        return a;
    };
    SCAnimation* first = copy();
    SCAnimation* second = copy();
    ASSERT_NE(first, nullptr);
    // Two copies give a share count of 3, because the factory's cached source counts too.
    EXPECT_EQ(SCAnimation::getAnimationSharedRef(g, 5), 3);
    SCAnimation* source = first->getSharedSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(second->getSharedSource(), source);
    // Copies from the factory start without built frames, and the source has none until a copy
    // starts.
    EXPECT_EQ(source->getFrameCount(), 0u);

    // startup builds the source's three frames from the dat group, one per step, and the copy uses
    // the same frame objects.
    first->startup();
    ASSERT_EQ(source->getFrameCount(), 3u);
    EXPECT_EQ(first->getFrames()->objectAtIndex(2), source->getFrames()->objectAtIndex(2));
    CCObject* built = source->getFrames()->objectAtIndex(0);
    second->startup();
    EXPECT_EQ(source->getFrames()->objectAtIndex(0), built);  // built once

    // cleanup empties this copy's frames, but the source keeps them while another started copy
    // exists.
    first->cleanup();  // the other copy lives on
    EXPECT_EQ(first->getFrameCount(), 0u);
    EXPECT_EQ(source->getFrameCount(), 3u);
    first->release();
    EXPECT_EQ(SCAnimation::getAnimationSharedRef(g, 5), 2);
    // When the last started copy cleans up, the source frees its built frames.
    second->cleanup();  // the last started copy
    EXPECT_EQ(source->getFrameCount(), 0u);

    // A new copy rebuilds the frames on startup, both in the source and in itself.
    SCAnimation* third = copy();
    third->startup();
    EXPECT_EQ(source->getFrameCount(), 3u);
    EXPECT_EQ(third->getFrameCount(), 3u);
    third->cleanup();
    second->release();
    factory->forceRemoveUnusedAnimation();  // the third copy still shares it
    EXPECT_EQ(SCAnimationFactory::datGroups().at(g).animations.size(), 1u);
    third->release();
    EXPECT_EQ(SCAnimation::getAnimationSharedRef(g, 5), 1);
    // Only the source's own share is left, so the forced removal drops the cached animation from
    // the group.
    factory->forceRemoveUnusedAnimation();
    EXPECT_EQ(SCAnimationFactory::datGroups().at(g).animations.size(), 0u);
}
