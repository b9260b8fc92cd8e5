// The chat window's channels: the tabs, the drop-down, the left panel of each channel with
// its sender list, and the private-chat pop-ups.
#include "CCActionMove.h"
#include "CCDirector.h"
#include "ChatController.h"
#include "ChatControllerParts.h"
#include "ChatDataCache.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "LanguageTextParser.h"
#include "SCButton.h"
#include "SCCheckBox.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCTextBox.h"
#include "SCWindow.h"
#include "ScriptGlobal.h"
#include "TipWindow.h"

using namespace core2d;
using namespace chatparts;
using VIZeridu::SCButton;
using VIZeridu::SCDragNode;
using VIZeridu::SCImage;
using VIZeridu::SCLabel;

namespace {

// The world-message setting that channel 0's checkbox shows; nothing else reads it.
bool worldMessages = true;

// Tags of the pop-ups this file adds, by which later clicks find or remove them. kColourListTag
// tells the colour list apart from the sender list in onListBoxItemSelected, and that list's
// picker carries kColourPickerTag.
constexpr int kFriendsTipTag = 9304;
constexpr int kAddPartnerTipTag = 9305;
constexpr int kSenderTipTag = 9301;
constexpr int kColourListTag = 2;
constexpr int kColourPickerTag = 9012;
// Friend-list and add-partner tips are added to the window at this z-order.
constexpr int kPopUpZOrder = 101;
// The add-partner pop-up's parts.
constexpr int kPartnerNameTag = 2;

// Look 1300 and 1400 each have their own head picture; every other look gets img/0.jpg.
const char* headPicture(int look)
{
    return look == 1300 ? "img/4804.jpg" : look == 1400 ? "img/4805.jpg" : "img/0.jpg";
}

// A tip window of w x h design units for a pop-up, or null.
TipWindow* popUpTip(int tag, float w, float h)
{
    // Null when TipWindow::newWindow fails; callers then skip the pop-up.
    TipWindow* tip = TipWindow::newWindow();
    if (!tip)
        return nullptr;
    tip->setTag(tag);
    setNodeContentSize(tip, CCSize(w, h));
    return tip;
}

// A pop-up's button is a direct child of its tip, so removing the button's parent closes the whole
// pop-up. It does nothing for a null or parentless node.
void removeParentOf(CCNode* node)
{
    if (node && node->getParent())
        node->getParent()->removeFromParentAndCleanup(true);
}

}  // namespace

// True until channel 0's checkbox is clicked.
bool ChatController::getWorldMessageFlag() { return worldMessages; }

void ChatController::word_sysClicked(CCNode* checkBox)
{
    // Senders that are not checkboxes leave the flag as it is.
    if (auto* box = dynamic_cast<VIZeridu::SCCheckBox*>(checkBox))
        worldMessages = box->isSelect();
}

// One 110 x 46 sender item: a frame (tag 1) with the head picture centred inside, then name (tag
// 2) and level (tag 3) labels at x 44. A part that cannot be made is left out. The result is null
// only when the item node itself fails.
VIZeridu::SCDragNode* ChatController::newchat_infoWindow(int tag, const std::string& name, int level, int look)
{
    SCDragNode* item = SCDragNode::node();
    if (!item)
        return nullptr;
    item->setTag(tag);
    setNodeContentSize(item, CCSize(110, 46));
    if (SCImage* frame = SCImage::imageWithFile("img/2509.png")) {
        frame->setAnchorPoint(CCPoint(0, 0.5f));
        setNodePostion(frame, CCPoint(5, 23));
        frame->setTag(1);
        // The head is also tag 1, but it sits under the frame, so the tags do not clash.
        if (SCImage* head = SCImage::imageWithFile(headPicture(look))) {
            const CCSize size = frame->getContentSize();
            head->setAnchorPoint(CCPoint(0.5f, 0.5f));
            head->setPosition(CCPoint(size.width / 2, size.height / 2));
            head->setScale(0.32f);
            head->setTag(1);
            frame->addChild(head);
        }
        item->addChild(frame);
    }
    if (SCLabel* label = SCLabel::labelWithStringFont(name.c_str(), getDefaultFontName(), getFontSize(10))) {
        label->setTag(2);
        label->setColor(kWhite);
        setNodePostion(label, CCPoint(44, 24));
        item->addChild(label);
    }
    // The translated prefix is followed by the decimal level, e.g. level 12 gives the prefix plus
    // "12".
    const std::string levelText = std::string(LTParser("str0003")) + std::to_string(level);
    if (SCLabel* label = SCLabel::labelWithStringFont(levelText.c_str(), getDefaultFontName(), getFontSize(10))) {
        label->setTag(3);
        label->setColor(kOrange);
        setNodePostion(label, CCPoint(44, 5));
        item->addChild(label);
    }
    return item;
}

