// The chat window: what its layout must hold, the channel boxes and panels, tabs and the
// drop-down, the menu of a tapped name and its entries, the sender list, the emoticon picker
// and the keyboard's lift.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCArray.h"
#include "ChatFixture.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCListBox.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCWindow.h"
#include "menuList.h"

using core2d::CCNode;
using VIZeridu::SCButton;

namespace {

class ChatWindow : public vqtest::ChatFixture {
protected:
    static ChatDataCache* store() { return ChatDataCache::getSingleton(); }
    // Yields null when no menu hangs on the ui node under menuList::kTag, and also when that child
    // is not a menuList.
    menuList* menu() { return dynamic_cast<menuList*>(ui->getChildByTag(menuList::kTag)); }
    static std::vector<SCButton*> menuButtons(menuList* m)
    {
        std::vector<SCButton*> out;
        // Walks menu, frame and list by their tags; a missing level at any step yields an empty
        // vector instead of a crash.
        CCNode* frame = m ? m->getChildByTag(menuList::kFrameTag) : nullptr;
        auto* list = frame ? dynamic_cast<VIZeridu::SCListBox*>(frame->getChildByTag(menuList::kListTag)) : nullptr;
        for (unsigned i = 0; list && i < list->itemCount(); ++i)
            out.push_back(dynamic_cast<SCButton*>(list->getItems()->objectAtIndex(i)));
        return out;
    }
    // Chooses the menu entry of that text.
    void choose(const std::string& text)
    {
        // Presses the first button whose label matches and stops there. With no match the test
        // records a failure and carries on.
        for (SCButton* button : menuButtons(menu())) {
            auto* label = dynamic_cast<VIZeridu::SCLabel*>(button->getChildByTag(menuList::kLabelTag));
            if (label && text == label->getText()) {
                menu()->onMenuClikced(button);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }
    static stringObj tapped(const char* name, int copyMark = -1)
    {
        stringObj record;
        // The record is zeroed first, and strncpy copies at most one byte fewer than the buffer,
        // so szText always ends in a zero byte. nKind is set to -99, and copyMark defaults to -1.
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.szText, name, sizeof record.szText - 1);
        record.nKind = -99;
        record.nCopyMark = copyMark;
        return record;
    }
    static CCNode* panel(ChatController* chat) { return chat->getWindow()->getChildByTag(ChatController::kPanelTag); }
    static VIZeridu::SCListBox* senderList(ChatController* chat)
    {
        CCNode* p = panel(chat);
        return p ? dynamic_cast<VIZeridu::SCListBox*>(p->getChildByTag(ChatController::kSenderListTag)) : nullptr;
    }
    static CCNode* header(ChatController* chat) { return chat->getWindow()->getChildByTag(ChatController::kHeaderTag); }
    static SCButton* tabButton(ChatController* chat, int tab)
    {
        // Each tab is a header child tagged with the tab number, holding a button with that same
        // tag.
        CCNode* background = header(chat) ? header(chat)->getChildByTag(tab) : nullptr;
        return background ? dynamic_cast<SCButton*>(background->getChildByTag(tab)) : nullptr;
    }
    static CCNode* inputRow(ChatController* chat)
    {
        CCNode* frame = chat->getWindow()->getChildByTag(ChatController::kInputFrameNode);
        return frame ? frame->getChildByTag(ChatController::kInputRowTag) : nullptr;
    }
};

TEST_F(ChatWindow, ItIsBuiltFromItsLayout)
{
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    // The controller carries tag 9000, the number its layout path also uses. The six channel boxes
    // are window children at tags 9200 to 9205, and only channel 0's box starts visible.
    EXPECT_EQ(chat->getTag(), 9000);
    VIZeridu::SCWindow* window = chat->getWindow();
    for (int channel = 0; channel < 6; ++channel) {
        VIZeridu::SCTextBox* box = chat->getChannelBox(channel);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(window->getChildByTag(9200 + channel), box);
        EXPECT_EQ(box->getIsVisible(), channel == 0) << channel;
    }
    ASSERT_NE(header(chat), nullptr);
    // Tabs 0, 1 and 3 get buttons but no tag 2 child exists in the header. The window nodes tagged
    // 3, 9 and 21 are also gone once the window is built.
    for (int tab : {0, 1, 3})
        EXPECT_NE(tabButton(chat, tab), nullptr) << tab;
    EXPECT_EQ(header(chat)->getChildByTag(2), nullptr);
    for (int gone : {3, 9, 21})
        EXPECT_EQ(window->getChildByTag(gone), nullptr) << gone;
    EXPECT_FALSE(window->getChildByTag(ChatController::kDropDownNode)->getIsVisible());
    EXPECT_FALSE(window->getChildByTag(ChatController::kTargetButtonNode)->getIsVisible());
    EXPECT_FALSE(window->getChildByTag(ChatController::kTargetPanelNode)->getIsVisible());
    ASSERT_NE(chat->getInput(), nullptr);
    // The input accepts at most 100 characters.
    EXPECT_EQ(chat->getInput()->getMaxCharCount(), 100u);
    ASSERT_NE(chat->getTargetInput(), nullptr);

    // Channel 0's panel: the world-message checkbox and a sender list.
    ASSERT_NE(panel(chat), nullptr);
    auto* check = dynamic_cast<VIZeridu::SCCheckBox*>(panel(chat)->getChildByTag(ChatController::kWorldCheckTag));
    ASSERT_NE(check, nullptr);
    // The world-message checkbox starts selected.
    EXPECT_TRUE(check->isSelect());
    EXPECT_NE(senderList(chat), nullptr);

    // Channel 1's: the two private-chat buttons and the list; channel 3's: no typing, no list.
    chat->onClickSelectChannel1(tabButton(chat, 1));
    // Channel 1's panel holds buttons at tags 0 and 1, and no world checkbox.
    EXPECT_NE(dynamic_cast<SCButton*>(panel(chat)->getChildByTag(0)), nullptr);
    EXPECT_NE(dynamic_cast<SCButton*>(panel(chat)->getChildByTag(1)), nullptr);
    EXPECT_EQ(panel(chat)->getChildByTag(ChatController::kWorldCheckTag), nullptr);
    EXPECT_NE(senderList(chat), nullptr);
    // Tab 3 removes the sender list and hides both the input row and the send node. Going back to
    // tab 0 shows the input row again.
    chat->onClickSelectChannel1(tabButton(chat, 3));
    EXPECT_EQ(senderList(chat), nullptr);
    EXPECT_FALSE(inputRow(chat)->getIsVisible());
    EXPECT_FALSE(window->getChildByTag(ChatController::kSendNode)->getIsVisible());
    chat->onClickSelectChannel1(tabButton(chat, 0));
    EXPECT_TRUE(inputRow(chat)->getIsVisible());
}

TEST_F(ChatWindow, ALayoutWithoutANeededNodeMakesNoWindow)
{
    // A layout lacking any one of nodes 3, 9, 11, 13 or 15 yields no controller.
    for (int node : {3, 9, 11, 13, 15}) {
        bundle.write("common/ui/9000/9000.ui", vqfixture::chatWindowLayout({node}));
        EXPECT_EQ(ChatController::newChatController(), nullptr) << node;
    }
    // The other nodes only add their parts.
    bundle.write("common/ui/9000/9000.ui", vqfixture::chatWindowLayout({10, 17, 20, 21, 22}));
    ChatController* chat = ChatController::newChatController();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getInput(), nullptr);
    chat->onSendClicked(nullptr);
    chat->onClickSelectChannel(nullptr);
    chat->onImageSelected(nullptr);
    // An empty layout file yields no controller either.
    bundle.write("common/ui/9000/9000.ui", "");
    EXPECT_EQ(ChatController::newChatController(), nullptr);
}

TEST_F(ChatWindow, BoxesKeepThirtyLines)
{
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    VIZeridu::SCTextBox* box = chat->getChannelBox(0);
    // The 31st line pushes out l1, leaving l2 to l31.
    for (int i = 1; i <= 31; ++i)
        ChatController::addContent(box, ("l" + std::to_string(i)).c_str());
    std::vector<std::string> expected;
    for (int i = 2; i <= 31; ++i)
        expected.push_back("l" + std::to_string(i));
    EXPECT_EQ(boxLines(box), expected);

    // Pieces drop as many old lines; more pieces than lines empty the box first.
    ChatController::addContent(box, "p1_p2");
    // Two pieces drop the two oldest lines, l2 and l3, so the box stays at 30.
    expected.erase(expected.begin(), expected.begin() + 2);
    expected.insert(expected.end(), {"p1", "p2"});
    EXPECT_EQ(boxLines(box), expected);
    // Forty pieces are more than the box holds: it is emptied and all 40 lines are kept, starting
    // with m0. The 30-line cap therefore only governs what is dropped, not the final count.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "m" + std::to_string(i) + "_";
    ChatController::addContent(box, many.c_str());
    EXPECT_EQ(boxLines(box).size(), 40u);
    EXPECT_EQ(boxLines(box).front(), "m0");
    // A null box or a null text adds nothing; the test only requires these calls to return.
    ChatController::addContent(nullptr, "x");
    ChatController::addContent(box, nullptr);
}

TEST_F(ChatWindow, TabsMoveTheHighlightAndRefillTheirBox)
{
    store()->addMessageWithType(1, "p1");
    store()->addMessageWithType(1, "p2");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    CCNode* highlight = nullptr;
    // The highlight is told apart from the tabs by its height of 4.
    for (unsigned i = 0; i < header(chat)->getChildren()->count(); ++i) {
        auto* child = static_cast<CCNode*>(header(chat)->getChildren()->objectAtIndex(i));
        if (child->getContentSize().height == 4)
            highlight = child;
    }
    ASSERT_NE(highlight, nullptr);
    const float tabX = header(chat)->getChildByTag(1)->getPosition().x;
    // The tab 1 background sits at x 150 + 40.
    EXPECT_EQ(tabX, 150 + 40);

    // The tab changes the current channel in both the controller and the store. It refills box 1
    // from the store's lines p1 and p2, and swaps the visible box.
    chat->onClickSelectChannel1(tabButton(chat, 1));
    EXPECT_EQ(chat->getCurrentChannel(), 1);
    EXPECT_EQ(store()->getCurrentChannel(), 1);
    EXPECT_EQ(boxLines(chat->getChannelBox(1)), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(chat->getChannelBox(1)->getIsVisible());
    EXPECT_FALSE(chat->getChannelBox(0)->getIsVisible());
    // The highlight moves over time: right after the click it is still left of the tab, and 0.15
    // seconds later it stands on it.
    EXPECT_LT(highlight->getPosition().x, tabX);
    seconds(0.15f);
    EXPECT_EQ(highlight->getPosition().x, tabX);
}

TEST_F(ChatWindow, TheDropDownOffersSixChannels)
{
    store()->addMessageWithType(2, "g1");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    VIZeridu::SCWindow* window = chat->getWindow();
    // The drop-down is found as the window's child of type SCWindow. It holds channel buttons at
    // tags 0 to 5 and nothing at 6.
    chat->onClickSelectChannel(nullptr);
    VIZeridu::SCWindow* popUp = nullptr;
    for (unsigned i = 0; i < window->getChildren()->count(); ++i)
        if (auto* child = dynamic_cast<VIZeridu::SCWindow*>(static_cast<CCNode*>(window->getChildren()->objectAtIndex(i))))
            popUp = child;
    ASSERT_NE(popUp, nullptr);
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(dynamic_cast<SCButton*>(popUp->getChildByTag(i)), nullptr) << i;
    EXPECT_EQ(popUp->getChildByTag(6), nullptr);

    chat->onClickChannelButton(popUp->getChildByTag(2));
    // One frame later no SCWindow child remains. The channel is 2, and the label at tag 12 under
    // node 20 shows the same full-name key that the store gives channel 2.
    frames(1);
    for (unsigned i = 0; i < window->getChildren()->count(); ++i)
        EXPECT_EQ(dynamic_cast<VIZeridu::SCWindow*>(static_cast<CCNode*>(window->getChildren()->objectAtIndex(i))),
                  nullptr);
    EXPECT_EQ(chat->getCurrentChannel(), 2);
    auto* label = dynamic_cast<VIZeridu::SCLabel*>(window->getChildByTag(20)->getChildByTag(12));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), T("str2062"));
    EXPECT_TRUE(chat->getChannelBox(2)->getIsVisible());
    EXPECT_FALSE(chat->getChannelBox(0)->getIsVisible());
    EXPECT_EQ(boxLines(chat->getChannelBox(2)), std::vector<std::string>{"g1"});

