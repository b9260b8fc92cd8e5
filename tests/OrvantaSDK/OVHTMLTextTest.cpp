// Message and notice bodies to visible text and style runs, the cut of long or damaged bodies,
// and measuring.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OVHTMLText.h"
#include "OVUILabel.h"
#include "OVUIText.h"

namespace {

OVHTMLText::Style bodyStyle()
{
    // Every body in these tests uses the label's default font at size 12 in a grey colour; the
    // measuring tests compare against it.
    return {ovui::Label::kDefaultFont, 12, ovui::Color::rgb(0x46, 0x46, 0x46)};
}

struct RunRow {
    // Positions in the visible text, with end exclusive: in "end\nstart" the second run is 4..9.
    size_t start;
    size_t end;
    bool bold;
    bool italic;
    bool underline;
    const char* color;  // "#rrggbb" or null
};

std::string hex(const ovui::Color& c)
{
    // Each 0..1 component is scaled to 0..255 and rounded to nearest: 0.5 gives 128, written "80".
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<int>(c.red * 255 + 0.5f),
                  static_cast<int>(c.green * 255 + 0.5f), static_cast<int>(c.blue * 255 + 0.5f));
    return out;
}

TEST(OVHTMLTextTest, BodiesBecomeVisibleTextAndRuns)
{
    struct Row {
        const char* html;
        const char* text;
        std::vector<RunRow> runs;
    };
    // Block tags and <br> become newlines, and an empty block adds none. List items get a bullet
    // prefix, and entities decode, hex references included. Script, style, iframe, object, embed
    // and head content is dropped, and whitespace collapses. Runs of the same style merge: <em>
    // and <i> make one italic run 1..3. In the <u> row, the collapsed spaces leave both underlined
    // pieces touching, so they come out as one run 0..3. Named and 3-digit colours expand, and
    // unknown values, background colours and font sizes give no coloured run.
    const std::vector<Row> rows = {
        {"<b>x</b>", "x", {{0, 1, true, false, false, nullptr}}},
        {"<strong>s</strong><em>e</em><i>i</i><u>u</u>",
         "seiu",
         {{0, 1, true, false, false, nullptr}, {1, 3, false, true, false, nullptr}, {3, 4, false, false, true, nullptr}}},
        {"<p>a</p><p>b</p>", "a\nb", {}},
        {"<div>a</div>b<div></div><div>c</div>", "a\nb\nc", {}},
        {"a<br>b<br/><br>c", "a\nb\n\nc", {}},
        {"<ul><li>one</li><li>two</li></ul>", "\xE2\x80\xA2 one\n\xE2\x80\xA2 two", {}},
        {"&lt;b&gt; &amp; &#x4E2D;", "<b> & \xE4\xB8\xAD", {}},
        {"<script>alert(1)</script>hi", "hi", {}},
        {"<style>p{color:red}</style><iframe src=\"x\">f</iframe><object>o</object><embed>e</embed>t", "t", {}},
        {"<html><head><title>T</title></head><body>body</body></html>", "body", {}},
        {"<h1>Big</h1> <a href=\"http://x\">link</a> <table><tr><td>c</td></tr></table>", "Big link c", {}},
        {"  a \n\t b  <p>  c  </p>  ", "a b\nc", {}},
        // Unclosed tags recover: the style runs to the end.
        {"<b>bold <i>both", "bold both", {{0, 5, true, false, false, nullptr}, {5, 9, true, true, false, nullptr}}},
        {"<u>a </u> <u>b</u>", "a b", {{0, 3, false, false, true, nullptr}}},
        {"<b>end </b><br><b> start</b>", "end\nstart", {{0, 3, true, false, false, nullptr}, {4, 9, true, false, false, nullptr}}},
        {"<p>a<p>b", "a\nb", {}},
        {"<font color=\"#ff0000\">r</font><font color=\"blue\">b</font><font color=\"0f0\">g</font>",
         "rbg",
         {{0, 1, false, false, false, "#ff0000"}, {1, 2, false, false, false, "#0000ff"},
          {2, 3, false, false, false, "#00ff00"}}},
        {"<span style=\"font-size: 30px; color: rgb(0, 128, 0) !important\">g</span>"
         "<span style=\"background-color: red\">n</span><font color=\"no-such\">n</font>",
         "gnn",
         {{0, 1, false, false, false, "#008000"}}},
        {"<font color=\"#fff\"><b>w</b>x</font>", "wx", {{0, 1, true, false, false, "#ffffff"}, {1, 2, false, false, false, "#ffffff"}}},
        {"<!-- hidden -->v", "v", {}},
        {"", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.html);
        const OVHTMLText body(row.html, bodyStyle());
        EXPECT_EQ(body.text(), row.text);
        // An ASSERT failure here ends the whole test, not just this row, so a count mismatch is
        // not followed by out-of-range indexing.
        ASSERT_EQ(body.runs().size(), row.runs.size());
        for (size_t i = 0; i < row.runs.size(); ++i) {
            const OVHTMLText::Run& run = body.runs()[i];
            const RunRow& want = row.runs[i];
            EXPECT_EQ(run.start, want.start) << i;
            EXPECT_EQ(run.end, want.end) << i;
            EXPECT_EQ(run.bold, want.bold) << i;
            EXPECT_EQ(run.italic, want.italic) << i;
            EXPECT_EQ(run.underline, want.underline) << i;
            // An absent colour is written as "none" on both sides, so present and absent colours
            // compare as strings.
            EXPECT_EQ(run.color ? hex(*run.color) : "none", want.color ? want.color : "none") << i;
        }
    }
}