// The mark is taken off the previous item first, so at most one item carries kSelectionMarkTag. If
// the mark image fails, item still becomes selectedSender.
void ChatController::markSender(VIZeridu::SCNode* item)
{
    if (selectedSender)
        selectedSender->removeChildByTag(kSelectionMarkTag, true);
    selectedSender = nullptr;
    if (!item)
        return;
    if (SCImage* mark = SCImage::imageWithFile("img/2579.png")) {
        mark->setTag(kSelectionMarkTag);
        item->addChild(mark);
    }
    selectedSender = item;
}

// Rebuilds the left panel from scratch on every call, even for the current channel. The rebuild
// clears the selection and partner input, switches the input row, send button and channel boxes,
// and adds per-channel controls and the sender list.
void ChatController::openLeftwindow(int channel)
{
    VIZeridu::SCWindow* window = getWindow();
    if (!window)
        return;
    // The mark goes before the list that holds its item.
    markSender(nullptr);
    // No sender is chosen until a list item is tapped or the private channel preselects one.
    selectedSenderIndex = -1;
    // The old panel and its sender list are destroyed here.
    window->removeChildByTag(kPanelTag, true);
    if (targetInput)
        targetInput->setContentText("");
    // The input row is tag 21 inside layout node 22. It and the send button show on every channel
    // except the system channel.
    VIZeridu::SCNode* inputRow = childOf(childOf(window, kInputFrameNode), kInputRowTag);
    VIZeridu::SCNode* send = childOf(window, kSendNode);
    for (VIZeridu::SCNode* node : {inputRow, send})
        if (node)
            node->setIsVisible(channel != ChatDataCache::kSystemChannel);

    // If the frame cannot be made, the method stops here. The old panel is already gone, but the
    // boxes have not yet been switched.
    SCDragNode* panel = framedNode("kernal/2203.pn", "kernal/2203.txt");
    if (!panel)
        return;
    panel->setTag(kPanelTag);
    setNodeContentSize(panel, CCSize(110, 260));
    setNodePostion(panel, CCPoint(15, 15));
    // Only boxes 0 up to the system channel are touched, and only the chosen channel's box stays
    // visible.
    for (int box = 0; box <= ChatDataCache::kSystemChannel; ++box)
        if (channelBoxes[box])
            channelBoxes[box]->setIsVisible(box == channel);

    if (channel == 0) {
        if (auto* check = VIZeridu::SCCheckBox::boxWithDescribe(LTParser("str9004"), getDefaultFontName(),
                                                                 getFontSize(13), kWhite)) {
            check->setTag(kWorldCheckTag);
            // The checkbox starts from the file-level flag, which word_sysClicked writes back.
            check->setSelect(worldMessages);
            setNodePostion(check, CCPoint(22, 10));
            check->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::word_sysClicked));
            panel->addChild(check);
        }
    } else if (channel == ChatDataCache::kPrivateChannel) {
        // Button tag 0 opens the friends list and tag 1 the add-partner pop-up. They are stacked
        // at y 19 and 49.
        const char* titles[2] = {LTParser("str9000"), LTParser("str9001")};
        const SEL_CallFuncN handlers[2] = {callfuncN_selector(ChatController::openChatFriendsListClicked),
                                           callfuncN_selector(ChatController::openadd_PrivateChat_ObjClicked)};
        for (int i = 0; i < 2; ++i) {
            SCButton* button = SCButton::button(1);
            if (!button)
                continue;
            button->setTag(i);
            button->setTitle(titles[i], getDefaultFontName(), getFontSize(13), kWhite);
            setNodeContentSize(button, CCSize(100, 30));
            button->setAnchorPoint(CCPoint(0.5f, 0.5f));
            setNodePostion(button, CCPoint(55, 19 + 30.0f * i));
            button->setSelectorOnButtonClicked(this, handlers[i]);
            panel->addChild(button);
        }
    }
    if (channel != ChatDataCache::kSystemChannel) {
        // The list is 120 by 230 units scaled by uiScale, or 184 high on the private channel,
        // where it starts at y 76 above the two buttons. With scale (1.5, 2) a private list is 180
        // x 368 pixels.
        const CCPoint s = uiScale();
        const bool partners = channel == ChatDataCache::kPrivateChannel;
        VIZeridu::SCListBox* list = VIZeridu::SCListBox::boxWithWidthHeight(static_cast<unsigned>(120 * s.x),
                                                                             static_cast<unsigned>((partners ? 184 : 230) * s.y));
        if (list) {
            list->setTag(kSenderListTag);
            list->setDelegate(this);
            setNodePostion(list, CCPoint(0, partners ? 76 : 30));
            // Item tags are the sender's index plus one, so the first sender's item has tag 1.
            const std::vector<chat_objinfo> senders = ChatDataCache::getSingleton()->getchatVector(channel);
            for (size_t i = 0; i < senders.size(); ++i)
                if (SCDragNode* item = newchat_infoWindow(int(i) + 1, senders[i].name, senders[i].level, senders[i].look))
                    list->addItem(item, VIZeridu::SCListBox::AlignLeft);
            // The private channel preselects its first partner as if tapped. With no partners,
            // selectedPartner keeps its previous value.
            if (partners && !senders.empty()) {
                selectedPartner = senders.front().name;
                if (targetInput)
                    targetInput->setContentText(selectedPartner.c_str());
                // The mark is set only when at least one item was actually added.
                if (list->itemCount() > 0) {
                    markSender(dynamic_cast<VIZeridu::SCNode*>(list->getItems()->objectAtIndex(0)));
                    selectedSenderIndex = 0;
                }
            }
            panel->addChild(list);
        }
    }
    window->addChild(panel);
}

