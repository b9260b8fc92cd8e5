// The floating button on a 320 x 568 portrait screen: start places, drags and flicks, the status
// bar, the hiding cycle with its badge, taps, the hidden setters and the user's pictures.
#include <functional>
#include <vector>

#include "BundlePictureChecks.h"
#include "FloatingFixture.h"
#include "OVImageView.h"
#include "OVSystemMsgInfo.h"

namespace {

using vqtest::FloatingFixture;

// Adds drag and tap helpers to FloatingFixture. taps counts runs of the handle that countTaps
// installs.
class OVFloatingButtonTest : public FloatingFixture {
protected:
    // A drag through window points, as the toolkit hands them over: in the button's coordinates
    // at the press.
    void drag(OVAssistiveTouchButton& button, const std::vector<ovui::Point>& path)
    {
        // The origin is read once, before the press, so every later point stays relative to where
        // the button was pressed, even as it follows the finger.
        const ovui::Point origin = button.frame().origin;
        auto local = [&](ovui::Point p) { return ovui::Point{p.x - origin.x, p.y - origin.y}; };
        button.touchesBegan(local(path.front()));
        // The last point goes both as a move and as the end, so the end adds no movement.
        for (size_t i = 1; i < path.size(); ++i)
            button.touchesMoved(local(path[i]));
        button.touchesEnded(local(path.back()));
    }
    // Moves of at most 10 points from `from` to `to`.
    static std::vector<ovui::Point> slow(ovui::Point from, ovui::Point to)
    {
        // 40 equal steps with both ends included: from {303, 550.5} to {200, 300} each step is
        // about 2.6 points across and 6.3 down.
        std::vector<ovui::Point> path{from};
        const int steps = 40;
        for (int i = 1; i <= steps; ++i)
            path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        return path;
    }
    static void tapAtCentre(OVAssistiveTouchButton& button)
    {
        // The middle in the button's own coordinates. Press and release at one point make a tap
        // with no drag.
        const ovui::Point middle{button.frame().width() / 2, button.frame().height() / 2};
        button.touchesBegan(middle);
        button.touchesEnded(middle);
    }
    int countTaps()
    {
        // Installs a handle on the platform's floating control that counts runs into taps, and
        // returns the count so far.
        platform()->assistiveTouch()->setTouchHandle([this](OVAssistiveTouch&) { ++taps; });
        return taps;
    }
    static void keepUnreadMessage()
    {
        // One message made from an empty dictionary, kept as the reading messages, is enough for
        // addMessagelogoShow to add the badge.
        OVUtil::setReadingMsgs({OVSystemMsgInfo::systemMsgInfoFromDictionary(Json::Value(Json::objectValue))});
    }

