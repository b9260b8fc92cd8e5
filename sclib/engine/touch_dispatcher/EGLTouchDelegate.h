// What the GL view hands its touch sets to: the touch dispatcher implements it, and the
// director installs the dispatcher on the view when the view is attached.
#pragma once

namespace core2d {

class CCSet;
class CCEvent;

class EGLTouchDelegate {
public:
    virtual void touchesBegan(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesMoved(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesEnded(CCSet* touches, CCEvent* pEvent) = 0;
    virtual void touchesCancelled(CCSet* touches, CCEvent* pEvent) = 0;
    virtual ~EGLTouchDelegate() = default;
};

}  // namespace core2d
