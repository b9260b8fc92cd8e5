/*
 * Builds and runs a tip strip laid across the middle of the screen. Two bars slide in from beyond
 * the screen edges and close on a hidden icon; when the upper bar arrives, the icon, the text and
 * any YES and NO buttons are shown. A strip without buttons closes itself after kLineTipSeconds. A
 * button runs its script handler and native selector, then the bars slide apart and the strip is
 * removed. Showing and closing look the strip up again by tag under the scene's UI node, and while
 * visible it claims the touches that begin within its clip.
 */
#include "TipWindow.h"

#include <algorithm>
#include <cstring>

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCDirector.h"
#include "CCRefPtr.h"
#include "CCScriptSupport.h"
#include "CCSet.h"
#include "GameScene.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "SCBaseScene.h"
#include "SCButton.h"
#include "SCDevice.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCTextBox.h"
#include "TextParser.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCImage;
using VIZeridu::SCLabel;

namespace {

const char* const kUpperBarImage = "kernal/tipline.png";
const char* const kLowerBarImage = "kernal/tipline2.png";
const char* const kIconImage = "kernal/tipimg.png";
const ccColor4B kButtonTitleColour = {253, 230, 171, 255};
// A markup text's box is 12 points per byte, up to this.
constexpr size_t kMaxMarkupWidth = 700;
// The strip's children, in the order they are taken away.
const int kLineParts[] = {TipWindow::kLowerBarTag, TipWindow::kUpperBarTag, TipWindow::kIconTag,
                          TipWindow::kTextTag,     TipWindow::kYesTag,      TipWindow::kNoTag};

float screenWidth() { return CCDirector::sharedDirector()->getWinSize().width; }
float screenHeight() { return CCDirector::sharedDirector()->getWinSize().height; }

// The image widget resolves the name itself; a name that resolves nowhere gives no node.
SCImage* lineImage(const char* name)
{
    return resPath(nullptr, name).isEmpty() ? nullptr : SCImage::imageWithFile(name);
}

}  // namespace

TipWindow::~TipWindow()
{
    // The return script handler is released with the window, when one is set and a script engine
    // is running.
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    if (luaReturnHandler && engine)
        engine->removeLuaHandler(luaReturnHandler);
}

TipWindow* TipWindow::newLineTipWindow(const char* text, int buttons)
{
    // The button count works out as follows: 0 gives no buttons and a strip that closes itself, 1
    // gives YES only, and 2 or more give YES and NO.
    return lineTipWindow(text, colorWhite(), buttons > 0, buttons > 1);
}

TipWindow* TipWindow::lineTipWindow(const char* text, const ccColor4B& colour, int yes, int no)
{
    TipWindow* tip = new TipWindow();
    tip->autorelease();
    // The size is set before the parts because they are laid out from the content size. The result
    // is a full-width strip 60 units high, with its left edge at the screen's left and its centre
    // at mid height.
    tip->setContentSize(CCSize(screenWidth(), 60));
    tip->setAnchorPoint(CCPoint(0, 0.5f));
    tip->setPosition(CCPoint(0, screenHeight() * 0.5f));
    tip->setlineNodeAction(text, colour, yes, no);
    return tip;
}

