/*
 * Turns an HTML body into plain text plus style runs, and styles or measures that text with Pango.
 * The constructor repairs and bounds the input, parses it leniently with libxml2, and hands the
 * tree to Builder. Builder walks the tree without recursion, collapsing white space, breaking
 * lines at blocks and recording bold, italic, underline and colour runs as byte ranges into the
 * text. Colour strings go through parseColor. htmlTextAttributes turns the base style and runs
 * into a Pango attribute list, which measure and the label both use.
 */
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "HTMLTextPango.h"
#include "OVHTMLText.h"
#include "OVUIText.h"

namespace {

// Elements whose content never shows.
bool isDropped(const char* name)
{
    // Children of these elements are never visited, because walk neither enters them nor descends
    // into them.
    static const char* const kDropped[] = {"script", "style", "head", "iframe", "object", "embed"};
    for (const char* d : kDropped)
        if (std::strcmp(name, d) == 0)
            return true;
    return false;
}

bool isBlock(const char* name)
{
    // Only these three get a line break before and after; every other element, unknown ones
    // included, is inline.
    return std::strcmp(name, "p") == 0 || std::strcmp(name, "div") == 0 || std::strcmp(name, "li") == 0;
}

std::string lowerTrimmed(const std::string& s)
{
    // Returns empty for an all-blank string; otherwise it trims ASCII white space at both ends and
    // lowercases, so "  Color " becomes "color".
    const size_t a = s.find_first_not_of(" \t\r\n\f");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r\n\f");
    std::string out = s.substr(a, b - a + 1);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hexDigit(char c)
{
    // Only lowercase letters are accepted, so callers pass strings through lowerTrimmed first; -1
    // marks a non-hex character.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "rgb" or "rrggbb" (lower case, no "#"); none when it is not that.
std::optional<ovui::Color> hexColor(const std::string& hex)
{
    if (hex.size() != 3 && hex.size() != 6)
        return std::nullopt;
    int v[6];
    for (size_t i = 0; i < hex.size(); ++i)
        if ((v[i] = hexDigit(hex[i])) < 0)
            return std::nullopt;
    // The short form repeats each digit: "f80" gives 15*17, 8*17, 0 = 255, 136, 0, and the long
    // form "ff8000" gives 255, 128, 0.
    if (hex.size() == 3)
        return ovui::Color::rgb(static_cast<uint8_t>(v[0] * 17), static_cast<uint8_t>(v[1] * 17),
                                static_cast<uint8_t>(v[2] * 17));
    return ovui::Color::rgb(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                            static_cast<uint8_t>(v[4] * 16 + v[5]));
}

// "rgb(r, g, b)" with components 0-255 (clamped); none otherwise.
std::optional<ovui::Color> functionalColor(const std::string& s)
{
    // Expects the lowercased, trimmed, non-empty string that parseColor passes.
    if (s.compare(0, 4, "rgb(") != 0 || s.back() != ')')
        return std::nullopt;
    int parts[3];
    size_t at = 4;
    for (int i = 0; i < 3; ++i) {
        while (at < s.size() && s[at] == ' ')
            ++at;
        size_t digits = 0;
        long value = 0;
        // At most six digits are read per component, so value stays small; a seventh digit then
        // fails the separator test, so "rgb(1234567,0,0)" is rejected.
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && digits < 6) {
            value = value * 10 + (s[at++] - '0');
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        while (at < s.size() && s[at] == ' ')
            ++at;
        if (at >= s.size() || s[at] != (i < 2 ? ',' : ')'))
            return std::nullopt;
        ++at;
        // Values over 255 are clamped: "rgb(300, 5, 7)" gives 255, 5, 7.
        parts[i] = static_cast<int>(std::min(value, 255L));
    }
    if (at != s.size())
        return std::nullopt;
    return ovui::Color::rgb(static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
                            static_cast<uint8_t>(parts[2]));
}

// The colour of a style attribute's last "color" declaration.
std::optional<ovui::Color> styleColor(const std::string& style)
{
    std::optional<ovui::Color> found;
    size_t start = 0;
    // Splits on ';' and keeps the last valid colour, so "color: red; color: #00f" yields blue. The
    // <= also processes the piece after the final semicolon, and end + 1 past the size ends the
    // loop.
    while (start <= style.size()) {
        const size_t end = std::min(style.find(';', start), style.size());
        const std::string declaration = style.substr(start, end - start);
        const size_t colon = declaration.find(':');
        if (colon != std::string::npos && lowerTrimmed(declaration.substr(0, colon)) == "color") {
            std::string value = lowerTrimmed(declaration.substr(colon + 1));
            const size_t important = value.find("!important");
            // The "!important" flag is cut off so the value still parses; the flag itself has no
            // effect.
            if (important != std::string::npos)
                value = lowerTrimmed(value.substr(0, important));
            if (auto color = OVHTMLText::parseColor(value))
                found = color;
        }
        start = end + 1;
    }
    return found;
}

std::string attribute(xmlNode* node, const char* name)
{
    // xmlGetProp hands back a copy that must be freed with xmlFree; a missing attribute gives an
    // empty string.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return "";
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

// A prefix of the text no longer than the limit, ending on a character boundary.
std::string cutAtCharacter(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so a multi-byte character cut by the
    // limit is dropped whole rather than split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// Writes into the caller's text and runs; one instance serves one walk, since its open-element
// stack and style state are never reset.
class Builder {
public:
    Builder(std::string& text, std::vector<OVHTMLText::Run>& runs) : m_text(text), m_runs(runs) {}

    void walk(xmlNode* first)
    {
        xmlNode* node = first;
        // Depth-first iteration: an element is entered before its children and left after its last
        // child, which keeps m_open in step with the position in the tree.
        while (node) {
            bool entered = false;
            if (node->type == XML_ELEMENT_NODE) {
                const char* name = reinterpret_cast<const char*>(node->name);
                if (!isDropped(name)) {
                    enter(node, name);
                    entered = true;
                }
            } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content) {
                appendText(reinterpret_cast<const char*>(node->content));
            }
            if (entered && node->children) {
                node = node->children;
                continue;
            }
            if (entered)
                leave();
            // On to the next sibling, leaving every element whose last child this was.
            while (node && !node->next) {
                node = node->parent;
                // Climbing stops when the parent is not the innermost open element, as happens
                // above the starting level (the document node), and that ends the walk.
                if (!node || m_open.empty() || m_open.back().node != node) {
                    node = nullptr;
                    break;
                }
                leave();
            }
            if (node)
                node = node->next;
        }
        // Trailing space and the blank lines left by closing blocks are trimmed from the end of
        // the text.
        dropTrailingSpace();
        while (!m_text.empty() && m_text.back() == '\n')
            m_text.pop_back();
    }

private:
    // Remembers an entered element, the style to restore when it is left, and whether leaving it
    // must break the line.
    struct Open {
        xmlNode* node;
        OVHTMLText::Run saved;
        bool block;
    };

    void enter(xmlNode* node, const char* name)
    {
        const bool block = isBlock(name);
        // The style is saved before this element changes it, so leave restores the outer style
        // even when nested tags override each other.
        m_open.push_back({node, m_style, block});
        if (block)
            breakLine(false);
        if (!std::strcmp(name, "b") || !std::strcmp(name, "strong")) {
            m_style.bold = true;
        } else if (!std::strcmp(name, "i") || !std::strcmp(name, "em")) {
            m_style.italic = true;
        } else if (!std::strcmp(name, "u")) {
            m_style.underline = true;
        } else if (!std::strcmp(name, "br")) {
            // br is entered like any element; having no children it is left at once, with no
            // second break because it is not a block.
            breakLine(true);
        } else if (!std::strcmp(name, "li")) {
            append("\xE2\x80\xA2 ");
        } else if (!std::strcmp(name, "font")) {
            // The attribute is lowercased and trimmed first, so both parseColor and hexColor get
            // the form they expect.
            std::string color = lowerTrimmed(attribute(node, "color"));
            if (auto c = OVHTMLText::parseColor(color))
                m_style.color = c;
            else if (auto bare = hexColor(color))  // legacy pages write the digits without "#"
                m_style.color = bare;
        } else if (!std::strcmp(name, "span")) {
            if (auto c = styleColor(attribute(node, "style")))
                m_style.color = c;
        }
    }

    void leave()
    {
        const Open open = m_open.back();
        m_open.pop_back();
        m_style = open.saved;
        if (open.block)
            breakLine(false);
    }

    // A forced break always adds a line; a block's break only ends a line that has text.
    void breakLine(bool forced)
    {
        dropTrailingSpace();
        if (forced || m_columns > 0)
            m_text += '\n';
        m_columns = 0;
        m_lastWasSpace = false;
    }

    // A space collapsed at the end of a line does not show.
    void dropTrailingSpace()
    {
        // Only a space flagged by m_lastWasSpace is removed, the bullet's own included; the last
        // run is shortened to the new end and dropped when it becomes empty.
        if (!m_lastWasSpace || m_text.empty() || m_text.back() != ' ')
            return;
        m_text.pop_back();
        m_lastWasSpace = false;
        if (!m_runs.empty() && m_runs.back().end > m_text.size()) {
            m_runs.back().end = m_text.size();
            if (m_runs.back().end <= m_runs.back().start)
                m_runs.pop_back();
        }
    }

    void appendText(const char* content)
    {
        // Bytes are copied one by one; UTF-8 multi-byte sequences pass through unchanged because
        // none of their bytes match the white-space tests.
        const size_t start = m_text.size();
        for (const char* p = content; *p; ++p) {
            const char c = *p;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                // Runs of white space become one space, none at the start of a line.
                if (m_columns > 0 && !m_lastWasSpace) {
                    m_text += ' ';
                    m_lastWasSpace = true;
                }
                continue;
            }
            m_text += c;
            m_lastWasSpace = false;
            ++m_columns;
        }
        mark(start);
    }

    void append(const char* literal)
    {
        const size_t start = m_text.size();
        m_text += literal;
        // Counting a column makes a later block break end the line that holds the bullet.
        ++m_columns;
        m_lastWasSpace = true;  // the bullet's own space
        mark(start);
    }

    // The text from start on takes the current style.
    void mark(size_t start)
    {
        const size_t end = m_text.size();
        // Unstyled text gets no run, since the base style already covers it.
        if (end <= start || (!m_style.bold && !m_style.italic && !m_style.underline && !m_style.color))
            return;
        // A run that touches the previous one and has the same style extends it, so text split
        // across several text nodes stays one run.
        if (!m_runs.empty() && m_runs.back().end == start && m_runs.back().sameStyle(m_style)) {
            m_runs.back().end = end;
            return;
        }
        OVHTMLText::Run run = m_style;
        run.start = start;
        run.end = end;
        m_runs.push_back(run);
    }

    std::string& m_text;
    std::vector<OVHTMLText::Run>& m_runs;
    std::vector<Open> m_open;
    OVHTMLText::Run m_style;
    // Non-space characters on the current line; zero marks a line start, where white space is
    // skipped and a block break adds nothing.
    size_t m_columns = 0;
    bool m_lastWasSpace = false;
};

PangoContext* measuringContext()
{
    // Created once from the default cairo font map and shared by every measure call.
    static PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    return context;
}

guint16 channel(float v)
{
    // Maps a 0-1 float to Pango's 16-bit channel with clamping: 0.5 gives lround(32767.5) = 32768.
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535));
}

void insert(PangoAttrList* list, PangoAttribute* attribute, size_t start, size_t end)
{
    // Run offsets are byte offsets into the UTF-8 text, which is what Pango attribute indices
    // expect.
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

}  // namespace

OVHTMLText::OVHTMLText(const std::string& html, Style base) : m_base(std::move(base))
{
    // Repairing before cutting applies the byte limit to valid UTF-8, and the cut at a character
    // keeps it valid.
    const std::string body = boundedBody(html);
    if (body.empty())
        return;
    // Recovery mode tolerates broken markup, NONET forbids network fetches, and errors and
    // warnings are silenced; a body that fails to parse leaves the text empty.
    htmlDocPtr doc = htmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!doc)
        return;
    Builder(m_text, m_runs).walk(doc->children);
    xmlFreeDoc(doc);
}

