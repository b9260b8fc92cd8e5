/*
 * Implements the check box. An SCToggleLook holds the images and the text and gives the size,
 * while the box keeps the selected state, the tap tracking and the callbacks. Every setter ends in
 * setContentSize, which ignores its argument and takes the look's natural size, so the size always
 * follows the current images and text. The pressed flag tracks a tap across began, moved and
 * ended.
 */
#include "SCCheckBox.h"

#include "CCTouchDispatcher.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCCheckBox, SCNode)

namespace {
const ccColor4B kOpaqueWhite = {255, 255, 255, 255};
}

SCCheckBox::~SCCheckBox()
{
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

SCCheckBox* SCCheckBox::box()
{
    SCCheckBox* box = new SCCheckBox();
    box->autorelease();
    return box->init() ? box : nullptr;
}

SCCheckBox* SCCheckBox::boxWithDescribe(const char* text, const char* font, float size, const ccColor4B& color)
{
    SCCheckBox* checkBox = box();
    if (checkBox)
        checkBox->setDescribe(text, font, size, color);
    return checkBox;
}

bool SCCheckBox::init()
{
    if (!SCNode::init())
        return false;
    setTouchEnabled(true);
    // Set before setContentSize so that the first size comes from the default images.
    look.setImageNames(SCToggleLook::kOffImage, SCToggleLook::kOnImage);
    setContentSize(CCSizeZero);
    return true;
}

void SCCheckBox::setContentSize(const CCSize&)
{
    SCNode::setContentSize(look.naturalSize());
}

void SCCheckBox::setBackgroundImage(const char* file)
{
    look.setBackgroundImage(file);
    setContentSize(CCSizeZero);
}

void SCCheckBox::setSelectedImage(const char* file)
{
    look.setSelectedImage(file);
    setContentSize(CCSizeZero);
}

void SCCheckBox::setDescribe(const char* text, const char* font, float size, const ccColor4B& color)
{
    // Compared with the shown text, so the same text with a new font, size or colour changes
    // nothing.
    if (!text || look.getDescribe() == text)
        return;
    look.setDescribe(text, font, size);
    describeColor = color;
    setContentSize(CCSizeZero);
}

void SCCheckBox::onSelect(bool on)
{
    // Set before the callbacks so that they read the new state.
    selected = on;
    if (clickTarget && clickSelector)
        (clickTarget->*clickSelector)(this);
    runScriptHandler(luaClicked, on ? 1 : 0);
}

void SCCheckBox::setSelectorOnButtonClicked(CCObject* target, SEL_CallFuncN selector)
{
    clickTarget = target;
    clickSelector = selector;
}

void SCCheckBox::draw()
{
    SCNode::draw();
    look.drawBackground(kOpaqueWhite);
    if (selected)
        look.drawSelected(kOpaqueWhite);
    look.drawDescribe(obContentSize.height, describeColor);
}

// -- touches --

void SCCheckBox::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void SCCheckBox::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    pressed = tapBegins(touches);
}

void SCCheckBox::ccTouchesMoved(CCSet*, CCEvent*)
{
    // Any move cancels the tap, however small.
    pressed = false;
}

void SCCheckBox::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    // tapEnds is consulted only while a press is in progress.
    const bool tap = pressed && tapEnds(touches);
    pressed = false;
    if (!tap)
        return;
    claimTouches(touches);
    onSelect(!selected);  // last: the handlers may take the box away
}

}  // namespace VIZeridu
