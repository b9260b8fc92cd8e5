#include "CCKeypadDispatcher.h"

#include <cstddef>

namespace core2d {

namespace {
CCKeypadDispatcher* s_pKeypadDispatcher = nullptr;
}

CCKeypadHandler::~CCKeypadHandler()
{
    if (CCObject* object = dynamic_cast<CCObject*>(m_pDelegate))
        object->release();  // the delegate's object side, retained by initWithDelegate
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCAssert(pDelegate != NULL, "It's a wrong delegate!");
    m_pDelegate = pDelegate;
    // Delegates are layers, so they are objects; a plain delegate is kept without a retain.
    if (CCObject* object = dynamic_cast<CCObject*>(pDelegate))
        object->retain();  // held while the handler is registered; let go by the destructor
    return true;
}

CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCKeypadHandler* handler = new CCKeypadHandler();
    handler->initWithDelegate(pDelegate);
    handler->autorelease();
    return handler;
}

CCKeypadDispatcher::CCKeypadDispatcher() : m_pDelegates(new CCMutableArray<CCKeypadHandler*>()) {}

CCKeypadDispatcher::~CCKeypadDispatcher()
{
    m_pDelegates->release();  // the dispatcher's own array, made with new in the constructor
}

CCKeypadDispatcher* CCKeypadDispatcher::sharedDispatcher()
{
    if (!s_pKeypadDispatcher)
        s_pKeypadDispatcher = new CCKeypadDispatcher();
    return s_pKeypadDispatcher;
}

void CCKeypadDispatcher::purgeSharedDispatcher()
{
    CC_SAFE_RELEASE_NULL(s_pKeypadDispatcher);  // the reference of its own new, with the shared pointer
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* pDelegate)
{
    if (!pDelegate)
        return;
    if (m_bLocked)
        m_handlersToAdd.push_back(pDelegate);
    else
        forceAddDelegate(pDelegate);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* pDelegate)
{
    if (!pDelegate)
        return;
    if (m_bLocked)
        m_handlersToRemove.push_back(pDelegate);
    else
        forceRemoveDelegate(pDelegate);
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* pDelegate)
{
    if (CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(pDelegate))
        m_pDelegates->addObject(handler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* pDelegate)
{
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        if (m_pDelegates->getObjectAtIndex(i)->getDelegate() == pDelegate) {
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType nMsgType)
{
    m_bLocked = true;
    // Keep the handlers alive and the walk stable while callbacks run.
    std::vector<CCKeypadHandler*> handlers;
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        handlers.push_back(m_pDelegates->getObjectAtIndex(i));
        handlers.back()->retain();  // kept through the callbacks: a delegate may remove itself
    }
    for (CCKeypadHandler* handler : handlers) {
        CCKeypadDelegate* d = handler->getDelegate();
        if (nMsgType == kTypeBackClicked)
            d->keyBackClicked();
        else if (nMsgType == kTypeMenuClicked)
            d->keyMenuClicked();
        handler->release();  // the reference taken above for the callback
    }
    m_bLocked = false;

    std::vector<CCKeypadDelegate*> toRemove;
    toRemove.swap(m_handlersToRemove);
    for (CCKeypadDelegate* d : toRemove)
        forceRemoveDelegate(d);
    std::vector<CCKeypadDelegate*> toAdd;
    toAdd.swap(m_handlersToAdd);
    for (CCKeypadDelegate* d : toAdd)
        forceAddDelegate(d);
    return true;
}

}  // namespace core2d
