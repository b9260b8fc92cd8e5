// The chat window's making: the layout, the header with its tabs, the input frame, the
// partner panel and the channel boxes.
#include "ChatController.h"

#include "ChatControllerParts.h"
#include "ChatDataCache.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCEdit.h"
#include "SCImage.h"
#include "SCTextBox.h"
#include "SCWindow.h"
#include "TextParser.h"
#include "UIEditorParser.h"
#include "menuList.h"

using namespace core2d;
using namespace chatparts;
using VIZeridu::SCButton;
using VIZeridu::SCDragNode;
using VIZeridu::SCImage;

namespace {

// The tabs of the header: channels 0, 1 and 3 (tab 2 is not shown).
constexpr int kTabs[] = {0, 1, 3};
const char* const kTabTitles[4] = {"img/2562.pn", "img/2564.pn", "img/2566.pn", "img/2568.pn"};
const char* const kSelectedTabTitles[4] = {"img/2561.pn", "img/2563.pn", "img/2565.pn", "img/2567.pn"};

}  // namespace

namespace chatparts {

const ccColor4B kOrange = {255, 132, 0, 123};
const ccColor4B kWhite = {255, 255, 255, 255};
const ccColor4B kPale = {253, 230, 171, 255};

SCDragNode* framedNode(const char* image, const char* rectangles)
{
    SCDragNode* node = SCDragNode::node();
    if (!node)
        return nullptr;
    setFrame(node, image, rectangles);
    return node;
}

void setFrame(SCDragNode* node, const char* image, const char* rectangles)
{
    const VIZeridu::SCString imagePath = resPath(nullptr, image);
    const VIZeridu::SCString rectPath = resPath(nullptr, rectangles);
    if (!node || imagePath.isEmpty() || rectPath.isEmpty())
        return;
    node->setFrameWithFile(imagePath.getData(), rectPath.getData());
    node->setFrameVisibled(true);
}

void prepareInput(VIZeridu::SCEdit* edit, ChatController* delegate)
{
    edit->setMaxCharCount(100);
    edit->setBottomColor(ccColor4B{255, 255, 255, 0});
    edit->setFontColor(kWhite);
    edit->setReturnKeyType(core2d::SCReturnKeySend);
    edit->setDelegate(delegate);
}

}  // namespace chatparts

ChatController* ChatController::newChatController()
{
    auto* controller = new ChatController();
    controller->autorelease();
    return controller->init() ? controller : nullptr;
}

ChatController::~ChatController()
{
    // The name menu may outlive the window; it must not report to a controller that is gone.
    if (nameMenu && nameMenu->getDelegate() == this)
        nameMenu->setDelegate(nullptr);
}

bool ChatController::init()
{
    auto* window = dynamic_cast<VIZeridu::SCWindow*>(UIEditorParser::getSingleton()->getUIWithFile(kTag));
    if (!window)
        return false;
    VIZeridu::SCNode* targetNode = childOf(window, kTargetPanelNode);
    if (!childOf(window, kRemovedNode) || !targetNode || !childOf(targetNode, kTargetFrameNode) ||
        !childOf(window, kTargetButtonNode) || !childOf(window, kTargetRemovedNode))
        return false;
    if (!SCWindowController::init(window))
        return false;
    setTag(kTag);
    window->setBackgroundColor(ccColor4B{0, 0, 0, 160});
    window->setSelectorOnTouched(this, callfuncN_selector(ChatController::onWindowTouched));
    origin = window->getPosition();

    buildHeader();
    window->removeChildByTag(kRemovedNode, true);
    if (auto* send = dynamic_cast<SCButton*>(childOf(window, kSendNode))) {
        send->setBackgroundImage("img/2506.png");
        send->setSelectedImage("img/2505.png");
        send->setTitle(LTParser("str9002"), getDefaultFontName(), getFontSize(15), kOrange);
        setNodePostion(send, CCPoint(390, 20));
        send->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onSendClicked));
    }
    channelDropDown = dynamic_cast<SCButton*>(childOf(window, kDropDownNode));
    if (channelDropDown) {
        channelDropDown->setIsVisible(false);
        channelDropDown->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onClickSelectChannel));
    }
    window->removeChildByTag(kInputRowTag, true);
    buildInputFrame(childOf(window, kInputFrameNode));
    buildTargetPanel(targetNode);
    buildChannelBoxes();

    openLeftwindow(0);
    targetButton = childOf(window, kTargetButtonNode);
    if (auto* button = dynamic_cast<SCButton*>(targetButton))
        button->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onSelectChatTarGetClicked));
    targetButton->setIsVisible(false);
    window->reorderChild(targetButton, 100);
    window->removeChildByTag(kTargetRemovedNode, true);
    getChannelSet();
    return true;
}

void ChatController::onPushEnded()
{
    if (getWindow())
        origin = getWindow()->getPosition();
}

