// A message or notice body as the package shows it: HTML read by libxml2's HTML parser (nothing
// fetched, no script run, damaged markup recovered) into plain text with style runs. Understood:
// text, b/strong, i/em, u, br, p, div, li, <font color> and <span style="color: ...">; script,
// style, head, iframe, object and embed are dropped with their content; any other element gives
// its text only. Whitespace collapses as a browser's does; p, div and li start a new line.
//
// The body is repaired to valid UTF-8 and cut at a character boundary past kMaxBodyBytes
// before it is parsed, so no body can make the layout unbounded. The same object renders in a
// label (Label::setAttributedText) and measures its height, so rows and cells agree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "OVUIGeometry.h"

class OVHTMLText {
public:
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    // The style of text that no element changes.
    struct Style {
        std::string family;  // a fontconfig family; an unknown one falls back to the default face
        float points = 12;
        ovui::Color color = ovui::Color::black();
    };

    // A stretch of text() (byte offsets, end exclusive) whose style differs from the base style.
    struct Run {
        size_t start = 0;
        size_t end = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        std::optional<ovui::Color> color;

        bool sameStyle(const Run& o) const
        {
            return bold == o.bold && italic == o.italic && underline == o.underline && color == o.color;
        }
    };

    OVHTMLText() = default;
    OVHTMLText(const std::string& html, Style base);

    // The visible text, lines separated by "\n", no line break at the end.
    const std::string& text() const { return m_text; }
    // Ordered, non-overlapping, never empty and always inside text().
    const std::vector<Run>& runs() const { return m_runs; }
    const Style& baseStyle() const { return m_base; }

    // The height the text takes wrapped at `width` points (no wrapping for 0 or less), in whole
    // points; 0 for no text.
    float measure(float width) const;

    // The bytes that are parsed: the body repaired to valid UTF-8 and cut at a character
    // boundary to at most kMaxBodyBytes.
    static std::string boundedBody(const std::string& html);

    // A colour as HTML writes it: "#rgb", "#rrggbb", "rgb(r, g, b)" or a colour name.
    static std::optional<ovui::Color> parseColor(const std::string& text);

private:
    std::string m_text;
    std::vector<Run> m_runs;
    Style m_base;
};
