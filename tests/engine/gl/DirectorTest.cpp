// The director on a real GL context with a fake clock: delta time, pause and resume, the scene
// stack and its enter/exit calls, ending, projections and the retina switch.
#include <GLES/gl.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCDirectorCaller.h"
#include "CCEGLView.h"
#include "CCIMEDispatcher.h"
#include "CCScene.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "CCTransition.h"
#include "DirectorFixture.h"

using namespace core2d;

namespace {

// Log shared by every LoggingScene and by recordPurge. SetUp clears it and take() drains it, so
// each check sees only the events since the previous take().
std::vector<std::string> g_events;

// Scene that appends "<name>.<event>" to g_events after calling the base handler, so the log shows
// the order in which enter, finish, exit, cleanup and the destructor are called on it.
class LoggingScene : public CCScene {
public:
    explicit LoggingScene(std::string name) : m_name(std::move(name)) { init(); }
    ~LoggingScene() override { g_events.push_back(m_name + ".dealloc"); }
    void onEnter() override { CCScene::onEnter(); g_events.push_back(m_name + ".enter"); }
    void onEnterTransitionDidFinish() override
    {
        CCScene::onEnterTransitionDidFinish();
        g_events.push_back(m_name + ".finish");
    }
    void onExit() override { CCScene::onExit(); g_events.push_back(m_name + ".exit"); }
    void cleanup() override { CCScene::cleanup(); g_events.push_back(m_name + ".cleanup"); }

    // Returns an autoreleased scene, so it lives only as long as something retains it; the
    // "dealloc" entries show when the director's last reference goes.
    static LoggingScene* create(const std::string& name)
    {
        LoggingScene* s = new LoggingScene(name);
        s->autorelease();
        return s;
    }

private:
    std::string m_name;
};

using Events = std::vector<std::string>;

class DirectorTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        g_events.clear();
        vqtest::DirectorFixture::SetUp();
    }
    // Moves the fake clock before running one main-loop pass, so that pass measures exactly
    // `seconds` as its delta; for example, frame(0.016) gives a delta of 0.016.
    void frame(double seconds = 1.0 / 60)
    {
        advanceTime(seconds);
        director()->mainLoop();
    }
    // Swapping returns the events gathered so far and leaves g_events empty for the next step.
    Events take()
    {
        Events e;
        e.swap(g_events);
        return e;
    }
};

TEST_F(DirectorTest, DeltaTimeFollowsTheClockAndNeverGoesBack)
{
    director()->runWithScene(CCScene::node());
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0);  // measured from the start of the animation
    frame(0.016);
    EXPECT_NEAR(director()->getDeltaTime(), 0.016, 1e-6);
    frame(0.5);
    EXPECT_NEAR(director()->getDeltaTime(), 0.5, 1e-6);
    // A clock that steps back one second gives a delta of 0, not a negative one.
    frame(-1.0);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0);
    setClockFails(true);
    frame(0.25);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0);
    setClockFails(false);
    frame(0.25);  // from the last good reading, which the failed one left in place
    EXPECT_NEAR(director()->getDeltaTime(), 0.5, 1e-6);
}

// Sets the flag it was given when destroyed, so a test can see whether the autorelease pool has
// released it.
class Doomed : public CCObject {
public:
    explicit Doomed(bool* gone) : m_gone(gone) {}
    ~Doomed() override { *m_gone = true; }
    bool* m_gone;
};

// Pausing is expected to set the animation interval to 0.25 and the caller's interval to 15. The
// loop still drains the pool but counts no frames. Resuming restores 1/60 and 1.
TEST_F(DirectorTest, PauseDrawsNothingButDrainsThePoolAndResumeRestartsTheClock)
{
    director()->runWithScene(CCScene::node());
    frame();
    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 15);

    bool gone = false;
    (new Doomed(&gone))->autorelease();
    // The frame count before the paused pass, which must not grow while paused.
    const unsigned int frames = director()->getFrames();
    frame(5);
    EXPECT_TRUE(gone);
    EXPECT_EQ(director()->getFrames(), frames);

    // Seven seconds pass while paused; after resume none of them may reach the next delta.
    advanceTime(7);
    director()->resume();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 1);
    frame(0.02);
    EXPECT_NEAR(director()->getDeltaTime(), 0.02, 1e-6);  // the paused time does not count
}

// Unlike pause, a stopped animation skips the whole loop pass: the pool keeps the object alive and
// the frame count holds until startAnimation.
TEST_F(DirectorTest, StoppedAnimationDrawsNothingAndKeepsThePool)
{
    director()->runWithScene(CCScene::node());
    frame();
    director()->stopAnimation();
    const unsigned int frames = director()->getFrames();
    bool gone = false;
    CCObject* o = new Doomed(&gone);
    o->autorelease();
    frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(director()->getFrames(), frames);
    director()->startAnimation();
    frame();
    EXPECT_TRUE(gone);
}

