// The window stack of a base scene on a running director, with stepped time: pushes from every
// side, pops to every side, pop-ups, the stack's rules for tags, stale and quick removals,
// the controllers' script handlers and their clean-up, and what a dying scene lets go of.
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "CCPointExtension.h"
#include "LogCapture.h"
#include "SCBaseScene.h"
#include "SCCloseButton.h"
#include "SCNavigationController.h"
#include "SCWindow.h"
#include "SCWindowController.h"
#include "WindowFixture.h"

using namespace core2d;
using namespace VIZeridu;

namespace {

// Notes its hooks in `seen` as "<hook>:<tag>".
class HookedController : public SCWindowController {
public:
    std::function<void(const std::string&)> note;

    static HookedController* create(SCWindow* window, std::function<void(const std::string&)> note)
    {
        HookedController* controller = new HookedController();
        controller->autorelease();
        controller->note = std::move(note);
        return controller->init(window) ? controller : nullptr;
    }
    void onPushEnded() override { hook("pushEnded"); }
    void onPopBegan() override { hook("popBegan"); }
    void onAddEnded() override { hook("addEnded"); }
    void onRemovBegan() override { hook("removeBegan"); }
    void onBackToSelf() override { hook("backToSelf"); }

private:
    void hook(const char* name) { note(std::string(name) + ":" + std::to_string(getTag())); }
};

class SCNavigationControllerTest : public vqtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        base = SCBaseScene::scene();
        ASSERT_NE(base, nullptr);
        director()->replaceScene(base);
        frames(1);
        ASSERT_EQ(SCBaseScene::getRunningScene(), base);
        nav = base->getNavigationController();
    }
    void TearDown() override
    {
        for (CCObject* object : kept)
            object->release();
        WindowFixture::TearDown();
    }

    // Held until the test ends, for objects looked at after the stack let them go.
    template <typename T>
    T* keep(T* object)
    {
        object->retain();
        kept.push_back(object);
        return object;
    }

    // A controller of a 100 x 60 window of the tag whose events note "ev:<tag>:<event>".
    HookedController* controller(int tag)
    {
        HookedController* c = HookedController::create(window(tag, 0, 0, 100, 60), [this](const std::string& t) { note(t); });
        c->luaSetSelectorOnEvent(recorder("ev"));
        return c;
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    std::vector<std::string> openSounds()
    {
        std::vector<std::string> paths;
        for (const SoundKit::SoundCall& call : sounds())
            paths.push_back(call.path);
        return paths;
    }
    int depth() { return static_cast<int>(nav->getWindowControllers()->count()); }

    std::vector<CCObject*> kept;
    SCBaseScene* base = nullptr;
    SCNavigationController* nav = nullptr;
    const CCPoint centre{240, 160};
};

bool samePoint(const CCPoint& a, const CCPoint& b)
{
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

}  // namespace

TEST_F(SCNavigationControllerTest, TheSceneHasItsUiNodeOnTopAndAnEmptyStack)
{
    ASSERT_NE(base->getUINode(), nullptr);
    EXPECT_EQ(base->getUINode()->getParent(), static_cast<CCNode*>(base));
    EXPECT_EQ(base->getUINode()->getZOrder(), INT_MAX);
    EXPECT_EQ(nav->bindScene(), base);
    EXPECT_EQ(nav->rootWindowController(), nullptr);
    EXPECT_EQ(nav->topWindowController(), nullptr);
    EXPECT_FALSE(base->init());

    // Nothing happens to null arguments or on an empty stack.
    nav->popWindowController(NavigateStyleRightToLeft);
    nav->pushWindowController(nullptr, NavigateStyleRightToLeft);
    nav->addWindowController(nullptr);
    nav->removeWindowController(nullptr);
    nav->removeTopWindowController();
    nav->removeWindowControllerByTag(1);
    nav->bringWindowControllerToTop(nullptr);
    nav->removeAllWindowControllers(true);
    nav->removeAllWindowControllers(false);
    EXPECT_FALSE(nav->setRootWindowController(nullptr));
    EXPECT_EQ(nav->getWindowControllerByTag(1), nullptr);
    EXPECT_EQ(SCWindowController::controllerWithWindow(nullptr), nullptr);
    SCWindowController* empty = new SCWindowController();
    EXPECT_FALSE(empty->init(nullptr));
    nav->pushWindowController(empty, NavigateStyleRightToLeft);
    nav->addWindowController(empty);
    EXPECT_FALSE(nav->setRootWindowController(empty));
    EXPECT_EQ(depth(), 0);
    empty->release();
    frames(1);
    EXPECT_EQ(seen(), "nil");
}

