/*
 * Displays plain or HTML-derived text in a GtkLabel, with all styling done through Pango attribute
 * lists rather than markup. Each setter stores its value and calls applyStyle, which rebuilds the
 * attributes from either the attributed text or the plain font, size, weight and colour, and
 * resets alignment, wrapping, line count and ellipsis. sizeThatFits measures with those same
 * attributes.
 */
#include "OVUILabel.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "HTMLTextPango.h"
#include "OVHTMLText.h"
#include "OVUIHost.h"
#include "OVUIText.h"

namespace ovui {

std::shared_ptr<Label> Label::create(const Rect& frame)
{
    return std::shared_ptr<Label>(new Label(frame));
}

Label::Label(const Rect& frame) : View(frame)
{
    if (!widget())
        return;
    GtkWidget* label = gtk_label_new(nullptr);
    // Markup and mnemonic underscores are off, so text shows literally.
    gtk_label_set_use_markup(GTK_LABEL(label), FALSE);
    gtk_label_set_use_underline(GTK_LABEL(label), FALSE);
    gtk_widget_set_valign(label, GTK_ALIGN_CENTER);
    setContentWidget(label);
    applyStyle();
}

void Label::setText(const std::string& text)
{
    // The style is reapplied only when leaving attributed mode, so plain attributes replace the
    // HTML ones; otherwise the existing list still holds.
    const bool wasAttributed = m_attributed != nullptr;
    m_attributed.reset();
    m_text = repairUtf8(text);
    if (GtkWidget* label = contentWidget())
        gtk_label_set_text(GTK_LABEL(label), m_text.c_str());
    if (wasAttributed)
        applyStyle();
}

void Label::setAttributedText(std::shared_ptr<const OVHTMLText> text)
{
    if (!text) {
        // A null text falls back to plain mode and keeps the current string, which is the HTML's
        // plain text if one was set.
        setText(m_text);
        return;
    }
    m_attributed = std::move(text);
    m_text = m_attributed->text();
    if (GtkWidget* label = contentWidget())
        gtk_label_set_text(GTK_LABEL(label), m_text.c_str());
    applyStyle();
}

void Label::setFontSize(float points)
{
    // Non-positive sizes are ignored and the previous size is kept.
    m_fontSize = points > 0 ? points : m_fontSize;
    applyStyle();
}

void Label::setBold(bool bold)
{
    m_bold = bold;
    applyStyle();
}

void Label::setTextColor(const Color& color)
{
    m_textColor = color;
    applyStyle();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    applyStyle();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, meaning unlimited lines.
    m_lines = lines < 0 ? 0 : lines;
    applyStyle();
}

void Label::layoutContent()
{
    View::layoutContent();
    applyStyle();
}

void Label::applyStyle()
{
    GtkWidget* label = contentWidget();
    if (!label)
        return;
    GtkLabel* l = GTK_LABEL(label);
    PangoAttrList* attrs = m_attributed ? htmlTextAttributes(*m_attributed) : plainAttributes();
    gtk_label_set_attributes(l, attrs);
    // The label keeps its own reference to the list, so this one is released.
    pango_attr_list_unref(attrs);
    const float x = m_alignment == TextAlignment::Left ? 0.0f : m_alignment == TextAlignment::Center ? 0.5f : 1.0f;
    gtk_label_set_xalign(l, x);
    gtk_label_set_justify(l, m_alignment == TextAlignment::Left     ? GTK_JUSTIFY_LEFT
                             : m_alignment == TextAlignment::Center ? GTK_JUSTIFY_CENTER
                                                                    : GTK_JUSTIFY_RIGHT);
    // One line means no wrapping; 0 lines maps to -1, which GTK takes as unlimited.
    gtk_label_set_line_wrap(l, m_lines != 1);
    gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD_CHAR);
    gtk_label_set_lines(l, m_lines == 0 ? -1 : m_lines);
    // A line count holds only with an ellipsis: without one the label would lay out every line.
    gtk_label_set_ellipsize(l, m_lines == 0 ? PANGO_ELLIPSIZE_NONE : PANGO_ELLIPSIZE_END);
    // The label never asks for more room than its frame.
    gtk_label_set_max_width_chars(l, 1);
    gtk_label_set_width_chars(l, 1);
}

_PangoAttrList* Label::plainAttributes() const
{
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_family_new(kDefaultFont));
    pango_attr_list_insert(attrs, pango_attr_size_new_absolute(static_cast<int>(m_fontSize * PANGO_SCALE)));
    if (m_bold)
        pango_attr_list_insert(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    auto channel = [](float v) { return static_cast<guint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535)); };
    pango_attr_list_insert(attrs, pango_attr_foreground_new(channel(m_textColor.red), channel(m_textColor.green),
                                                            channel(m_textColor.blue)));
    // Alpha goes in a separate attribute because the foreground attribute carries only red, green
    // and blue.
    pango_attr_list_insert(attrs, pango_attr_foreground_alpha_new(channel(m_textColor.alpha)));
    return attrs;
}

Size Label::sizeThatFits(float width) const
{
    // Attributed text reports the requested width as its own and measures only the height.
    if (m_attributed)
        return {width > 0 ? width : 0, m_attributed->measure(width)};
    GtkWidget* label = contentWidget();
    if (!label) {
        // Without a display: one em per character, a rough but stable measure.
        return {m_fontSize * static_cast<float>(m_text.size()) / 2, m_fontSize * 1.2f};
    }
    PangoLayout* layout = gtk_widget_create_pango_layout(label, m_text.c_str());
    // The layout reuses the label's current attributes, so the measure matches only after
    // applyStyle has run.
    pango_layout_set_attributes(layout, gtk_label_get_attributes(GTK_LABEL(label)));
    // A width of zero or less measures unwrapped lines.
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace ovui