TEST(OVHTMLTextTest, DamagedAndOversizedBodiesAreRepairedAndCutBeforeLayout)
{
    // Each invalid byte, the stray \xFF and the lone lead byte inside <b>, is replaced by the same
    // three-byte sequence, and the tags are still removed.
    const OVHTMLText damaged(std::string("a\xFF<b>\xC3</b>"), bodyStyle());
    EXPECT_EQ(damaged.text(), "a\xEF\xBF\xBD\xEF\xBF\xBD");

    // The body is built from 3-byte characters up to twice the limit. A cut at the limit L must
    // step back to a character boundary, keeping 3 * floor(L / 3) bytes: at most L, more than L -
    // 3, and a multiple of 3.
    std::string huge;
    while (huge.size() < 2 * OVHTMLText::kMaxBodyBytes)
        huge += "\xE6\xB1\x89";  // three bytes: the limit falls inside a character
    const OVHTMLText cut(huge, bodyStyle());
    EXPECT_LE(cut.text().size(), OVHTMLText::kMaxBodyBytes);
    EXPECT_GT(cut.text().size(), OVHTMLText::kMaxBodyBytes - 3);
    EXPECT_TRUE(ovui::isValidUtf8(cut.text()));
    EXPECT_EQ(cut.text().size() % 3, 0u);
}

TEST(OVHTMLTextTest, MeasuresLinesInTheBaseFont)
{
    // A body with no visible text, whether empty or only a script, measures 0.
    EXPECT_EQ(OVHTMLText("", bodyStyle()).measure(200), 0);
    EXPECT_EQ(OVHTMLText("<script>x</script>", bodyStyle()).measure(200), 0);

    // One line at size 12 must measure between 10 and 24, and three lines from <br> or <p> about
    // three times that, within 2.
    const float one = OVHTMLText("a", bodyStyle()).measure(200);
    EXPECT_GT(one, 10);
    EXPECT_LT(one, 24);
    EXPECT_NEAR(OVHTMLText("a<br>b<br>c", bodyStyle()).measure(200), 3 * one, 2);
    EXPECT_NEAR(OVHTMLText("<p>a</p><p>b</p><p>c</p>", bodyStyle()).measure(200), 3 * one, 2);

    // A long text wraps at the width: narrower means taller, and no width means one line.
    std::string text;
    // 120 wide characters wrap at the given width. A width of 0 means no wrapping, so the whole
    // text measures one line, within 1.
    for (int i = 0; i < 60; ++i)
        text += "潜艇";
    const OVHTMLText body(text, bodyStyle());
    EXPECT_GT(body.measure(100), body.measure(400));
    EXPECT_NEAR(body.measure(0), one, 1);

    // A bigger base size measures taller.
    EXPECT_GT(OVHTMLText("a", {ovui::Label::kDefaultFont, 24, ovui::Color::white()}).measure(200), one + 8);
}

TEST(OVHTMLTextTest, TheLabelsAttributedFormShowsAndMeasuresTheBody)
{
    auto label = ovui::Label::create({0, 0, 200, 0});
    label->setNumberOfLines(0);
    auto body = std::make_shared<OVHTMLText>("<p>a</p><p><b>b</b></p>", bodyStyle());
    // The attributed form shows the body's visible text, and the label's fitting height equals the
    // body's own measure at the same width.
    label->setAttributedText(body);
    EXPECT_EQ(label->displayedText(), "a\nb");
    EXPECT_EQ(label->attributedText(), body.get());
    EXPECT_EQ(label->sizeThatFits(200).height, body->measure(200));

    // Setting plain text drops the attributed body and shows the markup literally.
    label->setText("<b>plain</b>");
    EXPECT_EQ(label->attributedText(), nullptr);
    EXPECT_EQ(label->displayedText(), "<b>plain</b>");
}

}  // namespace