TEST_F(SCNavigationControllerTest, APushSlidesInFromEachSideThenEndsWithSoundAndEvent)
{
    struct Case {
        NavigateStyle style;
        CCPoint start;
    };
    const Case cases[] = {
        {NavigateStyleRightToLeft, CCPoint(720, 160)},
        {NavigateStyleLeftToRight, CCPoint(-240, 160)},
        {NavigateStyleBottomToTop, CCPoint(240, -160)},
        {NavigateStyleTopToBottom, CCPoint(240, 480)},
        {static_cast<NavigateStyle>(7), CCPoint(240, 160)},  // no side: stays in the middle
    };
    for (const Case& c : cases) {
        SCWindowController* wc = controller(5);
        nav->pushWindowController(wc, c.style);
        SCWindow* w = wc->getWindow();
        ASSERT_EQ(w->getParent(), static_cast<CCNode*>(base->getUINode())) << c.style;
        EXPECT_EQ(nav->topWindowController(), wc);
        EXPECT_TRUE(samePoint(w->getPosition(), c.start)) << c.style;
        EXPECT_TRUE(samePoint(w->getAnchorPoint(), CCPoint(0.5f, 0.5f)));

        seconds(0.15f);
        EXPECT_EQ(seen(), "nil") << c.style;
        EXPECT_TRUE(openSounds().empty());
        seconds(0.1f);
        EXPECT_TRUE(samePoint(w->getPosition(), centre)) << c.style;
        EXPECT_EQ(seen(), "pushEnded:5;ev:5:0;") << c.style;
        EXPECT_EQ(openSounds(), std::vector<std::string>{bundle.file("common/Audio/openWindow.mp3")});

        nav->removeAllWindowControllers(false);
        SoundKit::RecordingAudioEngine::clear();
        forget();
    }
}

TEST_F(SCNavigationControllerTest, APopSlidesOutToEachSideAndTheNextControllerIsBackOnTop)
{
    struct Case {
        NavigateStyle style;
        CCPoint towards;  // where the window is on its way to
    };
    const Case cases[] = {
        {NavigateStyleRightToLeft, CCPoint(-1, 0)},
        {NavigateStyleLeftToRight, CCPoint(1, 0)},
        {NavigateStyleBottomToTop, CCPoint(0, 1)},
        {NavigateStyleTopToBottom, CCPoint(0, -1)},
    };
    SCWindowController* root = controller(1);
    ASSERT_TRUE(nav->setRootWindowController(root));
    EXPECT_FALSE(nav->setRootWindowController(controller(9)));
    EXPECT_EQ(depth(), 1);
    for (const Case& c : cases) {
        SCWindowController* wc = controller(2);
        wc->retain();
        SCWindow* w = wc->getWindow();
        CCPoint atClose;
        notes.onCloseExtra = [&](CCNode* window) { atClose = window->getPosition(); };
        nav->pushWindowController(wc, NavigateStyleRightToLeft);
        seconds(0.25f);
        forget();

        nav->popWindowController(c.style);
        EXPECT_EQ(seen(), "popBegan:2;ev:2:1;") << c.style;
        EXPECT_EQ(nav->topWindowController(), root);
        EXPECT_TRUE(wc->getRemoveIng());
        seconds(0.1f);
        const CCPoint moved = ccpSub(w->getPosition(), centre);
        EXPECT_GT(moved.x * c.towards.x + moved.y * c.towards.y, 100) << c.style;
        EXPECT_EQ(w->getParent(), static_cast<CCNode*>(base->getUINode()));
        seconds(0.15f);
        // Detached from where it started, its close handlers run once, then the root hears it.
        EXPECT_EQ(w->getParent(), static_cast<CCNode*>(nullptr)) << c.style;
        EXPECT_TRUE(samePoint(atClose, centre)) << c.style;
        EXPECT_EQ(seen(), "popBegan:2;ev:2:1;nclose:2;close:2;backToSelf:1;ev:1:4;") << c.style;
        notes.onCloseExtra = nullptr;
        // The window let the controller go: only the test holds it.
        EXPECT_EQ(wc->retainCount(), 1u);
        wc->release();
    }
}

