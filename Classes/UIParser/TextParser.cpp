/*
 * Reads the game's chat and UI markup and hands each piece, with the colour in effect, to a sink.
 * Reader cuts the text at "*" into colour codes, link parts holding "#", and plain parts. It turns
 * player names, "@" forms and links into buttons or images whose stringObj payload travels with
 * the button. TextSink adds everything to a wrapping SCText, while RowSink builds one unwrapped
 * row of labels and title buttons on a drag node. onScriptButtonClicked later decodes the payload
 * by its kind.
 */
#include "TextParser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "CCDirector.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionText.h"
#include "LanguageTextParser.h"
#include "MarkupTitleButtons.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SCNavigationController.h"
#include "SCText.h"
#include "SCTextBox.h"

using core2d::ccColor4B;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

TextParser* TextParser::_singleton = nullptr;

namespace {

// One set of hooks serves every reading; setChatHooks copies over it, and a hook left empty is
// skipped where it would be called.
MarkupChatHooks& chatHooks()
{
    static MarkupChatHooks hooks;
    return hooks;
}

// Indexed by colour codes 0 to 10 as 0xRRGGBB; colourOfCode maps any other code to entry 0.
constexpr uint32_t kColours[11] = {0xFFFFFF, 0x676767, 0xFF0000, 0x315C86, 0x00FFFC, 0xFF7108,
                                   0xFFFF00, 0xFF00C0, 0x003CFF, 0xFCFFB4, 0xA8A8A8};
constexpr int kIconStrip = 5662020;
constexpr const char* kIconStripFile = "item/5662020.png";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 32-bit arithmetic that wraps instead of overflowing: link numbers come from other players.
int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Cut at every separator: a leading one is skipped, empty pieces between two count, nothing
// follows a trailing one.
std::vector<std::string> cut(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    size_t at = (!text.empty() && text[0] == sep) ? 1 : 0;
    while (at < text.size()) {
        const size_t next = text.find(sep, at);
        if (next == std::string::npos) {
            pieces.emplace_back(text, at);
            break;
        }
        pieces.emplace_back(text, at, next - at);
        at = next + 1;
    }
    return pieces;
}

int32_t argAt(const std::vector<std::string>& args, size_t i)
{
    // A missing argument reads as 0.
    return i < args.size() ? TextParser::leadingInt(args[i].data(), args[i].size()) : 0;
}

using std::string_view;
constexpr size_t kNone = string_view::npos;

// The pieces of a text cut at a separator, the same pieces cut() gives, walked without copies.
class Pieces {
public:
    Pieces(string_view text, char sep) : m_text(text), m_sep(sep), m_at(!text.empty() && text[0] == sep ? 1 : 0) {}
    bool next(string_view& piece)
    {
        if (m_at >= m_text.size())
            return false;
        const size_t end = m_text.find(m_sep, m_at);
        // With no separator left, the piece takes the rest of the text and the position jumps to
        // the end, so the next call stops.
        piece = m_text.substr(m_at, end == kNone ? kNone : end - m_at);
        m_at = end == kNone ? m_text.size() : end + 1;
        return true;
    }
    size_t count() const
    {
        // Walks a copy, so it counts the pieces still ahead without moving this walker.
        Pieces rest(*this);
        size_t n = 0;
        for (string_view piece; rest.next(piece);)
            ++n;
        return n;
    }

private:
    string_view m_text;
    char m_sep;
    size_t m_at;
};

// The text between the first "(" and the first ")"; false when either is missing or they stand
// the wrong way round.
bool argumentText(string_view piece, string_view& inside)
{
    const size_t open = piece.find('(');
    const size_t close = piece.find(')');
    // Example: "x)(1)" fails, because the first ")" stands before the first "(".
    if (open == kNone || close == kNone || close < open)
        return false;
    inside = piece.substr(open + 1, close - open - 1);
    return true;
}

// A link's or button's arguments: how many there are, and the first four (all that any form
// reads) as their leading integers.
struct Arguments {
    size_t count = 0;
    int32_t value[4] = {};
    // Any argument past those read, or past the fourth, reads as 0.
    int32_t at(size_t i) const { return i < count && i < 4 ? value[i] : 0; }
};

Arguments argumentsOf(string_view piece)
{
    Arguments args;
    string_view inside;
    if (!argumentText(piece, inside))
        return args;
    Pieces pieces(inside, ',');
    // The count keeps going past four, so forms that check the count see every argument; "()"
    // gives a count of 0.
    for (string_view arg; pieces.next(arg); ++args.count) {
        if (args.count < 4)
            args.value[args.count] = TextParser::leadingInt(arg.data(), arg.size());
    }
    return args;
}

std::vector<std::string> argumentTexts(string_view piece)
{
    string_view inside;
    return argumentText(piece, inside) ? cut(std::string(inside), ',') : std::vector<std::string>();
}

stringObj emptyPayload()
{
    stringObj payload;
    // Every byte, padding included, starts at zero. Fields a form leaves unset read 0, and the
    // bytes handed to a button are fully defined.
    std::memset(&payload, 0, sizeof payload);
    return payload;
}

// One reading of a text, whole being the text as read (with its colour start). Pieces are views
// into it; a text is copied only to hand it to the sink.
class Reader {
public:
    Reader(string_view whole, const char* wholeText, MarkupSink& sink) : whole(whole), wholeText(wholeText), sink(sink) {}

