// The rich-text control's content: runs, buttons and images laid out row by row, paragraphs,
// and drawing. Keyboard and touch handling are in SCTextKeyboard.cpp.
#include "SCText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CCArray.h"
#include "CCDirector.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "SCButton.h"
#include "SCDraw.h"
#include "SCImage.h"
#include "SCTextAtlas.h"
#include "SCTextBox.h"
#include "SCWidgetImage.h"
#include "ccUtils.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCText, SCNode)

namespace {

const char* const kDefaultFont = "MarkerFelt-Wide";
constexpr float kDefaultFontSize = 13;
constexpr float kCaretHeightWithoutRows = 13;  // pixels
const ccColor4B kCaretColour = {0, 0, 255, 255};

// A whole, non-negative pixel count (negative values and NaN give 0).
uint32_t wholePixels(float value)
{
    // Truncates toward zero, so 12.9 gives 12 and -3.5 gives 0.
    return static_cast<uint32_t>(std::max(ccTruncatedInt(value), 0));
}

}  // namespace

// The control starts with one empty paragraph because paragraphs.front() and back() are used
// without an emptiness check.
SCText::SCText() : runs(CCRefPtr<CCArray>::adopt(new CCArray()))
{
    runs->init();
    paragraphs.emplace_back();
}

SCText::~SCText() = default;

SCText* SCText::text()
{
    SCText* control = new SCText();
    control->autorelease();
    // Autoreleased before init, so a failed init returns null and the pool frees the control.
    return control->init() ? control : nullptr;
}

SCText* SCText::textWithWidth(unsigned int width)
{
    SCText* control = new SCText();
    control->autorelease();
    return control->initWithWidth(width) ? control : nullptr;
}

SCText* SCText::textWithWidthFont(unsigned int width, const char* fontName, float fontSize)
{
    SCText* control = new SCText();
    control->autorelease();
    return control->initWithWidthFont(width, fontName, fontSize) ? control : nullptr;
}

bool SCText::init()
{
    return initWithWidth(wholePixels(CCDirector::sharedDirector()->getWinSize().width));
}

bool SCText::initWithWidth(unsigned int width)
{
    return initWithWidthFont(width, kDefaultFont, kDefaultFontSize);
}

bool SCText::initWithWidthFont(unsigned int width, const char* name, float size)
{
    if (!SCNode::init())
        return false;
    // A null font name is stored as an empty string, since a std::string cannot be built from
    // null.
    fontName = name ? name : "";
    fontSize = size;
    lineWidth = width;
    cursor = CCPointZero;
    setContentSize(CCSize(float(width), size));
    return true;
}

// -- layout --

void SCText::newRow()
{
    // The row height is not reset here, so the next row advances by the same tallest-item height;
    // with rowHeight 16, cursor.y goes from 0 to -16 and the paragraph grows by 16.
    cursor.x = 0;
    cursor.y -= float(rowHeight);
    paragraphs.back().height += static_cast<int32_t>(rowHeight);
}

// The line width is in points and the cursor in pixels: at content scale 2 a 200-point line ends
// at 400 px, so a 50 px item at x 360 moves to a new row.
void SCText::adjustmentFocusWithWidth(float width)
{
    // An item that exactly fills the row stays on it.
    if (cursor.x + width > float(lineWidth) * widgetContentScale())
        newRow();
}

