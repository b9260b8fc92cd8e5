// The registry of layers that enabled the keypad. Escape and the Menu key reach them through
// dispatchKeypadMSG; changes made from inside a key callback wait until it returns.
#pragma once

#include <vector>

#include "CCKeypadDelegate.h"
#include "CCMutableArray.h"

namespace core2d {

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

class CCKeypadDispatcher : public CCObject {
public:
    ~CCKeypadDispatcher() override;

    static CCKeypadDispatcher* sharedDispatcher();
    static void purgeSharedDispatcher();

    void addDelegate(CCKeypadDelegate* pDelegate);
    void removeDelegate(CCKeypadDelegate* pDelegate);
    void forceAddDelegate(CCKeypadDelegate* pDelegate);
    void forceRemoveDelegate(CCKeypadDelegate* pDelegate);

    // Hands one key to every registered delegate, in registration order.
    bool dispatchKeypadMSG(ccKeypadMSGType nMsgType);

    unsigned int handlerCount() const { return m_pDelegates->count(); }

private:
    CCKeypadDispatcher();

    CCMutableArray<CCKeypadHandler*>* m_pDelegates;
    bool m_bLocked = false;
    std::vector<CCKeypadDelegate*> m_handlersToAdd;     // waiting while locked
    std::vector<CCKeypadDelegate*> m_handlersToRemove;  // waiting while locked
};

}  // namespace core2d
