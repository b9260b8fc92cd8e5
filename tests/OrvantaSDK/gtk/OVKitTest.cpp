// The kit on a display: controllers' completions, re-entrant handlers (dismiss in a completion,
// a timer invalidated in its callback, a view removed in its touch handler), key window notes,
// plain-text labels, button touches, text-field vetoes and pixels read back.
#include <string>
#include <vector>

#include "OVNotificationCenter.h"
#include "OVUIButton.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUIImage.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"
#include "OVUIProgressOverlay.h"
#include "OVUITableView.h"
#include "OVUITextField.h"
#include "OVUITimer.h"
#include "OVUIViewController.h"
#include "OVUtil.h"
#include "PngWriter.h"
#include "TestDir.h"

namespace {

using namespace ovui;

// Observers are registered with this test object, and their handlers capture the test's locals, so
// they are removed before the fixture tears down.
class OVKitTest : public vqtest::OVUIFixture {
protected:
    void TearDown() override
    {
        OVNotificationCenter::defaultCenter()->removeObserver(this);
        OVUIFixture::TearDown();
    }
    // Records callbacks in the order they run, so a case can compare the whole sequence at once.
    std::vector<std::string> log;
};

// Completions never run inside the call that starts the move: they run after their animations, in
// the order issued, even when a push is issued while the present is still animating.
TEST_F(OVKitTest, CompletionsRunInOrderAfterTheirMoves)
{
    Window* window = packageWindow();
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto first = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(first);
    root->presentViewController(nav, true, [&] { log.push_back("presented"); });
    EXPECT_TRUE(log.empty()) << "never inside the call";
    nav->pushViewController(std::make_shared<ViewController>(), true, [&] { log.push_back("pushed"); });
    pump(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"presented", "pushed"}));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    nav->popViewControllerAnimated(true, [&] { log.push_back("popped"); });
    // Pop and dismiss are issued back to back; the dismiss completion still follows the pop's, and
    // the dismissed wrapper's view is detached.
    nav->dismissViewControllerAnimated(true, [&] { log.push_back("dismissed"); });
    pump(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"presented", "pushed", "popped", "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(nav->view()->superview(), nullptr);
}