// A tab click, whose button tag is the channel. The panel is always rebuilt. Titles, highlight,
// store channel and box change only when the tab differs from the selected one.
void ChatController::onClickSelectChannel1(CCNode* node)
{
    auto* button = dynamic_cast<SCButton*>(node);
    if (!button)
        return;
    const int channel = button->getTag();
    openLeftwindow(channel);
    if (button == selectedTab)
        return;
    if (selectedTab)
        selectedTab->setTitle(tabTitle(selectedTab->getTag(), false));
    button->setTitle(tabTitle(channel, true));
    selectedTab = button;
    currentChannel = channel;
    if (tabHighlight && channel >= 0 && channel < 4 && tabBackgrounds[channel]) {
        // Stopping the running move first lets the highlight end at the latest tab even on quick
        // clicks.
        tabHighlight->stopAllActions();
        tabHighlight->runAction(CCMoveTo::actionWithDuration(0.1f, tabBackgrounds[channel]->getPosition()));
    }
    // Opening the private tab also removes the new-message mark from the window.
    ChatDataCache::getSingleton()->setCurrentChannel(channel);
    if (channel == ChatDataCache::kPrivateChannel && getWindow())
        getWindow()->removeChildByTag(kNewMessageMarkTag, true);
    if (channel < ChatDataCache::kChannels)
        refillBox(channel);
}

// addContent trims the box to its line limit while the stored lines are re-added, so only the
// newest remain.
void ChatController::refillBox(int channel)
{
    VIZeridu::SCTextBox* box = getChannelBox(channel);
    if (!box)
        return;
    box->clear();
    for (const std::string& line : ChatDataCache::getSingleton()->lines(channel))
        addContent(box, line.c_str());
}

// Higher channels are dropped here; onClickChannel checks the range again.
void ChatController::setSelecteWithIndex(int channel)
{
    if (channel < ChatDataCache::kChannels)
        onClickChannel(channel);
}

// Handles a choice from the drop-down. It is ignored for a negative channel, one past the last
// described channel, the current channel, or while the current channel (possibly set by a tab) is
// already past that range.
void ChatController::onClickChannel(int channel)
{
    const int last = ChatDataCache::kDescribedChannels - 1;
    if (channel < 0 || channel > last || currentChannel > last || channel == currentChannel)
        return;
    if (VIZeridu::SCTextBox* box = getChannelBox(currentChannel))
        box->setIsVisible(false);
    currentChannel = channel;
    ChatDataCache* store = ChatDataCache::getSingleton();
    if (auto* label = dynamic_cast<SCLabel*>(childOf(channelDropDown, kDropDownLabel)))
        label->setText(store->getChannelFullName(channel));
    if (VIZeridu::SCTextBox* box = getChannelBox(channel))
        box->setIsVisible(true);
    store->setCurrentChannel(channel);
    setTextWithIndex(channel, store->lines(channel));
    // The partner button and panel show only on the private channel. There the input narrows from
    // 210 to 175 units.
    const bool partner = channel == ChatDataCache::kPrivateChannel;
    for (VIZeridu::SCNode* node : {targetButton, targetPanel})
        if (node)
            node->setIsVisible(partner);
    if (input)
        setNodeContentSize(input, CCSize(partner ? 175 : 210, 28));
}

