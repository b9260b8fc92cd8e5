// The package's shared controls: the factories' frames, fonts, colours and stretch caps, the
// orange button as drawn, the keyboard-hiding touches, the check box, the touch margins, the text
// fields' left views, the tappable label and the keyboard helper's place.
#include <string>
#include <vector>

#include "BundlePictureChecks.h"
#include "CCFileUtils.h"
#include "OVBaseTextField.h"
#include "OVBaseView.h"
#include "OVCheckBox.h"
#include "OVKeyboardHelper.h"
#include "OVNotificationCenter.h"
#include "OVScrollView.h"
#include "OVTappableLabel.h"
#include "OVUIDevice.h"
#include "OVUIFixture.h"
#include "OVUtil.h"
#include "OrvantaBundleWriter.h"
#include "TestDir.h"

namespace {

using ovui::Button;
using ovui::ControlStateHighlighted;
using ovui::ControlStateNormal;
using ovui::Rect;

// Fixture that points the file utilities at a temporary bundle of the package's pictures, and
// afterwards resets the keyboard and restores the former bundle path.
class OVBaseViewsTest : public vqtest::OVUIFixture {
protected:
    void SetUp() override
    {
        OVUIFixture::SetUp();
        m_bundle = core2d::CCFileUtils::getBundlePath();
        ASSERT_TRUE(vqfixture::writeOrvantaBundle(bundle.path()));
        core2d::CCFileUtils::setBundlePath(bundle.path());
        OVUtil::resetForTesting();
    }
    void TearDown() override
    {
        ovui::Keyboard::hide();
        ovui::Keyboard::setHeight(0);
        core2d::CCFileUtils::setBundlePath(m_bundle);
        OVUtil::resetForTesting();
        OVUIFixture::TearDown();
    }
    // Shorthand for the package's hex colour parser, so expected colours read as their hex text.
    static ovui::Color hex(const char* text) { return OVUtil::colorWithHex(text); }

