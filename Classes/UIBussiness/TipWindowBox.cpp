// The boxed face of the tip window: framed content in markup, a title and a row of buttons.
#include <algorithm>

#include "CCDirector.h"
#include "GlobalFunctionColours.h"
#include "GlobalFunctionScreen.h"
#include "SCButton.h"
#include "SCText.h"
#include "SCTextBox.h"
#include "TextParser.h"
#include "TipWindow.h"

using namespace core2d;

namespace {

// Design units of the box and its parts.
constexpr float kBoxWidth = 300;
constexpr float kBoxHeight = 180;
constexpr float kMargin = 12;
constexpr float kTitleHeight = 24;
constexpr float kButtonHeight = 30;
const ccColor4B kButtonTitleColour = {253, 230, 171, 255};

}  // namespace

TipWindow* TipWindow::newWindow()
{
    auto* tip = new TipWindow();
    tip->autorelease();
    return tip->init() ? tip : nullptr;
}

bool TipWindow::init()
{
    if (!SCDragNode::init())
        return false;
    setContentSize(CCWinSize(kBoxWidth, kBoxHeight));
    setFrameType(FrameTip);
    setFrameVisibled(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setPosition(CCPoint(win.width / 2, win.height / 2));
    return true;
}

void TipWindow::setContent(const char* text)
{
    removeChildByTag(kContentTag, true);
    const CCSize size = getContentSize();
    const float top = AutoPos_H(kMargin + kTitleHeight);
    const float bottom = AutoPos_H(kMargin + kButtonHeight);
    const float width = size.width - 2 * AutoPos_W(kMargin);
    const float height = size.height - top - bottom;
    if (width < 1 || height < 1)
        return;
    VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeight(static_cast<unsigned>(width),
                                                                      static_cast<unsigned>(height));
    if (!box)
        return;
    box->setParserDelegate(TextParser::getSingleton());
    box->setText(text ? text : "", colorWhite());
    box->setPosition(CCPoint(AutoPos_W(kMargin), bottom));
    box->setTag(kContentTag);
    addChild(box);
}

void TipWindow::setBtnList(const char** labels, int count)
{
    for (int i = 0; i < kMaxButtons; ++i)
        removeChildByTag(kFirstButtonTag + i, true);
    if (!labels || count <= 0)
        return;
    count = std::min(count, kMaxButtons);
    const float slot = getContentSize().width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        if (!labels[i])
            continue;
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        if (!button)
            continue;
        button->setTitle(labels[i], getDefaultFontName(), getFontSize(14), kButtonTitleColour);
        button->setAnchorPoint(CCPoint(0.5f, 0));
        button->setPosition(CCPoint(slot * (static_cast<float>(i) + 0.5f), AutoPos_H(kMargin)));
        button->setTag(kFirstButtonTag + i);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(TipWindow::onClickedBoxBtn));
        addChild(button);
    }
}

void TipWindow::setTitle(const char* text, bool centred)
{
    removeChildByTag(kTitleTag, true);
    const CCSize size = getContentSize();
    VIZeridu::SCText* title = VIZeridu::SCText::textWithWidthFont(
        static_cast<unsigned>(std::max(1.0f, size.width - 2 * AutoPos_W(kMargin))), getDefaultFontName(),
        getFontSize(14));
    if (!title)
        return;
    TextParser::getSingleton()->Parser(title, text);
    // The control draws downward from its origin.
    const float x = centred ? std::max(AutoPos_W(kMargin), (size.width - title->getContentSize().width) / 2)
                            : AutoPos_W(kMargin);
    title->setPosition(CCPoint(x, size.height - AutoPos_H(kMargin)));
    title->setTag(kTitleTag);
    addChild(title);
}

void TipWindow::onClickedBoxBtn(CCNode* button)
{
    if (!button)
        return;
    // The handler may take the window away; it is answered once.
    retain();
    setTag(button->getTag() - kFirstButtonTag);
    CCObject* target = returnTarget;
    const SEL_CallFuncN selector = returnSelector;
    returnTarget = nullptr;
    returnSelector = nullptr;
    if (target && selector)
        (target->*selector)(this);
    callScript(luaReturnHandler, getTag());
    removeFromParentAndCleanup(true);
    release();
}
