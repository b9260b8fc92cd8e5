// Scene changes asked for from inside touch callbacks: the change waits for the next frame, the
// exact enter, exit and clean-up sequences follow, and layers hold their touch registration only
// while their scene is on stage. Touches come in through the view, as the platform sends them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "CCTransition.h"
#include "DirectorFixture.h"

using namespace core2d;

namespace {

std::vector<std::string> g_events;

// Each call is logged once the node's own handling (which reaches the children) is done.
template <class Base>
class Logged : public Base {
public:
    std::string name;
    void onEnter() override { Base::onEnter(); g_events.push_back(name + ".enter"); }
    void onEnterTransitionDidFinish() override
    {
        Base::onEnterTransitionDidFinish();
        g_events.push_back(name + ".finish");
    }
    void onExit() override { Base::onExit(); g_events.push_back(name + ".exit"); }
    void cleanup() override { Base::cleanup(); g_events.push_back(name + ".cleanup"); }
};

// A layer that claims every touch and runs its action when one begins.
class TouchLayer : public Logged<CCLayer> {
public:
    std::function<void()> onBegan;
    void registerWithTouchDispatcher() override
    {
        CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, 0, true);
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        g_events.push_back(name + ".touch");
        if (onBegan)
            onBegan();
        return true;
    }
};

class SceneTouchTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        g_events.clear();
        vqtest::DirectorFixture::SetUp();
    }
    // A scene holding one touch-enabled layer, both logging under the scene's name.
    CCScene* scene(const std::string& name, TouchLayer** layerOut = nullptr)
    {
        auto* s = new Logged<CCScene>();
        s->name = name;
        s->init();
        s->autorelease();
        auto* layer = new TouchLayer();
        layer->name = name + "/layer";
        layer->init();
        layer->setIsTouchEnabled(true);
        s->addChild(layer);
        layer->release();
        if (layerOut)
            *layerOut = layer;
        return s;
    }
    void frame()
    {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    void tap()
    {
        int64_t id = 1;
        float x = 10, y = 10;
        view().handleTouchesBegin(1, &id, &x, &y);
        view().handleTouchesEnd(1, &id, &x, &y);
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> e;
        e.swap(g_events);
        return e;
    }
};

using Events = std::vector<std::string>;

TEST_F(SceneTouchTest, ReplaceFromATouchWaitsForTheNextFrame)
{
    TouchLayer* a = nullptr;
    director()->runWithScene(scene("a", &a));
    frame();
    EXPECT_EQ(take(), (Events{"a/layer.enter", "a.enter", "a/layer.finish", "a.finish"}));

    a->onBegan = [this] { director()->replaceScene(scene("b")); };
    tap();
    EXPECT_EQ(take(), (Events{"a/layer.touch"}));
    tap();  // a still runs and still takes touches
    EXPECT_EQ(take(), (Events{"a/layer.touch"}));
    frame();
    EXPECT_EQ(take(), (Events{"a/layer.exit", "a.exit", "a/layer.cleanup", "a.cleanup", "b/layer.enter", "b.enter",
                              "b/layer.finish", "b.finish"}));
    tap();
    EXPECT_EQ(take(), (Events{"b/layer.touch"}));
}

TEST_F(SceneTouchTest, PushAndPopFromTouchesMoveTheRegistrationsWithTheStage)
{
    TouchLayer* a = nullptr;
    TouchLayer* b = nullptr;
    director()->runWithScene(scene("a", &a));
    frame();
    take();
    CCScene* pushed = scene("b", &b);
    a->onBegan = [&] { director()->pushScene(pushed); };
    b->onBegan = [this] { director()->popScene(); };

    tap();
    frame();
    EXPECT_EQ(take(), (Events{"a/layer.touch", "a/layer.exit", "a.exit", "b/layer.enter", "b.enter", "b/layer.finish",
                              "b.finish"}));  // the covered scene is not cleaned up
    tap();  // only the pushed scene's layer is registered now
    frame();
    EXPECT_EQ(take(), (Events{"b/layer.touch", "b/layer.exit", "b.exit", "b/layer.cleanup", "b.cleanup",
                              "a/layer.enter", "a.enter", "a/layer.finish", "a.finish"}));
    a->onBegan = nullptr;
    tap();
    EXPECT_EQ(take(), (Events{"a/layer.touch"}));  // registered again on its return
}

TEST_F(SceneTouchTest, TouchesAreOffWhileATransitionRuns)
{
    director()->runWithScene(scene("a"));
    frame();
    TouchLayer* b = nullptr;
    CCScene* incoming = scene("b", &b);
    CCTransitionScene* transition = CCTransitionScene::transitionWithDuration(1, incoming);
    director()->replaceScene(transition);
    frame();
    take();
    tap();
    EXPECT_TRUE(take().empty());

    transition->finish();
    frame();  // the hand-over runs in this frame's tick: dispatch is on again
    frame();  // and the incoming scene takes the transition's place
    take();
    tap();
    EXPECT_EQ(take(), (Events{"b/layer.touch"}));
}

}  // namespace