// Dismissing, without animation, from inside the present completion must work, and the controller
// must be freed afterwards.
TEST_F(OVKitTest, DismissInsideAPresentCompletion)
{
    Window* window = packageWindow();
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    std::weak_ptr<ViewController> gone;
    {
        auto shown = std::make_shared<ViewController>();
        gone = shown;
        // The lambda's copy of shown keeps the controller alive after the block ends; once the
        // completion has run and been released, nothing holds it, so the weak pointer expires.
        root->presentViewController(shown, true, [&, shown] {
            log.push_back("presented");
            shown->dismissViewControllerAnimated(false, [&] { log.push_back("dismissed"); });
        });
    }
    pump(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"presented", "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(gone.expired()) << "the closed controller is freed";
}

// A repeating 0.1 s timer invalidated on its first firing fires once in a full second and is
// freed, so the Timer& it received must stay usable until the callback returns.
TEST_F(OVKitTest, TimerInvalidatedInItsOwnCallback)
{
    int fired = 0;
    std::weak_ptr<Timer> weak = Timer::scheduled(0.1, true, [&](Timer& t) {
        ++fired;
        t.invalidate();
    });
    pump(1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(OVKitTest, ViewRemovedInItsTouchHandler)
{
    Window* window = packageWindow();
    bool handled = false;
    {
        // The button is held only by the root view once the block ends, so removing it inside its
        // own handler drops the last holder while the handler is still running.
        auto button = Button::create({100, 100, 80, 40});
        button->setTitle("关闭");
        button->addTarget(ControlEvent::TouchUpInside, [&](Button& b) {
            handled = true;
            b.removeFromSuperview();  // the last holder lets go inside the handler
        });
        window->rootView()->addSubview(button);
    }
    pump(0.1);
    ASSERT_TRUE(tap(*findText(window->rootView(), "关闭")));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(window->rootView()->subviews().empty());
}

// A tap gives down then inside; a drag that starts inside at (50, 20) and ends at (300, 300),
// outside the button, gives down then outside.
TEST_F(OVKitTest, ButtonEventsDownUpInsideAndOutside)
{
    Window* window = packageWindow();
    auto button = Button::create({10, 10, 100, 40});
    for (auto [event, name] : {std::pair{ControlEvent::TouchDown, "down"}, {ControlEvent::TouchUpInside, "inside"},
                               {ControlEvent::TouchUpOutside, "outside"}})
        button->addTarget(event, [this, name = std::string(name)](Button&) { log.push_back(name); });
    window->rootView()->addSubview(button);
    pump(0.1);
    ASSERT_TRUE(tap(*button));
    ASSERT_TRUE(probe::drag(*button, {50, 20}, {300, 300}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "inside", "down", "outside"}));
    // A margin of 30 on the third side lets a point 60 down count as inside, past the 40-high
    // button.
    button->setEnlargeEdge(0, 0, 30, 0);
    EXPECT_TRUE(button->pointInside({50, 60}));
}

// A button's background picture covers the whole button, its middle too (the toolkit's border
// image would leave the middle clear), whether stretchable or plain. A state's picture shows as
// soon as the state is set, as on the device: the theme's cross-fade between the pictures of two
// states is off (under load its frames could also put the whole window's drawing in error).
TEST_F(OVKitTest, AButtonShowsItsStatesPictureOverItsWholeBoxAtOnce)
{
    // Builds an opaque 8 × 8 PNG of one colour.
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 8 * 8; ++i)
            rgba.insert(rgba.end(), {r, g, b, 255});
        return vqfixture::pngRGBA(8, 8, rgba);
    };
    vqtest::TestDir dir;
    const ImagePtr red = Image::named(dir.write("red.png", solid(255, 0, 0)));
    const ImagePtr blue = Image::named(dir.write("blue.png", solid(0, 0, 255)));
    Window* window = packageWindow();
    auto stretchable = Button::create({10, 10, 60, 40});
    // Caps of 2 pixels on each side; the test checks that the middle between them is drawn too.
    stretchable->setBackgroundImage(red->stretchable({2, 2, 2, 2}), ControlStateNormal);
    stretchable->setBackgroundImage(blue->stretchable({2, 2, 2, 2}), ControlStateSelected);
    window->rootView()->addSubview(stretchable);
    auto plain = Button::create({100, 10, 30, 20});
    plain->setBackgroundImage(blue, ControlStateNormal);
    window->rootView()->addSubview(plain);
    settle();
    // Points of the window: the stretchable button's left edge and middle, the plain one's middle
    // and a point near its corner (its outermost pixels are blended by the scaling).
    const auto pixels = [&] {
        const probe::Pixels all = draw(*window->rootView());
        // (11, 30) is 1 pixel inside the stretchable button's left edge at 10, and (40, 30) is its
        // middle; (115, 20) is the middle of the plain button at 100–130 × 10–30, and (103, 13) is
        // near its corner.
        return std::vector<uint32_t>{all.at(11, 30), all.at(40, 30), all.at(115, 20), all.at(103, 13)};
    };
    constexpr uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu;
    EXPECT_EQ(pixels(), (std::vector<uint32_t>{kRed, kRed, kBlue, kBlue}));
    // Each change of state must show its picture right after settling, with no cross-fade frame in
    // between; the last pass leaves the button selected.
    for (const bool selected : {true, false, true}) {
        stretchable->setSelected(selected);
        settle();
        const uint32_t shown = selected ? kBlue : kRed;
        EXPECT_EQ(pixels(), (std::vector<uint32_t>{shown, shown, kBlue, kBlue})) << selected;
    }
    // Laid out again at another size, the middle still covers it; a picture given again for the
    // shown state shows at once.
    stretchable->setFrame({10, 10, 90, 60});
    plain->setBackgroundImage(red, ControlStateNormal);
    settle();
    const probe::Pixels all = draw(*window->rootView());
    EXPECT_EQ(all.at(55, 40), kBlue);
    EXPECT_EQ(all.at(98, 68), kBlue);
    EXPECT_EQ(all.at(115, 20), kRed);
}

TEST_F(OVKitTest, OneKeyNotePerKeyChange)
{
    // The game window lives as long as the process: an earlier case may have left it key. A
    // package window shown first makes the start the same whatever ran before.
    Window* game = Window::gameWindow();
    Window* package = packageWindow();
    std::vector<Window*> keys;
    OVNotificationCenter::defaultCenter()->addObserver(
        this, UIWindowDidBecomeKeyNotification, [&](const OVNotification& n) { keys.push_back(n.window()); });
    game->makeKeyAndVisible();
    package->makeKeyAndVisible();
    package->makeKeyWindow();
    package->resignKeyWindow();
    package->resignKeyWindow();
    EXPECT_EQ(keys, (std::vector<Window*>{game, package, game}));
    EXPECT_TRUE(game->isKeyWindow());
}