TEST_F(SCNavigationControllerTest, AddedWindowsGrowInAndTheirCloseButtonRemovesTheTop)
{
    SCWindowController* first = controller(1);
    SCWindowController* second = controller(2);
    second->retain();  // to see it let go
    first->getWindow()->setPosition(CCPoint(10, 10));
    second->getWindow()->setPosition(CCPoint(300, 200));
    nav->addWindowController(first);
    nav->addWindowController(second);
    EXPECT_FLOAT_EQ(first->getWindow()->getScale(), 0.1f);
    EXPECT_TRUE(samePoint(second->getWindow()->getPosition(), CCPoint(300, 200)));
    seconds(0.1f);
    EXPECT_GT(first->getWindow()->getScale(), 0.3f);
    EXPECT_LT(first->getWindow()->getScale(), 0.8f);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(first->getWindow()->getScale(), 1);
    // Each end reports the top at that moment.
    EXPECT_EQ(seen(), "addEnded:2;ev:2:2;addEnded:2;ev:2:2;");
    EXPECT_TRUE(sounds().empty());

    // The first window's close button (at (100 - 2, 60 - 16) in it) removes the second.
    forget();
    second->getWindow()->setIsVisible(false);
    frames(2);
    tap(10 + 95, 10 + 44);
    EXPECT_EQ(seen(), "removeBegan:2;ev:2:3;");
    EXPECT_EQ(nav->topWindowController(), first);
    seconds(0.1f);
    EXPECT_LT(second->getWindow()->getScale(), 0.7f);
    seconds(0.15f);
    EXPECT_EQ(seen(), "removeBegan:2;ev:2:3;nclose:2;close:2;backToSelf:1;ev:1:4;");
    EXPECT_FLOAT_EQ(second->getWindow()->getScale(), 1);
    EXPECT_EQ(second->retainCount(), 1u);
    second->release();
    // A pop-up's close button keeps the button's own sound.
    EXPECT_EQ(openSounds(), std::vector<std::string>{bundle.file("common/Audio/button_01.mp3")});
}

TEST_F(SCNavigationControllerTest, AnAddedWindowCanBeAddedTwiceUnderOneTagButNotWhileShown)
{
    SCWindowController* first = controller(1);
    nav->addWindowController(first);
    nav->addWindowController(first);
    nav->addWindowController(controller(1));
    EXPECT_EQ(depth(), 2);
}

TEST_F(SCNavigationControllerTest, StackRulesForTagsAndStaleControllers)
{
    SCWindowController* a = controller(1);
    a->retain();
    SCWindow* aWindow = a->getWindow();
    aWindow->retain();
    nav->pushWindowController(a, NavigateStyleRightToLeft);
    seconds(0.25f);
    forget();

    // The tag is on stage: nothing happens.
    SCWindowController* again = keep(controller(1));
    nav->pushWindowController(again, NavigateStyleRightToLeft);
    EXPECT_EQ(again->getWindow()->getParent(), static_cast<CCNode*>(nullptr));
    EXPECT_EQ(depth(), 1);

    // Its window taken away by hand, the stale controller is removed and the push goes on.
    aWindow->removeFromParentAndCleanup(true);
    forget();
    nav->pushWindowController(again, NavigateStyleRightToLeft);
    EXPECT_EQ(seen(), "removeBegan:1;ev:1:3;");
    EXPECT_EQ(nav->topWindowController(), again);
    EXPECT_EQ(depth(), 1);
    // Window and controller did not keep each other: once out of the frame lists only the
    // test holds them.
    seconds(0.25f);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(aWindow->retainCount(), 2u);  // and the controller
    a->release();
    EXPECT_EQ(aWindow->retainCount(), 1u);
    aWindow->release();

    // Looked up, removed by tag, and removed twice in a hurry: one removal.
    EXPECT_EQ(nav->getWindowControllerByTag(1), again);
    forget();
    nav->removeWindowControllerByTag(1);
    nav->removeWindowController(again);
    nav->removeTopWindowController();
    EXPECT_EQ(seen(), "removeBegan:1;ev:1:3;");
    EXPECT_EQ(depth(), 0);
    seconds(0.25f);
    EXPECT_EQ(seen(), "removeBegan:1;ev:1:3;nclose:1;close:1;");

    // Shown again, it is no longer being removed and can be removed again (its script
    // handler went with the first removal).
    nav->addWindowController(again);
    EXPECT_FALSE(again->getRemoveIng());
    forget();
    nav->removeWindowController(again);
    EXPECT_EQ(seen(), "removeBegan:1;");
    EXPECT_EQ(depth(), 0);
}

