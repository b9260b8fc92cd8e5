/*
 * Small view builders shared by the login screens: a stretched separator picture, a label that
 * lets touches through, a one-line text width measured with a throwaway label, and a count of
 * UTF-16 units in UTF-8 text.
 */
#include "OVLoginViews.h"
#include "OVBundleResources.h"


std::shared_ptr<ovui::ImageView> OVSeparatorLine(const ovui::Rect& frame)
{
    auto line = ovui::ImageView::create(frame);
    line->setImage(OVBundleResources::imageNamed("ovt_login_sepline"));
    line->setContentMode(ovui::ContentMode::ScaleToFill);
    line->setUserInteractionEnabled(false);
    return line;
}

float OVTextWidth(const std::string& text, float fontSize, bool bold)
{
    auto label = ovui::Label::create();
    label->setFontSize(fontSize);
    label->setBold(bold);
    label->setText(text);
    return label->sizeThatFits(0).width;
}

std::shared_ptr<ovui::Label> OVPlainLabel(const ovui::Rect& frame, const std::string& text, float fontSize,
                                          const ovui::Color& color)
{
    auto label = ovui::Label::create(frame);
    label->setText(text);
    label->setFontSize(fontSize);
    label->setTextColor(color);
    label->setBackgroundColor(ovui::Color::clear());
    label->setUserInteractionEnabled(false);
    return label;
}

size_t OVUtf16Length(const std::string& text)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte
        // Lead bytes from 0xF0 start four-byte sequences, which need a surrogate pair; e.g. "a"
        // plus a three-byte character plus a four-byte one gives 1 + 1 + 2 = 4 units.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}
