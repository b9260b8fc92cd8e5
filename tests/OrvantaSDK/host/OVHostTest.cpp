// The package's toolkit beside the game's real X11 window: the package window stays above the
// game's, the game keeps drawing while a web view lives in the package window (its context is
// re-bound each frame), clear areas of the package window show the game, and without a display
// the package stays off with one log line.
#include <GLES/gl.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "CCEGLView.h"
#include "GLFixture.h"
#include "GameWindowId.h"
#include "LogCapture.h"
#include "OVUIFixture.h"
#include "OVUIClock.h"
#include "OVUIHost.h"
#include "OVUILabel.h"
#include "OVUIQueue.h"
#include "OVUITimer.h"
#include "OVUIViewController.h"
#include "WaitUntil.h"

namespace {

using namespace ovui;
using core2d::CCEGLView;

constexpr int kGameWidth = 320;
constexpr int kGameHeight = 240;
const vqtest::Rgba kGameColour{51, 102, 153, 255};

vqtest::Rgba centrePixel()
{
    uint8_t p[4] = {};
    glReadPixels(kGameWidth / 2, kGameHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

class OVHostTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        core2d::CCEGLViewConfig config;
        config.widthInPixels = kGameWidth;
        config.heightInPixels = kGameHeight;
        config.screenScale = 1;
        ASSERT_TRUE(view().create(config)) << SDL_GetError();
        gameWindow = x11WindowOf(view().window());
        ASSERT_NE(gameWindow, 0u) << "SDL did not open an X11 window";
        SDL_GetWindowPosition(view().window(), &gameX, &gameY);
        HostConfig host;
        host.gameWindow = gameWindow;
        host.widthInPixels = kGameWidth;
        host.heightInPixels = kGameHeight;
        Host::install(host);
    }
    void TearDown() override
    {
        OVUIFixture::TearDown();
        view().destroy();
    }
    static CCEGLView& view() { return CCEGLView::sharedOpenGLView(); }

    // One game frame as the application runs it: events, the package's pump, the re-bind, then
    // the game's drawing.
    vqtest::Rgba gameFrame(bool rebind = true)
    {
        // The window's events are read and dropped: no application is running to take them.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Clock::advance(kFrame);
        Host::pump();
        if (rebind)
            view().rebindContext();
        glViewport(0, 0, kGameWidth, kGameHeight);
        glClearColor(kGameColour.r / 255.f, kGameColour.g / 255.f, kGameColour.b / 255.f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const vqtest::Rgba seen = centrePixel();
        view().swapBuffers();
        return seen;
    }

    // The screen beside the centred panel and on it, as 0xRRGGBBAA and 0xRRGGBB.
    uint32_t besidePanel() const { return probe::screen(gameX + 20, gameY + kGameHeight / 2, 1, 1).at(0, 0); }
    uint32_t onPanel() const { return probe::screen(gameX + 112, gameY + 72, 1, 1).at(0, 0) >> 8; }
    // The X server shows the windows' drawing and the package window's shape when it gets to
    // them, later on a loaded machine: game frames run until both show, for at most 30 s.
    void framesUntilThePanelShows()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(vqtest::kWaitMs);
        while ((besidePanel() != 0x336699ffu || onPanel() != 0xfa0a0au) && std::chrono::steady_clock::now() < end) {
            gameFrame();
            settle();
        }
    }

    uint64_t gameWindow = 0;
    int gameX = 0;
    int gameY = 0;
};

TEST_F(OVHostTest, PackageWindowStaysAboveTheGameAndTheGameKeepsDrawing)
{
    ovui::Window* package = packageWindow();
    EXPECT_EQ(probe::transientFor(*package), gameWindow);
    EXPECT_EQ(package->frame(), Rect(0, 0, kGameWidth, kGameHeight));

    auto panel = View::create({110, 70, 100, 100});
    panel->setBackgroundColor(Color::rgb(250, 10, 10));
    package->rootView()->addSubview(panel);
    ASSERT_TRUE(probe::addWebView(*panel, "<html><body style='background:#fa0a0a'></body></html>"));

    int good = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const vqtest::Rgba seen = gameFrame();
        good += seen == kGameColour;
        EXPECT_EQ(seen, kGameColour) << "frame " << frame;
    }
    EXPECT_EQ(good, 120);

