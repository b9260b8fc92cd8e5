// Routes committed text and deletions from the view to the one attached text-input delegate,
// and keyboard show, hide and frame events to every registered delegate, newest first.
#pragma once

#include <vector>

#include "CCIMEDelegate.h"

namespace core2d {

class CCIMEDispatcher {
public:
    static CCIMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* pText, int nLen);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillChangeFrame(CCIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidChangeFrame(CCIMEKeyboardNotificationInfo& info);

    // The delegate now taking text; null when none.
    CCIMEDelegate* attachedDelegate() const { return m_pDelegateWithIme; }

protected:
    friend class CCIMEDelegate;

    void addDelegate(CCIMEDelegate* pDelegate);
    void removeDelegate(CCIMEDelegate* pDelegate);
    bool attachDelegateWithIME(CCIMEDelegate* pDelegate);
    bool detachDelegateWithIME(CCIMEDelegate* pDelegate);

private:
    CCIMEDispatcher() = default;
    bool contains(CCIMEDelegate* pDelegate) const;
    using KeyboardEvent = void (CCIMEDelegate::*)(CCIMEKeyboardNotificationInfo&);
    void dispatchKeyboardEvent(KeyboardEvent event, CCIMEKeyboardNotificationInfo& info);

    std::vector<CCIMEDelegate*> m_delegates;  // front = most recently registered
    CCIMEDelegate* m_pDelegateWithIme = nullptr;
};

}  // namespace core2d
