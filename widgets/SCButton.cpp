/*
 * Implements the push button. setButtonType builds nine-patch skins from a fixed table of kernal
 * files, the image and text setters build tiles and resize the button, and draw chooses the normal
 * or pressed look from the pressed flag before centring and tinting the title. A touch inside the
 * touch rectangle sets pressed. Leaving the content rectangle or the button moving in world space
 * clears it. A release inside calls click, which runs the native selector, then the script
 * handler, then the sound. setContentSize is the one place where the skins and the title canvas
 * follow the size, so every setter that resizes goes through it.
 */
#include "SCButton.h"

#include <cstring>
#include <utility>

#include "CCRefPtr.h"
#include "CCSet.h"
#include "CCTexture2D.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "SCAnimationHelp.h"
#include "SCDraw.h"
#include "SCPath.h"
#include "SCPoint9Atlas.h"
#include "SCTile.h"
#include "SCWidgetImage.h"
#include "SimpleAudioEngine.h"

using namespace core2d;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCButton, SCNode)

bool SCButton::m_bAbleMusic = true;

namespace {

// The skin files of a button type.
struct SkinFiles {
    // Looked up by setButtonType; a type with no row, such as 0, builds no skin.
    unsigned char type;
    const char* normalImage;
    const char* pressedImage;
    const char* rectangles;
};

// Types 3 and 11 use the same image for both skins, so pressing them changes only the title's tint
// and any background tile.
const SkinFiles kSkins[] = {
    {1, "kernal/ButtonNormal.png", "kernal/ButtonSelect.png", "kernal/Button.txt"},
    {2, "kernal/Form.png", "kernal/FormSelect.png", "kernal/Form.txt"},
    {3, "kernal/Buttonblack.png", "kernal/Buttonblack.png", "kernal/Button.txt"},
    {11, "kernal/ButtonSelect.png", "kernal/ButtonSelect.png", "kernal/Button.txt"},
};

const ccColor4B kWhite = {255, 255, 255, 255};
// Set on the background tile while pressed when there is no selected image; draw sets
// backgroundImageColor back once the press ends.
const ccColor4B kPressedTint = {122, 122, 122, 255};
const ccColor4B kUnderline = {255, 255, 0, 255};
// The underline's yellow at about half alpha while pressed.
const ccColor4B kPressedUnderline = {255, 255, 0, 122};

// Images whose name holds this make a button that clicks on the first move.
bool clicksOnMove(const char* file)
{
    // Matches the substring anywhere in the path; a null path never matches.
    return file && std::strstr(file, "new00123.pn");
}

// A skin from resolved files, or empty when it cannot be built.
CCRefPtr<SCPoint9Atlas> newSkin(const SCString* image, const SCString* rectangles)
{
    // adopt takes over the new object's reference, so a failed init releases it when skin goes out
    // of scope.
    auto skin = CCRefPtr<SCPoint9Atlas>::adopt(new SCPoint9Atlas());
    if (skin->initWithFile(image->getData(), rectangles->getData()))
        return skin;
    return nullptr;
}

// Tiles are only told what changed, so that a still button recomputes nothing per frame.
void tint(SCTile* tile, const ccColor4B& c)
{
    const ccColor4B& now = tile->getColor();
    if (now.r != c.r || now.g != c.g || now.b != c.b || now.a != c.a)
        tile->setColor(c);
}

// Like tint, moves the tile only when its draw position differs.
void place(SCTile* tile, const CCPoint& at)
{
    if (!CCPoint::CCPointEqualToPoint(tile->getDrawAt(), at))
        tile->setDrawAt(at);
}

}  // namespace

SCButton::SCButton() = default;

