// Focus between the game's window and the operator package's: the package's windows belong to
// the game, so the game keeps running while the player is in one of them, gets the focus back
// when the package's window goes, and takes clicks at once; another program taking the focus
// pauses it until the player clicks the game again. Played on the X server without a window
// manager and with one (openbox), through the same hook the application installs.
#include <SDL2/SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "DirectorFixture.h"
#include "FocusDisplay.h"
#include "GameWindowId.h"
#include "InputRecorders.h"
#include "OVUIFixture.h"
#include "OVUIHost.h"
#include "OVUIView.h"
#include "OVUIWindow.h"

extern char** environ;

using namespace core2d;

namespace {

constexpr int kGameWidth = 320;
constexpr int kGameHeight = 240;

class QuietApplication : public CCApplication {
public:
    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A scene whose every scheduler tick is counted: the game's frames that ran, not only drawn.
class CountingScene : public CCScene {
public:
    int ticks = 0;
    void update(float) override { ++ticks; }
};

class WindowFocusTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(vqtest::OVUIFixture::display().empty()) << "cannot start Xvfb";
        x = std::make_unique<vqtest::FocusDisplay>();
        ASSERT_TRUE(x->isOpen()) << "cannot connect to the virtual display";
        if (GetParam())
            startWindowManager();
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        m_savedDriver = driver ? driver : "";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        m_app = std::make_unique<QuietApplication>();
        CCEGLViewConfig config;
        config.widthInPixels = kGameWidth;
        config.heightInPixels = kGameHeight;
        config.screenScale = 1;
        ASSERT_TRUE(view().create(config)) << SDL_GetError();
        gameWindow = x11WindowOf(view().window());
        ASSERT_NE(gameWindow, 0u) << "SDL did not open an X11 window";
        ovui::HostConfig host;
        host.gameWindow = gameWindow;
        host.widthInPixels = kGameWidth;
        host.heightInPixels = kGameHeight;
        ASSERT_TRUE(ovui::Host::install(host));
        // As the application does: the package's windows are the game's companions.
        view().setCompanionFocusQuery([] { return ovui::Host::holdsFocus(); });
        director()->setOpenGLView(&view());
        scene = new CountingScene();
        scene->init();
        scene->autorelease();
        scene->scheduleUpdate();
        director()->runWithScene(scene);
        view().setTouchDelegate(&touches);
    }

    void TearDown() override
    {
        if (badge)
            badge->removeFromSuperview();
        package.reset();
        CCDirector* d = director();
        d->resume();
        d->end();
        d->mainLoop();
        view().destroy();
        m_app.reset();
        ovui::Host::iterateToolkit(100);
        if (m_savedDriver.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", m_savedDriver.c_str(), 1);
        stopWindowManager();
        x.reset();
    }

    static CCEGLView& view() { return CCEGLView::sharedOpenGLView(); }
    static CCDirector* director() { return CCDirector::sharedDirector(); }

    // One turn of the application's loop: the game's events, the package's pump, the re-bind,
    // then the director's frame.
    void frame()
    {
        view().pollEvents();
        ovui::Host::pump();
        view().rebindContext();
        director()->mainLoop();
        pausedOnce = pausedOnce || director()->isPaused();
    }

    // Frames run until the condition holds; fails naming what was awaited after 20 s.
    void framesUntil(const std::function<bool()>& condition, const char* what)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "still waiting for " << what;
            frame();
        }
    }

    bool gameHasFocus() const { return (SDL_GetWindowFlags(view().window()) & SDL_WINDOW_INPUT_FOCUS) != 0; }

    // The game's scheduler runs on: 120 more ticks come.
    void gameKeepsRunning(const char* when)
    {
        const int from = scene->ticks;
        framesUntil([&] { return scene->ticks >= from + 120; }, when);
    }

    void clickTheGame()
    {
        int left = 0;
        int top = 0;
        ASSERT_TRUE(x->rootPosition(gameWindow, left, top));
        touches.seen.clear();
        x->clickAt(left + kGameWidth / 2, top + kGameHeight / 2);
        framesUntil([&] { return touches.seen.size() >= 2; }, "the click's touches in the game");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(touches.seen.front().phase, 'b');
        EXPECT_EQ(touches.seen.back().phase, 'e');
        EXPECT_NEAR(touches.seen.front().x, kGameWidth / 2, 1);
    }

    void startWindowManager()
    {
        std::vector<std::string> args = {"openbox", "--sm-disable"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawnp(&m_wm, "openbox", nullptr, nullptr, argv.data(), environ), 0)
            << "cannot start openbox (scripts/setup installs it)";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!x->windowManagerRunning())
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "still waiting for openbox to manage the screen";
    }

    void stopWindowManager()
    {
        if (m_wm <= 0)
            return;
        kill(m_wm, SIGTERM);
        int status = 0;
        waitpid(m_wm, &status, 0);
        m_wm = -1;
    }

    std::unique_ptr<vqtest::FocusDisplay> x;
    uint64_t gameWindow = 0;
    CountingScene* scene = nullptr;
    vqtest::RecordingTouchDelegate touches;
    std::unique_ptr<ovui::Window> package;
    std::shared_ptr<ovui::View> badge;  // a view of the game's own window, when a test adds one
    bool pausedOnce = false;

