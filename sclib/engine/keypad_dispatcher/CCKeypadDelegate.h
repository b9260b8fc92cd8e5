// Layers that want the back and menu keys implement this; a handler object keeps one delegate
// alive (through its CCObject side) while it is registered.
#pragma once

#include "CCObject.h"

namespace core2d {

class CCKeypadDelegate {
public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual ~CCKeypadDelegate() = default;
};

class CCKeypadHandler : public CCObject {
public:
    ~CCKeypadHandler() override;

    CCKeypadDelegate* getDelegate() const { return m_pDelegate; }
    // Stops the program for a null delegate.
    virtual bool initWithDelegate(CCKeypadDelegate* pDelegate);

    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* pDelegate);

private:
    CCKeypadDelegate* m_pDelegate = nullptr;
};

}  // namespace core2d
