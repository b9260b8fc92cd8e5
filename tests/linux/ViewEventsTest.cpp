// SDL events through the view: the mouse and fingers as touches, text and editing events,
// Backspace, Return, the keypad keys and the window's close and focus events.
#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCIMEDispatcher.h"
#include "CCKeypadDispatcher.h"
#include "CCScene.h"
#include "DirectorFixture.h"
#include "InputRecorders.h"

using namespace core2d;

namespace {

// Counts the Back and Menu calls it receives from the keypad dispatcher.
class BackKey : public CCObject, public CCKeypadDelegate {
public:
    int back = 0, menu = 0;
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
};

// Filled by LifeCycleApp's background and foreground callbacks, and cleared by the test that reads
// it.
std::vector<std::string> g_lifeCycle;

class LifeCycleApp : public CCApplication {
public:
    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { g_lifeCycle.push_back("background"); }
    void applicationWillEnterForeground() override { g_lifeCycle.push_back("foreground"); }
};

// The view on a 480 x 320 pixel window of a scale-2 screen: 240 x 160 points.
class ViewEventsTest : public vqtest::DirectorFixture {
protected:
    // Scale 2 means pixel coordinates are halved into points: 480 x 320 becomes 240 x 160.
    float screenScale() const override { return 2; }
    CCApplication* createApplication() override { return new LifeCycleApp(); }
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        view().setTouchDelegate(&log);
    }

    // The motion and button payloads share a union, so each event type fills only its own fields.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e = {};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Finger positions are fractions of the window, from 0 to 1, and are scaled by the view to
    // points.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e = {};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym)
    {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }
    // The event is zeroed first, and strncpy copies at most size minus one bytes, so the text
    // always stays terminated.
    static SDL_Event text(Uint32 type, const char* t)
    {
        SDL_Event e = {};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            std::strncpy(e.text.text, t, sizeof(e.text.text) - 1);
        else
            std::strncpy(e.edit.text, t, sizeof(e.edit.text) - 1);
        return e;
    }
    static SDL_Event window(Uint8 event)
    {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    vqtest::RecordingTouchDelegate log;
};

TEST_F(ViewEventsTest, LeftMouseButtonIsOneTouchInPoints)
{
    // Motion with no button held and a right-button press both produce no touch.
    view().handleEvent(mouse(SDL_MOUSEMOTION, 5, 5));  // no button held: nothing
    view().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_BUTTON_RIGHT));
    view().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    view().handleEvent(mouse(SDL_MOUSEMOTION, 110, 70));
    view().handleEvent(mouse(SDL_MOUSEBUTTONUP, 120, 80));
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[0].phase, 'b');
    EXPECT_EQ(log.seen[0].id, 0);
    // 100 pixels at scale 2 give 50 points, and 60 give 30.
    EXPECT_EQ(log.seen[0].x, 50);  // pixels halved: the screen's scale is 2
    EXPECT_EQ(log.seen[0].y, 30);
    EXPECT_EQ(log.seen[1].phase, 'm');
    EXPECT_EQ(log.seen[2].phase, 'e');
    EXPECT_EQ(log.seen[2].x, 60);
}

TEST_F(ViewEventsTest, FingersTakeSlotsAndTheTwelfthIsDropped)
{
    for (SDL_FingerID f = 0; f < 12; ++f)
        view().handleEvent(finger(SDL_FINGERDOWN, 100 + f, 0.5f, 0.25f));
    // Eleven slots fill, with ids 0 to 10. The twelfth finger, 111, gets no slot.
    ASSERT_EQ(log.seen.size(), 11u);
    EXPECT_EQ(log.seen[10].id, 10);
    // 0.5 of 240 points is 120, and 0.25 of 160 is 40.
    EXPECT_EQ(log.seen[0].x, 120);
    EXPECT_EQ(log.seen[0].y, 40);
    log.seen.clear();
    // Finger 111 never got a slot, so its motion and lift produce nothing.
    view().handleEvent(finger(SDL_FINGERMOTION, 111, 0.1f, 0.1f));  // the dropped finger
    view().handleEvent(finger(SDL_FINGERUP, 111, 0.1f, 0.1f));
    EXPECT_TRUE(log.seen.empty());
    // Lifting finger 104 frees slot 4, and new finger 200 takes that freed slot.
    view().handleEvent(finger(SDL_FINGERUP, 104, 0, 0));
    view().handleEvent(finger(SDL_FINGERDOWN, 200, 0, 0));
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[1].id, 4);
}

TEST_F(ViewEventsTest, TextEventsFlowOnlyWhileTheKeyboardIsShown)
{
    vqtest::RecordingTextField field;
    ASSERT_TRUE(field.attachWithIME());
    // Text that arrives while the keyboard is hidden is dropped.
    view().handleEvent(text(SDL_TEXTINPUT, "early"));
    view().setIMEKeyboardState(true);
    view().handleEvent(text(SDL_TEXTEDITING, "n"));  // composing: not yet text
    EXPECT_EQ(field.text, "");
    view().handleEvent(text(SDL_TEXTINPUT, "\xe4\xbd\xa0"));
    // Return adds a newline to the field. The Backspace while shown counts one delete, and the one
    // after hiding counts nothing.
    view().handleEvent(key(SDLK_RETURN));
    view().handleEvent(key(SDLK_BACKSPACE));
    view().setIMEKeyboardState(false);
    view().handleEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(field.text, "\xe4\xbd\xa0\n");
    EXPECT_EQ(field.deletes, 1);
    field.detachWithIME();
}

TEST_F(ViewEventsTest, EscapeAndMenuReachTheKeypadLayers)
{
    // The layer is removed from the dispatcher before it is released, so the dispatcher is not
    // left holding it.
    BackKey* layer = new BackKey();
    CCKeypadDispatcher::sharedDispatcher()->addDelegate(layer);
    view().handleEvent(key(SDLK_ESCAPE));
    view().handleEvent(key(SDLK_MENU));
    CCKeypadDispatcher::sharedDispatcher()->removeDelegate(layer);
    EXPECT_EQ(layer->back, 1);
    EXPECT_EQ(layer->menu, 1);
    layer->release();
}

TEST_F(ViewEventsTest, WindowEventsDriveTheLifeCycle)
{
    g_lifeCycle.clear();
    director()->runWithScene(CCScene::node());
    // Minimising calls the app's background callback, and restoring calls its foreground one.
    view().handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    view().handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(g_lifeCycle, (std::vector<std::string>{"background", "foreground"}));
    // Losing focus pauses the director and still returns true. Regaining focus resumes it.
    EXPECT_TRUE(view().handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(director()->isPaused());
    view().handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(director()->isPaused());
    // Both the close event and SDL_QUIT make handleEvent return false.
    EXPECT_FALSE(view().handleEvent(window(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(view().handleEvent(quit));
}

}  // namespace