SCButton::~SCButton()
{
    // Removes the button from the dispatcher's delegates so touches stop reaching it once it is
    // destroyed.
    CCTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

SCButton* SCButton::button(unsigned char type)
{
    SCButton* button = new SCButton();
    button->autorelease();
    if (!button->init())
        return nullptr;
    // Runs after init, whose setContentSize(CCSizeZero) ran with no skins yet; setButtonType then
    // lays the skins over the current size.
    button->setButtonType(type);
    button->setScale(1.01f);
    return button;
}

bool SCButton::init()
{
    if (!SCNode::init())
        return false;
    // Runs this class's override, which with no skin or title only records the zero size.
    setContentSize(CCSizeZero);
    setTouchEnabled(true);
    musicPath = "button_01.mp3";
    return true;
}

void SCButton::registerWithTouchDispatcher()
{
    registerStandardWidgetDelegate();
}

// -- looks --

void SCButton::setButtonType(unsigned char type)
{
    buttonType = type;
    const SkinFiles* files = nullptr;
    // The whole table is scanned and the last match kept; with unique types that is the only
    // match.
    for (const SkinFiles& f : kSkins)
        if (f.type == type)
            files = &f;
    if (!files)
        return;
    SCAnimationHelp* lookup = SCAnimationHelp::getSingleton();
    SCString* normalImage = lookup->getRealUIResourcePath(files->normalImage, true, false);
    SCString* pressedImage = lookup->getRealUIResourcePath(files->pressedImage, true, false);
    SCString* rectangles = lookup->getRealUIResourcePath(files->rectangles, true, false);
    // A missing file leaves the old skins in place, and only buttonType has changed.
    if (!normalImage || !pressedImage || !rectangles)
        return;
    normalSkin = newSkin(normalImage, rectangles);
    if (!normalSkin)
        return;
    selectedSkin = newSkin(pressedImage, rectangles);
    // Re-applies the current size so both new skins are laid over the button at once.
    if (selectedSkin)
        setContentSize(getContentSize());
}

void SCButton::setContentSize(const CCSize& size)
{
    SCNode::setContentSize(size);
    // The skins follow the button's size; left where the skin files put them they would show
    // the skin's pieces at their places in the image, not over the button.
    const CCRect target = skinTargetRect(size);
    if (normalSkin)
        normalSkin->setRect(target);
    if (selectedSkin)
        selectedSkin->setRect(target);
    // Type 0 buttons take the title's size instead, so the title's canvas is left alone here.
    if (buttonType != 0 && normalSkin && titleTile)
        titleTile->setCanvasSize(toPixels(size));
}

void SCButton::setTitleTile(CCRefPtr<SCTile> tile)
{
    titleTile = std::move(tile);
}

void SCButton::setTitle(const char* text, const char* fontName, float fontSize, const ccColor4B& colour)
{
    setTitleTile(newTextTile(text, fontName, fontSize, colour));
    if (!titleTile)
        return;
    CCTexture2D* texture = titleTile->getTexture();
    // Example: type 0 with no background and a 60x20 text texture makes the button 60x20; type 1
    // keeps its size, and the text's canvas takes that size in pixels.
    if (!backgroundTile && buttonType != 1 && buttonType != 3) {
        setContentSize(texture->getContentSize());
        titleTile->setCanvasSize(texture->getContentSizeInPixels());
    } else {
        titleTile->setCanvasSize(toPixels(obContentSize));
    }
    // Kept so that draw can halve it for the pressed look.
    titleColor = colour;
}

void SCButton::setTitle(const char* file, bool)
{
    CCTexture2D* texture = loadWidgetTexture(file);
    setTitle(file, texture ? wholeTextureRect(texture) : CCRectZero, false);
}

void SCButton::setTitle(const char* file, const CCRect& rect, bool)
{
    // Dropped first so that any later failure leaves the button without a title.
    setTitleTile(nullptr);
    if (!file)
        return;
    // The flag is set before the texture loads, and none of these setters ever clears it.
    if (clicksOnMove(file))
        releaseOnMove = true;
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return;
    setTitleTile(newWidgetTile(texture, rect));
    if (backgroundTile || buttonType == 1 || buttonType == 3)
        titleTile->setCanvasSize(toPixels(obContentSize));
    else
        setContentSize(rect.size);
    // Image titles are drawn untinted until pressed.
    titleColor = kWhite;
}

void SCButton::setBackgroundImage(const char* file, bool)
{
    // Without a loadable texture the button is left with no normal skin and no background tile,
    // while the pressed skin stays.
    normalSkin = nullptr;
    backgroundTile = nullptr;
    if (CCTexture2D* texture = loadWidgetTexture(file))
        setBackgroundImage(file, wholeTextureRect(texture), false);
}

void SCButton::setBackgroundImage(const char* file, const CCRect& rect, bool)
{
    selectedSkin = nullptr;
    backgroundTile = nullptr;
    if (!file)
        return;
    // The name is the argument the script handlers receive.
    name = file;
    if (clicksOnMove(file))
        releaseOnMove = true;
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return;
    backgroundTile = newWidgetTile(texture, rect);
    // setContentSize resizes the title's canvas only with a skin type and a normal skin, so it is
    // done here for every background.
    if (titleTile)
        titleTile->setCanvasSize(toPixels(rect.size));
    setContentSize(rect.size);
}

void SCButton::setSelectedImage(const char* file, bool)
{
    CCTexture2D* texture = loadWidgetTexture(file);
    setSelectedImage(file, texture ? wholeTextureRect(texture) : CCRectZero, false);
}

void SCButton::setSelectedImage(const char* file, const CCRect& rect, bool)
{
    selectedTile = nullptr;
    CCTexture2D* texture = loadWidgetTexture(file);
    if (!texture)
        return;
    // Unlike the title and background setters, this one sets the flag only after the image loads.
    if (clicksOnMove(file))
        releaseOnMove = true;
    selectedTile = newWidgetTile(texture, rect);
    setContentSize(rect.size);
}

void SCButton::draw()
{
    SCNode::draw();
    // Not pressed: the skin, then the background in backgroundImageColor. Pressed: the pressed
    // skin, then the selected image or, without one, the background dimmed with kPressedTint.
    if (!pressed) {
        if (normalSkin)
            normalSkin->draw();
        if (backgroundTile) {
            tint(backgroundTile, backgroundImageColor);
            backgroundTile->draw();
        }
    } else {
        if (selectedSkin)
            selectedSkin->draw();
        if (selectedTile) {
            selectedTile->draw();
        } else if (backgroundTile) {
            tint(backgroundTile, kPressedTint);
            backgroundTile->draw();
        }
    }
    if (titleTile) {
        CCPoint at = CCPointZero;
        // Centred only over a background or a skin; a bare title sits at the origin, since the
        // button then has the title's size.
        if (backgroundTile || buttonType != 0) {
            const float c = widgetContentScale();
            const CCSize cut = titleTile->getCutRect().size;
            // In pixels: a 100x40 content size at scale 2 with an 80x30 cut gives (60, 25).
            at = CCPoint((obContentSize.width * c - cut.width) / 2, (obContentSize.height * c - cut.height) / 2);
        }
        place(titleTile, at);
        const ccColor4B& t = titleColor;
        // Pressed halves every channel, alpha included: (255, 200, 100, 255) becomes (127, 100,
        // 50, 127).
        tint(titleTile, pressed ? ccColor4B{GLubyte(t.r / 2), GLubyte(t.g / 2), GLubyte(t.b / 2), GLubyte(t.a / 2)}
                                : t);
        titleTile->draw();
    }
    if (underlineVisibled)
        SCDraw::drawLine(CCPointZero, CCPoint(obContentSize.width, 0), pressed ? kPressedUnderline : kUnderline, 1);
}

// -- touches --

void SCButton::setSelectorOnButtonClicked(CCObject* target, SEL_CallFuncN selector)
{
    clickTarget = target;
    clickSelector = selector;
}

void SCButton::getRectWithTouchScale(CCRect& out)
{
    // Member by member: a scale below 0 gives a rectangle that holds no point, where the
    // checking constructor would stop the program.
    const float w = obContentSize.width, h = obContentSize.height;
    const float sx = touchRectScale.x, sy = touchRectScale.y;
    if (sx == 1 && sy == 1) {
        out.origin = CCPointZero;
        out.size = CCSize(w, h);
        return;
    }
    // Example: a 100x40 button with scale (1.2, 1.5) gives origin (-10, -10) and size 120x60.
    out.origin = CCPoint(w * (1 - sx) / 2, h * (1 - sy) / 2);
    out.size = CCSize(w * sx, h * sy);
}

bool SCButton::inTouchRect(CCTouch* touch)
{
    CCRect rect;
    getRectWithTouchScale(rect);
    return CCRect::CCRectContainsPoint(rect, convertTouchToNodeSpace(touch));
}

void SCButton::clearTouchEvent(CCSet* touches, CCEvent*)
{
    if (!touchForce || !touches)
        return;
    // Claims the whole set as soon as one touch lies inside the touch rectangle.
    for (CCObject* object : *touches) {
        if (inTouchRect(static_cast<CCTouch*>(object))) {
            claimTouches(touches);
            return;
        }
    }
}

CCPoint SCButton::worldPosition()
{
    // Without a parent, the local position is used as it is.
    return m_pParent ? m_pParent->convertToWorldSpace(getPosition()) : getPosition();
}

void SCButton::ccTouchesBegan(CCSet* touches, CCEvent* event)
{
    CCTouch* touch = firstTouch(touches);
    if (!getIsVisible() || !touch)
        return;
    // Touches outside the clipping area neither press the button nor get claimed.
    if (isOutsideClip(touch))
        return;
    if (!pressed && inTouchRect(touch)) {
        // Remembered so that ccTouchesMoved can cancel the press if the button moves under the
        // finger.
        pressReference = worldPosition();
        pressed = true;
        runScriptHandler(luaClickBeganHandler, name.c_str());
        if (touchForce)
            claimTouches(touches);
    }
    // Runs even when no press began, so with touchForce a touch inside is claimed either way.
    clearTouchEvent(touches, event);
}

void SCButton::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    // Set when an image name matches clicksOnMove; the move is handled as a release.
    if (releaseOnMove) {
        ccTouchesEnded(touches, event);
        return;
    }
    if (pressed) {
        CCTouch* touch = firstTouch(touches);
        if (!touch)
            return;
        const CCPoint p = convertTouchToNodeSpace(touch);
        // Tests the unscaled content rectangle, not the touch rectangle, so with a touch scale
        // above 1 a press begun in the margin is cancelled on its first move.
        const bool inside = p.x >= 0 && p.x <= obContentSize.width && p.y >= 0 && p.y <= obContentSize.height;
        if (!inside || !CCPoint::CCPointEqualToPoint(worldPosition(), pressReference)) {
            pressed = false;
            runScriptHandler(luaClickMoveOutHandler, name.c_str());
        }
    }
    clearTouchEvent(touches, event);
}