void TipWindow::setlineNodeAction(const char* text, const ccColor4B& colour, int yes, int no)
{
    const CCSize size = getContentSize();
    const CCPoint s = uiScale();
    // The lower bar is loaded only when the upper one was made. Without both bars, no icon or
    // button is added and nothing here reveals the hidden text.
    SCImage* upper = lineImage(kUpperBarImage);
    SCImage* lower = upper ? lineImage(kLowerBarImage) : nullptr;
    if (upper && lower) {
        lower->setAnchorPoint(CCPoint(0.5f, 0.5f));
        // Each bar starts half a screen from the strip's base, the lower one below and the upper
        // one above, stretched to the screen's width.
        lower->setPosition(CCPoint(size.width / 2, -screenHeight() / 2));
        if (lower->getContentSize().width > 0)
            lower->setScaleX(screenWidth() / lower->getContentSize().width);
        lower->setTag(kLowerBarTag);
        upper->setAnchorPoint(CCPoint(0.5f, 0.5f));
        upper->setPosition(CCPoint(size.width / 2, screenHeight() / 2));
        if (upper->getContentSize().width > 0)
            upper->setScaleX(screenWidth() / upper->getContentSize().width);
        upper->setTag(kUpperBarTag);
        // The bars close on the icon's edges; without the icon they close on each other.
        float iconHeight = 0;
        if (SCImage* icon = lineImage(kIconImage)) {
            icon->setPosition(CCPoint(size.width / 2, 0));
            icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
            icon->setTag(kIconTag);
            if (icon->getContentSize().width > 0)
                icon->setScaleX(screenWidth() / icon->getContentSize().width);
            // The icon stays hidden until the reveal; for now only its height is needed, to set
            // where the bars stop.
            icon->setIsVisible(false);
            iconHeight = icon->getContentSize().height;
            addChild(icon);
        }
        addChild(lower);
        addChild(upper);

        // After 0.1 s, each bar moves in 0.2 s to 30 units inside the strip's edge, then in
        // another 0.2 s onto the icon's edge, overlapping it by 5 units. With a 40-unit icon and
        // s.y of 1, the lower bar ends at -15 and the upper at 15. Without an icon they end at 5
        // and -5.
        lower->runAction(CCSequence::actions(
            CCDelayTime::actionWithDuration(0.1f),
            CCMoveTo::actionWithDuration(0.2f, CCPoint(size.width / 2, -size.height / 2 + 30 * s.y)),
            CCMoveTo::actionWithDuration(0.2f, CCPoint(size.width / 2, -iconHeight / 2 + 5 * s.y)), nullptr));
        // A strip whose YES handler is already set is the scripts' second strip.
        const SEL_CallFunc reveal = luaYesHandler ? callfunc_selector(TipWindow::showlineMassText)
                                                  : callfunc_selector(TipWindow::showlineText);
        // Only the upper bar's sequence ends in the reveal, 0.5 s after it starts.
        upper->runAction(CCSequence::actions(
            CCDelayTime::actionWithDuration(0.1f),
            CCMoveTo::actionWithDuration(0.2f, CCPoint(size.width / 2, size.height / 2 - 30 * s.y)),
            CCMoveTo::actionWithDuration(0.2f, CCPoint(size.width / 2, iconHeight / 2 - 5 * s.y)),
            CCCallFunc::actionWithTarget(this, reveal), nullptr));
        // Buttons are added hidden, and only when both bars were made.
        setlineBtn(yes, no);
    }
    setTouchEnabled(true);
    // The text is added whether or not the bars exist, hidden like the other parts.
    setlineContent(text, colour);
    if (!yes && !no)
        runAction(CCSequence::actions(CCDelayTime::actionWithDuration(kLineTipSeconds),
                                      CCCallFunc::actionWithTarget(this, callfunc_selector(TipWindow::closelineTipWindow)),
                                      nullptr));
    // kind 1 marks a line strip, so an outside touch slides it closed instead of removing it at
    // once.
    kind = 1;
}

void TipWindow::setlineBtn(int yes, int no)
{
    const float w = getContentSize().width;
    const CCPoint s = uiScale();
    // Each button is titled from a language key, anchored at its bottom centre and hidden until
    // the reveal. Its click goes to onClickedlineBtn, where its tag tells YES from NO.
    auto make = [this](int tag, const char* titleKey) {
        SCButton* button = SCButton::button(0);
        if (!button)
            return static_cast<SCButton*>(nullptr);
        button->setTitle(LTParser(titleKey), getDefaultFontName(), getFontSize(12), kButtonTitleColour);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(TipWindow::onClickedlineBtn));
        button->setTouchForce(true);
        button->setIsVisible(false);
        button->setTag(tag);
        button->setAnchorPoint(CCPoint(0.5f, 0));
        return button;
    };
    if (yes) {
        if (SCButton* button = make(kYesTag, "str0287")) {
            // With both buttons present, each stands 30 units from the centre: 210 and 270 on a
            // 480-wide strip with s.x of 1. A lone button is centred. Both sit 20 units below the
            // strip's base.
            button->setPosition(CCPoint(no ? w / 2 - 30 * s.x : w / 2, -20 * s.y));
            addChild(button);
        }
    }
    if (no) {
        if (SCButton* button = make(kNoTag, "str0288")) {
            button->setPosition(CCPoint(yes ? w / 2 + 30 * s.x : w / 2, -20 * s.y));
            addChild(button);
        }
    }
}

