// What the engine needs of the platform's GL view: its size in points, the main screen's scale,
// the content scale the director hands it, the buffer swap, the viewport and scissor in pixels,
// the touch delegate, and the keyboard.
#pragma once

#include "CCGeometry.h"

namespace core2d {

class CCSet;
class EGLTouchDelegate;

enum SCKeyboardType {
    SCKeyboardTypeDefault = 0,
    SCKeyboardTypeASCIICapable = 1,
    SCKeyboardTypeNumbersAndPunctuation = 2,
    SCKeyboardTypeURL = 3,
    SCKeyboardTypeNumberPad = 4,
    SCKeyboardTypePhonePad = 5,
    SCKeyboardTypeNamePhonePad = 6,
    SCKeyboardTypeEmailAddress = 7,
};

enum SCReturnKeyType {
    SCReturnKeyDefault = 0,
    SCReturnKeyGo = 1,
    SCReturnKeyGoogle = 2,
    SCReturnKeyJoin = 3,
    SCReturnKeyNext = 4,
    SCReturnKeyRoute = 5,
    SCReturnKeySearch = 6,
    SCReturnKeySend = 7,
    SCReturnKeyYahoo = 8,
    SCReturnKeyDone = 9,
    SCReturnKeyEmergencyCall = 10,
};

class CCEGLViewProtocol {
public:
    virtual ~CCEGLViewProtocol() = default;

    // The view's bounds in points, truncated to whole numbers.
    virtual CCSize getSize() = 0;
    // The main screen's scale: 1, or 2 on a retina screen.
    virtual float getScreenScale() = 0;
    virtual bool canSetContentScaleFactor() = 0;
    // The director owns the content scale; the view only sizes its backing store to it.
    virtual void setContentScaleFactor(float contentScaleFactor) = 0;
    virtual void setTouchDelegate(EGLTouchDelegate* pDelegate) = 0;
    virtual void swapBuffers() = 0;
    // Arguments are pixels, passed to GL unchanged.
    virtual void setViewPortInPoints(float x, float y, float w, float h) = 0;
    virtual void setScissorInPoints(float x, float y, float w, float h) = 0;
    // Shows (true) or hides the text keyboard.
    virtual void setIMEKeyboardState(bool bOpen) = 0;
    virtual void setKeyboardType(SCKeyboardType type) = 0;
    virtual void setReturnKeyType(SCReturnKeyType type) = 0;
    // Ends the view's frame timer and closes it (the director's purge calls it).
    virtual void release() = 0;
};

}  // namespace core2d