    // Example: "*3*ab" gives the parts "3" and "ab". The lone digit sets colour 3, which stays in
    // effect for "ab" and every later part until another code. A part such as "3ab" is not a code
    // and goes to plainPart.
    void run()
    {
        Pieces parts(whole, '*');
        for (string_view part; parts.next(part);) {
            if (part.size() == 1 && isDigit(part[0]))
                colour = part[0] - '0';
            else if (part.find('#') != kNone)
                linkPart(part);
            else
                plainPart(part);
        }
    }

private:
    ccColor4B current() const { return TextParser::colourOfCode(colour); }

    bool colourMarkOccurs(string_view piece) const
    {
        // "*" followed by the piece, searched without building the needle.
        for (size_t at = whole.find('*'); at != kNone; at = whole.find('*', at + 1)) {
            if (whole.size() - at - 1 >= piece.size() && whole.compare(at + 1, piece.size(), piece) == 0)
                return true;
        }
        return false;
    }

    const std::string& owned(string_view text)
    {
        // One buffer is reused for every piece, so the reference holds only until the next call;
        // each result is handed straight to the sink.
        m_copy.assign(text.data(), text.size());
        return m_copy;
    }

    void plainText(string_view text)
    {
        if (!text.empty())
            sink.text(owned(text), current());
    }

    // A player name: true when the piece was one.
    bool playerName(string_view piece)
    {
        // Example, with C standing for the localised colon text: "Ann+AnnCxyz" gives a name button
        // "Ann" and then the plain text "Cxyz". When the shown part does not start with the name,
        // all of it is the label. An empty name or the localised system name gets no button, yet
        // the piece still counts as a name.
        const size_t plus = piece.find('+');
        if (plus == kNone)
            return false;
        const char* colonText = LTParser("colon");
        if (!colonText || !*colonText)
            return false;
        const size_t colon = piece.find(colonText);
        if (colon == kNone || colon <= plus)
            return false;
        const string_view name = piece.substr(0, plus);
        string_view shown = piece.substr(plus + 1);
        string_view rest;
        if (shown.compare(0, name.size(), name) == 0) {
            rest = shown.substr(name.size());
            shown = name;
        }
        const char* system = LTParser("System");
        if (!name.empty() && !(system && name == system)) {
            stringObj payload = emptyPayload();
            payload.nKind = -99;
            const size_t n = std::min<size_t>(name.size(), 126);
            std::memcpy(payload.szText, name.data(), n);
            // Without a hook, the copy mark is -1; the hook sees the text as read, including any
            // "*0" that read added.
            payload.nCopyMark = chatHooks().copyMarkOf ? chatHooks().copyMarkOf(wholeText) : -1;
            sink.textButton(owned(shown), current(), payload);
        }
        plainText(rest);
        return true;
    }

