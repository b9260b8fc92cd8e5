// The chat window's menus: the menu of a tapped sender name, the function menu with the
// emoticon picker, and the keyboard's lift of the window.
#include <cstring>

#include "CCActionMove.h"
#include "ChatController.h"
#include "ChatControllerParts.h"
#include "ChatDataCache.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "SCActivityIndicator.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCTable.h"
#include "SCTableBox.h"
#include "SCWindow.h"
#include "ScriptGlobal.h"
#include "TipWindow.h"
#include "UIEditorParser.h"
#include "menuList.h"

using namespace core2d;
using namespace chatparts;
using VIZeridu::SCButton;

namespace {

// Z-order the function menu is added to the window with; in the engine's scene graph, children of
// a higher order are drawn over those of a lower one.
constexpr int kFunctionMenuZOrder = 101;
// The UI-editor layout the emoticon picker is built from, and the tag of the table box inside it
// whose first table holds the emoticon cells.
constexpr int kPickerLayout = 9001;
constexpr int kPickerTableBox = 1;
// Design units the keyboard lifts the message input to, and seconds the move takes.
constexpr float kKeyboardLift = 200;
constexpr float kMoveSeconds = 0.2f;

// Menu entries are matched by their shown language text, not by their index, so the same key test
// works whichever entries a menu holds.
bool is(const std::string& text, const char* key) { return text == LTParser(key); }

}  // namespace

void ChatController::addChatContentMenu(const stringObj& record)
{
    // The record is kept so that the selection handler, called later, can still read the tapped
    // name and its line index.
    tappedName = record;
    // A record from a script or a markup button: the name ends inside its array.
    tappedName.szText[sizeof tappedName.szText - 1] = '\0';
    const std::string name = tappedName.szText;
    std::vector<std::string> entries{LTParser("str0057")};
    // Only the copy entry is offered for the hero's own name, on the overflow channel, or for the
    // full name of channel 3 (str2063); otherwise four more entries follow it.
    if (!(Hero::getSingleton()->getName() == name.c_str() || currentChannel == ChatDataCache::kOverflowChannel ||
          name == LTParser("str2063")))
        for (const char* key : {"str0053", "str0250", "str0251", "str0062"})
            entries.emplace_back(LTParser(key));
    menuList* menu = menuList::newStringList();
    // When no menu can be made nothing changes, and an earlier menu keeps reporting here.
    if (!menu)
        return;
    // An earlier menu still open stops reporting here: only the last is looked after.
    if (nameMenu && nameMenu->getDelegate() == this)
        nameMenu->setDelegate(nullptr);
    menu->setDelegate(this);
    menu->createMenu(entries, static_cast<int>(entries.size()));
    // The earlier menu is only replaced here; it is not closed.
    nameMenu = menu;
}

// The chosen text is tested against each language key in turn; a text that matches none, or a null
// choice (made ""), does nothing.
void ChatController::onStringListSelected(menuList*, int, const char* chosen)
{
    const std::string text = chosen ? chosen : "";
    const char* name = tappedName.szText;
    ChatDataCache* store = ChatDataCache::getSingleton();
    if (is(text, "str0057")) {
        // The line after its header: from two bytes past the first colon on.
        const std::string line = store->getMsgWithIndex(tappedName.nCopyMark);
        const size_t colon = line.find(LTParser("colon"));
        // Example, with a one-byte colon text: "Ann: hi" has its colon at 3 and length 7, and 7 -
        // 3 is at least 2, so "hi" from byte 5 is appended. No colon, a line ending at the colon,
        // or no input field adds nothing.
        if (colon == std::string::npos || line.size() - colon < 2 || !input)
            return;
        setEditText((getEditText() + line.substr(colon + 2)).c_str());
    } else if (is(text, "str0053")) {
        refresh = true;
        updateChat();
        if (privateTab)
            onClickSelectChannel1(privateTab);
        store->getMessageObjinfo(name, ChatDataCache::kPrivateChannel);
    } else if (is(text, "str0250")) {
        // The name is put into the shared script text before the script global is called.
        LuaReCall::getSingleton()->setText(name);
        callScriptGlobal("openLookWndByName");
    } else if (is(text, "str0251")) {
        gaddFriend(0, name);
    } else if (is(text, "str0062")) {
        gaddBlackFriend(0, name);
    } else if (is(text, "str0066")) {
        VIZeridu::SCActivityIndicator::getSingleton()->show(5);
    } else if (is(text, "str0083")) {
        callScriptGlobal("showDisplayAchievementWnd");
    } else if (is(text, "str0087")) {
        callScriptGlobal("showDisplayTitleWnd");
    }
}

void ChatController::onSelectFunction(CCNode*)
{
    VIZeridu::SCWindow* window = getWindow();
    // Without a window no menu is made, so the window the menu is added to at the end is not null.
    TipWindow* menu = window ? TipWindow::newWindow() : nullptr;
    if (!menu)
        return;
    setNodePostion(menu, CCPoint(390, 85));
    const char* titles[2] = {LTParser("str6071"), LTParser("str0066")};
    for (int tag = 0; tag < 2; ++tag) {
        SCButton* button = SCButton::button(0);
        if (!button)
            continue;
        button->setTag(tag);
        button->setBackgroundImage("img/2588.png");
        button->setSelectedImage("img/2587.png");
        button->setTitle(titles[tag], getDefaultFontName(), getFontSize(15), kPale);
        // Button 0 stands at y 5 and button 1 at 5 plus its own height, which stacks the two
        // buttons one above the other.
        setNodePostion(button, CCPoint(2, 5 + tag * getNodeContentSize(button).height));
        button->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onClickedShow));
        menu->addChild(button);
    }
    window->addChild(menu, kFunctionMenuZOrder);
}

