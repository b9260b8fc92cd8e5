// A registration with the touch dispatcher: the receiver and its priority (lower values are
// asked first). A targeted handler also remembers which touches its receiver claimed and
// whether it swallows them; a standard handler only opens the gate of set dispatch.
#pragma once

#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCTouchDelegateProtocol.h"

namespace core2d {

class CCSet;

class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;

    // Stops the program for a null delegate; retains the delegate's object side.
    virtual bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    CCTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    int getEnabledSelectors() const { return m_nEnabledSelectors; }
    void setEnabledSelectors(int nValue) { m_nEnabledSelectors = nValue; }

protected:
    CCTouchDelegate* m_pDelegate = nullptr;
    CCRefPtr<CCObject> m_pDelegateObject;  // the delegate's object side, when it has one
    int m_nPriority = 0;
    int m_nEnabledSelectors = 0;
};

class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
};

class CCTargetedTouchHandler : public CCTouchHandler {
public:
    ~CCTargetedTouchHandler() override;

    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);
    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool bSwallowsTouches) { m_bSwallowsTouches = bSwallowsTouches; }
    // The touches whose ccTouchBegan this handler's delegate accepted and that have not ended.
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);

private:
    using CCTouchHandler::initWithDelegate;

    bool m_bSwallowsTouches = false;
    CCRefPtr<CCSet> m_pClaimedTouches;
};

}  // namespace core2d