    // Beside the centred panel the screen shows the game; on the panel, the package.
    settle();
    ASSERT_EQ(probe::screen(gameX + 20, gameY + kGameHeight / 2, 1, 1).width, 1);
    framesUntilThePanelShows();
    EXPECT_EQ(besidePanel(), 0x336699ffu);
    EXPECT_EQ(onPanel(), 0xfa0a0au);
}

// A view whose frame is not laid out yet (a negative width) covers nothing: the window's shape
// still holds the panel and leaves the rest to the game, and the toolkit draws without a
// warning (the fixture fails on any).
TEST_F(OVHostTest, AViewWithANegativeSideLeavesTheShapeWhole)
{
    ovui::Window* package = packageWindow();
    auto panel = View::create({110, 70, 100, 100});
    panel->setBackgroundColor(Color::rgb(250, 10, 10));
    package->rootView()->addSubview(panel);
    auto unplaced = View::create({10, 10, -86, 14});
    unplaced->setBackgroundColor(Color::rgb(10, 250, 10));
    panel->addSubview(unplaced);
    for (int frame = 0; frame < 10; ++frame)
        gameFrame();
    settle();
    framesUntilThePanelShows();
    const std::vector<Rect> covered = package->coveredRects();
    EXPECT_NE(std::find(covered.begin(), covered.end(), Rect(110, 70, 100, 100)), covered.end());
    for (const Rect& r : covered)
        EXPECT_TRUE(r.width() > 0 && r.height() > 0) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(besidePanel(), 0x336699ffu);
    EXPECT_EQ(onPanel(), 0xfa0a0au);
}

// A screen's own panel class that only holds the box (the login screen's, full-window and
// clear): it draws nothing, so the shape holds the box alone and the game shows around it.
class ClearScreenPanel : public View {
public:
    explicit ClearScreenPanel(const Rect& frame) : View(frame) {}
    const char* className() const override { return "ScreenPanel"; }
};

TEST_F(OVHostTest, AClearFullWindowPanelLeavesTheGameVisibleAroundItsBox)
{
    ovui::Window* package = packageWindow();
    auto screen = std::make_shared<ClearScreenPanel>(Rect(0, 0, kGameWidth, kGameHeight));
    package->rootView()->addSubview(screen);
    auto box = View::create({110, 70, 100, 100});
    box->setBackgroundColor(Color::rgb(250, 10, 10));
    screen->addSubview(box);
    for (int frame = 0; frame < 10; ++frame)
        gameFrame();
    settle();
    framesUntilThePanelShows();
    EXPECT_EQ(package->coveredRects(), std::vector<Rect>{Rect(110, 70, 100, 100)});
    EXPECT_EQ(besidePanel(), 0x336699ffu);
    EXPECT_EQ(onPanel(), 0xfa0a0au);
}

TEST(OVHostWithoutDisplay, StaysOffWithOneLine)
{
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            vqtest::LogCapture log;
            const bool active = Host::install({});
            Host::install({});
            ovui::Window window;
            window.makeKeyAndVisible();
            auto controller = std::make_shared<ViewController>();
            window.setRootViewController(controller);
            controller->presentViewController(std::make_shared<ViewController>(), true);
            auto label = Label::create({0, 0, 10, 10});
            label->setText("x");
            window.rootView()->addSubview(label);
            int fired = 0;
            Timer::scheduled(0, false, [&](Timer&) { ++fired; });
            Host::pump();
            size_t lines = 0;
            for (const std::string& line : log.lines())
                lines += line.find("operator package: no display") != std::string::npos;
            const bool ok = !active && !Host::isActive() && lines == 1 && !window.toplevel() && fired == 1 &&
                            label->widget() == nullptr;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