TEST_F(SCNavigationControllerTest, APopDiscardsControllersWhoseWindowsAreGone)
{
    SCWindowController* x = controller(1);
    SCWindowController* y = controller(2);
    SCWindowController* z = controller(3);
    ASSERT_TRUE(nav->setRootWindowController(x));
    nav->addWindowController(y);
    nav->addWindowController(z);
    seconds(0.25f);
    y->getWindow()->removeFromParentAndCleanup(true);
    z->getWindow()->removeFromParentAndCleanup(true);
    forget();

    nav->popWindowController(NavigateStyleRightToLeft);
    EXPECT_EQ(seen(), "popBegan:1;ev:1:1;");
    EXPECT_EQ(depth(), 0);
    seconds(0.25f);
    EXPECT_EQ(seen(), "popBegan:1;ev:1:1;nclose:1;close:1;");
}

TEST_F(SCNavigationControllerTest, APushedWindowsCloseButtonPopsItAndQuickPopsTakeOneEach)
{
    SCWindowController* a = controller(1);
    SCWindowController* b = controller(2);
    SCWindowController* c = controller(3);
    nav->pushWindowController(a, NavigateStyleRightToLeft);
    nav->pushWindowController(b, NavigateStyleRightToLeft);
    nav->pushWindowController(c, NavigateStyleRightToLeft);
    seconds(0.25f);
    EXPECT_EQ(openSounds().size(), 3u);
    forget();

    // The top window's close button, centred: right edge at 240 + 50 - 2, middle at 160 + 30 - 16.
    tap(283, 174);
    EXPECT_EQ(seen(), "popBegan:3;ev:3:1;");
    // A second pop while the first slides takes the next one.
    nav->popWindowController(NavigateStyleBottomToTop);
    seconds(0.25f);
    EXPECT_EQ(seen(), "popBegan:3;ev:3:1;popBegan:2;ev:2:1;nclose:3;close:3;backToSelf:1;ev:1:4;"
                      "nclose:2;close:2;backToSelf:1;ev:1:4;");
    ASSERT_EQ(openSounds().size(), 4u);
    EXPECT_EQ(openSounds()[3], bundle.file("common/Audio/closeWindow.mp3"));
}

TEST_F(SCNavigationControllerTest, BringingToTopGrowsTheWindowInAgain)
{
    SCWindowController* a = controller(1);
    SCWindowController* b = controller(2);
    nav->pushWindowController(a, NavigateStyleRightToLeft);
    nav->pushWindowController(b, NavigateStyleRightToLeft);
    seconds(0.25f);
    forget();

    nav->bringWindowControllerToTop(b);  // already on top
    nav->bringWindowControllerToTop(controller(3));  // not in the stack
    EXPECT_EQ(seen(), "nil");
    nav->bringWindowControllerToTop(a);
    EXPECT_EQ(nav->topWindowController(), a);
    EXPECT_EQ(nav->rootWindowController(), b);
    EXPECT_FLOAT_EQ(a->getWindow()->getScale(), 0.1f);
    EXPECT_EQ(a->getWindow()->getParent(), static_cast<CCNode*>(base->getUINode()));
    seconds(0.25f);
    EXPECT_EQ(seen(), "nclose:1;close:1;addEnded:1;ev:1:2;");
}

TEST_F(SCNavigationControllerTest, RemovingAllWithAndWithoutAnimation)
{
    SCWindowController* a = keep(controller(1));
    SCWindowController* b = keep(controller(2));
    nav->pushWindowController(a, NavigateStyleRightToLeft);
    nav->addWindowController(b);
    seconds(0.25f);
    forget();

    nav->removeAllWindowControllers(false);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(a->getWindow()->getParent(), static_cast<CCNode*>(nullptr));
    EXPECT_EQ(b->getWindow()->getParent(), static_cast<CCNode*>(nullptr));
    EXPECT_EQ(a->bindNavigationController(), nullptr);
    EXPECT_EQ(seen(), "nclose:1;close:1;nclose:2;close:2;");

    SCWindowController* c = keep(controller(3));
    SCWindowController* d = controller(4);
    nav->pushWindowController(c, NavigateStyleRightToLeft);
    nav->addWindowController(d);
    seconds(0.25f);
    forget();
    // One marked as being removed by a script would not stop the animated removal.
    c->setRemoveIng(true);
    nav->removeAllWindowControllers(true);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(seen(), "removeBegan:4;ev:4:3;");
}