    // Channel 1 shows the partner button and panel.
    chat->onClickChannel(1);
    // Channel 1 shows both the target button and the target panel. An unknown channel such as 9
    // leaves the current channel at 1.
    EXPECT_TRUE(window->getChildByTag(ChatController::kTargetButtonNode)->getIsVisible());
    EXPECT_TRUE(window->getChildByTag(ChatController::kTargetPanelNode)->getIsVisible());
    chat->onClickChannel(9);
    EXPECT_EQ(chat->getCurrentChannel(), 1);
}

TEST_F(ChatWindow, ATappedNameOpensItsMenu)
{
    withHero("Hero");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    const struct {
        const char* name;
        int channel;
        size_t entries;
    } cases[] = {{"Bob", 0, 5}, {"Hero", 0, 1}, {"{str2063}", 0, 1}, {"Bob", 4, 1}};
    for (const auto& c : cases) {
        chat->setSelecteWithIndex(c.channel);
        chat->addChatContentMenu(tapped(c.name));
        ASSERT_NE(menu(), nullptr) << c.name;
        const std::vector<SCButton*> buttons = menuButtons(menu());
        EXPECT_EQ(buttons.size(), c.entries) << c.name << " on " << c.channel;
        auto* first = dynamic_cast<VIZeridu::SCLabel*>(buttons.front()->getChildByTag(menuList::kLabelTag));
        EXPECT_EQ(first->getText(), T("str0057"));
        EXPECT_EQ(menu()->getDelegate(), chat);
        // The menu is removed before the next case so that menu() finds the new one.
        ui->removeChildByTag(menuList::kTag, true);
    }

    // A name that fills the record is cut to end inside it.
    stringObj full = tapped("");
    // Every byte of the name is filled with no terminating zero. The stored copy is cut to one
    // byte less than the buffer, so strlen is 127 for a 128-byte field.
    std::memset(full.szText, 'A', sizeof full.szText);
    chat->addChatContentMenu(full);
    EXPECT_EQ(std::strlen(chat->getTappedName().szText), sizeof full.szText - 1);
}

