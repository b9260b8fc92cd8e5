// Tip windows, the scrolling tip and the shortcuts to the running scene's window stack.
#include "GlobalFunctionTips.h"

#include <algorithm>
#include <string>
#include <vector>

#include "BattleUIMge.h"
#include "CCDirector.h"
#include "ChatController.h"
#include "GameScene.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionScreen.h"
#include "Item.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "SCLabel.h"
#include "SCNavigationController.h"
#include "SCScrollTip.h"
#include "SCWindow.h"
#include "SCWindowController.h"
#include "TextParser.h"
#include "TipWindow.h"

using namespace core2d;
using VIZeridu::SCBaseScene;
using VIZeridu::SCNavigationController;

namespace {

// The largest int, so a tip draws above every other child of the UI node.
constexpr int kTipZOrder = 0x7FFFFFFF;

// The running scene's UI node, with an older tip taken off it; null without a running scene.
VIZeridu::SCNode* tipParent()
{
    SCBaseScene* scene = getRunningScene();
    VIZeridu::SCNode* ui = scene ? scene->getUINode() : nullptr;
    // Only one tagged tip lives on the node at a time; the older one is removed before the caller
    // adds the new one.
    if (ui && ui->getChildByTag(TipWindow::TIP_WINDOW_TAG))
        ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    return ui;
}

TipWindow* showTitled(const char* content, const char* title, unsigned int colour, const char** buttons, int count,
                      CCObject* target, SEL_CallFuncN handler, bool withButtons)
{
    TipWindow* tip = TipWindow::newWindow();
    if (!tip)
        return nullptr;
    // The older tip is removed only after the new window has been made.
    VIZeridu::SCNode* ui = tipParent();
    if (!ui)
        return nullptr;
    tip->setContent(content);
    if (withButtons)
        tip->setBtnList(buttons, count);
    // The colour string goes in front of the title so the markup paints it; a null title leaves
    // only the colour code.
    tip->setTitle((ChatController::colorStr(colour) + (title ? title : "")).c_str(), true);
    if (withButtons)
        tip->setReturnSelector(target, handler);
    ui->addChild(tip, kTipZOrder, TipWindow::TIP_WINDOW_TAG);
    return tip;
}

// Labels cut at runs of "_"; at most the first hundred become buttons.
std::vector<std::string> buttonLabels(const char* labels)
{
    std::vector<std::string> pieces;
    for (const auto& piece : VIZeridu::SCString(labels).split(VIZeridu::SCString("_"), true)) {
        // The count stops at TipWindow::kMaxListButtons, and later labels are dropped.
        if (pieces.size() == static_cast<size_t>(TipWindow::kMaxListButtons))
            break;
        pieces.emplace_back(piece.second.getData());
    }
    return pieces;
}

// The pointers read into texts, so they stay valid only while that vector lives unchanged. Callers
// keep their pieces alive across the showTip call for this reason.
std::vector<const char*> pointers(const std::vector<std::string>& texts)
{
    std::vector<const char*> out;
    for (const std::string& text : texts)
        out.push_back(text.c_str());
    return out;
}

SCNavigationController* navigation()
{
    SCBaseScene* scene = getRunningScene();
    return scene ? scene->getNavigationController() : nullptr;
}

}  // namespace

TipWindow* CallTipWindow(const char* text, const core2d::ccColor4B& colour, int a, int b)
{
    GameScene* scene = GameScene::current();
    VIZeridu::SCNode* ui = scene ? scene->getUINode() : nullptr;
    // Before the map scene exists (the start-up's update), the tip goes on the running scene.
    if (!ui) {
        VIZeridu::SCBaseScene* running = VIZeridu::SCBaseScene::getRunningScene();
        ui = running ? running->getUINode() : nullptr;
    }
    if (!ui)
        return nullptr;
    // Whatever tip is under the tag is removed unconditionally, so a line tip also replaces a
    // boxed one.
    ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
    TipWindow* tip = TipWindow::lineTipWindow(text, colour, a, b);
    // The tag is set on the window itself before addChild, which is called with a z order only.
    tip->setTag(TipWindow::TIP_WINDOW_TAG);
    ui->addChild(tip, kTipZOrder);
    return tip;
}

TipWindow* lineNodeMessage(const char* text, const core2d::ccColor4B& colour, int a, int b)
{
    return CallTipWindow(text, colour, a, b);
}

// The second argument is ignored.
TipWindow* showMessage(const char* text, int)
{
    return CallTipWindow(text, colorWhite(), 0, 0);
}

TipWindow* showTip(const char* content, const char** buttons, int count, CCObject* target, SEL_CallFuncN handler)
{
    // A missing scene is caught before tipParent, so no older tip is removed in that case.
    SCBaseScene* scene = getRunningScene();
    if (!scene)
        return nullptr;
    VIZeridu::SCNode* ui = tipParent();
    auto* tip = new TipWindow();
    // The window is handed to the autorelease pool before init, so returning null on failure
    // leaves no reference held here.
    tip->autorelease();
    if (!ui || !tip->init())
        return nullptr;
    tip->setContent(content);
    tip->setBtnList(buttons, count);
    tip->setReturnSelector(target, handler);
    ui->addChild(tip, kTipZOrder, TipWindow::TIP_WINDOW_TAG);
    return tip;
}

