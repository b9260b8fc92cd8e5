// The one receiver of the view's touch events. Targeted handlers are asked first, one touch at a
// time, by ascending priority (the last added first among equals), and may swallow what they
// claim. Then, when at least one standard handler is registered, the remaining touches go as one
// set to the receivers drawn in the previous frame, the last drawn (the one on top) first.
// Changes to the registrations made from inside a touch callback wait until the event is over.
#pragma once

#include <unordered_map>
#include <vector>

#include "CCMutableArray.h"
#include "CCObject.h"
#include "CCTouchDelegateProtocol.h"
#include "CCTouchHandler.h"
#include "EGLTouchDelegate.h"
#include "PerFrameTouchList.h"

namespace core2d {

// Indexes of the touch phases, as the view's four entry points pass them on.
enum {
    CCTOUCHBEGAN_INDEX = 0,
    CCTOUCHMOVED_INDEX = 1,
    CCTOUCHENDED_INDEX = 2,
    CCTOUCHCANCELLED_INDEX = 3,
    ccTouchMax = 4,
};

class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    ~CCTouchDispatcher() override;

    static CCTouchDispatcher* sharedDispatcher();

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    // While off, touch events are dropped.
    void setDispatchEvents(bool bDispatchEvents) { m_bDispatchEvents = bDispatchEvents; }

    void addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority);
    void addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches);
    // Removes the delegate's standard and targeted handlers; nothing for null.
    void removeDelegate(CCTouchDelegate* pDelegate);
    void removeAllDelegates();

    // A standard receiver drawn in this frame: it receives the touches of the next frame.
    void updateStandardDelegate(CCTouchDelegate* pDelegate);
    // Start of a frame: the receivers drawn in the previous frame become the ones served.
    void beginDelegateEventDispatch();

    // Dispatches one event of phase uIndex (0 began, 1 moved, 2 ended, 3 cancelled).
    void touches(CCSet* pTouches, CCEvent* pEvent, int uIndex);

    void touchesBegan(CCSet* touches, CCEvent* pEvent) override;
    void touchesMoved(CCSet* touches, CCEvent* pEvent) override;
    void touchesEnded(CCSet* touches, CCEvent* pEvent) override;
    void touchesCancelled(CCSet* touches, CCEvent* pEvent) override;

    // The first handler of the delegate in the array, or null. Stops the program for nulls.
    CCTouchHandler* findHandler(CCMutableArray<CCTouchHandler*>* pArray, CCTouchDelegate* pDelegate);
    CCMutableArray<CCTouchHandler*>* getTargetedHandlers() { return m_pTargetedHandlers; }
    CCMutableArray<CCTouchHandler*>* getStandardHandlers() { return m_pStandardHandlers; }
    // The receivers that get the current frame's touches, last drawn at the end.
    const PerFrameTouchList& servingList() const { return m_servingList; }

    bool isLocked() const { return m_bLocked; }

protected:
    CCTouchDispatcher() = default;

    void forceAddHandler(CCTouchHandler* pHandler, CCMutableArray<CCTouchHandler*>* pArray);
    void forceRemoveDelegate(CCTouchDelegate* pDelegate);
    void forceRemoveAllDelegates();
    void addHandler(CCTouchHandler* pHandler, CCTouchDelegate* pDelegate,
                    CCMutableArray<CCTouchHandler*>* pArray);
    void dispatchTargeted(CCSet* pTouches, CCSet* pMutableTouches, CCEvent* pEvent, int uIndex);
    void dispatchStandard(CCSet* pTouches, CCEvent* pEvent, int uIndex);
    void applyPendingChanges();
    // Where the handler of the array lies (its equal-priority run searched from the end, where
    // the first registered of equals stays), or the count when it is not there.
    static unsigned int indexOfHandler(CCMutableArray<CCTouchHandler*>* pArray, CCTouchHandler* pHandler);
    // The handlers of the array by delegate: layouts register thousands of widgets, and a walk
    // of the array for each would make loading them quadratic.
    std::unordered_map<CCTouchDelegate*, CCTouchHandler*>& registered(CCMutableArray<CCTouchHandler*>* pArray);

    CCMutableArray<CCTouchHandler*>* m_pTargetedHandlers = nullptr;
    CCMutableArray<CCTouchHandler*>* m_pStandardHandlers = nullptr;
    bool m_bLocked = false;
    bool m_bToAdd = false;
    bool m_bToRemove = false;
    CCMutableArray<CCTouchHandler*>* m_pHandlersToAdd = nullptr;
    std::vector<CCTouchDelegate*> m_handlersToRemove;  // not retained: their handlers hold them
    bool m_bToQuit = false;
    bool m_bDispatchEvents = true;
    PerFrameTouchList m_collectingList;
    PerFrameTouchList m_servingList;
    int m_nDispatchDepth = 0;  // an event dispatched from inside another keeps the lock
    std::unordered_map<CCTouchDelegate*, CCTouchHandler*> m_targetedByDelegate;
    std::unordered_map<CCTouchDelegate*, CCTouchHandler*> m_standardByDelegate;
};

}  // namespace core2d