void SCButton::ccTouchesEnded(CCSet* touches, CCEvent* event)
{
    if (!pressed) {
        // No callback can run: turning touches off and on again would only leave them on.
        clearTouchEvent(touches, event);
        setTouchEnabled(true);
        return;
    }
    // A click handler may take the button off the stage or drop the last reference to it; the
    // event still ends on a live button, and turning touches back on registers nothing for a
    // button that is no longer on stage.
    const CCRefPtr<SCButton> keepAlive(this);
    // Touches stay off while the click runs, and pressed is cleared only afterwards.
    setTouchEnabled(false);
    CCTouch* touch = firstTouch(touches);
    if (touch && inTouchRect(touch)) {
        click();
        claimTouches(touches);
    }
    pressed = false;
    if (touch)
        clearTouchEvent(touches, event);
    setTouchEnabled(true);
}

void SCButton::click()
{
    // Runs the native selector, then the script handler with the name, then the sound; keepAlive
    // in ccTouchesEnded keeps the button alive through all three.
    if (clickTarget && clickSelector)
        (clickTarget->*clickSelector)(this);
    runScriptHandler(luaClickedHandler, name.c_str());
    playClickSound();
}

void SCButton::playClickSound()
{
    if (!m_bAbleMusic || musicPath.empty())
        return;
    // With the default path this resolves "common/Audio/button_01.mp3"; a file that does not
    // resolve plays nothing.
    const std::string file = "common/Audio/" + musicPath;
    if (SCString* path = SCPath::getSingleton()->getResourceFile(nullptr, file.c_str()))
        SoundKit::SimpleAudioEngine::sharedEngine()->playEffect(path->getData(), false);
}

}  // namespace VIZeridu