// Opens the drop-down as a frameless pop-up window with one button per described channel.
// onClickWndCloss restores the drop-down's images when the pop-up closes.
void ChatController::onClickSelectChannel(CCNode*)
{
    VIZeridu::SCWindow* window = getWindow();
    if (!window)
        return;
    if (channelDropDown) {
        channelDropDown->setBackgroundImage("img/img8012.png");
        channelDropDown->setSelectedImage("img/img8012.png");
    }
    VIZeridu::SCWindow* popUp = VIZeridu::SCWindow::window();
    if (!popUp)
        return;
    popUp->setFrameVisibled(false);
    popUp->setCloseButtonVisibled(false);
    setNodeContentSize(popUp, CCSize(100, 192));
    setNodePostion(popUp, CCPoint(23, 51));
    for (int i = 0; i < ChatDataCache::kDescribedChannels; ++i) {
        SCButton* button = SCButton::button(2);
        if (!button)
            continue;
        button->setTitle(ChatDataCache::getSingleton()->getChannelFullName(i), getDefaultFontName(), getFontSize(15),
                         kPale);
        setNodeContentSize(button, CCSize(90, 32));
        // Button i sits at y = 32 * i; in the 192-unit pop-up, six buttons fit.
        setNodePostion(button, CCPoint(0, 32.0f * i));
        button->setTag(i);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onClickChannelButton));
        popUp->addChild(button);
    }
    popUp->setSelectorOnClose(this, callfuncN_selector(ChatController::onClickWndCloss));
    window->addChild(popUp);
}

void ChatController::onClickWndCloss(CCNode*)
{
    if (channelDropDown) {
        channelDropDown->setBackgroundImage("img/img8013.png");
        channelDropDown->setSelectedImage("img/img8013.png");
    }
}

// The pop-up is closed and the drop-down images are reset before switching to the button's
// channel.
void ChatController::onClickChannelButton(CCNode* button)
{
    if (!button)
        return;
    removeParentOf(button);
    onClickWndCloss(nullptr);
    onClickChannel(button->getTag());
}

// Sets the channel without a range check. refillBox does nothing when getChannelBox finds no box.
void ChatController::onPageSelected(VIZeridu::SCMultiPage*, int index)
{
    currentChannel = index;
    refillBox(index);
    if (targetButton)
        targetButton->setIsVisible(index == ChatDataCache::kPrivateChannel);
}

// Null when no button could be made or parent is null.
VIZeridu::SCButton* ChatController::popUpButton(VIZeridu::SCNode* parent, int tag, const char* title, float x, float y,
                                                SEL_CallFuncN handler)
{
    SCButton* button = SCButton::button(0);
    if (!button || !parent)
        return nullptr;
    button->setTag(tag);
    button->setBackgroundImage("img/2587.pn");
    button->setSelectedImage("img/2588.pn");
    button->setTitle(title, getDefaultFontName(), getFontSize(10), kPale);
    setNodePostion(button, CCPoint(x, y));
    button->setSelectorOnButtonClicked(this, handler);
    parent->addChild(button);
    return button;
}

// The colour list and the sender list both report here. A colour item sets the colour prefix "*"
// plus its index (index 3 gives "*3") and closes the picker. A sender item is marked and may open
// a tip or pick a partner.
void ChatController::onListBoxItemSelected(VIZeridu::SCListBox* list, VIZeridu::SCNode* item, unsigned int index)
{
    if (!list)
        return;
    ChatDataCache* store = ChatDataCache::getSingleton();
    if (list->getTag() == kColourListTag) {
        store->setColourPrefix("*" + std::to_string(index));
        if (getWindow())
            getWindow()->removeChildByTag(kColourPickerTag, true);
    }
    if (list->getTag() != kSenderListTag || !item)
        return;
    // Compared before markSender replaces selectedSender. A second tap on the marked item in
    // channel 0 or 2 opens the tip.
    const bool again = item == selectedSender;
    markSender(item);
    if (again && (currentChannel == 0 || currentChannel == 2)) {
        if (TipWindow* tip = popUpTip(kSenderTipTag, 60, 60)) {
            const CCSize size = getNodeContentSize(item);
            // For a 110 x 46 item the tip sits at (85, about 15.3).
            setNodePostion(tip, CCPoint(size.width - 25, size.height / 3));
            // Add-friend button at y 32, private-chat button at y 4, inside the 60 x 60 tip.
            popUpButton(tip, 1, LTParser("str0105"), 2, 32, callfuncN_selector(ChatController::onaddFriendsClicked));
            popUpButton(tip, 2, LTParser("str9003"), 2, 4, callfuncN_selector(ChatController::onaPrivatechatClicked));
            item->addChild(tip);
        }
    }
    if (currentChannel == ChatDataCache::kPrivateChannel) {
        const std::vector<chat_objinfo> partners = store->getchatVector(ChatDataCache::kPrivateChannel);
        if (index < partners.size()) {
            selectedPartner = partners[index].name;
            if (targetInput)
                targetInput->setContentText(selectedPartner.c_str());
        } else {
            // An index with no matching partner shows a message and keeps the previous partner.
            showMessage(LTParser("str9005"), 3);
        }
    }
    // Stored even when out of range. onaPrivatechatClicked looks the name up with it.
    selectedSenderIndex = static_cast<int>(index);
}