    void plainPart(string_view part)
    {
        Pieces pieces(part, '|');
        const size_t count = pieces.count();
        for (string_view piece; pieces.next(piece);) {
            if (playerName(piece))
                continue;
            // Only a part without "|" gets colour prefixes and "@" forms; each piece of a split
            // part is either a name or plain text.
            if (count != 1) {
                plainText(piece);
                continue;
            }
            string_view body = piece;
            if (!body.empty()) {
                const char first = body[0];
                if (first == 'a') {
                    colour = 10;
                    body.remove_prefix(1);
                } else if (isDigit(first) && colourMarkOccurs(body.substr(0, 1))) {
                    colour = first - '0';
                    body.remove_prefix(1);
                }
            }
            const size_t open = body.find('(');
            const size_t close = body.find(')');
            const bool hasAt = body.find('@') != kNone;
            // The text after the first ")" becomes the label. Example: "@(2004,7,9)Go" has three
            // arguments, so 2004 splits into data0 2 and kind 4, with data1 7 and data2 9. Two
            // arguments, or five and more, leave the payload zero.
            if (hasAt && open != kNone && close != kNone) {
                const Arguments args = argumentsOf(body);
                stringObj payload = emptyPayload();
                if (args.count == 4) {
                    payload.nData0 = args.at(0);
                    payload.nData1 = args.at(1);
                    payload.nData2 = args.at(2);
                    payload.nKind = args.at(3);
                } else if (args.count == 3) {
                    const int32_t a = args.at(0);
                    payload.nData0 = a / 1000;
                    payload.nData1 = args.at(1);
                    payload.nData2 = args.at(2);
                    payload.nKind = a % 1000;
                } else if (args.count == 1) {
                    payload.nData0 = args.at(0);
                }
                sink.textButton(owned(body.substr(close + 1)), current(), payload);
            } else if (hasAt && body.find('!') != kNone) {
                plainText(body.substr(body.find('!') + 1));
            } else {
                plainText(body);
            }
        }
    }

    void linkPart(string_view part)
    {
        Pieces pieces(part, '#');
        for (string_view piece; pieces.next(piece);) {
            // A one-byte piece, or one found after a "*", sets the colour. A digit selects that
            // colour, any other single byte but a space or "(" resets it to 0, and a longer piece
            // shows its remainder. An empty piece, as from "##", always matches because the text
            // starts with "*", so it resets the colour.
            if (piece.size() == 1 || colourMarkOccurs(piece)) {
                if (piece.size() == 1 && piece[0] != '(') {
                    if (piece[0] != ' ')
                        colour = isDigit(piece[0]) ? piece[0] - '0' : 0;
                } else if (!piece.empty() && piece[0] == '(') {
                    // dropped
                } else if (!piece.empty()) {
                    colour = isDigit(piece[0]) ? piece[0] - '0' : 0;
                    plainText(piece.substr(1));
                } else {
                    colour = 0;
                }
                continue;
            }
            // Rows get the raw argument strings and other sinks get the decoded link. Either way,
            // the text after the first ")" follows as plain text (the whole piece when there is
            // none), so "(10003,0)ok" ends with "ok".
            if (sink.linksAsRow())
                sink.rowLink(argumentTexts(piece));
            else
                link(argumentsOf(piece));
            const size_t close = piece.find(')');
            plainText(close == kNone ? piece : piece.substr(close + 1));
        }
    }

    static CCRect stripCell(int32_t value) { return ImagePointer(kIconStrip, getChatIconIndex(value)); }

