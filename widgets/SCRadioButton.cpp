/*
 * The button keeps its images and text in an SCToggleLook and resizes itself from it after each
 * change. The touch handlers detect a tap and flip the selected flag through onSelect, which
 * reports the new state to the delegate. The destructor takes the button off the touch dispatcher,
 * so no touch reaches a freed button.
 */
#include "SCRadioButton.h"

#include "CCTouchDispatcher.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCRadioButton, SCNode)

SCRadioButton::~SCRadioButton()
{
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

SCRadioButton* SCRadioButton::newSCRadioButton()
{
    SCRadioButton* button = new SCRadioButton();
    button->autorelease();
    // The button is autoreleased before init, so on a failed init the pool still owns it and the
    // caller gets null.
    return button->init() ? button : nullptr;
}

bool SCRadioButton::init()
{
    if (!SCNode::init())
        return false;
    setTouchEnabled(true);
    setImageNames(SCToggleLook::kOffImage, SCToggleLook::kOnImage);
    return true;
}

void SCRadioButton::setContentSizeEx()
{
    // The size always comes from the look, which is the images together with the text.
    SCNode::setContentSize(look.naturalSize());
}

void SCRadioButton::setBackgroundImage(const char* file)
{
    look.setBackgroundImage(file);
    setContentSizeEx();
}

void SCRadioButton::setSelectedImage(const char* file)
{
    look.setSelectedImage(file);
    setContentSizeEx();
}

void SCRadioButton::setImageNames(const char* background, const char* selected)
{
    look.setImageNames(background, selected);
    setContentSizeEx();
}

void SCRadioButton::setDescribe(const char* text, const char* font, float size, const ccColor4B& c)
{
    if (!text)
        return;
    look.setDescribe(text, font, size);
    color = c;
    setContentSizeEx();
}

void SCRadioButton::onSelect(bool on)
{
    // The flag is set before the delegate is told, so the delegate's handlers already read the new
    // state.
    selected = on;
    if (!delegate)
        return;
    if (on)
        delegate->onRadioButtonSelected(this);
    else
        delegate->onRadioButtonUnSelected(this);
}

void SCRadioButton::draw()
{
    SCNode::draw();
    if (selected)
        look.drawSelected(color);
    look.drawBackground(color);
    // The text is placed using the node's content height.
    look.drawDescribe(obContentSize.height, color);
}

// -- touches --

void SCRadioButton::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

void SCRadioButton::ccTouchesBegan(CCSet* touches, CCEvent*)
{
    // pressed is true only for a touch that starts on the button.
    pressed = tapBegins(touches);
}

void SCRadioButton::ccTouchesMoved(CCSet*, CCEvent*)
{
    // Any movement at all cancels the tap.
    pressed = false;
}

void SCRadioButton::ccTouchesEnded(CCSet* touches, CCEvent*)
{
    const bool tap = pressed && tapEnds(touches);
    pressed = false;
    if (!tap)
        return;
    // Claiming the touches keeps them from reaching widgets below.
    claimTouches(touches);
    onSelect(!selected);  // last: the group's handlers may take the button away
}

}  // namespace VIZeridu
