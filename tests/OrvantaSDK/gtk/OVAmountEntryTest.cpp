// The amount entry: the checks of a typed amount, the box's blocks, the full-screen screen, the
// overlay that slides in and keeps above the keyboard, and the road from the platform object's
// recharge entry to the recharge page.
#include <clocale>
#include <string>
#include <vector>

#include "AmountInputBoxView.h"
#include "AmountInputBoxViewController.h"
#include "ChargeFixture.h"
#include "OVChargePaymentWebVC.h"
#include "OVUIDevice.h"
#include "OrvantaAPI.h"

namespace {

using Box = AmountInputBoxView;

// Fixture for the amount entry that records the host blocks' calls in order, so a test can check
// which blocks ran and their sequence, such as the close block running before the amount block.
class OVAmountEntryTest : public vqtest::ChargeFixture {
protected:
    // Tests here show the keyboard, give it a height and switch to the pad idiom; resetting all
    // three keeps each later test starting from a hidden, zero-height keyboard on the phone idiom.
    void TearDown() override
    {
        ovui::Keyboard::hide();
        ovui::Keyboard::setHeight(0);
        ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Phone);
        ChargeFixture::TearDown();
    }
    // The blocks a host gives, recorded in the order they run.
    std::vector<std::string> calls;
    // Returns a close block that logs "back YES" or "back NO" by its flag; it captures this, so it
    // must not run after the fixture is gone.
    std::function<void(bool)> back()
    {
        return [this](bool flag) { calls.push_back(flag ? "back YES" : "back NO"); };
    }
    // Returns an amount block that logs the exact text it is handed, after "amount ", so a test
    // sees whether the text was passed on as typed.
    std::function<void(const std::string&)> push()
    {
        return [this](const std::string& amount) { calls.push_back("amount " + amount); };
    }
};

// One row of the verdict table: the typed text and the toast it must get.
struct Typed {
    const char* text;
    const char* toast;  // null: accepted
};

// Empty text gets its own toast; texts that read as no number or as zero get kZero; values outside
// the range get kTooGreat or kTooSmall, with 100000 itself accepted; "1.234", "1e5", "12a5" and a
// leading space get kMalformed; the grouped "1,000" passes.
const Typed kTyped[] = {
    {"", Box::kEmpty},
    {"0", Box::kZero},
    {"0.00", Box::kZero},
    {"abc", Box::kZero},
    {"１２", Box::kZero},  // full-width digits are no number
    {"nan", Box::kZero},
    {"inf", Box::kZero},
    {"100000", nullptr},
    {"100000.01", Box::kTooGreat},
    {"0.001", Box::kTooSmall},
    {"0.010", Box::kTooSmall},  // single precision lies just below 0.01
    {"-5", Box::kTooSmall},
    {"1.234", Box::kMalformed},
    {"1e5", Box::kMalformed},
    {"12a5", Box::kMalformed},
    {" 12", Box::kMalformed},
    {"1,000", nullptr},
    {"0.01", nullptr},
    {"12.5", nullptr},
};

// Runs the table in the C locale, then in the first installed locale with a decimal comma, so the
// verdicts are shown not to depend on the locale's decimal separator.
TEST_F(OVAmountEntryTest, EachTypedTextGetsItsVerdictInEveryLocale)
{
    // Runs every row and tags each failure with the locale name and the typed text.
    const auto check = [](const char* where) {
        for (const Typed& t : kTyped) {
            const std::optional<std::string> v = Box::verdict(t.text);
            EXPECT_EQ(v.value_or("accepted"), t.toast ? t.toast : "accepted") << where << ": \"" << t.text << "\"";
        }
    };
    check("C");
    // Pasted texts of any length are read without exhausting the stack.
    std::string grouped = "1";
    // 20000 groups of ",000" after the leading "1" make a text of 80001 characters.
    for (int i = 0; i < 20000; ++i)
        grouped += ",000";
    EXPECT_EQ(Box::verdict(std::string(100000, '1')), std::string(Box::kTooGreat));
    // Although the grouped text stands for a huge number, the range check reads it as 1, so it is
    // accepted rather than refused as too great.
    EXPECT_EQ(Box::verdict(grouped), std::nullopt) << "its value for the range is 1";
    // The trailing "x" turns the same over-large text from kTooGreat into kMalformed.
    EXPECT_EQ(Box::verdict(std::string(100000, '1') + "x"), std::string(Box::kMalformed));
    // setlocale returns storage that later calls may overwrite, so the current name is copied into
    // a string before any switch and restored at the end.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool other = false;
    // Only the first locale that can be set is checked; if none is installed the check stays in C
    // alone and says so on stderr.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            other = true;
            check(name);
            break;
        }
    std::setlocale(LC_ALL, before.c_str());
    if (!other)
        std::fprintf(stderr, "no locale with a decimal comma is installed: checked in C only\n");
}