TipWindow* showTip(const char* content, const char* title, int, unsigned int colour, const char** buttons, int count,
                   CCObject* target, SEL_CallFuncN handler)
{
    return showTitled(content, title, colour, buttons, count, target, handler, true);
}

TipWindow* showTip(const char* content, const char* title, int, unsigned int colour)
{
    return showTitled(content, title, colour, nullptr, 0, nullptr, nullptr, false);
}

TipWindow* showTip(Item* item, const char** buttons, int count, CCObject* target, SEL_CallFuncN handler)
{
    if (!item)
        return nullptr;
    // The item's type id is passed both as the unused int and as the colour, so the title's colour
    // follows that id.
    return showTip(item->getTip(), item->getName(), static_cast<int>(item->getIdType()), item->getIdType(), buttons,
                   count, target, handler);
}

TipWindow* showTipExe(Item* item, const char* labels, int)
{
    if (!labels)
        return nullptr;
    // pieces must outlive texts and the showTip call, because texts points into its strings.
    const std::vector<std::string> pieces = buttonLabels(labels);
    std::vector<const char*> texts = pointers(pieces);
    // No target or handler is set, so no callback is registered for these buttons.
    return showTip(item, texts.data(), static_cast<int>(texts.size()), nullptr, nullptr);
}

TipWindow* showTipEx(const char* content, const char* title, const char* labels, int a, unsigned int colour)
{
    if (!labels)
        return nullptr;
    const std::vector<std::string> pieces = buttonLabels(labels);
    std::vector<const char*> texts = pointers(pieces);
    return showTip(content, title, a, colour, texts.data(), static_cast<int>(texts.size()), nullptr, nullptr);
}

// A plain boxed tip with an empty button list.
TipWindow* showTipLua(const char* text) { return showTip(text, nullptr, 0, nullptr, nullptr); }

void luaShowLogTip(const char* text, int handler)
{
    BattleUIMge::getSingleton()->showLogTip(text, handler);
}

VIZeridu::SCScrollTip* showScrollTip(const char* text, float cost, unsigned char repeats, const CCPoint& position)
{
    SCBaseScene* scene = getRunningScene();
    if (!scene || !scene->getUINode())
        return nullptr;
    const CCPoint s = gUIScale();
    float fontSize = 18;
    // The font stays at 18 on the smallest device class. Otherwise it is 18 times the content
    // scale factor times s.x, truncated: for example, scale factor 2 and s.x 1.5 give 54.
    if (currentDeviceType() != SC_DEVICE_TYPE_MIN)
        fontSize = static_cast<float>(static_cast<int>(18 * CCDirector::sharedDirector()->getContentScaleFactor() * s.x));
    // The label only measures the text, and the box is sized from its width.
    VIZeridu::SCLabel* measure = VIZeridu::SCLabel::labelWithStringFont(text, "Arial", fontSize);
    if (!measure)
        return nullptr;
    const float length = static_cast<float>(static_cast<int>(measure->getContentSize().width));
    // The measured width is scaled by s.x again for the box width, and the height is 20 design
    // units scaled by s.y.
    VIZeridu::SCScrollTip* tip = VIZeridu::SCScrollTip::boxWithWidthHeightFont(
        static_cast<unsigned>(length * s.x), static_cast<unsigned>(s.y * 20), "Arial", fontSize);
    if (!tip)
        return nullptr;
    tip->setParserDelegate(TextParser::getSingleton());
    tip->setText(text, colorWhite());
    tip->setCost(cost);
    tip->setRepeatTimes(repeats);
    tip->setPosition(position);
    // Black at alpha 160 of 255, a translucent band behind the scrolling text.
    tip->setBackgroundColor(ccc4(0, 0, 0, 160));
    scene->getUINode()->addChild(tip);
    return tip;
}

SCNavigationController* getCurentSceneNavigationController() { return navigation(); }

VIZeridu::SCWindowController* getCurentSceneWindowController(int tag)
{
    // Each step of the chain gives null when the one before it is missing.
    SCNavigationController* stack = navigation();
    return stack ? stack->getWindowControllerByTag(tag) : nullptr;
}

VIZeridu::SCWindow* getCurentSceneWindow(int tag)
{
    VIZeridu::SCWindowController* controller = getCurentSceneWindowController(tag);
    return controller ? controller->getWindow() : nullptr;
}

bool isWindControllerExistence(int tag) { return getCurentSceneWindowController(tag) != nullptr; }

VIZeridu::SCWindow* getTopWindow()
{
    SCNavigationController* stack = navigation();
    VIZeridu::SCWindowController* top = stack ? stack->topWindowController() : nullptr;
    // The window of the controller on top of the stack, or null when the stack is missing or
    // empty.
    return top ? top->getWindow() : nullptr;
}

void setTopWindowVisible(bool visible)
{
    if (VIZeridu::SCWindow* window = getTopWindow())
        window->setIsVisible(visible);
}

void removeAllWindwoController()
{
    if (SCNavigationController* stack = navigation())
        stack->removeAllWindowControllers(true);
}

void removeWindowCtrl(VIZeridu::SCWindowController* controller)
{
    SCNavigationController* stack = navigation();
    // Nothing is removed unless both the stack and the controller exist.
    if (stack && controller)
        stack->removeWindowController(controller);
}
