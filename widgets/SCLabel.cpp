/*
 * Renders a text string to one texture in the given font and size and draws it at the node's
 * origin in the text colour. The node's size follows the rendered texture, and an empty text gives
 * no texture and a zero size.
 */
#include "SCLabel.h"

#include "CCTexture2D.h"
#include "SCDraw.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCLabel, SCNode)

SCLabel::SCLabel() = default;
SCLabel::~SCLabel() = default;

SCLabel* SCLabel::labelWithStringFont(const char* text, const char* fontName, float fontSize)
{
    SCLabel* label = new SCLabel();
    label->autorelease();
    if (!label->initWithString(text, fontName, fontSize))
        return nullptr;
    // Only this factory sets the second render colour, to opaque black.
    label->doubleRenderColor = {0, 0, 0, 255};
    return label;
}

bool SCLabel::initWithString(const char* text, const char* fontName, float fontSize)
{
    if (!text || !fontName || !SCNode::init())
        return false;
    this->text = text;
    this->fontName = fontName;
    this->fontSize = fontSize;
    return renderText();
}

bool SCLabel::renderText()
{
    // The old texture is dropped first, so a failed render leaves none.
    textTexture = nullptr;
    // Empty text counts as success with a zero size.
    if (text.empty()) {
        setContentSize(CCSizeZero);
        return true;
    }
    textTexture = newTextTexture(text.c_str(), fontName.c_str(), fontSize);
    if (!textTexture)
        return false;
    // The node takes exactly the rendered text's size.
    setContentSize(textTexture->getContentSize());
    return true;
}

void SCLabel::setText(const char* newText)
{
    if (!newText || text == newText)
        return;
    text = newText;
    renderText();  // a failure leaves no texture and the size as it was
}

void SCLabel::setColor(const ccColor4B& color)
{
    if (textTexture)
        textColor = color;
}

void SCLabel::draw()
{
    SCNode::draw();
    if (textTexture)
        SCDraw::drawTextureAtPoint(textTexture, CCPointZero, textColor, false);
}

}  // namespace VIZeridu
