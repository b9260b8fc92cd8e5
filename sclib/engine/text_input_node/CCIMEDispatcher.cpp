/*
 * Each CCIMEDelegate registers with the single shared dispatcher in its constructor and leaves it
 * in its destructor; attach and detach requests go through the dispatcher as well. The dispatcher
 * keeps two pieces of state: the registered list and the one attached delegate. Before it moves
 * the attachment, it asks both delegates through canAttachWithIME and canDetachWithIME. Text and
 * deletions reach only the attached delegate. Keyboard events walk a copy of the list.
 */
#include "CCIMEDispatcher.h"

#include <algorithm>

namespace core2d {

CCIMEDelegate::CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate()
{
    // The base destructor runs after the derived parts are gone. The attached slot is cleared here
    // without a didDetachWithIME call.
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher()
{
    // Never destroyed: delegates living in other static objects unregister during exit.
    static CCIMEDispatcher* s_dispatcher = new CCIMEDispatcher();
    return s_dispatcher;
}

bool CCIMEDispatcher::contains(CCIMEDelegate* pDelegate) const
{
    return std::find(m_delegates.begin(), m_delegates.end(), pDelegate) != m_delegates.end();
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* pDelegate)
{
    if (!pDelegate || contains(pDelegate))
        return;
    // Inserting at the front puts the newest delegate first in keyboard events. Each insertion
    // shifts the whole vector.
    m_delegates.insert(m_delegates.begin(), pDelegate);
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* pDelegate)
{
    if (!pDelegate || !contains(pDelegate))
        return;
    // The slot is cleared before the erase, so no later text reaches a delegate that is leaving.
    if (m_pDelegateWithIme == pDelegate)
        m_pDelegateWithIme = nullptr;
    m_delegates.erase(std::find(m_delegates.begin(), m_delegates.end(), pDelegate));
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (!pDelegate || !contains(pDelegate))
        return false;
    if (m_pDelegateWithIme) {
        // If either party refuses, nothing changes. Re-attaching the current delegate still asks
        // both, then calls didDetachWithIME and didAttachWithIME on it in turn.
        if (!m_pDelegateWithIme->canDetachWithIME() || !pDelegate->canAttachWithIME())
            return false;
        CCIMEDelegate* old = m_pDelegateWithIme;
        // The slot is cleared before the callback runs. A didDetachWithIME that reads
        // attachedDelegate sees null, and a detach from inside it returns false.
        m_pDelegateWithIme = nullptr;
        old->didDetachWithIME();
    } else if (!pDelegate->canAttachWithIME()) {
        return false;
    }
    m_pDelegateWithIme = pDelegate;
    pDelegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (!pDelegate || m_pDelegateWithIme != pDelegate || !pDelegate->canDetachWithIME())
        return false;
    m_pDelegateWithIme = nullptr;
    pDelegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::dispatchInsertText(const char* pText, int nLen)
{
    // Null, empty or negative-length text is dropped here.
    if (!pText || nLen <= 0 || !m_pDelegateWithIme)
        return;
    m_pDelegateWithIme->insertText(pText, nLen);
}

void CCIMEDispatcher::dispatchDeleteBackward()
{
    if (m_pDelegateWithIme)
        m_pDelegateWithIme->deleteBackward();
}

void CCIMEDispatcher::dispatchKeyboardEvent(KeyboardEvent event, CCIMEKeyboardNotificationInfo& info)
{
    // A delegate may unregister others (or itself) from its callback: walk a snapshot and skip
    // delegates that left in the meantime.
    std::vector<CCIMEDelegate*> snapshot = m_delegates;
    // A delegate registered during the walk is not in the snapshot, so it misses this event.
    for (CCIMEDelegate* d : snapshot)
        if (contains(d))
            (d->*event)(info);
}

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardWillShow, info);
}

void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardDidShow, info);
}

void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardWillHide, info);
}

void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardDidHide, info);
}

void CCIMEDispatcher::dispatchKeyboardWillChangeFrame(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardWillChangeFrame, info);
}

void CCIMEDispatcher::dispatchKeyboardDidChangeFrame(CCIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&CCIMEDelegate::keyboardDidChangeFrame, info);
}

}  // namespace core2d
