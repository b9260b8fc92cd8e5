// Typed chat text: the markup codes (item links, emoticons, script links, placeholders), the
// refusals of the send button, the slash form that shows the player's own line, closed
// channels, the item colours and the speak-to form. P is the colour prefix "*0".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "SCEdit.h"

namespace {

const std::string P = "*0";

class ChatTyped : public vqtest::ChatFixture {
protected:
    static std::string parsed(const std::string& typed) { return ChatController::parseEditText(P, P + typed); }
    // Types the text into the open window's input and presses send.
    void send(ChatController* chat, const std::string& typed)
    {
        dropTip();
        chat->setEditText(typed.c_str());
        chat->onSendClicked(nullptr);
    }
};

TEST_F(ChatTyped, CodesBecomeMarkup)
{
    withItem(3, 77, 16, "Sword");
    ok("function titleAnalytic() local r = LuaReCall:getSingleton() r:setText('<t' .. r:getszText() .. '>') end "
       "function achievementAnalytic() LuaReCall:getSingleton():setText('<a>') end "
       "function partnerAnalytic() LuaReCall:getSingleton():setText('<p>') end");
    const struct {
        std::string typed;
        std::string expected;
    } cases[] = {
        {"b5hi", P + "#(10005,0)" + P + "hi"},
        {"b24", P + "b24"},
        {"b07", P + "#(10000,0)" + P + "7"},
        {"b23x", P + "#(10023,0)" + P + "x"},
        {"a3", P + "#(0,1032001,77,16)*3Sword" + P},
        {"a4", P + P},
        {"a03", P + "#(0,1032001,77,16)*3Sword" + P + "3"},
        {"e123x", P + P + "x"},
        {"k12", P + "<t12>" + P},
        {"l9x", P + "<a>" + P + "x"},
        {"m0", P + "<p>" + P},
        {"a", P + "a"},
        {"ab", P + "ab"},
        {"\xE4\xB8\xAD" "b1", P + "\xE4\xB8\xAD" "#(10001,0)" + P},
        {"hi [skill]", P + "hi [skill]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsed(c.typed), c.expected) << c.typed;
    // The script hook was handed the whole digit run.
    parsed("k0012345678901234567890");
    EXPECT_STREQ(LuaReCall::getSingleton()->getszText(), "<t0012345678901234567890>");
    // A slot number of any length is a number.
    EXPECT_EQ(parsed("a99999999999999999999"), P + P + "99999999999999999");
}

TEST_F(ChatTyped, PlaceholdersTakeTheirQueuesTexts)
{
    ChatDataCache* store = ChatDataCache::getSingleton();
    store->linkQueue(ChatDataCache::kSkillLinks) = {"S1[skill]"};
    store->linkQueue(ChatDataCache::kTitleLinks) = {"T1", "T2"};
    store->linkQueue(ChatDataCache::kTaskLinks) = {"K1"};
    // An inserted text holding the placeholder is not read again; an empty queue leaves the
    // placeholder as typed.
    EXPECT_EQ(parsed("[skill] [skill] [title][title][title] [task] [achievement]"),
              P + "S1[skill] [skill] T1T2[title] K1 [achievement]");
    EXPECT_TRUE(store->linkQueue(ChatDataCache::kSkillLinks).empty());
    EXPECT_TRUE(store->linkQueue(ChatDataCache::kTitleLinks).empty());
}

TEST_F(ChatTyped, TheSendButtonRefusesWhatItCannotSend)
{
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);

    // Without the hero's record nothing happens at all.
    send(chat, "hi");
    EXPECT_EQ(tipText(), "");
    EXPECT_EQ(chat->getEditText(), "hi");

    withHero("Hero");
    send(chat, "");
    EXPECT_EQ(tipText(), T("str6086"));

    chat->setSelecteWithIndex(1);
    send(chat, "hi");
    EXPECT_EQ(tipText(), T("str6038"));
    chat->setSelecteWithIndex(0);

    // 510 typed bytes and the prefix make 512: they pass; one more is refused.
    send(chat, "/" + std::string(509, 'x'));
    EXPECT_EQ(tipText(), "");
    ASSERT_EQ(linesOf(0).size(), 1u);
    EXPECT_EQ(linesOf(0).back(), "*3*Hero: " + P + "/" + std::string(509, 'x'));
    EXPECT_EQ(chat->getEditText(), "");
    send(chat, "/" + std::string(510, 'x'));
    EXPECT_EQ(tipText(), T("str6033"));
    EXPECT_EQ(linesOf(0).size(), 1u);

    // The system channel takes no typing.
    chat->setSelecteWithIndex(3);
    send(chat, "hi");
    EXPECT_EQ(tipText(), T("str6035"));
}

TEST_F(ChatTyped, TheSlashFormShowsTheLineAndClosedChannelsSayTheyAre)
{
    withHero("Hero");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    chat->setSelecteWithIndex(2);
    send(chat, "/b1 [skill]");
    EXPECT_EQ(linesOf(2), std::vector<std::string>{"*3*Hero: " + P + "/#(10001,0)" + P + " [skill]"});

    // Without the slash the line shows nowhere; on a closed channel a notice does.
    send(chat, "plain");
    EXPECT_EQ(linesOf(2).size(), 1u);
    ChatDataCache::getSingleton()->setClosedFlag(2, true);
    send(chat, "/closed");
    EXPECT_EQ(linesOf(2), (std::vector<std::string>{"*3*Hero: " + P + "/#(10001,0)" + P + " [skill]",
                                                    "*3*Hero: " + P + "/closed", T("str6034")}));

    // The private channel names its partner in the header; Return on the input sends too.
    ChatDataCache::getSingleton()->setClosedFlag(1, false);
    chat->setSelecteWithIndex(1);
    chat->setFriendName("Bob");
    chat->setEditText("/psst");
    EXPECT_TRUE(chat->onEditInsertText(chat->getInput(), "\n", 1));
    EXPECT_EQ(linesOf(1), std::vector<std::string>{"*3*Hero{str6039}Bob: " + P + "/psst"});
    EXPECT_EQ(chat->getEditText(), "");
    EXPECT_FALSE(chat->onEditInsertText(chat->getInput(), "x", 1));
    EXPECT_FALSE(chat->onEditInsertText(chat->getTargetInput(), "\n", 1));
}

TEST_F(ChatTyped, ColoursOfItemTypes)
{
    const struct {
        int32_t type;
        const char* colour;
    } cases[] = {{6, "*3"}, {7, "*4"}, {8, "*7"}, {9, "*5"}, {14, "a"}, {4, "a"}, {16, "*3"},
                 {-6, "*0"}, {-4, "*0"}, {0, "*0"}, {1, "*0"}, {5, "*0"}, {2147483647, "*4"}};
    for (const auto& c : cases)
        EXPECT_EQ(ChatController::colorStr(c.type), c.colour) << c.type;
}

TEST_F(ChatTyped, SpeakToForms)
{
    const std::string to = T("str6039"), said = T("shuo");
    EXPECT_EQ(ChatController::lengthOfSpeakTo("hello"), -1);
    EXPECT_EQ(ChatController::lengthOfSpeakTo(to + "Eve"), -1);
    EXPECT_EQ(ChatController::lengthOfSpeakTo(to + "Eve" + said + "hi"), int((to + "Eve" + said).size()));
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"hello", to + "Bob" + said + "hello"},
        {to + "Eve" + said + "hi", to + "Bob" + said + "hi"},
        {to + "Eve", to + "Bob" + said + to + "Eve"},
        {"", to + "Bob" + said},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatController::insertOrReplaceSpeakTo(c.text, "Bob"), c.expected) << c.text;
}

}  // namespace