TEST_F(OVKitTest, HidingAtOnceEndsAFadeUnderWay)
{
    Window* window = packageWindow();
    View* root = window->rootView();
    // The overlay shows text without animation; the animated hide then starts a fade, and the pump
    // stops partway through it.
    auto fading = ProgressOverlay::showOn(root, ProgressOverlay::Mode::Text, "old", false);
    fading->hide(true);
    pump(0.05);  // part of the fade
    ASSERT_EQ(ProgressOverlay::allOn(root).size(), 1u);
    // A second animated hide changes nothing; one at once takes it away now.
    fading->hide(true);
    EXPECT_EQ(ProgressOverlay::allOn(root).size(), 1u);
    // A hide without animation removes the overlay now and returns the count removed.
    EXPECT_EQ(ProgressOverlay::hideAllOn(root, false), 1u);
    EXPECT_TRUE(ProgressOverlay::allOn(root).empty());
    // The fade's own end must not bring the overlay back or fail once it is gone.
    pump(1);  // the fade's end finds it gone
    EXPECT_TRUE(ProgressOverlay::allOn(root).empty());
}

// Markup is shown as plain characters. Each invalid byte becomes U+FFFD, encoded EF BF BD: two for
// \xff\xfe, and, as the test expects, two for the cut-off sequence \xe4\xb8.
TEST_F(OVKitTest, LabelsShowTextLiterally)
{
    Window* window = packageWindow();
    auto label = Label::create({0, 0, 200, 30});
    label->setText("<b>x</b>");
    window->rootView()->addSubview(label);
    auto broken = Label::create({0, 40, 200, 30});
    // The literal is split because a hex escape takes every following hex digit; "\xfeb" would be
    // read as one escape.
    broken->setText("a\xff\xfe" "b\xe4\xb8");
    window->rootView()->addSubview(broken);
    settle();
    EXPECT_EQ(probe::shownText(*label), "<b>x</b>");
    EXPECT_EQ(probe::shownText(*broken), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(OVKitTest, PanelColourReadBackAsPixels)
{
    Window* window = packageWindow();
    auto panel = View::create({40, 30, 120, 80});
    panel->setBackgroundColor(OVUtil::backgroundColor());
    window->rootView()->addSubview(panel);
    // Drawing one view gives pixels in that view's own coordinates, 120 wide; the same value in
    // the middle and at the corner shows that the fill reaches the edge.
    const probe::Pixels pixels = draw(*panel);
    ASSERT_EQ(pixels.width, 120);
    EXPECT_EQ(pixels.at(60, 40), 0xf7f7f7ffu);
    EXPECT_EQ(pixels.at(0, 0), 0xf7f7f7ffu);
}

TEST_F(OVKitTest, AViewHeldElsewhereOutlivesItsContainer)
{
    // A late picture can reach an image view whose container is already gone; the view must
    // still own a widget to draw into.
    Window* window = packageWindow();
    // The image view's only lasting holder is this pointer; the container that held it is removed
    // and freed before the picture is set.
    std::shared_ptr<ImageView> kept = ImageView::create({0, 0, 40, 40});
    {
        auto container = View::create({10, 10, 100, 100});
        container->addSubview(kept);
        window->rootView()->addSubview(container);
        pump(0.05);
        container->removeFromSuperview();
    }
    EXPECT_EQ(kept->superview(), nullptr);
    std::vector<uint8_t> red;
    for (int i = 0; i < 40 * 40; ++i)
        red.insert(red.end(), {255, 0, 0, 255});
    kept->setImage(Image::fromRGBA(40, 40, red));
    window->rootView()->addSubview(kept);
    const probe::Pixels pixels = draw(*kept);
    ASSERT_EQ(pixels.width, 40);
    EXPECT_EQ(pixels.at(20, 20), 0xff0000ffu) << "the moved view still draws its picture";
}

TEST_F(OVKitTest, TextFieldVetoAndKeyboardNotes)
{
    Window* window = packageWindow();
    auto field = TextField::create({10, 10, 200, 30});
    field->setPlaceholder("请输入账号");
    field->setClearButtonWhileEditing(true);
    // The veto refuses any replacement that holds a digit; typing "ab1c" leaves "abc", so only the
    // digit's change is dropped.
    field->delegate.shouldChangeCharacters = [](TextField&, size_t, size_t, const std::string& r) {
        return r.find_first_of("0123456789") == std::string::npos;
    };
    window->rootView()->addSubview(field);
    // With the keyboard height set to 0, the show note carries 0 in its userInfo.
    Keyboard::setHeight(0);
    OVNotificationCenter::defaultCenter()->addObserver(this, UIKeyboardWillShowNotification, [&](const OVNotification& n) {
        log.push_back("show " + std::to_string(n.userInfo["height"].asInt()));
    });
    OVNotificationCenter::defaultCenter()->addObserver(this, UIKeyboardWillHideNotification,
                                                       [&](const OVNotification&) { log.push_back("hide"); });
    auto* found = findPlaceholder(window->rootView(), "请输入账号");
    ASSERT_EQ(found, field.get());
    type(*found, "ab1c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(field->showsClearButton());
    field->pressClear();
    EXPECT_EQ(field->text(), "");
    // Ending editing resigns the field, which sends the hide note.
    window->endEditing(true);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(log, (std::vector<std::string>{"show 0", "hide"}));
}

// The fixture's device reports a phone in landscape, with a 960 × 640 screen.
TEST_F(OVKitTest, DeviceAnswersForAPhoneInLandscape)
{
    EXPECT_EQ(Device::systemVersion(), "9.0");
    EXPECT_EQ(Device::userInterfaceIdiom(), Idiom::Phone);
    EXPECT_EQ(Device::orientation(), Orientation::LandscapeRight);
    EXPECT_EQ(Device::screenBounds(), Rect(0, 0, 960, 640));
}

TEST_F(OVKitTest, OpenUrlRoutesAndRefuses)
{
    std::vector<std::string> routed;
    // Only the registered custom scheme is routed to the handler; https goes to the browser
    // program, here the command "true", which exits with success.
    Application::setSchemeRoute("velquorvusk", [&](const std::string& url) { routed.push_back(url); });
    Application::setBrowserProgram("true");
    EXPECT_TRUE(Application::openURL("velquorvusk://safepay/?status=9000"));
    EXPECT_TRUE(Application::openURL("https://example.invalid/"));
    // file:, javascript: and text without a scheme are refused and reach neither the route nor the
    // browser.
    EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::openURL("javascript:alert(1)"));
    EXPECT_FALSE(Application::openURL("no scheme"));
    EXPECT_EQ(routed, (std::vector<std::string>{"velquorvusk://safepay/?status=9000"}));
    // The route and the browser program are static settings, so they are reset for later cases.
    Application::setSchemeRoute("velquorvusk", nullptr);
    Application::setBrowserProgram("");
}

}  // namespace

namespace {

TEST_F(OVKitTest, TableRowsSelectAndDeleteByLeftSwipe)
{
    using namespace ovui;
    Window* window = packageWindow();
    std::vector<std::string> rows = {"甲", "乙", "丙"};
    auto table = TableView::create({0, 0, 300, 200});
    table->setRowHeight(50);
    table->dataSource.numberOfRows = [&](TableView&) { return rows.size(); };
    table->dataSource.cellForRow = [&](TableView&, size_t row) {
        auto label = Label::create();
        label->setText(rows[row]);
        return label;
    };
    table->dataSource.canDeleteRow = [](TableView&, size_t) { return true; };
    table->dataSource.didSelectRow = [&](TableView&, size_t row) { log.push_back("select " + rows[row]); };
    table->dataSource.commitDeleteRow = [&](TableView& t, size_t row) {
        log.push_back("delete " + rows[row]);
        // The row is erased before reloadData, so the reload sees two rows and editing ends at −1.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
        t.reloadData();
    };
    window->rootView()->addSubview(table);
    table->reloadData();
    // Three rows of 50 give 150.
    EXPECT_EQ(table->contentSize().height, 150);
    ASSERT_TRUE(tap(*table->cellForRow(1)));
    // A leftward drag at y 125 lies in row 2 (100–150) and opens its delete button.
    ASSERT_TRUE(probe::drag(*table, {250, 125}, {150, 128}));
    ASSERT_EQ(table->editingRow(), 2);
    ASSERT_EQ(table->deleteButton()->currentTitle(), "删除");
    ASSERT_TRUE(tap(*table->deleteButton()));
    EXPECT_EQ(log, (std::vector<std::string>{"select 乙", "delete 丙"}));
    EXPECT_EQ(table->numberOfRows(), 2u);
    EXPECT_EQ(table->editingRow(), -1);
}

}  // namespace

namespace {

TEST_F(OVKitTest, GameWindowViewsFloatAsPopups)
{
    using namespace ovui;
    Window* game = Window::gameWindow();
    bool tapped = false;
    // The view sits near the lower right of the 960 × 640 screen and must still be shown, tappable
    // and drawn in the game window.
    auto floating = View::create({900, 580, 50, 50});
    floating->setBackgroundColor(Color::rgb(10, 200, 30));
    floating->onTap = [&](View&) { tapped = true; };
    game->rootView()->addSubview(floating);
    pump(0.1);
    EXPECT_TRUE(floating->isVisibleOnScreen());
    ASSERT_TRUE(tap(*floating));
    EXPECT_TRUE(tapped);
    // Color::rgb(10, 200, 30) is 0x0a, 0xc8, 0x1e with alpha ff in the low byte.
    EXPECT_EQ(draw(*floating).at(25, 25), 0x0ac81effu);
    // Moving the view and then removing it must leave the game window's root with no subviews.
    floating->setFrame({10, 10, 50, 50});
    floating->removeFromSuperview();
    pump(0.1);
    EXPECT_TRUE(game->rootView()->subviews().empty());
}

}  // namespace
