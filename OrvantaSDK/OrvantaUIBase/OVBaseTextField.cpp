/*
 * Builds the package's text fields and their left views. Every field, whichever factory makes it,
 * registers in its constructor for the hide-the-keyboard note and resigns first responder when the
 * note arrives; the destructor ends that registration. The two factories differ in text colour,
 * background and left view, and setLeftImageWithImageName swaps the left view later using the
 * field's height at that moment.
 */
#include "OVBaseTextField.h"

#include "OVBaseView.h"
#include "OVBundleResources.h"
#include "OVNotificationCenter.h"
#include "OVUIImageView.h"
#include "OVUILabel.h"

std::shared_ptr<OVBaseTextField> OVBaseTextField::create(const ovui::Rect& frame)
{
    return std::shared_ptr<OVBaseTextField>(new OVBaseTextField(frame));
}

OVBaseTextField::OVBaseTextField(const ovui::Rect& frame) : ovui::TextField(frame)
{
    // The closure holds the raw this, so the registration has to end no later than the field does;
    // the destructor removes it.
    OVNotificationCenter::defaultCenter()->addObserver(this, OVPlatform_KeyBoardShoudHidden,
                                                       [this](const OVNotification&) {
                                                           textFeildShoudResignFirstResponder();
                                                       });
}

OVBaseTextField::~OVBaseTextField()
{
    OVNotificationCenter::defaultCenter()->removeObserver(this);
}

void OVBaseTextField::textFeildShoudResignFirstResponder()
{
    resignFirstResponder();
}

ovui::ViewPtr OVBaseTextField::leftImageView(const std::string& imageName, float height, float spacerWidth)
{
    // With the image found, the left view is 45 wide whatever the image's own size. Without it,
    // the left view is an empty view of the given spacer width, so the text still starts away from
    // the edge.
    if (ovui::ImagePtr image = OVBundleResources::imageNamed(imageName)) {
        auto view = ovui::ImageView::create({0, 0, 45, height});
        view->setImage(image);
        view->setContentMode(ovui::ContentMode::Center);
        return view;
    }
    return ovui::View::create({0, 0, spacerWidth, height});
}

std::shared_ptr<OVBaseTextField> OVBaseTextField::textFieldWithLeftImage(const std::string& imageName,
                                                                         const std::string& placeholder,
                                                                         const ovui::Rect& frame)
{
    auto field = create(frame);
    field->setFontSize(14);
    field->setTextColor(OVBaseView::grayColor());
    field->setClearButtonWhileEditing(true);
    field->setLeftView(leftImageView(imageName, frame.height(), 11));
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<OVBaseTextField> OVBaseTextField::textFieldWithLeftString(const std::string* leftText,
                                                                          const std::string& placeholder,
                                                                          const ovui::Rect& frame)
{
    auto field = create(frame);
    field->setFontSize(14);
    field->setTextColor(OVBundleResources::colorWithHex("3E3E3E"));
    field->setClearButtonWhileEditing(true);
    field->setBackground(OVBaseView::stretchableImage("ovt_Edit-box_bg.png", 4, 4));
    if (leftText) {
        auto label = ovui::Label::create({1, 2, 55, frame.height() - 4});
        label->setTextAlignment(ovui::TextAlignment::Center);
        label->setFontSize(14);
        label->setTextColor(OVBundleResources::colorWithHex("979797"));
        label->setText(*leftText);
        field->setLeftView(label);
        ovui::Rect f = label->frame();
        // The label becomes the left view at 55 wide and is then resized to its one-line text
        // width plus ten, so text measuring 30 points gives a 40-point label.
        f.size.width = label->sizeThatFits(0).width + 10;
        label->setFrame(f);
    }
    field->setPlaceholder(placeholder);
    return field;
}

void OVBaseTextField::setLeftImageWithImageName(const std::string& imageName)
{
    // The new left view takes the field's height at the time of this call.
    setLeftView(leftImageView(imageName, frame().height(), 18));
}