    void link(const Arguments& args)
    {
        const int32_t a = args.at(0);
        const int32_t b = args.at(1);
        stringObj payload = emptyPayload();
        // Links are chosen by the first argument a and the second b, checking the ranges in this
        // order.
        if (a >= 20000 && a <= 29999 && b > 10000)
            return;
        // Example: a = 10014 gives d = 14, so the second file, cell 2, which is the 16 x 16
        // rectangle at x 32.
        if (a >= 10000 && a <= 10049 && b <= 10099) {
            const int d = a - 10000;
            const int cell = d <= 11 ? d : d - 12;
            sink.image(d <= 11 ? "img/5861616.png" : "img/5871616.png", setRealRect(CCRect(16.0f * cell, 0, 16, 16)));
            return;
        }
        if (a >= 10000 && a <= 10099)
            return;
        // For item links, b % 1000 is always the kind. With three or more arguments, b / 1000 is
        // data0; with exactly two, b itself is. Example: (5, 1032000, -1) gives data0 1032, kind 0
        // and data1 -1, which the check below turns into -1 for all three data fields.
        if (a < 10000) {
            payload.nItemFlag = 1;
            if (b >= 1) {
                if (args.count == 2) {
                    payload.nData0 = b;
                } else {
                    payload.nData0 = b / 1000;
                    if (args.count > 2)
                        payload.nData1 = args.at(2);
                }
                if (args.count >= 4)
                    payload.nData2 = args.at(3);
                payload.nKind = b % 1000;
                if (payload.nData0 == 1032 && payload.nKind == 0 && payload.nData1 == -1)
                    payload.nData0 = payload.nData1 = payload.nData2 = -1;
            }
            sink.imageButton(kIconStripFile, stripCell(a), payload);
            return;
        }
        if (a >= 30001 && a <= 39999) {
            if (b >= 1) {
                payload.nData0 = b / 1000;
                payload.nData1 = args.at(2);
                payload.nData2 = args.at(3);
                payload.nKind = b % 1000;
            }
            sink.imageButton(kIconStripFile, stripCell(a), payload);
            return;
        }
        if (a >= 50001 && a <= 59999) {
            if (b >= 1)
                payload.nData0 = b;
            payload.nData1 = args.at(2);
            sink.imageButton(kIconStripFile, stripCell(a), payload);
            return;
        }
        // These two ranges draw plain images from other strips, the first with cell b - 1 and the
        // second with cell b.
        if (a >= 60001 && a <= 60999) {
            sink.image("item/2791010.pn", ImagePointer(2791010, getChatIconIndex(wrapAdd(b, -1))));
            return;
        }
        if (a >= 61001 && a <= 61099) {
            sink.image("item/2781010.pn", ImagePointer(2781010, getChatIconIndex(b)));
            return;
        }
        // For any other a, b above one billion gives an icon button with b in data2; otherwise a
        // plain icon is drawn.
        if (b > 1000000000) {
            payload.nData2 = b;
            sink.imageButton(kIconStripFile, stripCell(a), payload);
            return;
        }
        sink.image(kIconStripFile, stripCell(a));
    }

    const string_view whole;
    const char* const wholeText;  // the same text, zero-terminated
    MarkupSink& sink;
    // The colour code in effect; it carries across parts and link pieces until something changes
    // it.
    int colour = 0;
    std::string m_copy;  // the text last handed to the sink
};

// Adds every piece to the SCText and passes payloads as raw bytes of stringObj size;
// onScriptButtonClicked checks that size on a click.
class TextSink : public MarkupSink {
public:
    explicit TextSink(VIZeridu::SCText* control) : control(control) {}
    void text(const std::string& text, const ccColor4B& colour) override { control->addNormalText(text.c_str(), colour); }
    void textButton(const std::string& label, const ccColor4B& colour, const stringObj& payload) override
    {
        control->addTextButton(label.c_str(), colour, &payload, sizeof payload);
    }
    void imageButton(const char* file, const CCRect& rect, const stringObj& payload) override
    {
        control->addImageButton(file, rect, &payload, sizeof payload);
    }
    void image(const char* file, const CCRect& rect) override { control->addNormalImage(file, rect, 1); }

private:
    VIZeridu::SCText* control;
};

// One row of labels and buttons, nothing wrapping.
class RowSink : public MarkupSink {
public:
    RowSink(VIZeridu::SCDragNode* node, float fontSize) : node(node), fontSize(fontSize), u(gUIScale())
    {
        // A row starts 10 x 14 design units with the pen 4 units in and 1 up. Each widget placed
        // advances the pen and widens the row by its width.
        node->setContentSize(CCSize(10 * u.x, 14 * u.y));
        pen = CCPoint(4 * u.x, u.y);
    }
    void text(const std::string& text, const ccColor4B& colour) override
    {
        VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text.c_str(), kFont, fontSize);
        if (!label)
            return;
        label->setColor(colour);
        place(label);
    }
    void textButton(const std::string& label, const ccColor4B& colour, const stringObj& payload) override
    {
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        if (!button)
            return;
        button->setTitle(label.c_str(), kFont, fontSize, colour);
        button->setSelectorOnButtonClicked(MarkupTitleButtons::shared(),
                                           callfuncN_selector(MarkupTitleButtons::onTitleClicked));
        button->setScriptContent(&payload, sizeof payload);
        place(button);
    }
    // Rows show no images or image buttons; their links come through rowLink instead.
    void imageButton(const char*, const CCRect&, const stringObj&) override {}
    void image(const char*, const CCRect&) override {}
    bool linksAsRow() const override { return true; }
    void rowLink(const std::vector<std::string>& args) override
    {
        // Only links whose second argument is 0 or 1 make a button, and only when its image
        // resolves to a path. A tag 0 button stands at least 100 units in and one unit lower, and
        // widens the row by its own width. A tag 1 button widens the row by only 3 units and
        // carries the first argument as four bytes, which MarkupTitleButtons reads as a title id.
        if (args.size() < 2)
            return;
        const int32_t second = argAt(args, 1);
        if (second != 0 && second != 1)
            return;
        const char* image = second == 0 ? "img/img8031.png" : "img/img8039.png";
        if (resPath(nullptr, image).length() == 0)
            return;
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        if (!button)
            return;
        button->setTitle(image);
        button->setSelectorOnButtonClicked(MarkupTitleButtons::shared(),
                                           callfuncN_selector(MarkupTitleButtons::onTitleClicked));
        const float width = button->getContentSize().width;
        pen.x += width;
        node->addChild(button);
        CCSize size = node->getContentSize();
        if (second == 0) {
            size.width += width;
            node->setContentSize(size);
            button->setPosition(CCPoint(std::max(size.width, 100 * u.x), pen.y - u.y));
            button->setTag(0);
        } else {
            size.width += 3 * u.x;
            node->setContentSize(size);
            button->setPosition(CCPoint(size.width, pen.y));
            button->setTag(1);
            const int32_t a = argAt(args, 0);
            button->setScriptContent(&a, sizeof a);
        }
        button->setTouchRectScale(1.5f, 1.5f);
    }

private:
    static constexpr const char* kFont = "MarkerFelt-Wide";