    int taps = 0;
};

TEST_F(OVFloatingButtonTest, StartPlacesAndTheFirstSnap)
{
    // On the 320 x 568 screen with a 35-point button: 285 = 320 - 35, 266.5 = (568 - 35) / 2 and
    // 533 = 568 - 35. Positions 0 and 7 land on the left middle like 3. A coordinate other than
    // {0, 0} is taken as the origin as given, even with an x of 0.
    const struct {
        int position;
        ovui::Point coordinate;
        ovui::Point origin;
    } cases[] = {{1, {}, {0, 0}},         {2, {}, {285, 0}},   {3, {}, {0, 266.5}}, {4, {}, {285, 266.5}},
                 {5, {}, {0, 533}},       {6, {}, {285, 533}}, {0, {}, {0, 266.5}}, {7, {}, {0, 266.5}},
                 {6, {40, 50}, {40, 50}}, {2, {0, 9}, {0, 9}}};
    for (const auto& c : cases)
        EXPECT_EQ(OVAssistiveTouch::startPlace(c.position, c.coordinate, ovui::Device::screenBounds(),
                                               {kAssistiveTouchWidth, kAssistiveTouchWidth}),
                  c.origin)
            << c.position;

    // Position 6 gives origin {285, 533}, so the centre is 285 + 17.5 across and 533 + 17.5 down.
    OVAssistiveTouchButton* button = makeButton(6);
    EXPECT_EQ(button->center(), (ovui::Point{303, 550.5})) << "on the right edge, low enough to stay";
    EXPECT_EQ(button->frame().size, (ovui::Size{35, 35}));
    EXPECT_TRUE(button->isHidden()) << "made hidden";
    EXPECT_EQ(button->window(), ovui::Window::gameWindow());
}

TEST_F(OVFloatingButtonTest, DragsEndOnASideEdgeClearOfTheStatusBar)
{
    // The button is shown first. countTaps installs the counter that the end of the test checks.
    OVAssistiveTouchButton* button = makeButton(6);
    platform()->setOVAssistiveTouchHidden(false);
    countTaps();
    // Cases run in order, each starting where the last ended. A slow drag snaps to the nearer side
    // of the middle at 160 and keeps its y. With a last step of 16 points the flick's direction
    // beats where the button is dropped; 15 does not count. Drops near the top or bottom move to
    // centre y 37 and 551.
    const struct {
        const char* name;
        std::vector<ovui::Point> path;
        ovui::Point end;
    } cases[] = {
        {"slow, right of the middle", slow({303, 550.5}, {200, 300}), {303, 300}},
        {"slow, left of the middle", slow({303, 300}, {120, 250}), {17, 250}},
        {"flick left, dropped on the right", [] {
             auto path = slow({17, 250}, {260, 250});
             path.push_back({244, 250});  // 16 points between the last two moves
             return path;
         }(), {17, 250}},
        {"flick right, dropped on the left", [] {
             auto path = slow({17, 250}, {60, 250});
             path.push_back({77, 260});
             return path;
         }(), {303, 260}},
        {"a flick of 15 points is slow", [] {
             auto path = slow({303, 260}, {200, 260});
             path.push_back({185, 260});
             return path;
         }(), {303, 260}},
        {"dropped at the top", slow({303, 260}, {50, 5}), {17, 37}},
        {"dropped at the bottom", slow({17, 37}, {50, 566}), {17, 551}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag(*button, c.path);
        // Half a second lets the snap animation end before the centre is read.
        EXPECT_FALSE(button->moving);
        pump(0.5);
        EXPECT_EQ(button->center(), c.end);
        EXPECT_TRUE(button->hasHideHalfTimer()) << "a new cycle";
    }
    EXPECT_EQ(taps, 0) << "the end of a drag is no tap";
}

TEST_F(OVFloatingButtonTest, InLandscapeTheLeftEdgeStaysTheLeftEdge)
{
    screen(568, 320);
    OVAssistiveTouchButton* button = makeButton(3);
    platform()->setOVAssistiveTouchHidden(false);
    // In 568 x 320, position 3 is the left middle: centre 17 across, 160 down.
    EXPECT_EQ(button->center(), (ovui::Point{17, 160}));
    drag(*button, slow({17, 160}, {100, 120}));
    pump(0.5);
    EXPECT_EQ(button->center(), (ovui::Point{17, 120}));
    // x 500 is right of the middle at 284, so the drag ends on the right edge at 551.
    drag(*button, slow({17, 120}, {500, 120}));
    pump(0.5);
    EXPECT_EQ(button->center(), (ovui::Point{551, 120})) << "the status bar correction comes back to the edge";
}

TEST_F(OVFloatingButtonTest, TheButtonHidesByStepsWithItsBadge)
{
    login();
    // The badge starts at x 26 = 35 - 6 - 3. Half hidden (21 wide) it moves to 16 on the right and
    // 0 on the left. Fully hidden (14 wide) it moves to 0 on the right and 9 on the left.
    const struct {
        const char* name;
        int position;
        float halfBadge;
        float hiddenBadge;
        bool left;
    } cases[] = {{"right", 6, 16, 0, false}, {"left", 5, 0, 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVAssistiveTouchButton* button = makeButton(c.position);
        button->setButtonIconState();
        keepUnreadMessage();
        platform()->assistiveTouch()->addMessagelogoShow();
        ASSERT_NE(button->badge(), nullptr);
        EXPECT_EQ(button->badge()->frame(), (ovui::Rect{35 - 6 - 3, 0, 12, 12}));
        platform()->setOVAssistiveTouchHidden(false);
        // The edge before hiding. A left button stays at it, while a right one ends at 320 - 14 +
        // 0.5 = 306.5.
        const float edge = button->frame().x();
        // Full width holds until just before 5 s, the button is 21 wide by 5.1 s and 14 wide three
        // seconds later, and then no timer runs.
        pump(4.9);
        EXPECT_EQ(button->frame().width(), 35);
        pump(0.2);
        EXPECT_EQ(button->frame().width(), 21);
        EXPECT_EQ(button->shownImage(), c.left ? button->hideHalfLeftImage : button->hideHalfRightImage);
        EXPECT_EQ(button->badge()->frame().x(), c.halfBadge);
        EXPECT_TRUE(button->isAdsorbent());
        pump(3);
        EXPECT_EQ(button->frame().width(), 14);
        EXPECT_EQ(button->shownImage(), c.left ? button->hideAllLeftImage : button->hideAllRightImage);
        EXPECT_EQ(button->badge()->frame().x(), c.hiddenBadge);
        EXPECT_EQ(button->frame().x(), c.left ? edge : 320 - 14 + 0.5f) << "towards its edge";
        EXPECT_FALSE(button->hasHideHalfTimer());
        EXPECT_FALSE(button->hasHideAllTimer()) << "it rests there";
        // Messages and the platform are reset so the next case builds its own button and badge.
        OVUtil::setReadingMsgs({});
        platform()->resetForTesting();
        pump(0.1);
    }
}

TEST_F(OVFloatingButtonTest, ATapOnTheHiddenButtonSnapsBackAndRunsTheHandleOnce)
{
    OVAssistiveTouchButton* button = makeButton(6);
    platform()->setOVAssistiveTouchHidden(false);
    countTaps();
    keepUnreadMessage();
    platform()->assistiveTouch()->addMessagelogoShow();
    // 8.5 s is past both hiding steps, so the button is fully hidden.
    pump(8.5);
    ASSERT_EQ(button->frame().width(), 14);
    // One tap brings back full width and the right picture, takes the badge, and runs the handle
    // once.
    tapAtCentre(*button);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->frame().width(), 35);
    EXPECT_EQ(button->shownImage(), button->showRightImage);
    EXPECT_EQ(button->badge(), nullptr) << "the tap takes the badge";
    pump(0.5);
    EXPECT_EQ(button->center().x, 303);
    EXPECT_FALSE(button->hasHideHalfTimer()) << "stopped until the button is shown again";
    // Ten more seconds without showing the button again, and it still has full width, since the
    // cycle stays stopped.
    pump(10);
    EXPECT_EQ(button->frame().width(), 35);

    // Without unread messages the badge never comes.
    OVUtil::setReadingMsgs({});
    platform()->assistiveTouch()->addMessagelogoShow();
    EXPECT_EQ(button->badge(), nullptr);
}

TEST_F(OVFloatingButtonTest, OnlyItsOwnSetterHidesItAndAPlacedButtonStays)
{
    OVAssistiveTouchButton* button = makeButton(6);
    platform()->setOVAssistiveTouchHidden(false);
    // Neither the button's own setHidden nor the base call through a View pointer hides it; only
    // the floating control's setter does.
    button->setHidden(true);
    EXPECT_FALSE(button->isHidden()) << "the generic setter";
    ovui::View* generic = button;
    generic->setHidden(true);
    EXPECT_FALSE(button->isHidden());
    ovui::Window* other = packageWindow();
    // Hiding through the control with another window hides the button but keeps it in the game
    // window it was placed in.
    platform()->assistiveTouch()->setAssistiveTouchHiden(true, other);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->window(), ovui::Window::gameWindow()) << "a placed button never moves";
}

TEST_F(OVFloatingButtonTest, PicturesArePlaceholdersUntilLoaded)
{
    // Each picture field fails a different way: a string that is no address, a number, and a
    // removed key. The remaining failures come from the server, as a 404 and as bytes that are no
    // picture.
    Json::Value answer = loginAnswer();
    answer["drogue"]["stare_left"] = "not an address";
    answer["drogue"]["stare_right"] = 5;
    answer["drogue"].removeMember("peep_left");
    login(answer);
    OVAssistiveTouchButton* button = makeButton(6);
    // A null picture maps to "none", and placeholders map to the path OVUtil::imageNamed gives for
    // their name.
    auto path = [](const ovui::ImagePtr& image) { return image ? image->path() : std::string("none"); };
    auto placeholder = [](const char* name) { return OVUtil::imageNamed(name)->path(); };
    button->setButtonIconState();
    EXPECT_EQ(path(button->normalImage), placeholder("ovt_floating_icon_normal.png")) << "loading";
    EXPECT_EQ(path(button->hideHalfRightImage), placeholder("float_hide-rightHalf.png"));
    const std::string base = standIn.server.httpBase() + "drogue/";
    // Waits until the normal picture is in the shared image cache and each failing one was
    // requested once. Half a second more lets those answers be handled.
    ASSERT_TRUE(pumpUntil([&] {
        OVImageRequest request;
        request.url = base + "normal.png";
        return OVImageView::ovr_sharedImageCache().cachedImageForRequest(request) != nullptr;
    }));
    ASSERT_TRUE(pumpUntil([&] { return requestsTo("drogue/missing.png") == 1 && requestsTo("drogue/not-a-picture.png") == 1; }));
    pump(0.5);
    // A second call picks up the loaded picture, whose path is empty, and leaves the failed ones
    // on their placeholders or null.
    button->setButtonIconState();
    EXPECT_EQ(path(button->normalImage), "") << "the loaded picture";
    EXPECT_EQ(button->shownImage(), button->normalImage);
    EXPECT_EQ(path(button->showLeftImage), placeholder("float_show_left.png")) << "not an address";
    EXPECT_EQ(path(button->showRightImage), placeholder("float_show_right.png")) << "not a text";
    EXPECT_EQ(button->hideHalfLeftImage, nullptr) << "no value, no picture";
    EXPECT_EQ(path(button->hideAllLeftImage), placeholder("float_hide-left.png")) << "bytes that are no picture";
    EXPECT_EQ(path(button->hideAllRightImage), placeholder("float_hide-right.png")) << "404";
}

TEST_F(OVFloatingButtonTest, TheHalfHiddenButtonShowsItsPictureTwentyOnePointsWide)
{
    login();
    OVAssistiveTouchButton* button = makeButton(6);
    button->setButtonIconState();  // placeholders while the user's pictures load
    platform()->setOVAssistiveTouchHidden(false);
    // 5.1 s is past the first hiding step, so the button is 21 wide. Its drawn pixels are compared
    // with the bundled half picture over the whole 21 x 35 area.
    pump(5.1);
    ASSERT_EQ(button->frame().width(), 21);
    const ovui::probe::Pixels pixels = draw(*button);
    EXPECT_EQ(pixels.width, 21);
    EXPECT_TRUE(vqtest::showsBundlePicture(pixels, {0, 0, 21, 35}, "float_hide-rightHalf"));
}

}  // namespace