std::string OVHTMLText::boundedBody(const std::string& html)
{
    return cutAtCharacter(ovui::repairUtf8(html), kMaxBodyBytes);
}

std::optional<ovui::Color> OVHTMLText::parseColor(const std::string& text)
{
    // The order matters: '#' forms, then rgb(), then names; input over 64 characters is refused
    // before any parsing.
    const std::string s = lowerTrimmed(text);
    if (s.empty() || s.size() > 64)
        return std::nullopt;
    if (s[0] == '#')
        return hexColor(s.substr(1));
    if (auto functional = functionalColor(s))
        return functional;
    // Only purely alphabetic names reach pango_color_parse.
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return std::nullopt;
    PangoColor color;
    if (!pango_color_parse(&color, s.c_str()))
        return std::nullopt;
    // Alpha is always opaque; Pango's 16-bit channels are scaled back to 0-1.
    return ovui::Color{color.red / 65535.0f, color.green / 65535.0f, color.blue / 65535.0f, 1};
}

float OVHTMLText::measure(float width) const
{
    if (m_text.empty())
        return 0;
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_text(layout, m_text.data(), static_cast<int>(m_text.size()));
    PangoAttrList* attributes = ovui::htmlTextAttributes(*this);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    // A width of zero or less leaves the layout unbounded, giving the height of unwrapped lines.
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    int w = 0;
    int h = 0;
    pango_layout_get_size(layout, &w, &h);
    g_object_unref(layout);
    // Pango units are divided by PANGO_SCALE and rounded up, so a fractional last line still fits.
    return std::ceil(static_cast<float>(h) / PANGO_SCALE);
}