    void place(VIZeridu::SCNode* widget)
    {
        const float width = widget->getContentSize().width;
        widget->setPosition(pen);
        pen.x += width;
        node->addChild(widget);
        CCSize size = node->getContentSize();
        size.width += width;
        node->setContentSize(size);
    }

    VIZeridu::SCDragNode* node;
    float fontSize;
    CCPoint u;
    CCPoint pen;
};

}  // namespace

TextParser* TextParser::getSingleton()
{
    if (!_singleton)
        _singleton = new TextParser();
    return _singleton;
}

void TextParser::purgeSingleton()
{
    // Text boxes (tips, typewriters, message boxes) keep the parser as their delegate and
    // cannot be told it went: a purged parser is only forgotten, and lives on for them. It
    // holds no state of its own, so the next one is the same in all but its address.
    static std::vector<std::unique_ptr<TextParser>> retired;
    if (_singleton)
        retired.emplace_back(_singleton);
    _singleton = nullptr;
}

void TextParser::setChatHooks(const MarkupChatHooks& hooks)
{
    chatHooks() = hooks;
}

ccColor4B TextParser::colourOfCode(int code)
{
    // Example: code 3 gives entry 3 with alpha 255, while code 12 or -1 falls back to entry 0. Red
    // is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
    const uint32_t rgb = kColours[(code >= 0 && code <= 10) ? code : 0];
    return core2d::ccc4(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255);
}

int32_t TextParser::leadingInt(const char* text, size_t length)
{
    // Works like atoi but is never undefined: it skips leading white space, takes one sign, then
    // accumulates digits modulo 2^32. Examples: " -12ab" gives -12, "abc" and "-" give 0, and
    // "4294967297" wraps to 1.
    size_t at = 0;
    while (at < length && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                           text[at] == '\v' || text[at] == '\f'))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    uint32_t value = 0;
    for (; at < length && isDigit(text[at]); ++at)
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

void TextParser::read(const char* markup, MarkupSink& sink)
{
    if (!markup)
        return;
    // A text not starting with "*" gets "*0" in front, so reading always starts in colour 0 and
    // the first part passes plainPart's colour-prefix check. The prefixed copy lives until run
    // returns, which covers every view the Reader takes into it.
    if (markup[0] == '*') {
        Reader(markup, markup, sink).run();
        return;
    }
    const std::string text = std::string("*0") + markup;
    Reader(text, text.c_str(), sink).run();
}

