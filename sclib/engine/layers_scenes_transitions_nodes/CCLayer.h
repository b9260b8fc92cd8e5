// A node that can take touches, accelerometer readings and keypad keys, and hand its touches to
// a script function. It is registered with the input dispatchers only while it is on stage.
//
// A single-touch script handler makes the layer a targeted receiver at the handler's priority.
// Otherwise touch-enabled only opens the gate of set dispatch: the set callbacks reach only
// receivers drawn into the per-frame touch list, which a plain layer never joins.
#pragma once

#include "CCAccelerometerDelegate.h"
#include "CCKeypadDelegate.h"
#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTouchDelegateProtocol.h"

namespace core2d {

class CCTouchScriptHandlerEntry;

class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer() override;

    // False when there is no director; otherwise window-sized, with touch and accelerometer off.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Touches go to the script touch handler (events 0 began to 3 cancelled).
    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) override;

    void didAccelerate(CCAcceleration* pAccelerationValue) override { (void)pAccelerationValue; }

    // Targeted at the script handler's priority for a single-touch handler; standard at 0 else.
    virtual void registerWithTouchDispatcher();

    virtual bool getIsTouchEnabled() { return m_bIsTouchEnabled; }
    virtual void setIsTouchEnabled(bool bValue);
    virtual bool getIsAccelerometerEnabled() { return m_bIsAccelerometerEnabled; }
    virtual void setIsAccelerometerEnabled(bool bValue);
    virtual bool getIsKeypadEnabled() { return m_bIsKeypadEnabled; }
    virtual void setIsKeypadEnabled(bool bValue);

    // Takes effect at the next registration (on enter, or touch enabled while running).
    void registerScriptTouchHandler(int nHandler, bool bIsMultiTouches = false, int nPriority = 0,
                                    bool bSwallowsTouches = false);
    void unregisterScriptTouchHandler();
    CCTouchScriptHandlerEntry* getScriptTouchHandlerEntry() { return m_pScriptHandlerEntry; }

    static CCLayer* node();

protected:
    bool m_bIsTouchEnabled = false;
    bool m_bIsAccelerometerEnabled = false;
    bool m_bIsKeypadEnabled = false;
    CCRefPtr<CCTouchScriptHandlerEntry> m_pScriptHandlerEntry;

private:
    int executeScriptTouchHandler(int nEventType, CCTouch* pTouch);
    int executeScriptTouchesHandler(int nEventType, CCSet* pTouches);
};

}  // namespace core2d