    vqtest::TestDir bundle;
    std::string m_bundle;
};

// Checks each button factory's frame, font, title colour, background pictures and their stretch
// caps against one table.
TEST_F(OVBaseViewsTest, ButtonFactoriesTable)
{
    const ovui::Color white = ovui::Color::white();
    // Each row gives the expected frame, font size, boldness, normal title colour and, for the
    // normal and pressed pictures, the bundle name and left and top caps.
    const struct {
        const char* name;
        std::shared_ptr<Button> button;
        Rect frame;
        float fontSize;
        bool bold;
        ovui::Color titleColor;
        const char* normal;
        float normalLeft, normalTop;
        const char* pressed;
        float pressedLeft, pressedTop;
    } cases[] = {
        {"orange", OVBaseView::bigOrangeButtonWithTitle("确定"), {13, 0, 934, 48}, 16, true, white,
         "ovt_orange_button_normal", 6, 6, "ovt_orange_button_pressed", 5, 6},
        {"login", OVBaseView::bigLoginButtonWithTitle("登录"), {13, 0, 934, 48}, 16, true, hex("fff4ee"),
         "ovt_login_button_normal", 6, 6, "ovt_login_button_pressed", 5, 6},
        {"light blue", OVBaseView::bigLightBlueButtonWithTitle("注册"), {13, 0, 934, 48}, 16, true, white,
         "ovt_user-name_btn", 5, 6, "ovt_user_button_pressed", 5, 6},
        {"red", OVBaseView::bigRedButtonWithTitle("退出"), {20, 0, 280, 44}, 15, true, white,
         "ovt_red_buttonnormal", 3, 5, "ovt_red_button_pressed", 3, 5},
        {"send code", OVBaseView::sendVerifyCodeButton(), {0, 0, 70, 40}, 10, false, hex("acacac"),
         "ovt_Edit-box_send_bg1", 3, 5, "ovt_Edit-box_send_bg2", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->frame(), c.frame);
        EXPECT_EQ(c.button->fontSize(), c.fontSize);
        EXPECT_EQ(c.button->titleColor(ControlStateNormal), c.titleColor);
        const ovui::ImagePtr normal = c.button->backgroundImage(ControlStateNormal);
        const ovui::ImagePtr pressed = c.button->backgroundImage(ControlStateHighlighted);
        ASSERT_TRUE(normal && pressed);
        EXPECT_TRUE(vqtest::isBundlePicture(normal, c.normal));
        EXPECT_TRUE(vqtest::isBundlePicture(pressed, c.pressed));
        EXPECT_EQ(normal->capInsets().left, c.normalLeft);
        EXPECT_EQ(normal->capInsets().top, c.normalTop);
        // For the orange and login buttons the pressed picture's left cap is 5 while the normal
        // one's is 6, so each picture carries its own insets.
        EXPECT_EQ(pressed->capInsets().left, c.pressedLeft) << "the pressed caps are their own";
        EXPECT_EQ(pressed->capInsets().top, c.pressedTop);
        // The right cap leaves exactly one column to stretch: a normal orange picture of width w
        // gets caps 6 and w - 7.
        EXPECT_EQ(normal->capInsets().right, normal->size().width - c.normalLeft - 1) << "one stretched point";
    }
    // The send-code button starts with a countdown title and uses the light grey title colour
    // while disabled.
    EXPECT_EQ(OVBaseView::sendVerifyCodeButton()->currentTitle(), "重新发送(60)");
    EXPECT_EQ(OVBaseView::sendVerifyCodeButton()->titleColor(ovui::ControlStateDisabled), OVBaseView::lightGrayColor());

    const struct {
        const char* name;
        std::shared_ptr<Button> button;
        Rect frame;
        const char* normal;
        const char* pressed;
    } images[] = {
        {"close", OVBaseView::closeButton(), {0, 0, 30, 20}, "ovt_Shut_down", "ovt_Shut_down_pressed"},
        {"back", OVBaseView::goBackButton(), {0, 0, 30, 30}, "ovt_return", "ovt_return_press"},
    };
    // Image buttons take the normal image's size as their frame and carry no title.
    for (const auto& c : images) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->frame(), c.frame) << "the normal image's size";
        EXPECT_TRUE(vqtest::isBundlePicture(c.button->image(ControlStateNormal), c.normal));
        EXPECT_TRUE(vqtest::isBundlePicture(c.button->image(ControlStateHighlighted), c.pressed));
        EXPECT_EQ(c.button->currentTitle(), "");
    }
    auto back = OVBaseView::leftBarButtonItemWithTitle("返回");
    EXPECT_EQ(back->frame(), Rect(0, 0, 50, 30));
    EXPECT_EQ(back->currentTitle(), "返回");
    EXPECT_EQ(back->fontSize(), 16);
    EXPECT_EQ(back->titleColor(ControlStateNormal), hex("3E3E3E"));

    // Pointing the bundle at a path with no pictures and resetting makes the picture lookup miss;
    // stderr is captured to keep the miss report out of the test output.
    core2d::CCFileUtils::setBundlePath(bundle.file("nothing"));
    OVUtil::resetForTesting();
    testing::internal::CaptureStderr();
    EXPECT_EQ(OVBaseView::closeButton()->frame(), Rect()) << "a missing image makes a zero size";
    testing::internal::GetCapturedStderr();
}

// Title labels are 320 by 30, bold 16 point, centred and grey; description labels are 14 point
// with unlimited lines; the separator is a 100 by 1 view with a visible background.
TEST_F(OVBaseViewsTest, LabelsAndTheSeparator)
{
    auto title = OVBaseView::labelWithTitle("标题");
    EXPECT_EQ(title->frame(), Rect(0, 0, 320, 30));
    EXPECT_EQ(title->fontSize(), 16);
    EXPECT_TRUE(title->isBold());
    EXPECT_EQ(title->textColor(), OVBaseView::grayColor());
    EXPECT_EQ(title->textAlignment(), ovui::TextAlignment::Center);
    auto description = OVBaseView::labelWithDescription("说明");
    EXPECT_EQ(description->frame(), Rect(0, 0, 320, 20));
    EXPECT_EQ(description->fontSize(), 14);
    EXPECT_EQ(description->numberOfLines(), 0);
    ovui::ViewPtr line = OVBaseView::splitView();
    EXPECT_EQ(line->frame(), Rect(0, 0, 100, 1));
    EXPECT_FALSE(line->backgroundColor().isClear());
}

