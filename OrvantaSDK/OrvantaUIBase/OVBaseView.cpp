/*
 * Holds the base panel's keyboard handling and the factories for the package's shared controls.
 * The factories read bundle images through OVBundleResources, and most turn them into stretchable
 * backgrounds with stretchableImage, so a missing image gives a null image instead of an error.
 * Button sizes come from three sources: the normal image, the screen's width when the button is
 * made, or fixed numbers. None of the factories attaches an action.
 */
#include "OVBaseView.h"

#include <algorithm>

#include "OVBundleResources.h"
#include "OVNotificationCenter.h"
#include "OVUIDevice.h"
#include "OVViewHelpers.h"

using ovui::Button;
using ovui::ControlStateHighlighted;
using ovui::ControlStateNormal;
using ovui::Rect;

std::shared_ptr<OVBaseView> OVBaseView::create(const Rect& frame)
{
    return std::shared_ptr<OVBaseView>(new OVBaseView(frame));
}

void OVBaseView::touchesBegan(ovui::Point)
{
    // Both steps run on every touch of the panel, even when no field is editing.
    OVNotificationCenter::defaultCenter()->postNotification({OVPlatform_KeyBoardShoudHidden});
    OVViewHelpers::endAllEditting();
}

ovui::ImagePtr OVBaseView::stretchableImage(const std::string& name, float leftCap, float topCap)
{
    ovui::ImagePtr image = OVBundleResources::imageNamed(name);
    if (!image)
        return nullptr;
    // As with left and top caps on the platform: the right and bottom caps take all but one point.
    const ovui::Size size = image->size();
    ovui::EdgeInsets caps;
    caps.left = leftCap;
    caps.top = topCap;
    // Right and bottom caps take all but one point. A 20 by 30 image with caps 4 and 4 gets right
    // 15 and bottom 25, leaving a one-point middle. Caps larger than the image clamp to 0 instead
    // of going negative.
    caps.right = std::max(0.f, size.width - leftCap - 1);
    caps.bottom = std::max(0.f, size.height - topCap - 1);
    return image->stretchable(caps);
}

namespace {

// A button as big as its normal foreground image (zero when the image is missing).
std::shared_ptr<Button> imageButton(const char* normal, const char* pressed)
{
    ovui::ImagePtr image = OVBundleResources::imageNamed(normal);
    // Without the normal image the button is 0 by 0, but it still gets the pressed image.
    const ovui::Size size = image ? image->size() : ovui::Size{};
    auto button = Button::create({0, 0, size.width, size.height});
    button->setImage(image, ControlStateNormal);
    button->setImage(OVBundleResources::imageNamed(pressed), ControlStateHighlighted);
    return button;
}

// One look of a big button: its frame, title size and colour, and the bundle names and left and
// top caps of its normal and pressed backgrounds.
struct BigButton {
    Rect frame;
    float fontSize;
    ovui::Color titleColor;
    const char* normal;
    float normalLeftCap;
    float normalTopCap;
    const char* pressed;
    float pressedLeftCap;
    float pressedTopCap;
};

std::shared_ptr<Button> bigButton(const BigButton& look, const std::string& title)
{
    auto button = Button::create(look.frame);
    button->setTitle(title, ControlStateNormal);
    button->setBold(true);
    button->setFontSize(look.fontSize);
    button->setTitleColor(look.titleColor, ControlStateNormal);
    button->setBackgroundImage(OVBaseView::stretchableImage(look.normal, look.normalLeftCap, look.normalTopCap),
                               ControlStateNormal);
    button->setBackgroundImage(OVBaseView::stretchableImage(look.pressed, look.pressedLeftCap, look.pressedTopCap),
                               ControlStateHighlighted);
    return button;
}

// The 48-point buttons take the screen's width when they are made, with a 13-point margin.
Rect wideFrame()
{
    // On a 375-point-wide screen this gives x 13 and width 349; the width is read once, when the
    // button is made.
    return {13, 0, ovui::Device::screenBounds().width() - 26, 48};
}

}  // namespace

std::shared_ptr<Button> OVBaseView::closeButton()
{
    return imageButton("ovt_Shut_down.png", "ovt_Shut_down_pressed.png");
}

std::shared_ptr<Button> OVBaseView::goBackButton()
{
    return imageButton("ovt_return.png", "ovt_return_press.png");
}