TEST_F(ChatWindow, MenuEntriesCopyTheLineAndLookAtThePlayer)
{
    withHero("Hero");
    store()->addMessageWithType(0, "*3*|Bob+Bob: hello");
    store()->addMessageWithType(0, "no colon here");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    chat->setEditText("pre ");
    // Copy mark 0 selects the first stored line. Copying appends the text after the colon,
    // "hello", to "pre ". Mark 1's line has no colon, so the edit text stays as it was.
    chat->addChatContentMenu(tapped("Bob", 0));
    choose(T("str0057"));
    EXPECT_EQ(chat->getEditText(), "pre hello");
    // Choosing an entry removes the menu.
    EXPECT_EQ(menu(), nullptr);
    frames(1);

    chat->addChatContentMenu(tapped("Bob", 1));
    choose(T("str0057"));
    EXPECT_EQ(chat->getEditText(), "pre hello");

    // The look entry hands the tapped name to the script function through LuaReCall's text.
    ok("function openLookWndByName() seen = LuaReCall:getSingleton():getszText() end");
    chat->addChatContentMenu(tapped("Bob"));
    choose(T("str0250"));
    EXPECT_EQ(seen(), "Bob");

    // A colon too near the end of the line gives nothing to copy.
    bundle.write("common/zh-cn.ini", "\"colon\"=\":\"\n\"str0057\"=\"copy\"\n");
    LanguageTextParser::purgeSingleton();
    store()->addMessageWithType(0, "tail:");
    chat->addChatContentMenu(tapped("Bob", 2));
    choose("copy");
    EXPECT_EQ(chat->getEditText(), "pre hello");
}

