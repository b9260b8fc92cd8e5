// The chat's line store and how lines travel: the cap per channel, full channels feeding
// channel 4, the system channel copied to channel 0 while the window is open, the main
// screen's two boxes, the closed flags and their settings file, the descriptors, and the
// operations that act only on an open window.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "SCEdit.h"
#include "SCPath.h"

namespace {

class ChatStore : public vqtest::ChatFixture {
protected:
    // The fixture's singletons are fetched on every call rather than cached, so each test sees
    // whatever instance the fixture set up.
    static ChatDataCache* store() { return ChatDataCache::getSingleton(); }
    static ChatProcessor* chat() { return ChatProcessor::getSingleton(); }
    static std::string settingsPath() { return ChatController::channelSetPath(); }
    static void writeSettings(const std::string& bytes)
    {
        // The stream is truncated and is a temporary, so it is flushed and closed at the end of
        // this statement. The file then holds exactly these bytes before the next getChannelSet
        // call reads it.
        std::ofstream(settingsPath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Encodes an int as four big-endian bytes, most significant first. For example, be32(1) gives
    // 00 00 00 01, and be32(-1) gives four FF bytes through the unsigned conversion.
    static std::string be32(int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    }
    // Reads the closed flags of channels 0 to 4, the five values the settings file carries.
    static std::vector<bool> flags()
    {
        std::vector<bool> out;
        for (int channel = 0; channel < 5; ++channel)
            out.push_back(store()->getClosedFlag(channel));
        return out;
    }
};

// Thirty-one lines go into channel 2, and the oldest is dropped: line1 is gone, and line2 to
// line31 remain in order.
TEST_F(ChatStore, AChannelKeepsItsLastThirtyLines)
{
    for (int i = 1; i <= 31; ++i)
        store()->addMessageWithType(2, ("line" + std::to_string(i)).c_str());
    const std::vector<std::string> kept = linesOf(2);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front(), "line2");
    EXPECT_EQ(kept.back(), "line31");

    // A channel number outside the store and a null text add nothing; channel 0 staying empty is
    // the check.
    store()->addMessageWithType(7, "nowhere");
    store()->addMessageWithType(0, nullptr);
    EXPECT_TRUE(linesOf(0).empty());

    // The current channel's lines by text and by index.
    store()->setCurrentChannel(2);
    // With line2 at index 0, line5 sits at index 3. line1 was dropped, so it is not found.
    EXPECT_EQ(store()->getMsgIndexWithMsg("line5"), 3);
    EXPECT_EQ(store()->getMsgIndexWithMsg("line1"), -1);
    // Index 29 is the last of the 30 kept lines, so 30 and -1 fall outside and give an empty
    // string rather than failing.
    EXPECT_STREQ(store()->getMsgWithIndex(29), "line31");
    EXPECT_STREQ(store()->getMsgWithIndex(30), "");
    EXPECT_STREQ(store()->getMsgWithIndex(-1), "");
    // Channel 9 holds no lines, so both lookups come back with their not-found values.
    store()->setCurrentChannel(9);
    EXPECT_EQ(store()->getMsgIndexWithMsg("line5"), -1);
    EXPECT_STREQ(store()->getMsgWithIndex(0), "");
}

// Thirty direct store adds fill channel 0. The processor's addMessage then still keeps 30 lines,
// with "new" last, and also puts "new" into channel 4. The main screen's box line count is
// unchanged.
TEST_F(ChatStore, AFullChannelAlsoFeedsChannelFourAndLeavesTheMainScreenAlone)
{
    addMainScreenBoxes();
    for (int i = 0; i < 30; ++i)
        store()->addMessageWithType(0, "old");
    const unsigned before = mainBox->getLineCount();
    chat()->addMessage(0, "new");
    EXPECT_EQ(linesOf(0).size(), 30u);
    EXPECT_EQ(linesOf(0).back(), "new");
    EXPECT_EQ(linesOf(4), std::vector<std::string>{"new"});
    EXPECT_EQ(mainBox->getLineCount(), before);

    // A line of a channel with room goes to the main screen's box, its pieces as lines.
    chat()->addMessage(5, "a_b");
    EXPECT_EQ(boxLines(mainBox), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(linesOf(0).back() == "new" && linesOf(4).size() == 1);
}

// Twenty lines on channel 2 leave g5 to g20 (16 lines) in the group box. Five lines on channel 1
// leave m3 to m5 (3 lines) in the main box.
TEST_F(ChatStore, TheMainScreenBoxesKeepTheirLastLines)
{
    addMainScreenBoxes();
    for (int i = 1; i <= 20; ++i)
        chat()->addMessage(2, ("g" + std::to_string(i)).c_str());
    for (int i = 1; i <= 5; ++i)
        chat()->addMessage(1, ("m" + std::to_string(i)).c_str());
    // Channel 2's box drops its top line at 16 lines, the other at 3.
    std::vector<std::string> group;
    for (int i = 5; i <= 20; ++i)
        group.push_back("g" + std::to_string(i));
    EXPECT_EQ(boxLines(groupBox), group);
    EXPECT_EQ(boxLines(mainBox), (std::vector<std::string>{"m3", "m4", "m5"}));
}

// The copy to channel 0 depends on an open window: "before" stays in channel 3 only, while
// "during" lands in both.
TEST_F(ChatStore, WithTheWindowOpenSystemLinesAlsoLandInChannelZero)
{
    chat()->addMessage(3, "before");
    EXPECT_TRUE(linesOf(0).empty());
    ChatController* window = openChat();
    ASSERT_NE(window, nullptr);
    chat()->addMessage(3, "during");
    EXPECT_EQ(linesOf(3), (std::vector<std::string>{"before", "during"}));
    EXPECT_EQ(linesOf(0), std::vector<std::string>{"during"});
}

// Only channels 0 and 2 are set closed, yet the table also expects 4, 5 and 6 to report closed,
// while 1, 3 and 7 report open.
TEST_F(ChatStore, ClosedFlagsAndDescriptors)
{
    store()->setClosedFlag(0, true);
    store()->setClosedFlag(2, true);
    const struct {
        int channel;
        bool closed;
    } closedCases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true}, {5, true}, {6, true}, {7, false}};
    for (const auto& c : closedCases)
        EXPECT_EQ(store()->isClosedChannel(c.channel), c.closed) << c.channel;

