/*
 * Tests the game's text markup reader and the text and picture helpers. TextParser::read walks a
 * markup string and calls a MarkupSink once per piece. Recorder turns each call into one line
 * naming the call, its text or file, the colour code found back through colourOfCode, any
 * rectangle and the payload fields, so each case compares the whole call sequence in order. Other
 * tests call TextParser's static leadingInt, the singleton's colour-mark split, and the free
 * helpers for splitting, searching, cutting, line wrapping, chat icon cells and atlas rectangles.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GlobalFunction.h"
#include "TextParser.h"

namespace {

// Maps a colour back to the first code from 0 to 10 whose colourOfCode matches on all four
// channels, or to -1 if none does. This lets expected lines name colours by code. If two codes
// shared a colour, both would read as the lower one.
int codeOf(const core2d::ccColor4B& colour)
{
    for (int code = 0; code <= 10; ++code) {
        const core2d::ccColor4B c = TextParser::colourOfCode(code);
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b && c.a == colour.a)
            return code;
    }
    return -1;
}

// Writes the payload as text: the three data values, the kind, the item flag, the copy mark, and
// the name only when szText is not empty.
std::string describe(const stringObj& p)
{
    return " d=" + std::to_string(p.nData0) + "," + std::to_string(p.nData1) + "," + std::to_string(p.nData2) +
           " k=" + std::to_string(p.nKind) + " f=" + std::to_string(p.nItemFlag) + " m=" + std::to_string(p.nCopyMark) +
           (p.szText[0] ? " name=" + std::string(p.szText) : "");
}

std::string describe(const core2d::CCRect& r)
{
    // %g prints whole-number coordinates without decimals, so 48 reads "48". The 96 bytes hold
    // four such numbers.
    char text[96];
    std::snprintf(text, sizeof text, " [%g %g %g %g]", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// What an SCText would receive, one entry per call.
class Recorder : public MarkupSink {
public:
    // Kept beside items so a test can check the raw szText of a button's payload, such as its
    // length.
    std::vector<std::string> items;
    std::vector<stringObj> payloads;
    void text(const std::string& text, const core2d::ccColor4B& colour) override
    {
        items.push_back("text " + text + " @" + std::to_string(codeOf(colour)));
    }
    void textButton(const std::string& label, const core2d::ccColor4B& colour, const stringObj& payload) override
    {
        items.push_back("button " + label + " @" + std::to_string(codeOf(colour)) + describe(payload));
        payloads.push_back(payload);
    }
    void imageButton(const char* file, const core2d::CCRect& rect, const stringObj& payload) override
    {
        items.push_back(std::string("imagebutton ") + file + describe(rect) + describe(payload));
        payloads.push_back(payload);
    }
    void image(const char* file, const core2d::CCRect& rect) override
    {
        items.push_back(std::string("image ") + file + describe(rect));
    }
};

// Uses a fresh Recorder for each call, so results never carry over between cases.
std::vector<std::string> read(const std::string& markup)
{
    Recorder recorder;
    TextParser::read(markup.c_str(), recorder);
    return recorder.items;
}

// Gives the rectangle that ImagePointer returns for the cell at index on a strip, in the same form
// describe gives image rectangles.
std::string cell(int strip, int index) { return describe(ImagePointer(strip, index)); }

TEST(TextMarkup, ExamplesInOrderAndColour)
{
    // Localized strings from LTParser, used where the markup needs the colon and the system name.
    const std::string colon = LTParser("colon");
    const std::string system = LTParser("System");
    const std::string strip = "imagebutton item/5662020.png";
    struct Case {
        std::string markup;
        std::vector<std::string> items;
    };
    // Read from the expected lines: "*<code>" sets the colour of what follows, "*0*ahi" shows that
    // code a is 10, and "*2*3" with no text emits nothing. "#(id,...)" gives an image or image
    // button whose cell is the id's low byte, e.g. 30001 & 0xFF is 49. "@(...)label" gives a text
    // button whose payload is filled from one, three or four numbers, while two give an all-zero
    // payload. A name followed by the colon gives a name button, except for the system name.
    const Case cases[] = {
        {"hello", {"text hello @0"}},
        {"*2hello", {"text hello @2"}},
        {"*2*3", {}},
        {"*4abc#(30001,5)def",
         {"text abc @4", strip + cell(5662020, 30001 & 0xFF) + " d=0,0,0 k=5 f=0 m=0", "text def @4"}},
        {"*0#(10003)", {"image img/5861616.png" + describe(setRealRect(core2d::CCRect(48, 0, 16, 16)))}},
        {"*0#(10020)", {"image img/5871616.png" + describe(setRealRect(core2d::CCRect(128, 0, 16, 16)))}},
        {"*0#(10060)", {}},
        {"*1@(7)Go", {"button Go @1 d=7,0,0 k=0 f=0 m=0"}},
        {"*1@(12005,3,4)Go", {"button Go @1 d=12,3,4 k=5 f=0 m=0"}},
        {"*1@(1,2,3,4)Go", {"button Go @1 d=1,2,3 k=4 f=0 m=0"}},
        {"*1@(1,2)Go", {"button Go @1 d=0,0,0 k=0 f=0 m=0"}},
        {"*0@x!Visible", {"text Visible @0"}},
        {"*3*Bob+Bob" + colon + "hi", {"button Bob @3 d=0,0,0 k=-99 f=0 m=-1 name=Bob", "text " + colon + "hi @3"}},
        {"*3*" + system + "+" + system + colon + "hi", {"text " + colon + "hi @3"}},
        {"*3Bob+Bob" + colon + "hi", {"button Bob" + colon + "hi @0 d=0,0,0 k=-99 f=0 m=-1 name=3Bob"}},
        {"*5x|3y", {"text 5x @0", "text 3y @0"}},
        {"*0*ahi", {"text hi @10"}},
        {"ahi", {"text ahi @0"}},
        // Item links: the kind and ids, and the "no item" triple.
        {"*0#(5,7)", {strip + cell(5662020, 5) + " d=7,0,0 k=7 f=1 m=0"}},
        {"*0#(5,2003,9,8)", {strip + cell(5662020, 5) + " d=2,9,8 k=3 f=1 m=0"}},
        {"*0#(5,1032000,-1)", {strip + cell(5662020, 5) + " d=-1,-1,-1 k=0 f=1 m=0"}},
        {"*0#(50002,6,8)", {strip + cell(5662020, 50002 & 0xFF) + " d=6,8,0 k=0 f=0 m=0"}},
        {"*0#(60001,3)", {"image item/2791010.pn" + cell(2791010, 2)}},
        {"*0#(61001,3)", {"image item/2781010.pn" + cell(2781010, 3)}},
        {"*0#(40000,1000000001)", {strip + cell(5662020, 40000 & 0xFF) + " d=0,0,1000000001 k=0 f=0 m=0"}},
        {"*0#(40000,2)x", {"image item/5662020.png" + cell(5662020, 40000 & 0xFF), "text x @0"}},
        {"*0#(25000,10001)", {}},
        // A colour piece in a link part, and a blank one that keeps the colour.
        {"*2#7#(40000)y", {"image item/5662020.png" + cell(5662020, 40000 & 0xFF), "text y @7"}},
        {"*2# #(40000)y", {"image item/5662020.png" + cell(5662020, 40000 & 0xFF), "text y @2"}},
    };
    // Each case compares the full list of calls, so an extra or missing piece fails just as a
    // wrong colour does.
    for (const Case& c : cases)
        EXPECT_EQ(read(c.markup), c.items) << c.markup;
}

TEST(TextMarkup, DamagedMarkupStaysInsideTheText)
{
    const std::string colon = LTParser("colon");
    const std::string longName(200, 'n');
    // Each of these is only read: the check is that read returns for broken brackets, lone marks
    // and numbers that overflow 32 bits.
    const char* const damaged[] = {")(",       "*0#)(",  "#",          "*",        "**",      "*0#",
                                   "*0@)x(",  "@(",     "*0#(99999999999,5)", "*0#(-2147483648,-2147483648,-1,-1)",
                                   "*0#(60001,-2147483648)", "|", "+", "a"};
    for (const char* markup : damaged)
        read(markup);

    Recorder recorder;
    // A 200-character name in a name link shows how much of it reaches the payload: the name is
    // cut to its first 126 characters.
    TextParser::read(("*0*" + longName + "+" + longName + colon).c_str(), recorder);
    ASSERT_EQ(recorder.payloads.size(), 1u);
    EXPECT_EQ(std::strlen(recorder.payloads[0].szText), 126u);
    EXPECT_EQ(std::string(recorder.payloads[0].szText), longName.substr(0, 126));

    Recorder none;
    // A null markup makes no sink calls.
    TextParser::read(nullptr, none);
    EXPECT_TRUE(none.items.empty());
}

TEST(TextMarkup, LeadingIntegersAre32Bit)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Values wrap modulo 2^32 rather than clamping: 2147483648 becomes INT32_MIN, and 99999999999
    // − 23 × 4294967296 gives 1215752191. Leading spaces and a sign are accepted, and text with no
    // digits gives 0.
    const Case cases[] = {{"12x", 12},           {" -5", -5},          {"x", 0}, {"", 0},
                          {"2147483648", INT32_MIN}, {"99999999999", 1215752191}, {"+7", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(TextParser::leadingInt(c.text, std::strlen(c.text)), c.value) << c.text;
}

TEST(TextMarkup, TextAroundTheFirstColourMark)
{
    TextParser* parser = TextParser::getSingleton();
    struct Case {
        const char* text;
        const char* before;
        const char* after;
    };
    // beforeSpecificSymbol keeps the text up to and including the '*' and the character after it;
    // afterSpecificSymbol keeps the rest. With no '*' both are empty, and a '*' at the end leaves
    // nothing after it.
    const Case cases[] = {{"ab*3cd", "ab*3", "cd"}, {"abc", "", ""}, {"", "", ""}, {"ab*", "ab*", ""}};
    for (const Case& c : cases) {
        EXPECT_STREQ(parser->beforeSpecificSymbol(c.text).getData(), c.before) << c.text;
        EXPECT_STREQ(parser->afterSpecificSymbol(c.text).getData(), c.after) << c.text;
    }
    EXPECT_STREQ(parser->beforeSpecificSymbol(nullptr).getData(), "");
    EXPECT_STREQ(parser->afterSpecificSymbol(nullptr).getData(), "");
}

TEST(TextHelpers, SplitSearchAndCut)
{
    // out starts with one entry to show that splitString appends without clearing.
    std::vector<VIZeridu::SCString> out{VIZeridu::SCString("kept")};
    // Leading and trailing separators add no piece, but the empty piece between two adjacent
    // separators is kept.
    splitString("_a__b_", "_", out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_STREQ(out[0].getData(), "kept");
    EXPECT_STREQ(out[1].getData(), "a");
    EXPECT_STREQ(out[2].getData(), "");
    EXPECT_STREQ(out[3].getData(), "b");
    // Empty text, an empty separator and null text each add nothing, so the size stays at 4.
    splitString("", "_", out);
    splitString("a_b", "", out);
    splitString(nullptr, "_", out);
    EXPECT_EQ(out.size(), 4u);

    // Gives the byte index of the first match, found here after a false start at 0. It gives -1
    // for empty text, an empty needle, no match or null.
    EXPECT_EQ(strIndexOf("abcabd", "abd"), 3);
    EXPECT_EQ(strIndexOf("", "a"), -1);
    EXPECT_EQ(strIndexOf("abc", ""), -1);
    EXPECT_EQ(strIndexOf("abc", "x"), -1);
    EXPECT_EQ(strIndexOf(nullptr, "a"), -1);

    // Keeps the first n characters; null gives "".
    EXPECT_STREQ(cutDownText(2, "abc").getData(), "ab");
    EXPECT_STREQ(cutDownText(0, "abc").getData(), "");
    EXPECT_STREQ(cutDownText(2, nullptr).getData(), "");
}

TEST(TextHelpers, LineWrapper)
{
    struct Case {
        std::string text;
        int n;
        std::string wrapped;
    };
    // Lines are joined with '_'. A colour mark at the start is repeated on each new line and not
    // counted toward n, so "*2abcd" with n 3 gives "*2abc_*2d". A multibyte character counts as
    // one and is never split.
    const Case cases[] = {
        {"abcdefg", 3, "abc_de_fg_"},
        {"*2abcd", 3, "*2abc_*2d"},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97", 2, "\xE4\xB8\xAD\xE6\x96\x87_\xE5\xAD\x97"},
        // Chat of other players may end in a two-byte character or a cut sequence: only the
        // bytes there are are taken.
        {"ab\xC3\xA9", 10, "ab\xC3\xA9"},
        {"a\xE4\xB8", 10, "a\xE4\xB8"},
        {"\xF0\x9F\x98\x80x", 10, "\xF0\x9F\x98\x80x"},
        {"", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapStringLines(c.text, c.n), c.wrapped) << c.text;
}

TEST(PictureHelpers, IconCellsAndAtlasRectangles)
{
    // Each value is paired by index with the cell it should give.
    const int values[] = {10, 11, 3100, 5099, 5100, 7099, 7100};
    const int cells[] = {10, 1, 0, 0, 3, 3, 188};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(getChatIconIndex(values[i]), cells[i]) << values[i];

    int id = 0;
    // getSkillTypeImage returns the rectangle and sets id to the strip the rectangle lies on. Here
    // the rectangle is compared without the UI scale.
    const core2d::CCRect skill = getSkillTypeImage(203, id);
    EXPECT_EQ(id, 5021616);
    EXPECT_EQ(describe(skill), describe(core2d::CCRect(84, 0, 28, 28)));

    // ImagePointer's rectangles are scaled by gUIScale. In both checks cell i starts at i times
    // the cell width, e.g. index 2 of 48-wide cells starts at 96.
    const core2d::CCPoint s = gUIScale();
    EXPECT_EQ(describe(ImagePointer(5004816, 2)), describe(core2d::CCRect(96 * s.x, 0, 48 * s.x, 16 * s.y)));
    EXPECT_EQ(describe(ImagePointer(5021616, 1)), describe(core2d::CCRect(28 * s.x, 0, 28 * s.x, 28 * s.y)));
}

}  // namespace