std::shared_ptr<Button> OVBaseView::sendVerifyCodeButton()
{
    ovui::ImagePtr normal = stretchableImage("ovt_Edit-box_send_bg1", 3, 5);
    // The height comes from the normal background image and is 0 when that image is missing; the
    // width is a fixed 70.
    auto button = Button::create({0, 0, 70, normal ? normal->size().height : 0});
    button->setBackgroundImage(normal, ControlStateNormal);
    button->setBackgroundImage(stretchableImage("ovt_Edit-box_send_bg2", 3, 5), ControlStateHighlighted);
    button->setTitle("重新发送(60)", ControlStateNormal);
    button->setFontSize(10);
    button->setTitleColor(OVBundleResources::colorWithHex("acacac"), ControlStateNormal);
    // Only the normal and disabled states get their own title colour; the disabled one is the
    // light grey.
    button->setTitleColor(lightGrayColor(), ovui::ControlStateDisabled);
    return button;
}

std::shared_ptr<Button> OVBaseView::bigOrangeButtonWithTitle(const std::string& title)
{
    return bigButton({wideFrame(), 16, ovui::Color::white(), "ovt_orange_button_normal", 6, 6,
                      "ovt_orange_button_pressed", 5, 6},
                     title);
}

std::shared_ptr<Button> OVBaseView::bigBlueButtonWithTitle(const std::string& title)
{
    return bigButton({wideFrame(), 16, ovui::Color::white(), "ovt_blue_button_normal", 6, 6,
                      "ovt_blue_button_pressed", 5, 6},
                     title);
}

std::shared_ptr<Button> OVBaseView::bigLoginButtonWithTitle(const std::string& title)
{
    return bigButton({wideFrame(), 16, OVBundleResources::colorWithHex("fff4ee"), "ovt_login_button_normal", 6, 6,
                      "ovt_login_button_pressed", 5, 6},
                     title);
}

std::shared_ptr<Button> OVBaseView::bigLightBlueButtonWithTitle(const std::string& title)
{
    return bigButton({wideFrame(), 16, ovui::Color::white(), "ovt_user-name_btn.png", 5, 6,
                      "ovt_user_button_pressed.png", 5, 6},
                     title);
}

std::shared_ptr<Button> OVBaseView::bigRedButtonWithTitle(const std::string& title)
{
    // Unlike the other big buttons, this one has a fixed 280 by 44 frame at x 20 and a 15-point
    // title, whatever the screen's width.
    return bigButton({Rect(20, 0, 280, 44), 15, ovui::Color::white(), "ovt_red_buttonnormal.png", 3, 5,
                      "ovt_red_button_pressed.png", 3, 5},
                     title);
}

std::shared_ptr<Button> OVBaseView::leftBarButtonItemWithTitle(const std::string& title)
{
    auto button = Button::create({0, 0, 50, 30});
    button->setImage(OVBundleResources::imageNamed("ovt_return.png"), ControlStateNormal);
    button->setTitle(title, ControlStateNormal);
    button->setFontSize(16);
    button->setTitleColor(OVBundleResources::colorWithHex("3E3E3E"), ControlStateNormal);
    return button;
}

std::shared_ptr<ovui::Label> OVBaseView::labelWithTitle(const std::string& title)
{
    // Both labels are a fixed 320 wide, not taken from the screen.
    auto label = ovui::Label::create({0, 0, 320, 30});
    label->setText(title);
    label->setBold(true);
    label->setFontSize(16);
    label->setTextColor(grayColor());
    label->setTextAlignment(ovui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ovui::Label> OVBaseView::labelWithDescription(const std::string& text)
{
    auto label = ovui::Label::create({0, 0, 320, 20});
    label->setText(text);
    label->setFontSize(14);
    label->setTextColor(grayColor());
    label->setNumberOfLines(0);
    return label;
}

ovui::ViewPtr OVBaseView::splitView()
{
    // The line picture's own colour stands for its pattern.
    auto line = ovui::View::create({0, 0, 100, 1});
    if (ovui::ImagePtr image = OVBundleResources::imageNamed("ovt_list_segmentation-line.png")) {
        // Reads the picture's pixel at (0, 0). The top three bytes of the 32-bit value become the
        // first three colour arguments, and the low byte divided by 255 becomes the fourth.
        // Without the picture the line has no background colour set.
        const uint32_t p = image->pixel(0, 0);
        line->setBackgroundColor(ovui::Color::rgb(p >> 24, (p >> 16) & 0xff, (p >> 8) & 0xff, (p & 0xff) / 255.f));
    }
    return line;
}