void TipWindow::setlineContent(const char* text, const ccColor4B& colour)
{
    // A null text adds no text node.
    if (!text)
        return;
    const float w = getContentSize().width;
    VIZeridu::SCNode* node = nullptr;
    // A '*' in the text sends it through the markup text parser; any other text becomes a plain
    // label in the given colour.
    if (!std::strchr(text, '*')) {
        SCLabel* label = SCLabel::labelWithStringFont(text, getDefaultFontName(), getFontSize(12));
        if (!label)
            return;
        label->setColor(colour);
        // With the (0, 0.5) anchor set below, a left edge at (w − label width) / 2 centres the
        // label on the strip.
        label->setPosition(CCPoint((w - label->getContentSize().width) / 2, 0));
        node = label;
    } else {
        // Markup: a one-line box about as wide as the text, in white whatever the colour.
        const float width = static_cast<float>(std::min<size_t>(std::strlen(text) * 12, kMaxMarkupWidth));
        VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
            static_cast<unsigned>(AutoPos_W(width)), static_cast<unsigned>(AutoPos_H(36)), getDefaultFontName(),
            getFontSize(12));
        if (!box)
            return;
        box->setParserDelegate(TextParser::getSingleton());
        box->setText(text, colorWhite());
        box->setScrollHorizontal(false);
        box->setScrollVertical(false);
        // The box's left edge lies half its scaled width left of the strip's centre, which centres
        // the box.
        box->setPosition(CCPoint(w / 2 - AutoPos_X(width / 2), 0));
        node = box;
    }
    // Both kinds hang by their left edge at height 0, where the icon and the bars meet, and stay
    // hidden until the reveal.
    node->setAnchorPoint(CCPoint(0, 0.5f));
    node->setTag(kTextTag);
    node->setIsVisible(false);
    addChild(node);
}

void TipWindow::luaSetLineBtnYES_NO(int yes, int no)
{
    // These handlers matter beyond the clicks. A set YES handler picks the mass reveal if
    // setlineNodeAction runs afterwards, and any handler of 1 or more keeps an outside touch from
    // closing the window.
    luaYesHandler = yes;
    luaNoHandler = no;
    CCNode* text = getChildByTag(kTextTag);
    // With a YES handler, the text moves up to height 18 and is recentred on its own width.
    if (yes >= 1 && text)
        text->setPosition(CCPoint((getContentSize().width - text->getContentSize().width) / 2, 18));
}

void TipWindow::setReturnSelector(CCObject* target, SEL_CallFuncN selector)
{
    returnTarget = target;
    returnSelector = selector;
}

void TipWindow::setSetLineBtnYESSelector(CCObject* target, SEL_CallFuncN selector)
{
    yesTarget = target;
    yesSelector = selector;
}

// -- the strip's life --

void TipWindow::revealLineTip(int tag)
{
    // The strip is found again by tag under the running scene's UI node rather than taken as this,
    // so a strip not placed there under that tag is never revealed. The parts that exist are shown
    // and the unlock sound plays.
    VIZeridu::SCBaseScene* scene = getRunningScene();
    CCNode* tip = scene && scene->getUINode() ? scene->getUINode()->getChildByTag(tag) : nullptr;
    if (!tip)
        return;
    for (int part : {kIconTag, kTextTag, kYesTag, kNoTag})
        if (CCNode* node = tip->getChildByTag(part))
            node->setIsVisible(true);
    playEffectMusic("Unlock.mp3", false);
}

void TipWindow::showlineText()
{
    revealLineTip(TIP_WINDOW_TAG);
}

void TipWindow::showlineMassText()
{
    revealLineTip(MASS_TIP_WINDOW_TAG);
}

void TipWindow::lineTypeAction()
{
    // Closing runs the opening in reverse: the parts hide first, then after 0.1 s each bar slides
    // for 0.2 s to the far side, the lower one to half a screen above and the upper one to half a
    // screen below.
    for (int part : {kIconTag, kTextTag, kYesTag, kNoTag})
        if (CCNode* node = getChildByTag(part))
            node->setIsVisible(false);
    CCNode* lower = getChildByTag(kLowerBarTag);
    CCNode* upper = getChildByTag(kUpperBarTag);
    // Without either bar there is nothing to animate, so the strip is removed at once.
    if (!lower || !upper) {
        removeLineTip(this);
        return;
    }
    const float w = getContentSize().width;
    lower->runAction(CCSequence::actions(CCDelayTime::actionWithDuration(0.1f),
                                         CCMoveTo::actionWithDuration(0.2f, CCPoint(w / 2, screenHeight() / 2)), nullptr));
    // The upper bar's sequence ends in closelineTipWindow.
    upper->runAction(CCSequence::actions(
        CCDelayTime::actionWithDuration(0.1f), CCMoveTo::actionWithDuration(0.2f, CCPoint(w / 2, -screenHeight() / 2)),
        CCCallFunc::actionWithTarget(this, callfunc_selector(TipWindow::closelineTipWindow)), nullptr));
}

