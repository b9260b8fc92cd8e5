// The typewriter text box at 0.3 s steps: what each step reveals of plain letters, colour codes,
// three-byte characters, "#(...)" groups and "_" breaks; the step that stops the reveal; steps
// near the end that would count past it; a shorter new text; a text set without starting; and
// stopping, which shows everything.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "VerbatimDisplay.h"

namespace {

class Typewriter : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        freshBox();
    }
    // A new box on the scene, nothing revealed.
    void freshBox()
    {
        box = VerbatimDisplay::newVerbatimDisplay(200, 100, "MarkerFelt-Wide", 12);
        ASSERT_NE(box, nullptr);
        scene->addChild(box);
    }
    // Starts the text and answers what each of n steps shows.
    std::vector<std::string> reveal(const char* text, int n)
    {
        box->setVerbatimText(text, true);
        frames(1);  // the step timer counts from the next tick on
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            frames(18);  // 0.3 s
            shown.push_back(box->getText());
            EXPECT_LE(box->revealedLength(), std::string(text).size()) << text;
        }
        return shown;
    }

    VerbatimDisplay* box = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(Typewriter, EachStepRevealsAWholeLetterCodeCharacterOrGroupAndOneMoreStops)
{
    const std::string zhong = "\xE4\xB8\xAD";  // a three-byte character
    const struct {
        std::string text;
        Steps steps;  // the last one stops the reveal
    } cases[] = {
        {"ab", {"a", "ab", "ab"}},
        {"*1*ab", {"*1*", "*1*a", "*1*ab", "*1*ab"}},
        {"x" + zhong + "#(1,2)y", {"x", "x" + zhong, "x" + zhong + "#(1,2)", "x" + zhong + "#(1,2)y",
                                   "x" + zhong + "#(1,2)y"}},
        {"_ab", {"_a", "_ab", "_ab"}},
        // A colour code, then characters whole, each in its own step.
        {"*2*" + zhong + zhong, {"*2*", "*2*" + zhong, "*2*" + zhong + zhong, "*2*" + zhong + zhong}},
        // Steps that would count past the end stop at it.
        {"ab*", {"a", "ab", "ab*", "ab*"}},
        {"a#(1", {"a", "a#(1", "a#(1"}},
        {"a\xE4", {"a", "a\xE4", "a\xE4"}},
        {"*", {"*", "*"}},
    };
    for (const auto& c : cases) {
        freshBox();
        EXPECT_EQ(reveal(c.text.c_str(), static_cast<int>(c.steps.size())), c.steps) << c.text;
        EXPECT_TRUE(box->stopVerbatim()) << c.text << ": the last step stopped it";
    }
}

TEST_F(Typewriter, StoppingARevealShowsEverythingAndASecondStopAnswersTrue)
{
    EXPECT_EQ(reveal("abc", 1), Steps{"a"});
    EXPECT_FALSE(box->stopVerbatim());
    EXPECT_STREQ(box->getText(), "abc");
    EXPECT_TRUE(box->stopVerbatim());
    frames(40);
    EXPECT_STREQ(box->getText(), "abc");
}

TEST_F(Typewriter, AShorterNewTextShowsWholeAtItsFirstStep)
{
    EXPECT_EQ(reveal("abcd", 3), (Steps{"a", "ab", "abc"}));
    box->setVerbatimText("xy", true);
    EXPECT_STREQ(box->getText(), "abc") << "nothing changes before the first step";
    frames(19);
    EXPECT_STREQ(box->getText(), "xy");
    EXPECT_TRUE(box->stopVerbatim());
}

TEST_F(Typewriter, ATextSetWithoutStartingWaitsForStartOrStop)
{
    box->setVerbatimText("hello", false);
    frames(60);
    EXPECT_STREQ(box->getText(), "");
    box->startVerbatim();
    frames(19);
    EXPECT_STREQ(box->getText(), "h");
    box->setVerbatimText("help", false);  // the revealed length stays and the timer stops
    frames(60);
    EXPECT_STREQ(box->getText(), "h");
    box->startVerbatim();
    frames(19);
    EXPECT_STREQ(box->getText(), "he");
    EXPECT_FALSE(box->stopVerbatim());
    EXPECT_STREQ(box->getText(), "help");
}

}  // namespace
