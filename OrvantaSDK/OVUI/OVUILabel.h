// A label: plain text (never markup), one font size in points, a colour, an alignment and a line
// count (0: as many lines as the text needs, wrapped at the width). The default font renders
// Chinese. Invalid UTF-8 is repaired before it is shown. Its attributed form shows an HTML body
// (OVHTMLText) in the body's own base style and runs instead.
#pragma once

#include <memory>
#include <string>

#include "OVUIView.h"

class OVHTMLText;
struct _PangoAttrList;

namespace ovui {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
public:
    static constexpr const char* kDefaultFont = "WenQuanYi Micro Hei";

    static std::shared_ptr<Label> create(const Rect& frame = {});
    const char* className() const override { return "Label"; }
    std::string displayedText() const override { return m_text; }

    // Shows plain text (and leaves the attributed form).
    void setText(const std::string& text);
    // Shows the body's text with its style; null returns to plain text.
    void setAttributedText(std::shared_ptr<const OVHTMLText> text);
    const OVHTMLText* attributedText() const { return m_attributed.get(); }
    const std::string& text() const { return m_text; }
    void setFontSize(float points);
    float fontSize() const { return m_fontSize; }
    void setBold(bool bold);
    bool isBold() const { return m_bold; }
    void setTextColor(const Color& color);
    const Color& textColor() const { return m_textColor; }
    void setTextAlignment(TextAlignment alignment);
    TextAlignment textAlignment() const { return m_alignment; }
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_lines; }
    // The size the text needs at most `width` points wide (0: one line).
    Size sizeThatFits(float width) const;

protected:
    explicit Label(const Rect& frame);
    void layoutContent() override;

private:
    void applyStyle();
    _PangoAttrList* plainAttributes() const;

    std::string m_text;
    std::shared_ptr<const OVHTMLText> m_attributed;
    float m_fontSize = 17;
    bool m_bold = false;
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_lines = 1;
};

}  // namespace ovui