private:
    std::unique_ptr<CCApplication> m_app;
    std::string m_savedDriver;
    pid_t m_wm = -1;
};

TEST_P(WindowFocusTest, ThePackagesWindowTakesFocusAndGivesItBackWithoutPausingTheGame)
{
    SDL_RaiseWindow(view().window());
    SDL_SetWindowInputFocus(view().window());
    framesUntil([&] { return gameHasFocus(); }, "the game's window to hold the focus");

    // A view of the game's own window (the floating button's kind): a popup above the game.
    badge = ovui::View::create({10, 10, 30, 30});
    badge->setBackgroundColor(ovui::Color::rgb(250, 120, 20));
    ovui::Window::gameWindow()->rootView()->addSubview(badge);
    framesUntil([&] { return x->shownAbove(gameWindow, 30, 30); }, "the game's popup above the game");

    // The package's window opens above the game and takes the focus, as the login box does.
    package = std::make_unique<ovui::Window>(ovui::Window::Kind::Package);
    auto box = ovui::View::create({60, 40, 200, 160});
    box->setBackgroundColor(ovui::Color::rgb(240, 240, 240));
    package->rootView()->addSubview(box);
    package->makeKeyAndVisible();
    framesUntil([&] { return ovui::Host::holdsFocus() && !gameHasFocus(); }, "the focus in the package's window");
    gameKeepsRunning("game frames while the package's window holds the focus");
    EXPECT_FALSE(pausedOnce) << "the game paused while its own package window held the focus";

    // The package's window goes (a login done): the focus comes back to the game by itself.
    package->setHidden(true);
    framesUntil([&] { return gameHasFocus(); }, "the focus back in the game's window");
    gameKeepsRunning("game frames after the package's window went");
    // Focusing the game raised it: its popups are put back above it.
    EXPECT_TRUE(x->shownAbove(gameWindow, 30, 30)) << "the game's popup went under the game";
    clickTheGame();
    EXPECT_FALSE(pausedOnce) << "the game paused while the focus moved between its own windows";
}

TEST_P(WindowFocusTest, AnotherProgramPausesTheGameUntilItsWindowIsClicked)
{
    SDL_RaiseWindow(view().window());
    SDL_SetWindowInputFocus(view().window());
    framesUntil([&] { return gameHasFocus(); }, "the game's window to hold the focus");

    x->focusOtherWindow();
    framesUntil([&] { return director()->isPaused(); }, "the pause once another program holds the focus");
    const int ticks = scene->ticks;
    frame();
    EXPECT_EQ(scene->ticks, ticks) << "a paused game ran its scheduler";

    clickTheGame();
    EXPECT_FALSE(director()->isPaused());
    framesUntil([&] { return gameHasFocus(); }, "the focus in the clicked game's window");
    gameKeepsRunning("game frames after the click");
    EXPECT_FALSE(director()->isPaused());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowFocusTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("None");
                         });

// The view of a headless run, on an offscreen window that hears of no focus at all, with a
// companion that takes the focus and loses it (without a window manager a package popup the
// size of the game's window holds the pointer's focus and loses it as it hides). The window
// never held the focus, so nothing was lost: the game runs on. Once it has held the focus and
// lost it, with no companion holding it, the game pauses.
class HeadlessFocusTest : public vqtest::DirectorFixture {
protected:
    void TearDown() override
    {
        view().setCompanionFocusQuery(nullptr);
        vqtest::DirectorFixture::TearDown();
    }
    static SDL_Event windowEvent(Uint8 which)
    {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    // Turns of the view's event handling until the condition holds; fails naming what was
    // awaited after 20 s.
    void turnsUntil(const std::function<bool()>& condition, const char* what)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "still waiting for " << what;
            view().pollEvents();
        }
    }
    bool companionFocused = false;
};

TEST_F(HeadlessFocusTest, ACompanionsLostFocusPausesOnlyAGameWhoseWindowHeldIt)
{
    director()->runWithScene(CCScene::node());
    view().setCompanionFocusQuery([this] { return companionFocused; });
    companionFocused = true;
    view().pollEvents();
    companionFocused = false;
    // A pause would come once the focus has been away for the view's hand-over time (a fraction
    // of a second): two seconds of turns are well past it.
    bool paused = false;
    const auto since = std::chrono::steady_clock::now();
    turnsUntil(
        [&] {
            paused = paused || director()->isPaused();
            return std::chrono::steady_clock::now() - since > std::chrono::seconds(2);
        },
        "two seconds of turns after the companion lost the focus");
    EXPECT_FALSE(paused) << "the game paused for a focus its window never held";

    // The window holds the focus, hands it to the companion, and the companion loses it.
    view().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    companionFocused = true;
    view().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    view().pollEvents();
    EXPECT_FALSE(director()->isPaused()) << "paused while the companion held the focus";
    companionFocused = false;
    turnsUntil([&] { return director()->isPaused(); }, "the pause once neither the window nor a companion held the focus");
}

}  // namespace