const char* ChatController::tabTitle(int tab, bool selected)
{
    if (tab < 0 || tab > 3)
        return "";
    return selected ? kSelectedTabTitles[tab] : kTabTitles[tab];
}

void ChatController::buildHeader()
{
    SCImage* header = SCImage::imageWithFile("img/2555.png");
    if (!header)
        return;
    header->setTag(kHeaderTag);
    setNodePostion(header, CCPoint(0, 291));
    if (SCImage* strip = SCImage::imageWithFile("img/2581.png")) {
        setNodePostion(strip, CCPoint(0, 0));
        header->addChild(strip);
    }
    tabHighlight = SCImage::imageWithFile("img/2518.pn");
    if (tabHighlight) {
        setNodePostion(tabHighlight, CCPoint(150, 0));
        header->addChild(tabHighlight);
    }
    int place = 0;
    for (int tab : kTabs) {
        SCImage* background = SCImage::imageWithFile("img/2519.pn");
        if (!background)
            continue;
        background->setTag(tab);
        setNodePostion(background, CCPoint(150 + place++ * getNodeContentSize(background).width, 0));
        tabBackgrounds[tab] = background;
        if (SCButton* button = SCButton::button(0)) {
            button->setTag(tab);
            button->setTitle(tabTitle(tab, tab == 0));
            button->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onClickSelectChannel1));
            background->addChild(button);
            if (tab == 0)
                selectedTab = button;
            if (tab == ChatDataCache::kPrivateChannel)
                privateTab = button;
        }
        header->addChild(background);
    }
    getWindow()->addChild(header);
}

void ChatController::buildInputFrame(VIZeridu::SCNode* node)
{
    auto* frame = dynamic_cast<SCDragNode*>(node);
    if (!frame)
        return;
    setFrame(frame, "kernal/2203.pn", "kernal/2203.txt");
    setNodeContentSize(frame, CCSize(325, 260));
    setNodePostion(frame, CCPoint(135, 15));

    if (SCDragNode* row = framedNode("kernal/2589.pn", "kernal/2589.txt")) {
        row->setTag(kInputRowTag);
        setNodeContentSize(row, CCSize(240, 25));
        setNodePostion(row, CCPoint(10, 8));
        input = VIZeridu::SCEdit::edit();
        if (input) {
            input->setTag(kInputTag);
            setNodeContentSize(input, CCSize(215, 22));
            prepareInput(input, this);
            row->addChild(input);
        }
        functionButton = SCButton::button(0);
        if (functionButton) {
            functionButton->setBackgroundImage("img/2571.png");
            functionButton->setSelectedImage("img/2572.png");
            setNodePostion(functionButton, CCPoint(216, 1.5f));
            functionButton->setSelectorOnButtonClicked(this, callfuncN_selector(ChatController::onSelectFunction));
            row->addChild(functionButton);
        }
        frame->addChild(row);
    }
    if (SCDragNode* messages = framedNode("kernal/2589.png", "kernal/2589.txt")) {
        messages->setTag(kMessageFrameTag);
        setNodeContentSize(messages, CCSize(305, 210));
        setNodePostion(messages, CCPoint(10, 40));
        frame->addChild(messages);
    }
}

void ChatController::buildTargetPanel(VIZeridu::SCNode* panel)
{
    targetPanel = panel;
    if (auto* framed = dynamic_cast<SCDragNode*>(panel)) {
        framed->setFrameVisibled(true);
        framed->setFrameType(SCDragNode::FrameTip);
    }
    panel->setIsVisible(false);
    getWindow()->reorderChild(panel, 100);
    VIZeridu::SCNode* inputFrame = childOf(panel, kTargetFrameNode);
    setFrame(dynamic_cast<SCDragNode*>(inputFrame), "kernal/Inputbox.png", "kernal/Inputbox.txt");
    targetInput = dynamic_cast<VIZeridu::SCEdit*>(childOf(inputFrame, kTargetInputNode));
    if (targetInput) {
        prepareInput(targetInput, this);
        targetInput->setPlaceHolder(LTParser("str5110"));
    }
}

void ChatController::buildChannelBoxes()
{
    const CCPoint s = uiScale();
    for (int channel = 0; channel < ChatDataCache::kDescribedChannels; ++channel) {
        VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
            static_cast<unsigned>(296 * s.x), static_cast<unsigned>(200 * s.y), getDefaultFontName(), getFontSize(15));
        if (!box)
            continue;
        box->setParserDelegate(TextParser::getSingleton());
        box->setIsVisible(false);
        box->setTag(kBoxTag + channel);
        setNodePostion(box, CCPoint(150, 60));
        getWindow()->addChild(box);
        channelBoxes[channel] = box;
    }
}

VIZeridu::SCTextBox* ChatController::getChannelBox(int channel) const
{
    return channel >= 0 && channel < ChatDataCache::kDescribedChannels ? channelBoxes[channel] : nullptr;
}