void SCText::addNormalText(const char* text, const ccColor4B& colour)
{
    auto run = CCRefPtr<SCTextAtlas>::adopt(new SCTextAtlas());
    // A run never gets a parent: its not-added check must not clean it up.
    run->undoCleanupIfNotBeAdded();
    // On a failed render the run is released by its ref pointer and the cursor is untouched.
    if (!run->initWithString(text, fontName.c_str(), fontSize))
        return;
    CCTexture2D* texture = run->getAtlas()->getTexture();
    const float textureWidth = float(texture->getPixelsWide());
    const float textureHeight = float(texture->getPixelsHigh());
    const float rowEnd = float(lineWidth) * widgetContentScale();
    for (const stStringTextureNode& record : run->getRecords()) {
        // A line break ends the row and opens a new paragraph; the run itself is filed under the
        // paragraph current after its last character.
        if (record.isLineBreak) {
            newRow();
            paragraphs.emplace_back();
            continue;
        }
        const CCRect& r = record.rect;
        const float w = r.size.width, h = r.size.height;
        // Wrapping is per character, not per word: any glyph that would pass the row end starts a
        // new row.
        if (cursor.x + w > rowEnd)
            newRow();
        const float x = cursor.x, y = cursor.y;
        // Texture coordinates are the glyph rectangle divided by the texture size: x 32, width 8
        // in a 128-pixel-wide texture gives u from 0.25 to 0.3125.
        const float u0 = r.origin.x / textureWidth, u1 = (r.origin.x + w) / textureWidth;
        const float v0 = r.origin.y / textureHeight, v1 = (r.origin.y + h) / textureHeight;
        ccV3F_C4B_T2F_Quad quad;
        // The cursor y is the row's top, so each quad hangs down from it by the glyph height.
        quad.tl = {{x, y, 0}, colour, {u0, v0}};
        quad.bl = {{x, y - h, 0}, colour, {u0, v1}};
        quad.tr = {{x + w, y, 0}, colour, {u1, v0}};
        quad.br = {{x + w, y - h, 0}, colour, {u1, v1}};
        run->addQuad(quad);
        cursor.x += w;
        rowHeight = std::max(rowHeight, wholePixels(h));
    }
    // The run is held both in runs, which draw walks, and in the paragraph, which removeTopLine
    // uses to find it.
    runs->addObject(run);
    paragraphs.back().items.emplace_back(run);
}

void SCText::placeItem(SCNode* item, float pixelWidth, uint32_t pixelHeight)
{
    addChild(item);
    adjustmentFocusWithWidth(pixelWidth);
    const float s = widgetContentScale();
    // Positions are set in points: a cursor of (360, -32) at scale 2 puts the item at (180, -16).
    item->setPosition(CCPoint(cursor.x / s, cursor.y / s));
    cursor.x += pixelWidth;
    rowHeight = std::max(rowHeight, pixelHeight);
    paragraphs.back().items.emplace_back(item);
}

void SCText::placeButton(SCButton* button, const void* scriptBytes, unsigned int length)
{
    // A top-left anchor makes the button's corner sit on the cursor, which marks the row's top.
    button->setAnchorPoint(CCPoint(0, 1));
    button->setUnderlineVisibled(true);
    button->setScriptContent(scriptBytes, length);
    button->setSelectorOnButtonClicked(this, callfuncN_selector(SCText::onButtonClicked));
    const float s = widgetContentScale();
    const CCSize& size = button->getContentSize();
    placeItem(button, size.width * s, wholePixels(size.height * s));
}

void SCText::addTextButton(const char* text, const ccColor4B& colour, const void* scriptBytes, unsigned int length)
{
    if (!text || !*text)
        return;
    SCButton* button = SCButton::button(0);
    if (!button)
        return;
    button->setTitle(text, fontName.c_str(), fontSize, colour);
    // A title that did not render leaves the button empty.
    if (!(button->getContentSize().width > 0))
        return;
    button->setTouchRectScale(1.2f, 1.0f);
    placeButton(button, scriptBytes, length);
}

void SCText::addImageButton(const char* fileName, const CCRect& rect, const void* scriptBytes, unsigned int length)
{
    // Nothing is created when the image cannot be loaded.
    if (!loadWidgetTexture(fileName))
        return;
    SCButton* button = SCButton::button(0);
    if (!button)
        return;
    button->setBackgroundImage(fileName, rect);
    placeButton(button, scriptBytes, length);
}

