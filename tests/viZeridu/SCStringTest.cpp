/*
 * Tests SCString, a reference-counted string with number conversions, natural ordering, searches,
 * edits, splitting and path helpers. Most tests are tables of inputs and expected texts run in a
 * loop, echoing the input when a case fails. plain() converts the map returned by split into
 * std::string values so it can be compared directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "CCAutoreleasePool.h"
#include "SCString.h"

using VIZeridu::SCString;

namespace {

std::map<int, std::string> plain(const std::map<int, SCString>& m)
{
    std::map<int, std::string> out;
    for (const auto& [k, v] : m)
        out[k] = v.str();
    return out;
}

}  // namespace

TEST(SCString, ConstructionAndNumberTexts)
{
    // Floats print with six decimals, and an unsigned value above the int range keeps its full
    // value.
    EXPECT_EQ(SCString(1.5f).str(), "1.500000");
    EXPECT_EQ(SCString(-7).str(), "-7");
    EXPECT_EQ(SCString(4294967295u).str(), "4294967295");
    // A single zero char still has length 1, an explicit length keeps embedded zeros, and a null
    // pointer gives an empty string.
    EXPECT_EQ(SCString('\0').length(), 1);
    EXPECT_EQ(SCString("a\0b", 3).length(), 3);
    EXPECT_EQ(SCString(static_cast<const char*>(nullptr)).length(), 0);

    struct Case { const char* text; int value; };
    // The int conversion reads a leading number, skipping leading spaces and stopping at the first
    // non-digit. 4294967297 wraps to 1, and text with no number gives 0.
    for (const Case& c : {Case{"12abc", 12}, {"abc", 0}, {"4294967297", 1}, {"  -5", -5}, {"", 0}})
        EXPECT_EQ(static_cast<int>(SCString(c.text)), c.value) << c.text;
}

TEST(SCString, FactoriesAreAutoreleasedAndTheLengthArgumentIsIgnored)
{
    // A pool is pushed so that the autoreleased factory results go into it, and popping it
    // releases them.
    core2d::CCPoolManager::getInstance()->push();
    // The length 1 is ignored, and all of "abc" is kept.
    SCString* s = SCString::stringWithStringLength("abc", 1);
    EXPECT_EQ(s->str(), "abc");
    EXPECT_TRUE(s->m_bManaged);
    EXPECT_EQ(SCString::stringWithFloat(2.0f)->str(), "2.000000");
    core2d::CCPoolManager::getInstance()->pop();
}

TEST(SCString, CopiesAreIndependentAndKeepObjectIdentity)
{
    SCString a("abc");
    SCString b(a);
    b.setchar(0, 'x');
    EXPECT_EQ(a.str(), "abc");
    // A copy gets its own m_uID rather than the source's.
    EXPECT_NE(a.m_uID, b.m_uID);
    b = a;
    EXPECT_EQ(b.str(), "abc");
    // Assignment copies only the text, and b keeps its single reference.
    EXPECT_EQ(b.retainCount(), 1u);
}

TEST(SCString, CharAccessIsSignedAndBounded)
{
    SCString s("hello");
    // Indexes at the length or below zero read 0, and setchar out of range leaves the text
    // unchanged.
    EXPECT_EQ(s.getChar(5), 0);
    EXPECT_EQ(s.getChar(-1), 0);
    s.setchar(5, 'x');
    EXPECT_EQ(s.str(), "hello");
    // The index operator yields a signed char, so byte FF reads as -1.
    EXPECT_EQ(SCString("\xff")[0], -1);
}

TEST(SCString, AppendStopsAtNulButPlusEqualsTakesEverything)
{
    const SCString withNul("a\0b", 3);
    SCString x("x");
    // append copies only up to the first zero byte, giving "xa".
    x.append(withNul);
    EXPECT_EQ(x.str(), "xa");
    SCString y("y");
    // += keeps all three bytes, including the zero byte.
    y += withNul;
    EXPECT_EQ(y.str(), std::string("ya\0b", 4));
    SCString z("n");
    z += 5;
    z.append(7u);
    // Numbers append as decimal text, so n, 5, 7, ! and -1 make "n57!-1".
    EXPECT_EQ((z + "!" + -1).str(), "n57!-1");
}

TEST(SCString, NullComparisonsAreBothFalse)
{
    const SCString s("a");
    // Against a null pointer both == and != are false, so neither is the negation of the other.
    EXPECT_FALSE(s == static_cast<const char*>(nullptr));
    EXPECT_FALSE(s != static_cast<const char*>(nullptr));
    EXPECT_TRUE(s == "a");
    EXPECT_TRUE(s != "b");
}

TEST(SCString, NaturalOrder)
{
    // Runs of digits compare by value, so img9 sorts before img10, and digits sort before letters.
    // Letters are ordered per character with each lowercase just before its uppercase and before
    // the next letter: a < A < b, so aB < Ab. A prefix sorts first, 7 sorts before 007, and byte
    // 0x80 sorts before a.
    struct Case { const char* a; const char* b; };
    // Each pair is strictly a < b.
    for (const Case& c : {Case{"img9", "img10"}, {"file2", "file10"}, {"a", "A"}, {"A", "b"},
                          {"ab", "abc"}, {"", "a"}, {"10", "x"}, {"7", "007"}, {"a1b", "a1c"},
                          {"aB", "Ab"}, {"x\x80", "xa"}}) {
        SCString a(c.a), b(c.b);
        EXPECT_TRUE(a < b) << c.a << " < " << c.b;
        EXPECT_TRUE(b > a) << c.b << " > " << c.a;
        EXPECT_FALSE(a > b) << c.a << " > " << c.b;
        EXPECT_FALSE(b < a) << c.b << " < " << c.a;
    }
    SCString same("abc10");
    EXPECT_FALSE(same < SCString("abc10"));
    EXPECT_FALSE(same > SCString("abc10"));

    std::map<SCString, int> ordered{{"img10", 0}, {"img9", 0}, {"Img9", 0}};
    std::vector<std::string> keys;
    for (const auto& [k, v] : ordered)
        keys.push_back(k.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"img9", "img10", "Img9"}));
}

TEST(SCString, Searches)
{
    const SCString s("hello");
    // find returns the index of the first match at or after the start; a start that is negative or
    // past the end gives -1.
    EXPECT_EQ(s.find("lo", 0), 3);
    EXPECT_EQ(s.find("lo", 4), -1);
    EXPECT_EQ(s.find("h", 6), -1);
    EXPECT_EQ(s.find("h", -1), -1);
    EXPECT_EQ(s.findNoCase("LL", 4), 2);
    EXPECT_EQ(s.findNoCase(""), 0);
    EXPECT_EQ(s.findNoCase("helloo"), -1);
    // findlast with no position gives the last match; given position 3, it finds the match at 3.
    EXPECT_EQ(s.findlast("lo"), 4);
    EXPECT_EQ(s.findlast("lo", 3), 3);
    EXPECT_EQ(s.findlast("xyz"), -1);
    const SCString t("abcABCabc");
    EXPECT_EQ(t.findlastNoCase("ABC"), 6);
    EXPECT_EQ(t.findlastNoCase("abc", 7), 3);
    EXPECT_EQ(t.findlastNoCase("abc", 1), -1);
    EXPECT_EQ(t.findlastNoCase("abc", 0), 6);  // position 0 searches the whole text
    EXPECT_TRUE(VIZeridu::isEqualNoCase("AbC", "aBc"));
    EXPECT_FALSE(VIZeridu::isEqualNoCase("abc", "abcd"));
}

TEST(SCString, SubstrAndPositionalReplaceNeverThrow)
{
    const SCString s("hello");
    struct Case { int start, n; const char* result; };
    // substr clamps rather than throws. n -1 takes the rest, and an over-long n stops at the end.
    // A negative start, a start at or past the length, or a negative n other than -1 gives an
    // empty string.
    for (const Case& c : {Case{2, -1, "llo"}, {2, 0, ""}, {-1, 2, ""}, {3, 10, "lo"}, {5, 1, ""},
                          {99, -1, ""}, {0, -2, ""}})
        EXPECT_EQ(s.substr(c.start, c.n).str(), c.result) << c.start << "," << c.n;

    SCString r("hello");
    // The three characters from index 1, "ell", are replaced by "EY".
    r.replace(1, 3, "EY");
    EXPECT_EQ(r.str(), "hEYo");
    // A count past the end replaces the whole tail, and a start past the end changes nothing.
    r.replace(3, 99, "!");
    EXPECT_EQ(r.str(), "hEY!");
    r.replace(10, 1, "x");
    EXPECT_EQ(r.str(), "hEY!");
}

TEST(SCString, ReplaceAllTerminates)
{
    struct Case { const char* text; const char* what; const char* with; const char* result; };
    for (const Case& c : {Case{"a-b-c", "-", "+", "a+b+c"},
                          // each round searches the whole text again, so a replacement can
                          // complete a new occurrence in front of it
                          {"aab", "ab", "b", "b"},
                          {"xx", "x", "xx", "xxxx"},
                          {"abc", "", "z", "abc"},
                          {"abc", "b", "", "ac"}}) {
        SCString s(c.text);
        // The text form of replace returns -1 in each of these cases, including when the searched
        // text is empty and the string is left unchanged.
        EXPECT_EQ(s.replace(c.what, c.with), -1);
        EXPECT_EQ(s.str(), c.result) << c.text << " " << c.what << "->" << c.with;
    }
}

TEST(SCString, Trimming)
{
    struct Case { const char* text; std::function<void(SCString&)> op; const char* result; };
    // removeSpaces trims both ends, so all spaces leave an empty string. removeQuo strips one pair
    // of surrounding quotes and leaves unquoted text alone. removeLastChar strips every trailing
    // copy of its character.
    for (const Case& c : std::vector<Case>{
             {"  a b  ", [](SCString& s) { s.removeSpaces(); }, "a b"},
             {"   ", [](SCString& s) { s.removeSpaces(); }, ""},
             {"  a b c", [](SCString& s) { s.clearSpaces(); }, "ab c"},
             {"\"abc\"", [](SCString& s) { s.removeQuo(); }, "abc"},
             {"\"\"", [](SCString& s) { s.removeQuo(); }, ""},
             {"x", [](SCString& s) { s.removeQuo(); }, "x"},
             {"a\r\nb\n", [](SCString& s) { s.removeCRLF(); }, "ab"},
             {"\ta\tb", [](SCString& s) { s.removeTab(); }, "ab"},
             {"a//", [](SCString& s) { s.removeLastChar('/'); }, "a"},
             {"//", [](SCString& s) { s.removeLastChar('/'); }, ""},
         }) {
        SCString s(c.text);
        c.op(s);
        EXPECT_EQ(s.str(), c.result) << c.text;
    }
}

TEST(SCString, Inflate)
{
    struct Case { const char* text; int n; const char* fill; bool front; const char* result; };
    // inflate pads to n characters by repeating fill in front or behind, cutting the last repeat
    // to fit, so "x" to 4 in front gives "aba" + "x". Text already long enough, or an empty fill,
    // stays as it is.
    for (const Case& c : {Case{"42", 5, "0", true, "00042"}, {"x", 5, "ab", false, "xabab"},
                          {"42", 1, "0", true, "42"}, {"x", 4, "ab", true, "abax"},
                          {"x", 9, "", true, "x"}}) {
        SCString s(c.text);
        s.inflate(c.n, c.fill, c.front);
        EXPECT_EQ(s.str(), c.result) << c.text << " " << c.n << " " << c.fill;
    }
}

TEST(SCString, Split)
{
    using M = std::map<int, std::string>;
    struct Case { const char* text; const char* sep; bool collapse; M result; };
    // Pieces are numbered from 0. An empty piece between separators stays unless collapse is set,
    // while a leading empty piece stays even with collapse. A trailing empty piece is dropped.
    // Empty text gives no pieces, and an empty separator gives the whole text.
    for (const Case& c : std::vector<Case>{
             {"a,b,c", ",", false, {{0, "a"}, {1, "b"}, {2, "c"}}},
             {"a,,b", ",", false, {{0, "a"}, {1, ""}, {2, "b"}}},
             {"a,,b", ",", true, {{0, "a"}, {1, "b"}}},
             {"a,b,", ",", false, {{0, "a"}, {1, "b"}}},
             {",a", ",", false, {{0, ""}, {1, "a"}}},
             {",a", ",", true, {{0, ""}, {1, "a"}}},
             {"", ",", false, {}},
             {"abc", ",", false, {{0, "abc"}}},
             {"a::b::::c", "::", true, {{0, "a"}, {1, "b"}, {2, "c"}}},
             {"abc", "", false, {{0, "abc"}}},
         }) {
        EXPECT_EQ(plain(SCString(c.text).split(c.sep, c.collapse)), c.result)
            << c.text << " by " << c.sep << " collapse " << c.collapse;
    }
}

TEST(SCString, Match)
{
    SCString s("abc");
    SCString before("unchanged");
    // match finds "b", stores the text before it in before, replaces everything from the start
    // through the match with X, and returns 0.
    EXPECT_EQ(s.match("b", &before, true, "X"), 0);
    EXPECT_EQ(before.str(), "a");
    EXPECT_EQ(s.str(), "Xc");
    SCString t("abc");
    // Called with the pattern alone, match returns -2 even though "a" is present. A missing
    // pattern returns -1 and leaves both strings unchanged.
    EXPECT_EQ(t.match("a"), -2);
    EXPECT_EQ(t.match("z", &before, true, "Q"), -1);
    EXPECT_EQ(t.str(), "abc");
    EXPECT_EQ(before.str(), "a");
}

TEST(SCString, ExpandReplacesOnlyBetweenTheMarkers)
{
    SCString s("x.y[a.b.c]d.e");
    // Only the dots between [ and ] become ::, and the dots outside stay as they were.
    s.expand("[", ".", "::", "]");
    EXPECT_EQ(s.str(), "x.y[a::b::c]d.e");
    SCString open("k.v{1.2");
    open.expand("{", ".", ".", "}");
    // Replacing . with . changes nothing. The next call shows that the text after { is expanded
    // even though no } follows.
    EXPECT_EQ(open.str(), "k.v{1.2");
    open.expand("{", ".", "..", "}");
    EXPECT_EQ(open.str(), "k.v{1..2");
}

TEST(SCString, HexAndNumeric)
{
    struct Case { const char* text; int value; };
    // HexToInt reads an optional minus sign and hex digits in either case and keeps the low 32
    // bits. 0x123456789 keeps 0x23456789 = 591751049. A non-hex digit, or no digits, gives 0.
    for (const Case& c : {Case{"ff", 255}, {"-1A", -26}, {"123456789", 591751049}, {"12g", 0},
                          {"", 0}, {"-", 0}, {"FFFFFFFF", -1}, {"-80000000", INT32_MIN}})
        EXPECT_EQ(SCString(c.text).HexToInt(), c.value) << c.text;
    // isNumeric needs at least one character, and all of them digits, so a sign fails.
    EXPECT_FALSE(SCString("").isNumeric());
    EXPECT_TRUE(SCString("0123").isNumeric());
    EXPECT_FALSE(SCString("-1").isNumeric());
}

TEST(SCString, PackedDigitsAndXor)
{
    SCString a("12AB");
    // tobcd packs two hex digits per byte, so "12AB" becomes bytes 12 AB. An odd count fills the
    // last half-byte with the given filler, so "123" gives 12 3F.
    EXPECT_TRUE(a.tobcd('F'));
    EXPECT_EQ(a.str(), "\x12\xAB");
    SCString b("123");
    EXPECT_TRUE(b.tobcd('F'));
    EXPECT_EQ(b.str(), "\x12\x3F");
    SCString bad("12x4");
    // A non-hex character makes tobcd return false and leaves the text unchanged.
    EXPECT_FALSE(bad.tobcd('0'));
    EXPECT_EQ(bad.str(), "12x4");

    // The shorter operand is padded with FF bytes, so 0F F0 against FF FF gives F0 0F, and 01 FF
    // FF against 01 00 0F gives 00 FF F0.
    EXPECT_EQ(SCString::xorString(SCString("\x0F\xF0", 2), SCString("\xFF", 1)).str(), "\xF0\x0F");
    EXPECT_EQ(SCString::xorString(SCString("\x01", 1), SCString("\x01\x00\x0F", 3)).str(),
              std::string("\x00\xFF\xF0", 3));
}

TEST(SCString, Paths)
{
    const SCString p("a/b/c.png");
    // getFilePath keeps everything through the last /, getFileName keeps the rest, and getExtName
    // keeps the text after the dot.
    EXPECT_EQ(p.getFilePath().str(), "a/b/");
    EXPECT_EQ(p.getFileName().str(), "c.png");
    EXPECT_EQ(p.getExtName().str(), "png");
    EXPECT_EQ(SCString("a/b/").getFileName().str(), "");
    EXPECT_EQ(SCString("a\\b/c").getFilePath().str(), "a\\");
    // A name with no separator is returned whole as its path, and has no extension.
    EXPECT_EQ(SCString("name").getFilePath().str(), "name");
    EXPECT_EQ(SCString("name").getExtName().str(), "");

    struct Case { const char* text; int how; const char* result; };  // how: 0 fill, 1/2 makePath(true/false)
    // makePath(true) adds /, and makePath(false) adds \, unless the text already uses a separator,
    // which is then reused; text already ending in one stays. fillFilePath adds the separator the
    // text uses, / if it uses none, and empty text stays empty.
    for (const Case& c : {Case{"dir", 2, "dir\\"}, {"dir", 1, "dir/"}, {"a\\b", 1, "a\\b\\"},
                          {"a/b", 2, "a/b/"}, {"d/", 2, "d/"}, {"", 1, ""}, {"a/b", 0, "a/b/"},
                          {"a\\b", 0, "a\\b\\"}, {"ab", 0, "ab/"}, {"a/", 0, "a/"}, {"", 0, ""}}) {
        SCString s(c.text);
        if (c.how == 0)
            s.fillFilePath();
        else
            s.makePath(c.how == 1);
        EXPECT_EQ(s.str(), c.result) << c.text << " " << c.how;
    }
    // The second argument of isEndWith makes the comparison case-sensitive, and a suffix longer
    // than the text never matches.
    EXPECT_TRUE(p.isEndWith(".PNG", false));
    EXPECT_FALSE(p.isEndWith(".PNG", true));
    EXPECT_FALSE(SCString("g").isEndWith("png", false));
}