namespace ovui {

PangoAttrList* htmlTextAttributes(const OVHTMLText& text)
{
    PangoAttrList* list = pango_attr_list_new();
    const OVHTMLText::Style& base = text.baseStyle();
    // These three attributes keep their default indices, so they span the whole text as the base
    // family, size and colour.
    pango_attr_list_insert(list, pango_attr_family_new(base.family.c_str()));
    pango_attr_list_insert(list, pango_attr_size_new_absolute(static_cast<int>(base.points * PANGO_SCALE)));
    pango_attr_list_insert(list,
                           pango_attr_foreground_new(channel(base.color.red), channel(base.color.green), channel(base.color.blue)));
    // Run attributes are inserted after the base ones and cover only their own byte ranges.
    for (const OVHTMLText::Run& run : text.runs()) {
        if (run.bold)
            insert(list, pango_attr_weight_new(PANGO_WEIGHT_BOLD), run.start, run.end);
        if (run.italic)
            insert(list, pango_attr_style_new(PANGO_STYLE_ITALIC), run.start, run.end);
        if (run.underline)
            insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), run.start, run.end);
        if (run.color)
            insert(list, pango_attr_foreground_new(channel(run.color->red), channel(run.color->green), channel(run.color->blue)),
                   run.start, run.end);
    }
    return list;
}

}  // namespace ovui