// Draws the 934 by 48 orange button and compares its pixels with the picture: each corner comes
// from the picture's matching corner, and the middle repeats column 6, the single column after the
// left cap of 6.
TEST_F(OVBaseViewsTest, TheOrangeButtonStretchesItsMiddleColumn)
{
    ovui::Window* window = packageWindow();
    auto button = OVBaseView::bigOrangeButtonWithTitle("");
    window->rootView()->addSubview(button);
    const ovui::probe::Pixels drawn = draw(*button);
    ASSERT_EQ(drawn.width, 934);
    ASSERT_EQ(drawn.height, 48);
    const ovui::ImagePtr image = OVUtil::imageNamed("ovt_orange_button_normal");
    const int iw = image->pixelWidth();
    const int ih = image->pixelHeight();
    EXPECT_EQ(drawn.at(0, 0), image->pixel(0, 0));
    EXPECT_EQ(drawn.at(933, 0), image->pixel(iw - 1, 0));
    EXPECT_EQ(drawn.at(0, 47), image->pixel(0, ih - 1));
    EXPECT_EQ(drawn.at(933, 47), image->pixel(iw - 1, ih - 1));
    // Three sample points across the middle row all take column 6 at the picture's mid height.
    for (int x : {100, 467, 800})
        EXPECT_EQ(drawn.at(x, 24), image->pixel(6, ih / 2)) << x;
    EXPECT_EQ(drawn.at(467, 0), image->pixel(6, 0)) << "the stretched column keeps its top";
}

// A touch on either the base panel or the scroll view takes the field's focus away and posts the
// keyboard-hide note once per touch.
TEST_F(OVBaseViewsTest, TouchesOnThePanelAndTheScrollViewHideTheKeyboard)
{
    ovui::Window* window = packageWindow();
    auto panel = OVBaseView::create({0, 0, 400, 300});
    auto scroll = OVScrollView::create({0, 0, 400, 300});
    auto field = OVBaseTextField::textFieldWithLeftImage("ovt_user", "帐号", {10, 10, 200, 40});
    panel->addSubview(field);
    window->rootView()->addSubview(panel);
    window->rootView()->addSubview(scroll);
    int heard = 0;
    OVNotificationCenter::defaultCenter()->addObserver(this, OVPlatform_KeyBoardShoudHidden,
                                                       [&](const OVNotification&) { ++heard; });
    for (ovui::View* toucher : {static_cast<ovui::View*>(panel.get()), static_cast<ovui::View*>(scroll.get())}) {
        // The field is focused again before each touch, so each toucher starts from the same
        // state.
        ASSERT_TRUE(field->becomeFirstResponder());
        toucher->touchesBegan({300, 200});
        EXPECT_FALSE(field->isFirstResponder()) << toucher->className();
    }
    EXPECT_EQ(heard, 2) << "each touch posts the note";
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    scroll->touchesEnded({300, 200});
}

// Type 0 uses its own pair of pictures while types 1 and 2 share the glossy pair; a tap toggles
// from off to on and swaps the picture.
TEST_F(OVBaseViewsTest, CheckBoxesKeepTheirTwoImages)
{
    const struct {
        int type;
        const char* on;
        const char* off;
    } cases[] = {{0, "userchoose_default_selected", "userchoose_default_normal"},
                 {1, "ovt_cb_glossy_on", "ovt_cb_glossy_off"},
                 {2, "ovt_cb_glossy_on", "ovt_cb_glossy_off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto box = OVCheckBox::checkBox("记住密码", false, c.type);
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(vqtest::isBundlePicture(box->image(ControlStateNormal), c.off));
        EXPECT_EQ(box->fontSize(), 12);
        EXPECT_EQ(box->titleColor(ControlStateNormal), hex("acacac"));
        box->sendActions(ovui::ControlEvent::TouchUpInside);
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(vqtest::isBundlePicture(box->image(ControlStateNormal), c.on));
        const ovui::ImagePtr shown = box->image(ControlStateNormal);
        // Setting the state it already has keeps the very same image object.
        box->setIsChecked(true);
        EXPECT_EQ(box->image(ControlStateNormal), shown) << "the same state changes no image";
    }
    EXPECT_TRUE(OVCheckBox::checkBox("", true, 0)->isChecked());
}

// A 20 by 20 button widened by 10 on each side takes local points from -10 to 30, so (-5, -5) and
// (25, 25) hit while (31, 10) misses.
TEST_F(OVBaseViewsTest, TouchMarginsWidenAButton)
{
    auto button = Button::create({50, 50, 20, 20});
    EXPECT_FALSE(button->pointInside({-5, -5}));
    button->setEnlargeEdge(10, 10, 10, 10);
    EXPECT_TRUE(button->pointInside({-5, -5}));
    EXPECT_TRUE(button->pointInside({25, 25}));
    EXPECT_FALSE(button->pointInside({31, 10}));
}

// The left view is 45 wide with a picture; a missing picture gives an 11 point spacer at creation
// but an 18 point one through the setter, and a real picture restores 45.
TEST_F(OVBaseViewsTest, TextFieldLeftViews)
{
    auto withImage = OVBaseTextField::textFieldWithLeftImage("ovt_user", "帐号", {0, 0, 200, 40});
    EXPECT_EQ(withImage->leftView()->frame(), Rect(0, 0, 45, 40));
    EXPECT_EQ(withImage->placeholder(), "帐号");
    EXPECT_TRUE(withImage->showsClearButton() || !withImage->isEditing());
    auto spacer = OVBaseTextField::textFieldWithLeftImage("ovt_missing", "帐号", {0, 0, 200, 40});
    EXPECT_EQ(spacer->leftView()->frame(), Rect(0, 0, 11, 40));
    spacer->setLeftImageWithImageName("ovt_missing");
    EXPECT_EQ(spacer->leftView()->frame(), Rect(0, 0, 18, 40)) << "the replacement spacer is wider";
    spacer->setLeftImageWithImageName("ovt_user");
    EXPECT_EQ(spacer->leftView()->frame(), Rect(0, 0, 45, 40));

    const std::string left = "手机号";
    auto labelled = OVBaseTextField::textFieldWithLeftString(&left, "请输入", {0, 0, 300, 44});
    auto* label = dynamic_cast<ovui::Label*>(labelled->leftView());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), left);
    // The label's width is its fitted text width plus 10, and its height 40 within the 44 high
    // field; a null string gives no left view at all.
    EXPECT_FLOAT_EQ(label->frame().width(), label->sizeThatFits(0).width + 10);
    EXPECT_EQ(label->frame().height(), 40);
    EXPECT_TRUE(labelled->background());
    EXPECT_EQ(OVBaseTextField::textFieldWithLeftString(nullptr, "请输入", {0, 0, 300, 44})->leftView(), nullptr);

    ovui::Window* window = packageWindow();
    window->rootView()->addSubview(withImage);
    ASSERT_TRUE(withImage->becomeFirstResponder());
    // Posting the keyboard-hide note makes the focused field give up the keyboard.
    OVNotificationCenter::defaultCenter()->postNotification({OVPlatform_KeyBoardShoudHidden});
    EXPECT_FALSE(withImage->isFirstResponder());
}

