// The chat window (tag 9000 in a scene's window stack): tabs of channels 0, 1 and 3, one
// scrolling box per channel 0-5, an input row with a send button and an emoticon picker, a
// left panel per channel (the world-message checkbox, the private-chat buttons, the senders),
// a menu on a tapped sender name and a panel for the private-chat partner. Typed text becomes
// the game's chat markup (emoticons, item links, script links, link placeholders) before it
// goes to the line store.
//
// Built from layout file 9000, which must hold nodes 3, 9, 11, 13 (with 15 inside) and may hold
// 10 (send button), 17 in 15 (partner input), 20 (channel drop-down with its label 12), 21
// and 22 (input frame).
#pragma once

#include <deque>
#include <string>

#include "CCRefPtr.h"
#include "SCListBox.h"
#include "SCMultiPage.h"
#include "SCTextInput.h"
#include "SCWindowController.h"
#include "StringListDelegate.h"
#include "TextParser.h"

namespace VIZeridu {
class SCButton;
class SCDragNode;
class SCEdit;
class SCImage;
class SCNode;
class SCTextBox;
}  // namespace VIZeridu

class menuList;

class ChatController : public VIZeridu::SCWindowController,
                       public VIZeridu::SCMultiPageDelegate,
                       public VIZeridu::SCListBoxDelegate,
                       public StringListDelegate,
                       public VIZeridu::SCEditDelegate {
public:
    static constexpr int kTag = 9000;
    // The window's parts.
    static constexpr int kBoxTag = 9200;  // + channel 0-5
    static constexpr int kHeaderTag = 9800;
    static constexpr int kPanelTag = 9100;
    static constexpr int kSenderListTag = 9300;
    static constexpr int kWorldCheckTag = 93003;
    static constexpr int kInputTag = 7;
    static constexpr int kInputRowTag = 21;
    static constexpr int kMessageFrameTag = 22;
    static constexpr int kPickerTag = 9001;
    static constexpr int kNewMessageMarkTag = 9700;
    static constexpr int kSelectionMarkTag = 5;
    // Layout nodes.
    static constexpr int kRemovedNode = 3;
    static constexpr int kTargetRemovedNode = 9;
    static constexpr int kSendNode = 10;
    static constexpr int kTargetButtonNode = 11;
    static constexpr int kTargetPanelNode = 13;
    static constexpr int kTargetFrameNode = 15;
    static constexpr int kTargetInputNode = 17;
    static constexpr int kDropDownNode = 20;
    static constexpr int kDropDownLabel = 12;
    static constexpr int kInputFrameNode = 22;
    // Lines a box keeps before it drops its oldest, and bytes a sent line may take.
    static constexpr unsigned kBoxLines = 30;
    static constexpr size_t kMaxSentBytes = 512;
    // Emoticons 0-23 ("b" and the number).
    static constexpr int kEmoticons = 24;

    // Made, autoreleased and initialised; null when the layout lacks a node it needs.
    static ChatController* newChatController();
    ~ChatController() override;

    // The colour code of an item type, by its last decimal digit: "*3", "*4", "*7", "*5" for
    // 6, 7, 8, 9, "a" for 4, "*0" for any other digit and for negative types.
    static std::string colorStr(int32_t type);
    // The speak-to form: T("str6039"), the name, T("shuo"), then the text without its own
    // speak-to part.
    static std::string insertOrReplaceSpeakTo(const std::string& text, const std::string& name);
    static std::string removeSpeakTo(const std::string& text);
    // Where the speak-to part ends (after the first T("shuo")); -1 when the text does not
    // start with T("str6039") or holds no T("shuo").
    static int lengthOfSpeakTo(const std::string& text);
    // Typed text as chat markup, prefix standing after each code (see the .cpp).
    static std::string parseEditText(const std::string& prefix, const std::string& text);

    // The channel settings file "Chat_ChannelSet_Info" in the writable document folder: five
    // big-endian integers, 1 closing channels 0-4. Reading sets the store's flags: true when
    // the file holds something or was missing (then a file of five zeros is written), false
    // for an empty file.
    static bool getChannelSet();
    static void saveChannelSet();
    static std::string channelSetPath();

    bool init();
    void onPushEnded() override;

    // Channels below 7: as if chosen from the drop-down.
    void setSelecteWithIndex(int channel);
    // The partner input and the private target.
    void setFriendName(const char* name);
    std::string getEditText() const;
    void setEditText(const char* text);

    // Lines into the boxes of channels 0-5.
    void addTextWithIndex(int channel, const char* text);
    void setTextWithIndex(int channel, const std::deque<std::string>& lines);
    // Adds the text's pieces between "_" as white lines, dropping as many of the oldest lines
    // first when the box holds 30 or more (never more than it has).
    static void addContent(VIZeridu::SCTextBox* box, const char* text);

    // The menu for a tapped sender name.
    void addChatContentMenu(const stringObj& record);
    void updateChat() {}
    // Set by the game when the friends' chat changed.
    bool refresh = false;

    // ---- handlers ----
    void onSendClicked(core2d::CCNode* sender);
    void sendChatMsg(const std::string& text, int channel);
    void onClickSelectChannel1(core2d::CCNode* button);
    void onClickChannel(int channel);
    void onClickSelectChannel(core2d::CCNode* sender);
    void onClickChannelButton(core2d::CCNode* button);
    void onClickWndCloss(core2d::CCNode* popUp);
    void openLeftwindow(int channel);
    void word_sysClicked(core2d::CCNode* checkBox);
    void openChatFriendsListClicked(core2d::CCNode* sender);
    void openadd_PrivateChat_ObjClicked(core2d::CCNode* sender);
    void sendAddprivateChat_objClicked(core2d::CCNode* button);
    void onSelectChatTarGetClicked(core2d::CCNode* button);
    void onSelectFunction(core2d::CCNode* sender);
    void onClickedShow(core2d::CCNode* button);
    void onSelectImageClicked(core2d::CCNode* sender);
    void onImageSelected(core2d::CCNode* button);
    void onaddFriendsClicked(core2d::CCNode* button);
    void onaPrivatechatClicked(core2d::CCNode* button);
    void onWindowTouched(core2d::CCNode* window);

    void onPageSelected(VIZeridu::SCMultiPage* page, int index) override;
    void onListBoxItemSelected(VIZeridu::SCListBox* list, VIZeridu::SCNode* item, unsigned int index) override;
    void onStringListSelected(menuList* menu, int index, const char* text) override;
    void onEditBeginInput(VIZeridu::SCEdit* edit) override;
    void onEditEndInput(VIZeridu::SCEdit* edit) override;
    // A Return on the message input sends.
    bool onEditInsertText(VIZeridu::SCEdit* edit, const char* text, int length) override;

    // ---- state, for the game and its tests ----
    int getCurrentChannel() const { return currentChannel; }
    VIZeridu::SCTextBox* getChannelBox(int channel) const;
    VIZeridu::SCEdit* getInput() const { return input; }
    VIZeridu::SCEdit* getTargetInput() const { return targetInput; }
    const stringObj& getTappedName() const { return tappedName; }
    const std::string& getPrivateTarget() const { return privateTarget; }
    const std::string& getSelectedPartner() const { return selectedPartner; }
    static bool getWorldMessageFlag();

private:
    using VIZeridu::SCWindowController::init;

    ChatController() = default;

    // Building.
    void buildHeader();
    void buildInputFrame(VIZeridu::SCNode* frame);
    void buildTargetPanel(VIZeridu::SCNode* panel);
    void buildChannelBoxes();
    static VIZeridu::SCDragNode* newchat_infoWindow(int tag, const std::string& name, int level, int look);
    // The pop-up tip windows of the panels, on parent at z-order 101.
    VIZeridu::SCButton* popUpButton(VIZeridu::SCNode* parent, int tag, const char* title, float x, float y,
                                    core2d::SEL_CallFuncN handler);
    // The tab's title images.
    static const char* tabTitle(int tab, bool selected);
    // Moves the selection mark of the sender list to item (null: only removes it).
    void markSender(VIZeridu::SCNode* item);
    // The window moves to y design units above its origin in 0.2 s.
    void moveWindowBy(float up);
    void takeInputsOutOfInput();
    // Refills a channel's box with every line of its list.
    void refillBox(int channel);

    core2d::CCPoint origin;
    VIZeridu::SCTextBox* channelBoxes[6] = {};
    VIZeridu::SCEdit* input = nullptr;
    VIZeridu::SCEdit* targetInput = nullptr;
    VIZeridu::SCNode* targetButton = nullptr;
    VIZeridu::SCButton* functionButton = nullptr;
    VIZeridu::SCNode* targetPanel = nullptr;
    VIZeridu::SCImage* tabHighlight = nullptr;
    VIZeridu::SCImage* tabBackgrounds[4] = {};
    VIZeridu::SCButton* selectedTab = nullptr;
    VIZeridu::SCButton* privateTab = nullptr;
    stringObj tappedName{};
    int currentChannel = 0;
    VIZeridu::SCButton* channelDropDown = nullptr;
    VIZeridu::SCNode* selectedSender = nullptr;
    int selectedSenderIndex = -1;
    std::string privateTarget;
    std::string selectedPartner;
    // The last name menu: held so that its delegate can be cleared when the window goes.
    core2d::CCRefPtr<menuList> nameMenu;
};
