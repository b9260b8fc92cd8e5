// Small pieces the login-road screens build alike: the separator line drawn from the package's
// line picture, a text's one-line width in a font, and UTF-16 lengths (what the platform's text
// fields count).
#pragma once

#include <memory>
#include <string>

#include "OVUIImageView.h"
#include "OVUILabel.h"

// A view of the frame showing the line picture "ovt_login_sepline" stretched over it.
std::shared_ptr<ovui::ImageView> OVSeparatorLine(const ovui::Rect& frame);
// The one-line width of the text in the system font of that size.
float OVTextWidth(const std::string& text, float fontSize, bool bold = false);
// A label that takes no touches (the view under it does).
std::shared_ptr<ovui::Label> OVPlainLabel(const ovui::Rect& frame, const std::string& text, float fontSize,
                                          const ovui::Color& color);
// UTF-16 units of UTF-8 text (stray continuation bytes count nothing).
size_t OVUtf16Length(const std::string& text);