void TipWindow::closelineTipWindow()
{
    // The strip removed is the UI node's child tagged TIP_WINDOW_TAG in the current game scene,
    // whichever strip that is, and not this one by reference.
    GameScene* scene = GameScene::current();
    if (scene && scene->getUINode())
        removeLineTip(scene->getUINode()->getChildByTag(TIP_WINDOW_TAG));
}

void TipWindow::removeLineTip(CCNode* tip)
{
    // A null strip, or one already off its parent, is left alone, so a second close does nothing.
    if (!tip || !tip->getParent())
        return;
    // The parts go in kLineParts order before the strip itself is removed and cleaned up.
    for (int part : kLineParts)
        tip->removeChildByTag(part, true);
    tip->removeFromParentAndCleanup(true);
}

void TipWindow::onClickedlineBtn(CCNode* button)
{
    // A null sender gets tag -1, which matches neither button, so the strip just slides closed.
    const int tag = button ? button->getTag() : -1;
    // The handlers may take the strip away.
    const CCRefPtr<TipWindow> keepAlive(this);
    // YES runs the script handler with kYesTag, or nothing when that handler is 0, and then the
    // native YES selector.
    if (tag == kYesTag) {
        callScript(luaYesHandler, kYesTag);
        if (yesTarget && yesSelector)
            (yesTarget->*yesSelector)(this);
    }
    // NO with a script handler removes the strip at once; YES, or NO without a handler, slides it
    // closed.
    if (tag == kNoTag && luaNoHandler) {
        callScript(luaNoHandler, kNoTag);
        removeLineTip(this);
    } else {
        lineTypeAction();
    }
}

void TipWindow::onExit()
{
    // Target and selector are cleared before the call, so a nested onExit finds nothing to call
    // and the return call happens once. The receiver sees the window tagged kLeftStageAnswer.
    if (returnTarget && returnSelector) {
        CCObject* target = returnTarget;
        const SEL_CallFuncN selector = returnSelector;
        returnTarget = nullptr;
        returnSelector = nullptr;
        setTag(kLeftStageAnswer);
        (target->*selector)(this);
    }
    SCDragNode::onExit();
}

void TipWindow::callScript(int handler, int value)
{
    // A zero handler, or no script engine, calls nothing.
    CCScriptEngineProtocol* engine = handler ? CCScriptEngineManager::sharedManager()->getScriptEngine() : nullptr;
    if (engine)
        engine->executeFunctionWithIntegerData(handler, value);
}

// -- touches --

void TipWindow::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void TipWindow::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    CCTouch* touch = firstTouch(touches);
    // An invisible window, a set without a touch, or a touch outside the clip is left unclaimed.
    if (!getIsVisible() || !touch || isOutsideClip(touch))
        return;
    const CCPoint p = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    const bool inside = p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
    // Any touch that gets this far is claimed, whether it lands inside the strip or not.
    claimTouches(touches);
    if (inside || !outSpaceClose)
        return;
    // The close handler may take the window away.
    const CCRefPtr<TipWindow> keepAlive(this);
    if (luaCloseHandler)
        runScriptHandler(luaCloseHandler);
    // With a YES or NO handler of 1 or more, an outside touch only runs the close handler and the
    // window stays. Otherwise a line strip slides closed and any other kind is removed at once.
    if (luaYesHandler < 1 && luaNoHandler < 1) {
        if (kind == 1)
            lineTypeAction();
        else
            removeFromParentAndCleanup(true);
    }
}

void TipWindow::ccTouchesMoved(CCSet* touches, CCEvent*)
{
    // While the window is visible, the rest of each gesture is claimed too.
    if (getIsVisible())
        claimTouches(touches);
}

void TipWindow::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}

void TipWindow::ccTouchesCancelled(CCSet* touches, CCEvent*)
{
    if (getIsVisible())
        claimTouches(touches);
}
