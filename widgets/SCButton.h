// The toolkit's push button: an optional nine-patch skin with a normal and a pressed look, an
// optional background and pressed image, a title (text or image) centred on it, an optional
// underline, a touch rectangle that may be larger or smaller than the button, a click sound,
// and native and script callbacks. Window close buttons, layout files' buttons and the game's
// menus are buttons.
#pragma once

#include <string>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCPoint9Atlas;
class SCTile;

class SCButton : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCButton)

public:
    SCButton();
    ~SCButton() override;

    // A button with the skin of type (0, 1, 2, 3 or 11) and node scale 1.01; null when init
    // fails.
    static SCButton* button(unsigned char type);
    // Content size (0, 0), touches on, click sound "button_01.mp3".
    bool init() override;

    // The base widget's, then the skins are laid over the new size; with a skin type, a normal
    // skin and a title, the title's canvas follows the size.
    void setContentSize(const core2d::CCSize& size) override;
    void draw() override;

    // A press begins inside the touch rectangle, is cancelled by moving out of the content
    // rectangle or by the button moving, and clicks when released inside the touch rectangle.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void registerWithTouchDispatcher() override;

    // Builds both skins of the type from the `kernal` files; a type without a row, or a row
    // with a missing file, changes only the recorded type.
    void setButtonType(unsigned char type);
    unsigned char getButtonType() const { return buttonType; }

    // Titles: null or unusable input leaves no title. Without a background image and outside
    // skin types 1 and 3 the button takes the title's size. The trailing flags change nothing.
    void setTitle(const char* text, const char* fontName, float fontSize, const core2d::ccColor4B& colour);
    void setTitle(const char* file, bool flag = false);
    void setTitle(const char* file, const core2d::CCRect& rect, bool flag = false);
    // The whole-image form drops both skins, the rectangle form only the pressed one; the
    // button takes the image's size and its name.
    void setBackgroundImage(const char* file, bool flag = false);
    void setBackgroundImage(const char* file, const core2d::CCRect& rect, bool flag = false);
    // Drawn in place of the background while pressed; the button takes its size.
    void setSelectedImage(const char* file, bool flag = false);
    void setSelectedImage(const char* file, const core2d::CCRect& rect, bool flag = false);

    // Called with the button on a click; the target is not retained.
    void setSelectorOnButtonClicked(core2d::CCObject* target, core2d::SEL_CallFuncN selector);
    // Script handlers, called with the button's tag and name.
    void luaSetSelectorOnClickBegan(int handler) { luaClickBeganHandler = handler; }
    void luaSetSelectorOnClickMoveOut(int handler) { luaClickMoveOutHandler = handler; }
    void luaSetSelectorOnClicked(int handler) { luaClickedHandler = handler; }

    // A file under "common/Audio/"; null or empty means silent.
    void setMusicPath(const char* file) { musicPath = file ? file : ""; }
    // Click sounds of every button.
    static void setMusicEnable(bool enable) { m_bAbleMusic = enable; }

    void setUnderlineVisibled(bool visible) { underlineVisibled = visible; }
    // The button swallows the touches of a press.
    void setTouchForce(bool force) { touchForce = force; }
    bool getTouchForce() const { return touchForce; }
    // Scales the touch rectangle about the button's centre.
    void setTouchRectScale(float sx, float sy) { touchRectScale = core2d::CCPoint(sx, sy); }
    void setBackgroundImageColor(const core2d::ccColor4B& colour) { backgroundImageColor = colour; }

    // The touch rectangle in node space, from obContentSize and the touch-rectangle scale.
    void getRectWithTouchScale(core2d::CCRect& out);
    // With touchForce, a set holding a touch inside the touch rectangle is emptied.
    void clearTouchEvent(core2d::CCSet* touches, core2d::CCEvent* event);

protected:
    // For buttons that take the press themselves: whether one is under way, and starting one
    // as a touch inside does (the button's world position is remembered).
    bool isPressed() const { return pressed; }
    void beginPress()
    {
        pressReference = worldPosition();
        pressed = true;
    }
    // True when the touch, in node space, lies in the touch rectangle.
    bool inTouchRect(core2d::CCTouch* touch);

private:
    // The click: native callback, script handler, sound.
    void click();
    void playClickSound();
    // The button's position in world space: a press is cancelled when it changes.
    core2d::CCPoint worldPosition();
    void setTitleTile(core2d::CCRefPtr<SCTile> tile);

    static bool m_bAbleMusic;

    bool pressed = false;
    core2d::CCObject* clickTarget = nullptr;  // not retained
    core2d::SEL_CallFuncN clickSelector = nullptr;
    core2d::ccColor4B titleColor = {255, 255, 255, 255};
    core2d::CCRefPtr<SCTile> backgroundTile;
    core2d::CCRefPtr<SCTile> selectedTile;
    core2d::CCRefPtr<SCTile> titleTile;
    bool underlineVisibled = false;
    bool touchForce = false;
    int luaClickBeganHandler = 0;
    int luaClickMoveOutHandler = 0;
    int luaClickedHandler = 0;
    bool releaseOnMove = false;  // an image named like "new00123.pn": a move counts as a release
    core2d::CCPoint touchRectScale = core2d::CCPoint(1, 1);
    core2d::CCPoint pressReference;  // worldPosition() when the press began
    core2d::ccColor4B backgroundImageColor = {255, 255, 255, 255};
    core2d::CCRefPtr<SCPoint9Atlas> normalSkin;
    core2d::CCRefPtr<SCPoint9Atlas> selectedSkin;
    unsigned char buttonType = 0;
    std::string musicPath;
    std::string name = "default";
};

}  // namespace VIZeridu
