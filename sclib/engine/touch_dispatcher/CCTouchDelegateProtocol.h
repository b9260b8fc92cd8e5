// What a touch receiver implements. Targeted receivers take touches one at a time and claim one
// by returning true from ccTouchBegan; standard receivers take the remaining touches as one set
// and claim a touch by removing it from that set. Every receiver is also a CCObject (layers,
// widgets, menus): the dispatcher keeps receivers alive through that side.
#pragma once

namespace core2d {

class CCTouch;
class CCEvent;
class CCSet;

class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
    {
        (void)pTouch;
        (void)pEvent;
        return false;
    }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) { (void)pTouch; (void)pEvent; }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) { (void)pTouches; (void)pEvent; }
};

}  // namespace core2d