TEST_F(ChatWindow, AMenuOutlivingTheWindowReportsToNobody)
{
    withHero("Hero");
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    chat->addChatContentMenu(tapped("Bob"));
    menuList* open = menu();
    ASSERT_NE(open, nullptr);
    // Closing the window leaves the menu in place but clears its delegate. Choosing str0053 still
    // removes the menu.
    closeChat(chat);
    ASSERT_EQ(menu(), open);
    EXPECT_EQ(open->getDelegate(), nullptr);
    choose(T("str0053"));
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(ChatWindow, SendersAndPartners)
{
    store()->senders(1) = {{"Bob", 12, 1300}, {"Eve", 3, 1400}};
    store()->senders(0) = {{"Kim", 5, 7}};
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    // Channel 1's list shows its two senders in stored order. The first is selected on opening: it
    // is copied into the target input and carries the selection mark.
    chat->onClickSelectChannel1(tabButton(chat, 1));
    VIZeridu::SCListBox* list = senderList(chat);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 2u);
    auto* first = static_cast<VIZeridu::SCNode*>(list->getItems()->objectAtIndex(0));
    auto* second = static_cast<VIZeridu::SCNode*>(list->getItems()->objectAtIndex(1));
    EXPECT_EQ(chat->getSelectedPartner(), "Bob");
    EXPECT_STREQ(chat->getTargetInput()->getContentText(), "Bob");
    EXPECT_NE(first->getChildByTag(ChatController::kSelectionMarkTag), nullptr);

    // Selecting the second row moves the mark from Bob's row to Eve's.
    chat->onListBoxItemSelected(list, second, 1);
    EXPECT_EQ(chat->getSelectedPartner(), "Eve");
    EXPECT_EQ(first->getChildByTag(ChatController::kSelectionMarkTag), nullptr);
    EXPECT_NE(second->getChildByTag(ChatController::kSelectionMarkTag), nullptr);
    // An index past the two rows gives the str9005 tip.
    chat->onListBoxItemSelected(list, second, 5);
    EXPECT_EQ(tipText(), T("str9005"));

    // On channel 0 a second tap on a sender offers friendship and private chat.
    chat->onClickSelectChannel1(tabButton(chat, 0));
    list = senderList(chat);
    ASSERT_EQ(list->itemCount(), 1u);
    auto* kim = static_cast<VIZeridu::SCNode*>(list->getItems()->objectAtIndex(0));
    // The first tap on Kim adds no child 9301; the second adds one. Its tag 2 button switches the
    // window to channel 1.
    chat->onListBoxItemSelected(list, kim, 0);
    EXPECT_EQ(kim->getChildByTag(9301), nullptr);
    chat->onListBoxItemSelected(list, kim, 0);
    CCNode* offer = kim->getChildByTag(9301);
    ASSERT_NE(offer, nullptr);
    chat->onaPrivatechatClicked(offer->getChildByTag(2));
    EXPECT_EQ(chat->getCurrentChannel(), 1);
}