// Drives the box directly: refused texts raise one toast each and leave the field as typed; an
// accepted text runs the close block with NO, then the amount block with the text unchanged.
TEST_F(OVAmountEntryTest, TheBoxRefusesWithAToastAndHandsTheTextOnUnchanged)
{
    ovui::Window* window = packageWindow();
    auto box = Box::create({0, 0, Box::kWidth, Box::kHeight});
    window->rootView()->addSubview(box);
    box->backblock = back();
    box->conformBlock = push();
    // Each refused text must raise exactly one toast and call no block.
    for (const char* text : {"", "0", "100000.01", "0.010", "1.234"}) {
        box->amountField()->setText(text);
        tap(*box->confirmButton());
        EXPECT_EQ(toasts(window->rootView()).size(), 1u) << text;
        EXPECT_EQ(box->amountField()->text(), text);
        // Waits 2.5 s so the previous toast has gone and the next round again counts exactly one.
        pump(2.5);
    }
    EXPECT_TRUE(calls.empty());

    box->amountField()->setText("1,000");
    tap(*box->confirmButton());
    // The amount block gets "1,000" with its comma, not a normalised number, and only after the
    // close block has run with NO.
    EXPECT_EQ(calls, (std::vector<std::string>{"back NO", "amount 1,000"}));
    EXPECT_TRUE(toasts(window->rootView()).empty());

    // The return key is the confirm button, after the field has given up the keyboard.
    calls.clear();
    box->amountField()->becomeFirstResponder();
    box->amountField()->setText("abc");
    // Return on "abc" both takes the keyboard from the field and refuses with the kZero toast.
    box->amountField()->pressReturn();
    EXPECT_FALSE(box->amountField()->isFirstResponder());
    EXPECT_EQ(toasts(window->rootView()), std::vector<std::string>{Box::kZero});
    pump(2.5);
    box->amountField()->becomeFirstResponder();
    box->amountField()->setText("12");
    box->amountField()->pressReturn();
    EXPECT_EQ(calls, (std::vector<std::string>{"back NO", "amount 12"}));

    calls.clear();
    // Cancel runs only the close block, with YES, and never the amount block.
    tap(*box->cancelButton());
    EXPECT_EQ(calls, std::vector<std::string>{"back YES"});

    // Without blocks the box still checks, and nothing else happens.
    auto bare = Box::create({0, 0, Box::kWidth, Box::kHeight});
    window->rootView()->addSubview(bare);
    bare->amountField()->setText("5");
    // With neither block set, confirming a valid amount and cancelling raise no toast and must not
    // fail on the missing blocks.
    bare->conformClicked();
    bare->cancelClicked();
    EXPECT_TRUE(toasts(window->rootView()).empty());
}

// The full-screen screen centres the box, hands the amount on only after it closes, and lifts the
// box above a tall keyboard, returning it when the keyboard hides.
TEST_F(OVAmountEntryTest, TheScreenClosesThenHandsOnTheAmount)
{
    ovui::Window* window = packageWindow();
    // Makes a fresh root, presents a new screen with both blocks set without animation and waits
    // 0.4 s, so each round starts from a shown screen.
    const auto open = [&] {
        auto screen = std::make_shared<AmountInputBoxViewController>();
        screen->setDisappearBlock(back());
        screen->setPushBlock(push());
        auto root = std::make_shared<ovui::ViewController>();
        window->setRootViewController(root);
        root->presentViewController(screen, false);
        pump(0.4);
        return screen;
    };
    auto screen = open();
    AmountInputBoxView* box = screen->amountBoxView();
    ASSERT_NE(box, nullptr);
    // Centred by the orientation: the fixture's game window is wider than high.
    const ovui::Rect view = screen->view()->frame();
    // The centre uses the longer side across and the shorter side down, because the fixture's
    // window is landscape.
    EXPECT_EQ(box->frame().x(), (std::max(view.width(), view.height()) - Box::kWidth) / 2);
    EXPECT_EQ(box->frame().y(), (std::min(view.width(), view.height()) - Box::kHeight) / 2);
    EXPECT_EQ(screen->supportedInterfaceOrientations(), 30u);

    box->amountField()->setText("100");
    // Right after confirm only the close block has run; the amount block follows after a further
    // 0.1 s.
    screen->confirm();
    EXPECT_EQ(calls, std::vector<std::string>{"back NO"}) << "the amount follows the close";
    pump(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"back NO", "amount 100"}));

    calls.clear();
    screen = open();
    screen->amountField()->setText("100");
    screen->cancel();
    pump(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"back YES"});

    // The keyboard: a tall one lifts the box so that its bottom is 4 points below the limit.
    const float centred = screen->amountBoxView()->frame().y();
    const float height = std::min(view.width(), view.height());
    // Full height minus centred minus 50 puts the keyboard's top, the limit, 50 points below the
    // centred box's top.
    ovui::Keyboard::setHeight(height - centred - 50);
    ovui::Keyboard::show();
    pump(0.3);
    EXPECT_EQ(screen->amountBoxView()->frame().maxY(), centred + 50 + 4) << "the limit is at centred + 50";
    ovui::Keyboard::hide();
    pump(0.3);
    // Once the keyboard hides the box returns to exactly its centred y.
    EXPECT_EQ(screen->amountBoxView()->frame().y(), centred);
    // Clearing the root takes the screen away so it does not outlast the test.
    window->setRootViewController(nullptr);
    pump(0.1);
}