    // Each of channels 0 to 5 has a type number and the language key of its full name, looked up
    // through T. Every single name is empty. Channel 6 gets an empty name and type 0, and -1 gets
    // type 0.
    const struct {
        int type;
        const char* fullKey;
    } described[] = {{2021, "str2061"}, {2001, "str2064"}, {2003, "str2062"},
                     {2005, "str2063"}, {2000, "str2065"}, {0, "str2060"}};
    for (int channel = 0; channel < 6; ++channel) {
        EXPECT_EQ(store()->getChannelType(channel), described[channel].type) << channel;
        EXPECT_EQ(store()->getChannelFullName(channel), T(described[channel].fullKey)) << channel;
        EXPECT_STREQ(store()->getChannelSingleName(channel), "");
    }
    EXPECT_STREQ(store()->getChannelFullName(6), "");
    EXPECT_EQ(store()->getChannelType(6), 0);
    EXPECT_EQ(store()->getChannelType(-1), 0);
}

TEST_F(ChatStore, TheSettingsFileIsReadWithinItsTwentyBytes)
{
    // No file: all open, and five big-endian zeros written.
    std::remove(settingsPath().c_str());
    store()->setClosedFlag(3, true);
    EXPECT_TRUE(ChatController::getChannelSet());
    EXPECT_EQ(flags(), std::vector<bool>(5, false));
    std::ifstream written(settingsPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string(20, '\0'));

    // Only the value 1 marks a channel closed: 2 and -1 both read as open. A truncated file closes
    // just its complete leading ints, as with 7 bytes (one int) and 19 bytes (four). Bytes past
    // the twentieth are ignored.
    const struct {
        const char* name;
        std::string bytes;
        bool answer;
        std::vector<bool> closed;
    } cases[] = {
        {"second is 1", be32(0) + be32(1) + be32(0) + be32(0) + be32(0), true, {false, true, false, false, false}},
        {"2 is open", be32(1) + be32(2) + be32(-1) + be32(1) + be32(1), true, {true, false, false, true, true}},
        {"7 bytes", be32(1) + std::string("\0\0\0", 3), true, {true, false, false, false, false}},
        {"19 bytes", be32(1) + be32(1) + be32(1) + be32(1) + std::string("\0\0\1", 3), true, {true, true, true, true, false}},
        {"only the first 20 bytes", std::string(20, '\0') + be32(1) + std::string(4096, '\1'), true, std::vector<bool>(5, false)},
    };
    for (const auto& c : cases) {
        writeSettings(c.bytes);
        EXPECT_EQ(ChatController::getChannelSet(), c.answer) << c.name;
        EXPECT_EQ(flags(), c.closed) << c.name;
    }

    // An empty file changes nothing.
    store()->setClosedFlag(2, true);
    // An empty file makes getChannelSet answer false and leaves the flags alone, so channel 2
    // stays closed.
    writeSettings("");
    EXPECT_FALSE(ChatController::getChannelSet());
    EXPECT_TRUE(store()->getClosedFlag(2));

    // Saving writes the flags back.
    ChatController::saveChannelSet();
    std::ifstream saved(settingsPath(), std::ios::binary);
    const std::string back((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // The last table case opened every channel, and only channel 2 was closed afterwards, so just
    // the third int is 1.
    EXPECT_EQ(back, be32(0) + be32(0) + be32(1) + be32(0) + be32(0));
}

// With no window open, a copy mark is -1, the friend calls change nothing, and isChating stays
// false.
TEST_F(ChatStore, WindowOperationsActOnlyOnAnOpenWindow)
{
    store()->addMessageWithType(0, "hello");
    EXPECT_EQ(chat()->getChatCopyMark("hello"), -1);
    chat()->talkToFriend("Bob");
    chat()->sendMessageToFriendAndShow("Bob");
    EXPECT_FALSE(chat()->isChating());

    ChatController* window = openChat();
    ASSERT_NE(window, nullptr);
    // Once the window is open, "hello" is found at index 0 of channel 0. Text that is not stored
    // gives -1.
    EXPECT_EQ(chat()->getChatCopyMark("hello"), 0);
    EXPECT_EQ(chat()->getChatCopyMark("other"), -1);

    // An empty name keeps channel 0. "Bob" switches to channel 1, records him as private target
    // and fills the target input.
    chat()->talkToFriend("");
    EXPECT_EQ(window->getCurrentChannel(), 0);
    chat()->talkToFriend("Bob");
    EXPECT_EQ(window->getCurrentChannel(), 1);
    EXPECT_EQ(window->getPrivateTarget(), "Bob");
    EXPECT_STREQ(window->getTargetInput()->getContentText(), "Bob");

    // The name between the speak-to codes is replaced by the friend's name, the rest of the text
    // is kept, and the chat window stays on top.
    window->setEditText("{str6039}Eve{shuo}hi");
    chat()->sendMessageToFriendAndShow("Bob");
    EXPECT_EQ(window->getEditText(), "{str6039}Bob{shuo}hi");
    EXPECT_EQ(game->getNavigationController()->topWindowController(), window);

    // Closing the window makes copy marks -1 again.
    closeChat(window);
    EXPECT_EQ(chat()->getChatCopyMark("hello"), -1);
}

// Lookups never add entries: only "Bob" under kind 1 is found, at index 0. Another name, another
// kind, the hero's own name, a braced key, an empty name and null all give -1, and the list still
// holds one entry.
TEST_F(ChatStore, SenderListsAreLookedUpNotFilled)
{
    withHero("Hero");
    store()->senders(1).push_back({"Bob", 12, 1300});
    const struct {
        const char* name;
        int kind;
        int index;
    } cases[] = {{"Bob", 1, 0}, {"Eve", 1, -1}, {"Bob", 0, -1}, {"Hero", 1, -1}, {"{str0039}", 1, -1},
                 {"", 1, -1},   {nullptr, 1, -1}, {"Bob", 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(store()->getMessageObjinfo(c.name, c.kind), c.index) << (c.name ? c.name : "null") << c.kind;
    EXPECT_EQ(store()->getchatVector(1).size(), 1u);
    EXPECT_TRUE(store()->getchatVector(5).empty());
    // Index 1 is past the single sender, so the name comes back empty.
    EXPECT_EQ(store()->getchat_playname(1, 0), "Bob");
    EXPECT_EQ(store()->getchat_playname(1, 1), "");
}

}  // namespace