void TextParser::Parser(VIZeridu::SCText* text, const char* markup)
{
    if (!text || !markup)
        return;
    TextSink sink(text);
    read(markup, sink);
}

void TextParser::ParserForNode(VIZeridu::SCDragNode* node, const char* markup, int fontSize)
{
    if (!node || !markup)
        return;
    float size = static_cast<float>(fontSize);
    // Minimum-type devices take the size as given; others scale it, so 12 with a content scale of
    // 2 and a UI x scale of 1.5 gives 36.
    if (currentDeviceType() != SC_DEVICE_TYPE_MIN)
        size = fontSize * core2d::CCDirector::sharedDirector()->getContentScaleFactor() * gUIScale().x;
    RowSink sink(node, size);
    read(markup, sink);
}

void TextParser::setText(VIZeridu::SCTextBox* box, const char* text)
{
    if (!box)
        return;
    if (box->getTextControl())
        box->getTextControl()->clear();
    addContent(box, text);
}

void TextParser::addText(VIZeridu::SCTextBox* box, const char* text) { addContent(box, text); }

void TextParser::addContent(VIZeridu::SCTextBox* box, const char* text)
{
    if (!box || !text)
        return;
    // Without "_", the text continues the current line. With it, each piece from cut, the first
    // included, starts a new line, so "a_b" adds "\n", "a", "\n", "b".
    if (!std::strchr(text, '_')) {
        Parser(box->getTextControl(), text);
        return;
    }
    for (const std::string& piece : cut(text, '_'))
        addLine(box, piece.c_str());
}

void TextParser::addLine(VIZeridu::SCTextBox* box, const char* text)
{
    if (box)
        addLine(box->getTextControl(), text);
}

void TextParser::addLine(VIZeridu::SCText* text, const char* markup)
{
    if (!text)
        return;
    text->addNormalText("\n", core2d::ccc4(255, 255, 255, 255));
    Parser(text, markup);
}

void TextParser::onScriptButtonClicked(VIZeridu::SCButton* button)
{
    if (!button)
        return;
    void* data = nullptr;
    unsigned size = 0;
    button->getScriptContent(&data, size);
    // Scripts can replace a button's content with anything: only a whole payload is read.
    if (!data || size != sizeof(stringObj))
        return;
    stringObj payload;
    std::memcpy(&payload, data, sizeof payload);
    // Example: the "@(2004,7,9)Go" button has kind 4 and calls gTitleMsg(9). Any kind other than
    // 2, 3, 4 and -99 opens an item, by data1, only when the item flag is 1.
    switch (payload.nKind) {
    case 2:
        gPartnerMsg(payload.nData1, payload.nData2);
        break;
    case 3:
        gAchievementMsg(payload.nData2);
        break;
    case 4:
        gTitleMsg(payload.nData2);
        break;
    case -99:
        if (chatHooks().nameTapped)
            chatHooks().nameTapped(payload);
        break;
    default:
        if (payload.nItemFlag == 1)
            gLookItemWithItemId(static_cast<unsigned int>(payload.nData1));
        break;
    }
}

VIZeridu::SCString TextParser::beforeSpecificSymbol(const char* text)
{
    if (!text)
        return VIZeridu::SCString("");
    const char* star = std::strchr(text, '*');
    if (!star)
        return VIZeridu::SCString("");
    // Keeps everything up to the first "*" plus the byte after it: "ab*3*cd" gives "ab*3", "ab*"
    // stays whole, and a text with no "*" gives an empty string.
    const size_t end = static_cast<size_t>(star - text) + (star[1] ? 2 : 1);
    return VIZeridu::SCString(std::string(text, end));
}

VIZeridu::SCString TextParser::afterSpecificSymbol(const char* text)
{
    if (!text)
        return VIZeridu::SCString("");
    const char* star = std::strchr(text, '*');
    if (!star || !star[1])
        return VIZeridu::SCString("");
    // Skips the first "*" and its next byte: "ab*3*cd" gives "*cd", while no "*" or a "*" at the
    // end gives an empty string.
    return VIZeridu::SCString(star + 2);
}