// The overlay starts below its host, slides up to the centre, only then follows the keyboard,
// keeps its box above it and slides back down when closed.
TEST_F(OVAmountEntryTest, TheOverlaySlidesInKeepsAboveTheKeyboardAndSlidesOut)
{
    ovui::Window* window = packageWindow();
    auto host = ovui::View::create({0, 0, 320, 568});
    window->rootView()->addSubview(host);
    bool gone = false;
    // The disappear block removes the overlay through a weak pointer, because the overlay holds
    // this block and a strong capture would keep the overlay alive through its own block.
    auto overlay = AmountInputBoxCustomView::create(host->bounds());
    overlay->setPushBlock(push());
    overlay->setDisappearBlock([&, weak = std::weak_ptr<ovui::View>(overlay)](bool flag) {
        calls.push_back(flag ? "disappear YES" : "disappear NO");
        if (auto o = weak.lock())
            o->removeFromSuperview();
        gone = true;
    });
    host->addSubview(overlay);
    AmountInputBoxView* box = overlay->amountBoxView();
    // In a 320 by 568 host, x 13.5 is (320 - kWidth) / 2, so kWidth is 293, and y 568 is the
    // host's bottom edge, so the box starts just out of sight.
    EXPECT_EQ(box->frame(), ovui::Rect(13.5f, 568, Box::kWidth, Box::kHeight)) << "out of sight below";

    overlay->boxShow();
    pump(0.15);
    // Mid-slide the box lies between its start and its centred y 212, which is (568 - 144) / 2 for
    // the 144 high box.
    EXPECT_GT(box->frame().y(), 212);
    EXPECT_LT(box->frame().y(), 568);
    EXPECT_FALSE(overlay->observesKeyboard()) << "not before the slide ends";
    pump(0.2);
    EXPECT_EQ(box->frame().y(), 212);
    EXPECT_TRUE(overlay->observesKeyboard());

    const struct {
        float keyboard;
        float y;  // after did-show
    } cases[] = {
        {300, 268 + 4 - 144},  // reaches the box: its bottom ends 4 points below the limit 268
        {100, 212},            // clears it: nothing moves
    };
    // With a 300 keyboard the limit is 568 - 300 = 268 and the box's bottom lands at 272, giving y
    // 128; a 100 keyboard's top at 468 lies below the box's bottom at 356, so nothing moves. The
    // box is put at y 40 before each hide to show that the hide re-centres rather than undoes the
    // lift.
    for (const auto& c : cases) {
        ovui::Keyboard::setHeight(c.keyboard);
        ovui::Keyboard::show();
        pump(0.25);
        EXPECT_EQ(box->frame().y(), c.y) << c.keyboard;
        box->setFrame({13.5f, 40, Box::kWidth, Box::kHeight});
        ovui::Keyboard::hide();
        pump(0.25);
        EXPECT_EQ(box->frame().y(), 212) << "did-hide re-centres";
    }

    // Confirm: the box starts to slide out and the amount is handed on at once.
    box->amountField()->setText("100");
    // Confirm hands the amount on at once and starts the slide; the disappear block runs with YES
    // only when the slide ends, after which the overlay stops following the keyboard and the box
    // is back at 568.
    box->conformClicked();
    EXPECT_EQ(calls, std::vector<std::string>{"amount 100"});
    pump(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"amount 100", "disappear YES"}));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(overlay->observesKeyboard());
    EXPECT_EQ(box->frame().y(), 568);
}