TEST_F(DirectorTest, ReplaceSwitchesAtTheNextFrame)
{
    // runWithScene alone logs nothing; the scene gets onEnter and the finish call only on the
    // first loop pass.
    director()->runWithScene(LoggingScene::create("a"));
    EXPECT_TRUE(take().empty());
    frame();
    EXPECT_EQ(take(), (Events{"a.enter", "a.finish"}));

    director()->replaceScene(LoggingScene::create("b"));
    EXPECT_TRUE(take().empty());  // a keeps running until the next frame
    frame();
    // In one pass the outgoing scene is exited, cleaned up and freed before the new one enters.
    EXPECT_EQ(take(), (Events{"a.exit", "a.cleanup", "a.dealloc", "b.enter", "b.finish"}));
}

// A pushed scene makes the covered one exit without cleanup, so it stays alive on the stack.
// Popping cleans up and frees the pushed scene, then enters the covered one again.
TEST_F(DirectorTest, PushCoversWithoutCleanupAndPopComesBack)
{
    director()->runWithScene(LoggingScene::create("a"));
    frame();
    take();
    director()->pushScene(LoggingScene::create("b"));
    frame();
    EXPECT_EQ(take(), (Events{"a.exit", "b.enter", "b.finish"}));
    director()->popScene();
    frame();
    EXPECT_EQ(take(), (Events{"b.exit", "b.cleanup", "b.dealloc", "a.enter", "a.finish"}));

    director()->popScene();  // the last scene: the director ends
    // The view stays attached until the loop pass that carries out the end.
    EXPECT_NE(director()->getOpenGLView(), nullptr);
    frame();
    EXPECT_EQ(take(), (Events{"a.exit", "a.cleanup", "a.dealloc"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
}

// With a transition as the replacement, the director enters only b, through the transition.
// Replacing the transition with b itself then exits and frees a and finishes b without entering it
// a second time.
TEST_F(DirectorTest, TransitionEntersAndExitsTheScenesItself)
{
    director()->runWithScene(LoggingScene::create("a"));
    frame();
    take();
    LoggingScene* b = LoggingScene::create("b");
    director()->replaceScene(CCTransitionScene::transitionWithDuration(1, b));
    frame();
    EXPECT_EQ(take(), (Events{"b.enter"}));  // a gets neither exit nor cleanup from the director

    director()->replaceScene(b);
    frame();
    EXPECT_EQ(take(), (Events{"a.exit", "b.finish", "a.dealloc"}));  // no second enter for b
    EXPECT_EQ(director()->getRunningScene(), b);
}

// Scene calls from a second thread must all be ignored. After the next frame nothing is logged,
// the view is still attached, and b holds only the reference from new, which the test drops
// itself.
TEST_F(DirectorTest, SceneChangesFromAnotherThreadAreRefused)
{
    director()->runWithScene(LoggingScene::create("a"));
    frame();
    take();
    // Made with new and not autoreleased, so its retain count stays at 1 unless the director
    // retains it.
    LoggingScene* b = new LoggingScene("b");
    std::thread([&] {
        director()->replaceScene(b);
        director()->popScene();
        director()->end();
        director()->mainLoop();
    }).join();
    frame();
    EXPECT_TRUE(take().empty());
    EXPECT_NE(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(b->retainCount(), 1u);
    b->release();
}

// end() takes effect at the next loop pass. The scene still runs right after the call, and only
// that pass exits and frees it, detaches the view and closes it.
TEST_F(DirectorTest, EndPurgesScenesAndDetachesTheView)
{
    director()->runWithScene(LoggingScene::create("a"));
    frame();
    take();
    director()->end();
    EXPECT_EQ(director()->getRunningScene() != nullptr, true);
    frame();
    EXPECT_EQ(take(), (Events{"a.exit", "a.cleanup", "a.dealloc"}));
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_FALSE(view().isOpen());
}

// Hooks stay registered in the shared director for the rest of the process, so these record
// only while a test arms them.
bool g_recordPurges = false;
// Logs only while g_recordPurges is set, because the hooks registered below stay in the shared
// director for later tests.
void recordPurge(const char* what)
{
    if (g_recordPurges)
        g_events.push_back(what);
}

// Registering the texture-cache pair a second time must not make it run twice. purgeCachedData
// runs only the warning callbacks, so stages registered without one (notifications, actions) stay
// silent. end runs the main callbacks in the order fonts, actions, textures, notifications, which
// is not the order they were registered in.
TEST_F(DirectorTest, EndRunsThePurgeHooksInStageOrderAndAMemoryWarningOnlyItsOwn)
{
    auto textures = [] { recordPurge("textures"); };
    auto texturesWarning = [] { recordPurge("textures.warning"); };
    auto fonts = [] { recordPurge("fonts"); };
    auto notifications = [] { recordPurge("notifications"); };
    auto actions = [] { recordPurge("actions"); };
    director()->addPurgeHook(kCCPurgeTextureCache, textures, texturesWarning);
    director()->addPurgeHook(kCCPurgeNotificationCenter, notifications);
    director()->addPurgeHook(kCCPurgeBitmapFontCache, fonts, fonts);
    director()->addPurgeHook(kCCPurgeActionManager, actions);
    director()->addPurgeHook(kCCPurgeTextureCache, textures, texturesWarning);  // again: no change
    g_recordPurges = true;

    director()->purgeCachedData();
    EXPECT_EQ(take(), (Events{"fonts", "textures.warning"}));
    director()->runWithScene(LoggingScene::create("a"));
    frame();
    take();
    director()->end();
    frame();
    g_recordPurges = false;
    EXPECT_EQ(take(), (Events{"a.exit", "a.cleanup", "a.dealloc", "fonts", "actions", "textures", "notifications"}));
}

// The extra retain keeps the texture alive for inspection. After end and one frame, the cache's
// own hook must have dropped its reference (count falls by one) and removed the key "white".
TEST_F(DirectorTest, EndPurgesTheCachesThatRegisteredThemselves)
{
    uint8_t white[4] = {255, 255, 255, 255};
    CCImage image;
    // Four raw bytes: one opaque white pixel.
    ASSERT_TRUE(image.initWithImageData(white, 4, kCCImageFormatRawData, 1, 1, 1, 1));
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addUIImage(&image, "white");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    const unsigned int held = texture->retainCount();
    director()->end();
    frame();
    EXPECT_EQ(texture->retainCount(), held - 1) << "the cache let go of its texture";
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("white"), nullptr);
    texture->release();
}

// A null scene or view, popping with no running scene, and a second runWithScene must each trip an
// engine assertion, matched by the asserted expression's text.
TEST_F(DirectorTest, ScenePreconditionsStopTheProgram)
{
    EXPECT_CC_ASSERT(director()->runWithScene(nullptr), "pScene != __null");
    EXPECT_CC_ASSERT(director()->pushScene(nullptr), "pScene");
    EXPECT_CC_ASSERT(director()->replaceScene(nullptr), "pScene != __null");
    EXPECT_CC_ASSERT(director()->popScene(), "m_pRunningScene != __null");
    EXPECT_CC_ASSERT(director()->setOpenGLView(nullptr), "pobOpenGLView");
    director()->runWithScene(CCScene::node());
    frame();
    EXPECT_CC_ASSERT(director()->runWithScene(CCScene::node()), "m_pRunningScene == __null");
}

// A white square from (x0, y0) to (x1, y1) in pixels, at depth 0.
class SquareScene : public CCScene {
public:
    SquareScene() { init(); }
    // Draws untextured in plain white, then turns texturing and the colour and texture-coordinate
    // arrays back on for the rest of the frame.
    void draw() override
    {
        const GLfloat v[] = {20, 10, 60, 10, 20, 50, 60, 50};
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glColor4f(1, 1, 1, 1);
        glVertexPointer(2, GL_FLOAT, 0, v);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    }
};

// Under both projections the square from (20, 10) to (60, 50) must light the same pixels, and the
// background must clear to opaque black.
TEST_F(DirectorTest, BothProjectionsMapPixelsOneToOneAndClearToOpaqueBlack)
{
    SquareScene* scene = new SquareScene();
    director()->runWithScene(scene);
    // runWithScene holds its own reference, so dropping the one from new leaves the scene to the
    // director.
    scene->release();
    for (ccDirectorProjection p : {kCCDirectorProjection2D, kCCDirectorProjection3D}) {
        director()->setProjection(p);
        view().captureNextFrame();
        frame();
        const std::vector<uint8_t>& px = view().capturedPixels();
        ASSERT_EQ(view().capturedWidth(), 480);
        ASSERT_EQ(view().capturedHeight(), 320);
        auto at = [&](int x, int y) {  // y from the bottom
            // Captured rows run from the top, hence 319 - y. For example, at(21, 11) reads row
            // 308, at byte (308 · 480 + 21) · 4.
            const size_t i = (static_cast<size_t>(319 - y) * 480 + x) * 4;
            return vqtest::Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
        };
        EXPECT_EQ(at(21, 11), (vqtest::Rgba{255, 255, 255, 255})) << p;
        EXPECT_EQ(at(58, 48), (vqtest::Rgba{255, 255, 255, 255})) << p;
        EXPECT_EQ(at(18, 30), (vqtest::Rgba{0, 0, 0, 255})) << p;
        EXPECT_EQ(at(40, 52), (vqtest::Rgba{0, 0, 0, 255})) << p;
    }
    EXPECT_NEAR(director()->getZEye(), 320 / 1.1566f, 1e-3);
}

// Window of 480 x 320 at scale one. convertToGL flips y against the height (20 becomes 320 − 20 =
// 300) and convertToUI undoes it. Retina cannot be enabled, and turning it off also reports false.
TEST_F(DirectorTest, GeometryAndRetinaOnAScaleOneScreen)
{
    EXPECT_EQ(director()->getWinSize().width, 480);
    EXPECT_EQ(director()->getWinSize().height, 320);
    const CCPoint gl = director()->convertToGL(CCPoint(10, 20));
    EXPECT_EQ(gl.x, 10);
    EXPECT_EQ(gl.y, 300);
    EXPECT_EQ(director()->convertToUI(gl).y, 20);
    EXPECT_FALSE(director()->enableRetinaDisplay(true));
    EXPECT_FALSE(director()->enableRetinaDisplay(false));
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
    EXPECT_FALSE(director()->isRetinaDisplay());
}

// The same fixture with a screen scale of 2, which gives a 240-point-wide window on the 480-pixel
// screen.
class RetinaDirectorTest : public DirectorTest {
protected:
    float screenScale() const override { return 2; }
};

// Enabling retina twice succeeds both times. The point width stays 240 while the pixel width is
// 480, and disabling retina brings the content scale back to 1.
TEST_F(RetinaDirectorTest, RetinaDoublesThePixelsNotThePoints)
{
    EXPECT_EQ(director()->getWinSize().width, 240);
    EXPECT_TRUE(director()->enableRetinaDisplay(true));
    EXPECT_TRUE(director()->enableRetinaDisplay(true));
    EXPECT_TRUE(director()->isRetinaDisplay());
    EXPECT_EQ(director()->getWinSize().width, 240);
    EXPECT_EQ(director()->getWinSizeInPixels().width, 480);
    EXPECT_EQ(director()->getDisplaySizeInPixels().height, 320);
    EXPECT_TRUE(director()->enableRetinaDisplay(false));
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
}

// The text changes only once more than 0.5 s has built up. Six frames over 0.6 s give "10.0". The
// next 0.2 s is still inside a new window, so the text stays the same.
TEST_F(DirectorTest, FPSTextChangesAtMostEveryHalfSecond)
{
    director()->setDisplayFPS(true);
    director()->runWithScene(CCScene::node());
    for (int i = 0; i < 5; ++i)
        frame(0.1);
    EXPECT_EQ(director()->getFPSText(), "");  // 0.5 s is not yet past the window
    frame(0.1);
    EXPECT_EQ(director()->getFPSText(), "10.0");
    frame(0.2);
    EXPECT_EQ(director()->getFPSText(), "10.0");
}

// Records the four keyboard notifications in call order, and keeps the info from willShow and
// didHide so the frames can be checked.
class KeyboardDelegate : public CCIMEDelegate {
public:
    std::vector<std::string> events;
    CCIMEKeyboardNotificationInfo shown;
    CCIMEKeyboardNotificationInfo hidden;

protected:
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& i) override { events.push_back("willShow"); shown = i; }
    void keyboardDidShow(CCIMEKeyboardNotificationInfo&) override { events.push_back("didShow"); }
    void keyboardWillHide(CCIMEKeyboardNotificationInfo&) override { events.push_back("willHide"); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& i) override { events.push_back("didHide"); hidden = i; }
};

// Setting the same state twice sends only one show pair. The caret's y is 320 − (keyboard height +
// 12); a keyboard 100 high would put it at 208.
TEST_F(DirectorTest, KeyboardStateSendsShowAndHideEventsOnce)
{
    KeyboardDelegate field;
    view().setIMEKeyboardState(true);
    view().setIMEKeyboardState(true);
    EXPECT_EQ(field.shown.end.origin.y, 0);  // resting on the bottom edge, full width
    EXPECT_EQ(field.shown.end.size.width, 480);
    EXPECT_GT(field.shown.end.size.height, 0);
    EXPECT_LT(field.shown.begin.origin.y, 0);
    EXPECT_EQ(view().getCaretRect().origin.y, 320 - (field.shown.end.size.height + 12));
    // Hiding sends the hide pair, moves the end frame below the screen and leaves the caret 0
    // wide.
    view().setIMEKeyboardState(false);
    EXPECT_EQ(field.events, (std::vector<std::string>{"willShow", "didShow", "willHide", "didHide"}));
    EXPECT_LT(field.hidden.end.origin.y, 0);
    EXPECT_EQ(view().getCaretRect().size.width, 0);
}

}  // namespace