void ChatController::onaddFriendsClicked(CCNode* button) { removeParentOf(button); }

void ChatController::onaPrivatechatClicked(CCNode* button)
{
    // Read before switching tabs: onClickSelectChannel1 changes currentChannel and openLeftwindow
    // resets selectedSenderIndex to -1.
    const std::string sender = ChatDataCache::getSingleton()->getchat_playname(currentChannel, selectedSenderIndex);
    removeParentOf(button);
    if (privateTab)
        onClickSelectChannel1(privateTab);
    // Asks the store for the sender's record on the private channel.
    ChatDataCache::getSingleton()->getMessageObjinfo(sender.c_str(), ChatDataCache::kPrivateChannel);
}

void ChatController::openChatFriendsListClicked(CCNode*)
{
    // A 75 x 150 tip anchored at its bottom centre. The script call runs even when the tip cannot
    // be made.
    if (TipWindow* tip = popUpTip(kFriendsTipTag, 75, 150)) {
        tip->setAnchorPoint(CCPoint(0.5f, 0));
        setNodePostion(tip, CCPoint(160, 40));
        getWindow()->addChild(tip, kPopUpZOrder);
    }
    callScriptGlobal("chatopenTalkToFriend");
}

// A centred pop-up with a title label (tag 1), a name edit (tag kPartnerNameTag, up to 100
// characters) and an add button (tag 3). The add button's handler finds the edit as its sibling.
void ChatController::openadd_PrivateChat_ObjClicked(CCNode*)
{
    TipWindow* tip = popUpTip(kAddPartnerTipTag, 200, 60);
    if (!tip)
        return;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    tip->setAnchorPoint(CCPoint(0.5f, 0.5f));
    tip->setPosition(CCPoint(win.width / 2, win.height / 2));
    if (SCLabel* label = SCLabel::labelWithStringFont(LTParser("str9001"), getDefaultFontName(), getFontSize(10))) {
        label->setColor(kOrange);
        label->setTag(1);
        setNodePostion(label, CCPoint(10, 35));
        tip->addChild(label);
    }
    if (VIZeridu::SCEdit* name = VIZeridu::SCEdit::editWithFont(getDefaultFontName(), getFontSize(10))) {
        name->setTag(kPartnerNameTag);
        name->setMaxCharCount(100);
        name->setPlaceHolder(LTParser("str6097"));
        setNodeContentSize(name, CCSize(100, 22));
        setNodePostion(name, CCPoint(10, 5));
        tip->addChild(name);
    }
    if (SCButton* add = SCButton::button(0)) {
        add->setTag(3);
        add->setBackgroundImage("img/2505.png");
        add->setSelectedImage("img/2506.png");
        add->setTitle(LTParser("str9021"), getDefaultFontName(), getFontSize(10), kPale);
        setNodePostion(add, CCPoint(120, 3));
        add->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::sendAddprivateChat_objClicked));
        tip->addChild(add);
    }
    getWindow()->addChild(tip, kPopUpZOrder);
}

void ChatController::sendAddprivateChat_objClicked(CCNode* button)
{
    CCNode* tip = button ? button->getParent() : nullptr;
    auto* name = dynamic_cast<VIZeridu::SCEdit*>(childOf(tip, kPartnerNameTag));
    // A missing edit counts as empty input.
    const std::string text = name ? name->getContentText() : "";
    // An empty name shows a message and leaves the pop-up open for another try.
    if (text.empty()) {
        showMessage(LTParser("str0080"), 3);
        return;
    }
    // The name is looked up on the current channel, then the pop-up is closed.
    ChatDataCache::getSingleton()->getMessageObjinfo(text.c_str(), currentChannel);
    removeParentOf(button);
}

// Closes the tip holding the button, then runs the "chatTalkToFriend" script.
void ChatController::onSelectChatTarGetClicked(CCNode* button)
{
    removeParentOf(button);
    callScriptGlobal("chatTalkToFriend");
}