TEST_F(SCNavigationControllerTest, WithoutMusicOrSoundFileThePushStillEnds)
{
    SCNavigationController::setMusicEnable(false);
    nav->pushWindowController(controller(1), NavigateStyleRightToLeft);
    seconds(0.25f);
    EXPECT_EQ(seen(), "pushEnded:1;ev:1:0;");
    EXPECT_TRUE(sounds().empty());

    SCNavigationController::setMusicEnable(true);
    std::remove(bundle.file("common/Audio/openWindow.mp3").c_str());
    forget();
    nav->pushWindowController(controller(2), NavigateStyleRightToLeft);
    seconds(0.25f);
    EXPECT_EQ(seen(), "pushEnded:2;ev:2:0;");
    EXPECT_TRUE(sounds().empty());

    // Found at a later push.
    bundle.write("common/Audio/openWindow.mp3", "sound");
    nav->pushWindowController(controller(3), NavigateStyleRightToLeft);
    seconds(0.25f);
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(SCNavigationControllerTest, CleanupHandsTheScriptHandlerBack)
{
    vqtest::LogCapture log;
    const int id = recorder("never");
    SCWindowController* unbound = SCWindowController::controllerWithWindow(window(1));
    unbound->luaSetSelectorOnEvent(id);
    unbound->retain();
    SCWindowController* pushed = controller(2);
    nav->pushWindowController(pushed, NavigateStyleRightToLeft);

    // At the next tick the controller in no stack lets its handler go; the pushed one keeps it.
    frames(1);
    std::vector<std::string> removed;
    for (const std::string& line : log.lines())
        if (line.find("SCWindowController") != std::string::npos)
            removed.push_back(line);
    EXPECT_EQ(removed, std::vector<std::string>{"Core2d: [LUA] Remove SCWindowController script handler: " +
                                                std::to_string(id)});
    CCLuaEngine::engine()->executeFunctionWith2IntegerData(id, 1, 0);
    EXPECT_EQ(seen(), "nil");
    seconds(0.25f);
    EXPECT_EQ(seen(), "pushEnded:2;ev:2:0;");
    unbound->release();
}

TEST_F(SCNavigationControllerTest, CloseHandlersMayRemoveOtherControllersAndReplaceTheScene)
{
    SCWindowController* a = controller(1);
    SCWindowController* b = controller(2);
    SCWindowController* c = controller(3);
    nav->pushWindowController(a, NavigateStyleRightToLeft);
    nav->pushWindowController(b, NavigateStyleRightToLeft);
    nav->addWindowController(c);
    seconds(0.25f);
    forget();

    // Closing the top removes the one below it, empties the stack and leaves the scene; the
    // window sliding out then leaves with the scene.
    notes.onCloseExtra = [&](CCNode* window) {
        if (window->getTag() != 3)
            return;
        nav->removeWindowController(b);
        nav->removeAllWindowControllers(false);
        director()->replaceScene(CCScene::node());
    };
    nav->removeTopWindowController();
    seconds(0.25f);
    EXPECT_EQ(seen(), "removeBegan:3;ev:3:3;nclose:3;removeBegan:2;ev:2:3;nclose:1;close:1;close:3;"
                      "nclose:2;close:2;");
    notes.onCloseExtra = nullptr;
}

TEST_F(SCNavigationControllerTest, ADestroyedSceneFreesEveryWindowOnAndLeavingItsStack)
{
    // On the running scene: one shown, one sliding out, one growing in when the scene goes.
    std::vector<CCObject*> held;
    auto hold = [&](SCWindowController* wc) {
        wc->retain();
        wc->getWindow()->retain();
        held.push_back(wc);
        held.push_back(wc->getWindow());
        return wc;
    };
    SCWindowController* shown = hold(controller(1));
    SCWindowController* leaving = hold(controller(2));
    nav->pushWindowController(shown, NavigateStyleRightToLeft);
    nav->pushWindowController(leaving, NavigateStyleRightToLeft);
    seconds(0.25f);
    nav->popWindowController(NavigateStyleRightToLeft);
    nav->addWindowController(hold(controller(3)));
    frames(2);
    director()->replaceScene(CCScene::node());
    frames(2);

    // A scene that never ran, with a removal under way.
    SCBaseScene* idle = SCBaseScene::scene();
    SCWindowController* idleShown = hold(controller(4));
    SCWindowController* idleLeaving = hold(controller(5));
    ASSERT_TRUE(idle->getNavigationController()->setRootWindowController(idleShown));
    idle->getNavigationController()->addWindowController(idleLeaving);
    idle->getNavigationController()->removeWindowController(idleLeaving);
    frames(2);

    for (CCObject* object : held) {
        EXPECT_EQ(object->retainCount(), 1u);
        object->release();
    }
}
