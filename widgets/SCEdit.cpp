// The edit field's making, content and drawing; its keyboard side is SCEditInput.cpp.
#include "SCEdit.h"

#include <algorithm>
#include <cmath>

#include "CCDirector.h"
#include "CCTexture2D.h"
#include "SCDevice.h"
#include "SCDraw.h"
#include "SCWidgetImage.h"

using namespace core2d;

namespace VIZeridu {

// wholePoints turns the float size into a byte: NaN gives 0, otherwise the value is truncated and
// wrapped modulo 256, so 18.7 keeps 18, 300 becomes 44 and -5 becomes 251.
SC_IMPLEMENT_RUNTIME_CLASS(SCEdit, SCNode)

namespace {

const char* const kDefaultFont = "MarkerFelt-Wide";
constexpr float kDefaultFontSize = 18;  // design units
constexpr float kCaretBlinkSeconds = 0.5f;
const ccColor4B kCaretColour = {0, 0, 255, 255};
constexpr float kPlaceholderAlpha = 0.3f;

// The size in whole points as the field keeps it: truncated, then wrapped into 8 bits.
uint8_t wholePoints(float size)
{
    if (std::isnan(size))
        return 0;
    // The clamp keeps the float-to-int32 conversion inside int32's range, where it is defined.
    const double clamped = std::clamp(static_cast<double>(size), -2147483648.0, 2147483647.0);
    return static_cast<uint8_t>(static_cast<int32_t>(clamped));
}

CCSize textureSize(CCTexture2D* texture)
{
    return texture ? texture->getContentSize() : CCSizeZero;
}

}  // namespace

SCEdit::SCEdit() = default;

SCEdit::~SCEdit()
{
    if (inputting) {
        // The gate opens before the keyboard goes, so a field destroyed below its minimum does not
        // leave every other field refused by canAttachWithIME.
        s_can_detach_input = true;
        hideInputKeyboard();
    }
}

SCEdit* SCEdit::edit()
{
    SCEdit* field = new SCEdit();
    // Autoreleased before init, so a field whose init fails is still freed by the pool while null
    // is returned.
    field->autorelease();
    return field->init() ? field : nullptr;
}

SCEdit* SCEdit::editWithFont(const char* fontName, float fontSize)
{
    SCEdit* field = new SCEdit();
    field->autorelease();
    return field->initWithFont(fontName, fontSize) ? field : nullptr;
}

bool SCEdit::init()
{
    // For example, a horizontal UI scale of 1 and a content scale of 2 give 18 × 1 × 2 = 36, kept
    // as 36 points.
    return initWithFont(kDefaultFont, uiScale().x * kDefaultFontSize * widgetContentScale());
}

bool SCEdit::initWithFont(const char* name, float size)
{
    if (!SCNode::init())
        return false;
    fontName = name ? name : "";
    fontSize = wholePoints(size);
    // The star is rendered once, at the field's font and size; password drawing repeats this one
    // texture.
    starTexture = newTextTexture("*", fontName.c_str(), fontSize);
    setTouchEnabled(true);
    return true;
}

void SCEdit::setContentText(const char* text)
{
    if (!text || content == text)
        return;
    // The texture is rendered before the text is stored; charCount is recounted from the new text.
    contentTexture = newTextTexture(text, fontName.c_str(), fontSize);
    content = text;
    charCount = _calcCharCount(text);
}

void SCEdit::setPlaceHolder(const char* text)
{
    if (!text)
        return;
    placeholderTexture = newTextTexture(text, fontName.c_str(), fontSize);
}

// -- drawing --

void SCEdit::onEnter()
{
    SCNode::onEnter();
    // Each tick flips caretVisible, so the caret shows for 0.5 s out of every second.
    schedule(schedule_selector(SCEdit::blinkCaret), kCaretBlinkSeconds);
}

void SCEdit::blinkCaret(float)
{
    caretVisible = !caretVisible;
}

void SCEdit::visit()
{
    const float s = widgetContentScale();
    const CCPoint world = convertToWorldSpace(CCPointZero);
    CCRect scissor;
    // The clip is in pixels: the world origin and size times the content scale, grown by one pixel
    // on each side. A field at world (10, 20), 100 × 30, with a scale of 2 clips to origin (19,
    // 39), size 202 × 62.
    scissor.origin = CCPoint(world.x * s - 1, world.y * s - 1);
    scissor.size = CCSize(obContentSize.width * s + 2, obContentSize.height * s + 2);
    SCDraw::pushScissor(scissor);
    SCNode::visit();
    SCDraw::popScissor();
}

void SCEdit::draw()
{
    SCNode::draw();
    const float width = obContentSize.width;
    const float height = obContentSize.height;
    if (bottomColor.a != 0) {
        // The outline is the box colour at half strength and fully opaque, so (200, 100, 50) gives
        // (100, 50, 25).
        const ccColor4B outline = {static_cast<GLubyte>(bottomColor.r / 2), static_cast<GLubyte>(bottomColor.g / 2),
                                   static_cast<GLubyte>(bottomColor.b / 2), 255};
        SCDraw::drawPolygon(CCRect(0, 0, width, height), outline, 2);
        SCDraw::drawRecttangle(CCRect(0, 0, width, height), bottomColor);
    }

    if (passwordText && charCount > 0) {
        const CCSize star = textureSize(starTexture);
        for (uint32_t i = 0; starTexture && i < charCount; ++i)
            SCDraw::drawTextureAtPoint(starTexture, CCPoint(i * star.width, (height - star.height) / 2), fontColor,
                                       false);
    } else if (charCount > 0 && contentTexture) {
        const CCSize text = textureSize(contentTexture);
        // The end of a text wider than the field stays in view.
        const float x = text.width > width ? width - text.width : 0;
        SCDraw::drawTextureAtPoint(contentTexture, CCPoint(x, (height - text.height) / 2), fontColor, false);
    } else if (placeholderTexture) {
        ccColor4B dimmed = fontColor;
        // With a font alpha of 255, the placeholder is drawn at 76.
        dimmed.a = static_cast<GLubyte>(fontColor.a * kPlaceholderAlpha);
        const CCSize text = textureSize(placeholderTexture);
        SCDraw::drawTextureAtPoint(placeholderTexture, CCPoint(0, (height - text.height) / 2), dimmed, false);
    }

    if (inputting && caretVisible) {
        const float x = caretX();
        SCDraw::drawLine(CCPoint(x, 1), CCPoint(x, height - 2), kCaretColour, 2);
    }
}

float SCEdit::caretX()
{
    // Stars are never shifted left, so past the field's width the caret follows them out of the
    // clip. Six stars 10 wide put it at 61.
    if (passwordText)
        return 1 + charCount * textureSize(starTexture).width;
    if (!contentTexture)
        return 1;
    const float text = textureSize(contentTexture).width;
    // This matches draw: a text wider than the field is right-aligned, so the caret sits at the
    // right edge. Otherwise it sits one point past the text's end.
    return text > obContentSize.width ? obContentSize.width : 1 + text;
}

}  // namespace VIZeridu
