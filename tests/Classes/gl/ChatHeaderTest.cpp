// The markup header of a chat line (colour, clickable name, speaker and target, colon) over
// every channel, own and other lines, with and without the name link, for the four kinds of
// sender; and the system line built on it. Language texts are markers: "{key}", colon ": ".
#include <string>

#include <gtest/gtest.h>

#include "ChatFixture.h"

namespace {

class ChatHeader : public vqtest::ChatFixture {
protected:
    static std::string header(int channel, const char* sender, const char* target, bool own, bool link)
    {
        // Turns the stream that getChatStr returns into a string for comparison.
        return ChatProcessor::getSingleton()->getChatStr(channel, sender, target, own, link).str();
    }
};

TEST_F(ChatHeader, EveryChannelOwnLinkAndSender)
{
    // The hero's name matches the first sender, so own lines and that sender both read "Hero".
    withHero("Hero");
    // Senders: the hero, another player, the system channel's name, the system.
    const char* senders[4] = {"Hero", "Bob", "{str2063}", "{System}"};
    // Every header starts with "*3*", and a link is written "|link+shown". For instance, channel
    // 0, another's line, linked, Bob gives "*3*|Bob+Bob: ". On own linked lines the link is the
    // target "Tgt", and for the system sender the shown name is empty.
    const struct {
        int channel;
        bool own;
        bool link;
        const char* expected[4];
    } rows[] = {
        {0, false, false, {"*3*Hero: ", "*3*Bob: ", "*3*{str2063}: ", "*3*: "}},
        {0, false, true, {"*3*|Hero+Hero: ", "*3*|Bob+Bob: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {0, true, false, {"*3*Hero: ", "*3*Hero: ", "*3*Hero: ", "*3*Hero: "}},
        {0, true, true, {"*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: "}},
        {1, false, false, {"*3*Tgt{str0076}: ", "*3*Bob{str6046}{str0076}: ", "*3*{str2063}: ", "*3*: "}},
        {1, false, true, {"*3*{str6047}|Tgt+Tgt{str0076}: ", "*3*|Bob+Bob{str6046}{str0076}: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {1, true, false, {"*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: "}},
        {1, true, true, {"*3*{str6047}|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: "}},
        {2, false, false, {"*3*HeroTgt: ", "*3*Bob{str9019}: ", "*3*{str2063}: ", "*3*: "}},
        {2, false, true, {"*3*|Hero+HeroTgt: ", "*3*|Bob+Bob{str9019}: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {2, true, false, {"*3*Hero: ", "*3*Hero: ", "*3*Hero: ", "*3*Hero: "}},
        {2, true, true, {"*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: "}},
        {3, false, false, {"*3*Hero: ", "*3*Bob: ", "*3*{str2063}: ", "*3*: "}},
        {3, false, true, {"*3*|Hero+Hero: ", "*3*|Bob+Bob: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {3, true, false, {"*3*Hero: ", "*3*Hero: ", "*3*Hero: ", "*3*Hero: "}},
        {3, true, true, {"*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: "}},
        {4, false, false, {"*3*Hero: ", "*3*Bob: ", "*3*{str2063}: ", "*3*: "}},
        {4, false, true, {"*3*|Hero+Hero: ", "*3*|Bob+Bob: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {4, true, false, {"*3*Hero: ", "*3*Hero: ", "*3*Hero: ", "*3*Hero: "}},
        {4, true, true, {"*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: ", "*3*|Tgt+Hero: "}},
        {5, false, false, {"*3*Hero: ", "*3*Bob: ", "*3*{str2063}: ", "*3*: "}},
        {5, false, true, {"*3*|Hero+Hero: ", "*3*|Bob+Bob: ", "*3*|{str2063}+{str2063}: ", "*3*|{System}+: "}},
        {5, true, false, {"*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: ", "*3*Hero{str6039}Tgt: "}},
        {5, true, true, {"*3*|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: ", "*3*|Tgt+Hero{str6039}Tgt: "}},
    };
    // Six channels times the four own and link combinations make 24 rows, each checked for all
    // four senders.
    for (const auto& row : rows)
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(header(row.channel, senders[s], "Tgt", row.own, row.link), row.expected[s])
                << "channel " << row.channel << " own " << row.own << " link " << row.link << " sender " << senders[s];

    // The player's own line on channel 5 without a target goes to everybody.
    EXPECT_EQ(header(5, "Hero", "", true, false), "*3*Hero{str6039}{all us}: ");
}

TEST_F(ChatHeader, SystemLinesCarryTheSystemSenderAndColourTwo)
{
    withHero("Hero");
    // A system line goes to channel 3 with {str0039} as the linked sender, then the colour mark
    // "*2" and the text.
    ChatProcessor::getSingleton()->addSystemMessage("x");
    EXPECT_EQ(linesOf(3), std::vector<std::string>{"*3*|{str0039}+{str0039}: *2x"});
    // A null text leaves the header and the colour mark alone.
    ChatProcessor::getSingleton()->addSystemMessage(nullptr);
    EXPECT_EQ(linesOf(3).back(), "*3*|{str0039}+{str0039}: *2");
}

}  // namespace