// Cancel slides the box out before the disappear block runs with YES; an overlay removed mid-slide
// gets nothing later, and one without a disappear block cannot close.
TEST_F(OVAmountEntryTest, CancelSlidesOutAndTheOverlayMayGoFirst)
{
    ovui::Window* window = packageWindow();
    auto host = ovui::View::create({0, 0, 320, 568});
    window->rootView()->addSubview(host);
    auto overlay = AmountInputBoxCustomView::create(host->bounds());
    overlay->setPushBlock(push());
    overlay->setDisappearBlock(back());
    host->addSubview(overlay);
    overlay->boxShow();
    pump(0.35);
    overlay->amountBoxView()->cancelClicked();
    pump(0.35);
    EXPECT_EQ(calls, std::vector<std::string>{"back YES"}) << "the disappear block, with YES";

    // Removed while it slides and while the keyboard moves it: nothing reaches it later.
    auto late = AmountInputBoxCustomView::create(host->bounds());
    late->setDisappearBlock(back());
    host->addSubview(late);
    late->boxShow();
    pump(0.35);
    // A 400 point keyboard shows while cancel starts the slide, and the overlay is then removed
    // and released, so neither the slide's end nor the keyboard notes may reach it; calls must
    // still hold only the first overlay's entry.
    ovui::Keyboard::setHeight(400);
    ovui::Keyboard::show();
    late->amountBoxView()->cancelClicked();
    late->removeFromSuperview();
    late.reset();
    pump(0.5);
    ovui::Keyboard::hide();
    pump(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"back YES"});

    // A box with no disappear block gets no way to close.
    auto stuck = AmountInputBoxCustomView::create(host->bounds());
    host->addSubview(stuck);
    stuck->boxShow();
    pump(0.35);
    // Without a disappear block, cancel leaves the box centred at 212.
    stuck->amountBoxView()->cancelClicked();
    pump(0.35);
    EXPECT_EQ(stuck->amountBoxView()->frame().y(), 212);
}

// In landscape the phone overlay turns its frame so the longer side runs across and centres the
// box in it; on the pad idiom the frame stays as given and the keyboard is never followed.
TEST_F(OVAmountEntryTest, OrientationAndThePad)
{
    ovui::Window* window = packageWindow();
    ASSERT_TRUE(ovui::Device::isLandscape());
    auto overlay = AmountInputBoxCustomView::create({0, 0, 320, 568});
    window->rootView()->addSubview(overlay);
    overlay->adjustSize();
    EXPECT_EQ(overlay->frame(), ovui::Rect(0, 0, 568, 320)) << "the longer side across in landscape";
    // In 568 by 320 the box sits at (568 - 293) / 2 = 137.5 across and (320 - 144) / 2 = 88 down.
    EXPECT_EQ(overlay->amountBoxView()->frame(), ovui::Rect(137.5f, 88, Box::kWidth, Box::kHeight));

    ovui::Device::setUserInterfaceIdiom(ovui::Idiom::Pad);
    auto pad = AmountInputBoxCustomView::create({0, 0, 320, 568});
    window->rootView()->addSubview(pad);
    pad->adjustSize();
    EXPECT_EQ(pad->frame(), ovui::Rect(0, 0, 320, 568));
    pad->boxShow();
    pump(0.35);
    // Even after the slide the pad overlay does not observe the keyboard, so a 400 point keyboard
    // leaves the box at 212.
    EXPECT_FALSE(pad->observesKeyboard());
    ovui::Keyboard::setHeight(400);
    ovui::Keyboard::show();
    pump(0.3);
    EXPECT_EQ(pad->amountBoxView()->frame().y(), 212);
}

// The platform's recharge entry presents the amount screen; a refused amount keeps it with a
// toast, and an accepted one opens the recharge page for that amount.
TEST_F(OVAmountEntryTest, TheRechargeEntryOpensTheBoxThenTheRechargePage)
{
    platform()->OVpaymentForOVWalletWithBackButton(true);
    pump(0.5);
    auto* screen = dynamic_cast<AmountInputBoxViewController*>(presented());
    ASSERT_NE(screen, nullptr);
    screen->amountField()->setText("0");
    screen->confirm();
    pump(0.5);
    EXPECT_EQ(presented(), screen) << "a refused amount keeps the box";
    EXPECT_EQ(shownToasts(), std::vector<std::string>{Box::kZero});
    // Lets the toast go before the second try.
    pump(2.5);

    screen->amountField()->setText("100");
    screen->confirm();
    pump(0.5);
    auto* page = dynamic_cast<OVChargePaymentWebVC*>(shown());
    ASSERT_NE(page, nullptr);
    // The page loads the URL built for the same amount text, which carries it as the cm parameter,
    // and shows a back item, as the entry was called with true.
    EXPECT_EQ(page->requestURL(), OrvantaAPI::rechargeWithStringWithMoney("100"));
    EXPECT_NE(page->requestURL().find("&cm=100"), std::string::npos);
    EXPECT_TRUE(page->isDisplayBackButton());
    ASSERT_NE(page->leftItem(), nullptr);
    EXPECT_EQ(page->leftItem()->currentTitle(), "返回");
    EXPECT_EQ(page->paymentType(), 0);
}

}  // namespace