void ChatController::onClickedShow(CCNode* button)
{
    if (!button)
        return;
    // The button's parent is the tip menu, so removing it closes the menu together with both of
    // its buttons.
    if (CCNode* menu = button->getParent())
        menu->removeFromParentAndCleanup(true);
    // Tag 0 is the first title (str6071) and opens the emoticon picker; tag 1 only closes the
    // menu.
    if (button->getTag() == 0)
        onSelectImageClicked(nullptr);
}

void ChatController::onSelectImageClicked(CCNode*)
{
    VIZeridu::SCWindow* window = getWindow();
    VIZeridu::SCNode* picker = window ? UIEditorParser::getSingleton()->getUIWithFile(kTag, kPickerLayout) : nullptr;
    if (!picker)
        return;
    // Black at alpha 160 of 255 dims whatever lies behind the picker.
    picker->setBackgroundColor(ccColor4B{0, 0, 0, 160});
    picker->setTag(kPickerTag);
    if (auto* pickerWindow = dynamic_cast<VIZeridu::SCWindow*>(picker)) {
        pickerWindow->setFrameVisibled(false);
        pickerWindow->setCloseButtonVisibled(false);
    }
    // A framed drag node of the picker's size, placed at z -1, draws a tip frame behind the cells.
    if (VIZeridu::SCDragNode* backing = VIZeridu::SCDragNode::node()) {
        backing->setFrameType(VIZeridu::SCDragNode::FrameTip);
        backing->setFrameVisibled(true);
        backing->setContentSize(picker->getContentSize());
        picker->addChild(backing, -1);
    }
    auto* tables = dynamic_cast<VIZeridu::SCTableBox*>(picker->getChildByTag(kPickerTableBox));
    VIZeridu::SCTable* table = tables ? tables->getTableByIndex(0) : nullptr;
    // Without the table box or its table, rows and columns are both 0 and the picker is shown
    // without buttons.
    const unsigned columns = table ? table->getNumberOfColumns() : 0;
    const unsigned rows = table ? table->getNumberOfRows() : 0;
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned column = 0; column < columns; ++column) {
            // Cells are numbered row by row: in a 6-column table, row 1 column 2 is emoticon 8.
            // The 64-bit product cannot wrap before the comparison with kEmoticons.
            const unsigned long long n = column + static_cast<unsigned long long>(row) * columns;
            // Cells from number kEmoticons on get no button.
            VIZeridu::SCTableCell* cell = n < kEmoticons ? table->cellForRowAndColumn(row, column) : nullptr;
            SCButton* button = cell ? SCButton::button(0) : nullptr;
            if (!button)
                continue;
            const int emoticon = static_cast<int>(n);
            // Emoticons 0-11 come from the first sheet and the later ones from the second, each as
            // a 16-pixel slice: emoticon 14 is x 32 on the second sheet.
            const bool first = emoticon < 12;
            button->setTitle(first ? "img/5861616.png" : "img/5871616.png",
                             setRealRect(CCRect(16.0f * (first ? emoticon : emoticon - 12), 0, 16, 16)));
            // The tag carries the emoticon number to onImageSelected.
            button->setTag(emoticon);
            button->setAnchorPoint(CCPoint(0.5f, 0.5f));
            const CCSize size = cell->getContentSize();
            button->setPosition(CCPoint(size.width / 2, size.height / 2));
            button->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onImageSelected));
            cell->addChild(button);
        }
    }
    window->addChild(picker);
}

void ChatController::onImageSelected(CCNode* button)
{
    if (!button)
        return;
    if (input) {
        // Inserts a code such as "b14", which parseEditText turns into the emoticon link when the
        // line is sent.
        const std::string code = "b" + std::to_string(button->getTag());
        input->insertText(code.c_str(), static_cast<int>(code.size()));
    }
    // The picker is found by its tag and removed, so it closes after each pick.
    if (getWindow())
        getWindow()->removeChildByTag(kPickerTag, true);
}

// ---- the keyboard ----

void ChatController::moveWindowBy(float up)
{
    VIZeridu::SCWindow* window = getWindow();
    if (!window)
        return;
    // Stopping the running actions first keeps an earlier move from still pulling the window
    // elsewhere.
    window->stopAllActions();
    // The target is the origin plus the lift scaled by uiScale's y, so a lift of 0 returns the
    // window to its origin.
    window->runAction(CCMoveTo::actionWithDuration(kMoveSeconds, CCPoint(origin.x, origin.y + up * uiScale().y)));
}

void ChatController::onEditBeginInput(VIZeridu::SCEdit* edit)
{
    // How high the edit's bottom stands in the window, in design units.
    float height = 0;
    // Sums each widget's bottom edge, its y less anchor y times height, from the edit up to the
    // window. For example, anchor 0.5, height 40 and y 60 give 40. A non-widget ancestor ends the
    // walk.
    for (CCNode* node = edit; node && node != getWindow(); node = node->getParent()) {
        auto* widget = dynamic_cast<VIZeridu::SCNode*>(node);
        if (!widget)
            break;
        height += getNodePostion(widget).y - widget->getAnchorPoint().y * getNodeContentSize(widget).height;
    }
    // The window moves by the gap between the lift and the edit's bottom: an edit at 50 raises it
    // by 150, and an edit above 200 lowers it.
    moveWindowBy(kKeyboardLift - height);
}

// Ending input moves the window back to its origin.
void ChatController::onEditEndInput(VIZeridu::SCEdit*) { moveWindowBy(0); }