// The label darkens on touch down, turns to ff6b22 on touch up, and reports its tag only once a
// delegate is set.
TEST_F(OVBaseViewsTest, TheTappableLabelDarkensThenReports)
{
    auto label = OVUILabel::create({0, 0, 100, 20});
    EXPECT_EQ(label->textColor(), OVBaseView::orangeColor());
    EXPECT_EQ(label->fontSize(), 15);
    label->setTag(7);
    std::vector<int> taps;
    label->touchesBegan({1, 1});
    EXPECT_EQ(label->textColor(), hex("de5f21"));
    label->touchesEnded({1, 1});
    EXPECT_EQ(label->textColor(), hex("ff6b22"));
    EXPECT_TRUE(taps.empty()) << "no delegate, no report";
    label->delegate = [&](OVUILabel&, int tag) { taps.push_back(tag); };
    label->touchesBegan({1, 1});
    label->touchesEnded({1, 1});
    EXPECT_EQ(taps, (std::vector<int>{7}));
    EXPECT_EQ(label->textColor(), hex("ff6b22")) << "the first tap's colour stays";
}

// With a target window the helper button sits in that window's root view at the keyboard's top
// right, x 960 and y 640 - 216 = 424, and leaves with the keyboard; with no target, a shown
// keyboard adds nothing.
TEST_F(OVBaseViewsTest, TheKeyboardHelperRidesOnTheKeyboardInItsWindowOnly)
{
    ovui::Window* window = packageWindow();
    OVKeyboardHelper* helper = OVKeyboardHelper::sharedKeyboardHelper();
    helper->setTargetWindow(window);
    ovui::Keyboard::setHeight(216);
    ovui::Keyboard::show();
    pump(0.5);
    ovui::Button* button = helper->helperButton();
    ASSERT_EQ(button->superview(), window->rootView());
    EXPECT_EQ(button->frame().maxX(), 960) << "the keyboard's right edge";
    EXPECT_EQ(button->frame().maxY(), 640 - 216) << "the keyboard's top";
    ovui::Keyboard::hide();
    pump(0.5);
    EXPECT_EQ(button->superview(), nullptr) << "gone with the keyboard";

    helper->setTargetWindow(nullptr);
    ovui::Keyboard::show();
    pump(0.5);
    EXPECT_EQ(button->superview(), nullptr) << "another key window shows nothing";
    ovui::Keyboard::hide();
    helper->onHelperButton();
}

}  // namespace
