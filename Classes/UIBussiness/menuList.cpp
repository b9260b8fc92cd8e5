/*
 * Builds a pop-up menu. init centres a frameless window on the screen and gives it a tip-framed
 * child node. createMenu then fills a list box in that node with one image button per entry, each
 * tagged with its index and carrying its text on a label, and puts the menu on the running scene's
 * UI node. A press goes to onMenuClikced, which tells the delegate (with the label text) and then
 * the script handler (with the index), forgets the delegate and takes the menu off the stage.
 * createMenu must follow init, since the list only lands in the frame node.
 */
#include "menuList.h"

#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCScriptSupport.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SCListBox.h"

using namespace core2d;

namespace {

const char* const kButtonImage = "img/2587.pn";
const ccColor4B kEntryColour = {255, 132, 0, 123};

}  // namespace

// Autoreleased before init, so a failed init leaves release to the pool and returns null.
menuList* menuList::newStringList()
{
    auto* menu = new menuList();
    menu->autorelease();
    return menu->init() ? menu : nullptr;
}

bool menuList::init()
{
    if (!SCWindow::init())
        return false;
    setTag(kTag);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setPosition(CCPoint(win.width / 2, win.height / 2));
    setFrameVisibled(false);
    setCloseButtonVisibled(false);
    frameNode = VIZeridu::SCDragNode::node();
    if (frameNode) {
        frameNode->setTag(kFrameTag);
        frameNode->setFrameType(VIZeridu::SCDragNode::FrameTip);
        frameNode->setFrameVisibled(true);
        // The frame is offset by (0, -10) from the window's origin. Its size is the window's at
        // this point and is reset by createMenu.
        setNodePostion(frameNode, CCPoint(0, -10));
        frameNode->setContentSize(getContentSize());
        addChild(frameNode);
    }
    return true;
}

// Each piece of the text between "_" becomes one entry; n only has to be 1 or more.
void menuList::createMenu(const char*, int n, const char* text)
{
    std::vector<std::string> entries;
    for (const auto& piece : VIZeridu::SCString(text ? text : "").split(VIZeridu::SCString("_")))
        entries.push_back(piece.second.str());
    createMenu(entries, n);
}

void menuList::createMenu(const std::vector<std::string>& entries, int n)
{
    if (n < 1)
        return;
    const CCPoint s = uiScale();
    // Worked example at scale 1 with 3 entries: the menu and frame are 60 x 63 points and the list
    // box 90 x 63. No entries give zero height.
    const int width = static_cast<int>(60 * s.x);
    const int height = static_cast<int>(21 * entries.size() * s.y);
    VIZeridu::SCListBox* list =
        VIZeridu::SCListBox::boxWithWidthHeight(static_cast<unsigned>(width + 30 * s.x), static_cast<unsigned>(height));
    if (!list)
        return;
    list->setTag(kListTag);
    setContentSize(CCSize(float(width), float(height)));
    if (frameNode)
        frameNode->setContentSize(CCSize(float(width), float(height)));

    // The button image is looked up once; buttons keep their default skin when it is missing.
    const bool haveImage = !resPath(nullptr, kButtonImage).isEmpty();
    float buttonWidth = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        if (!button)
            continue;
        button->setTag(static_cast<int>(i));
        if (haveImage)
            button->setBackgroundImage(kButtonImage);
        button->setScaleY(1.2f);
        const CCSize size = button->getContentSize();
        buttonWidth = size.width;
        if (VIZeridu::SCLabel* label =
                VIZeridu::SCLabel::labelWithStringFont(entries[i].c_str(), getDefaultFontName(), getFontSize(12))) {
            label->setAnchorPoint(CCPoint(0.5f, 0.5f));
            label->setColor(kEntryColour);
            label->setTag(kLabelTag);
            label->setPosition(CCPoint(size.width / 2, size.height / 2));
            button->addChild(label);
        }
        // Buttons join the list only when the frame exists, since the list itself is only added to
        // the frame.
        if (frameNode)
            list->addItem(button, VIZeridu::SCListBox::AlignLeft);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(menuList::onMenuClikced));
    }
    // The list is offset by half the width of the last button made.
    list->setPosition(CCPoint(buttonWidth / 2, 0));
    if (frameNode)
        frameNode->addChild(list);
    VIZeridu::SCBaseScene* scene = getRunningScene();
    // The menu is added only when it has no parent yet, so calling createMenu again adds another
    // list but not the menu a second time.
    if (scene && scene->getUINode() && !getParent())
        scene->getUINode()->addChild(this);
}

void menuList::onMenuClikced(CCNode* button)
{
    if (!button)
        return;
    // The menu may be the last holder of itself once it leaves its parent.
    CCRefPtr<menuList> keep(this);
    const int index = button->getTag();
    if (delegate) {
        auto* label = dynamic_cast<VIZeridu::SCLabel*>(button->getChildByTag(kLabelTag));
        // A button without its label reports an empty text.
        delegate->onStringListSelected(this, index, label ? label->getText() : "");
    }
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (luaHandler && engine)
        engine->executeFunctionWithIntegerData(luaHandler, index);
    // The delegate is forgotten before removal, so nothing reaches it afterwards.
    delegate = nullptr;
    if (getParent())
        removeFromParentAndCleanup(true);
}