void SCText::addImageButton(const char* fileName, const void* scriptBytes, unsigned int length)
{
    if (CCTexture2D* texture = loadWidgetTexture(fileName))
        addImageButton(fileName, wholeTextureRect(texture), scriptBytes, length);
}

void SCText::addNormalImage(const char* fileName, const CCRect& rect, float factor)
{
    SCImage* image = SCImage::imageWithFile(fileName, rect);
    if (!image)
        return;
    image->setAnchorPoint(CCPoint(0, 1));
    image->setScale(factor);
    // The height is taken as it stands, not in pixels: rows after an image at content scale 2
    // advance by its height in points.
    placeItem(image, factor * rect.size.width * widgetContentScale(), wholePixels(factor * rect.size.height));
}

void SCText::addNormalImage(const char* fileName, float factor)
{
    if (CCTexture2D* texture = loadWidgetTexture(fileName))
        addNormalImage(fileName, wholeTextureRect(texture), factor);
}

// -- paragraphs --

void SCText::removeTopLine()
{
    __TextVectorHeight__& first = paragraphs.front();
    for (SCNode* item : first.items) {
        // Buttons and images are children and are removed with cleanup; runs are not children, so
        // they are only taken out of the runs array.
        if (item->isKindOfClass(SC_RUNTIME_CLASS(SCImage)) || item->isKindOfClass(SC_RUNTIME_CLASS(SCButton)))
            removeChild(item, true);
        else
            runs->removeObject(item);
    }
    first.items.clear();
    // getTextHeight subtracts this total, so dropped rows no longer count toward the height.
    removedHeight += first.height;
    const CCPoint& at = getPosition();
    // The control moves up by the dropped height in points (32 px at scale 2 moves it 16 points),
    // so the remaining text stays where it was on screen.
    setPosition(CCPoint(at.x, at.y + float(first.height) / widgetContentScale()));
    if (paragraphs.size() > 1) {
        paragraphs.pop_front();
        return;
    }
    // The current paragraph stays, emptied: the next item starts it again.
    first.height = 0;
    cursor.x = 0;
}

void SCText::clear()
{
    paragraphs.clear();
    paragraphs.emplace_back();
    runs->removeAllObjects();
    removeAllChildrenWithCleanup(true);
    cursor = CCPointZero;
    rowHeight = 0;
    charCount = 0;
    // Through the owner, the box's plain copy is emptied along with the content.
    if (owner)
        owner->textCopy.clear();
}

unsigned int SCText::getTextHeight()
{
    // The finished rows plus the current one, less what was dropped: cursor.y -48, removed 16 and
    // rowHeight 16 give 48 px, or 24 points at scale 2; right after clear the result is negative
    // and wholePixels makes it 0.
    const double height = std::fabs(double(cursor.y)) - double(removedHeight) + double(rowHeight);
    uint32_t points = wholePixels(float(height));
    const float s = widgetContentScale();
    if (s != 1)
        points = wholePixels(float(points) / s);
    return points;
}

// -- drawing --

void SCText::draw()
{
    SCNode::draw();
    for (unsigned int i = 0; i < runs->count(); ++i)
        static_cast<SCTextAtlas*>(runs->objectAtIndex(i))->draw();
    if (!m_bIsTouchEnabled || !inputting || !caretVisible)
        return;
    const float s = widgetContentScale();
    // Before any item is placed the row height is 0, so the caret uses the fixed 13 px height.
    const float caret = rowHeight ? float(rowHeight) : kCaretHeightWithoutRows;
    SCDraw::drawLine(CCPoint(cursor.x / s, cursor.y / s), CCPoint(cursor.x / s, (cursor.y - caret) / s), kCaretColour,
                     2);
}

void SCText::onButtonClicked(CCNode* node)
{
    SCButton* button = dynamic_cast<SCButton*>(node);
    // A stand-alone control, or an owner without a parser delegate, ignores the click.
    if (!button || !owner || !owner->getParserDelegate())
        return;
    owner->getParserDelegate()->onScriptButtonClicked(button);
}

}  // namespace VIZeridu