TEST_F(ChatWindow, ThePickerInsertsEmoticonCodes)
{
    // A 3 × 10 table of 30 cells, where only cells numbered 0 to 23 (column + row × 10) hold a
    // button tagged with that number.
    bundle.write("common/ui/9000/9001.ui", vqfixture::emoticonPickerLayout(3, 10));
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    // The function menu comes first, then the image button, which puts the picker on the window
    // under kPickerTag.
    chat->onSelectFunction(nullptr);
    chat->onSelectImageClicked(nullptr);
    CCNode* picker = chat->getWindow()->getChildByTag(ChatController::kPickerTag);
    ASSERT_NE(picker, nullptr);
    auto* tables = dynamic_cast<VIZeridu::SCTableBox*>(picker->getChildByTag(1));
    ASSERT_NE(tables, nullptr);
    VIZeridu::SCTable* table = tables->getTableByIndex(0);
    ASSERT_NE(table, nullptr);
    int buttons = 0;
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 10; ++column) {
            CCNode* cell = table->cellForRowAndColumn(row, column);
            const int n = int(column + row * 10);
            SCButton* button = nullptr;
            for (unsigned i = 0; cell && cell->getChildren() && i < cell->getChildren()->count(); ++i)
                if (auto* b = dynamic_cast<SCButton*>(static_cast<CCNode*>(cell->getChildren()->objectAtIndex(i))))
                    button = b;
            if (n > 23) {
                EXPECT_EQ(button, nullptr) << n;
                continue;
            }
            ASSERT_NE(button, nullptr) << n;
            EXPECT_EQ(button->getTag(), n);
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 24);
    chat->setEditText("hi ");
    SCButton* eleven = nullptr;
    // Cell row 1, column 1 is number 11. Picking it appends "b11" to "hi " and removes the picker.
    CCNode* cell = table->cellForRowAndColumn(1, 1);
    for (unsigned i = 0; i < cell->getChildren()->count(); ++i)
        if (auto* b = dynamic_cast<SCButton*>(static_cast<CCNode*>(cell->getChildren()->objectAtIndex(i))))
            eleven = b;
    ASSERT_NE(eleven, nullptr);
    chat->onImageSelected(eleven);
    EXPECT_EQ(chat->getEditText(), "hi b11");
    EXPECT_EQ(chat->getWindow()->getChildByTag(ChatController::kPickerTag), nullptr);
}

TEST_F(ChatWindow, TheKeyboardLiftsTheWindowAndLetsItBack)
{
    ChatController* chat = openChat();
    ASSERT_NE(chat, nullptr);
    VIZeridu::SCWindow* window = chat->getWindow();
    const core2d::CCPoint origin = window->getPosition();
    // The input stands 8 + 15 design units above the window's bottom: lifted to 200.
    chat->onEditBeginInput(chat->getInput());
    seconds(0.1f);
    EXPECT_GT(window->getPosition().y, origin.y);
    EXPECT_LT(window->getPosition().y, origin.y + 177);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(window->getPosition().y, origin.y + 177);
    chat->onEditEndInput(chat->getInput());
    seconds(0.25f);
    EXPECT_FLOAT_EQ(window->getPosition().y, origin.y);
}

}  // namespace
