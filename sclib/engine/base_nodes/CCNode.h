// The base of everything drawn: a place in the tree (parent, children by z order), the running
// state that decides whether its schedules tick, and the per-frame visit that draws it.
#pragma once

#include "CCArray.h"
#include "CCObject.h"

namespace core2d {

enum {
    kCCNodeTagInvalid = -1,
};

// Script events a node sends to its registered handler.
enum {
    kCCNodeOnEnter = 0,
    kCCNodeOnExit = 1,
};

class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    // A new autoreleased node; init is not called.
    static CCNode* node();

    virtual int getZOrder() const { return m_nZOrder; }
    virtual CCArray* getChildren() { return m_pChildren; }
    unsigned int getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }
    virtual bool getIsVisible() const { return m_bIsVisible; }
    virtual void setIsVisible(bool visible) { m_bIsVisible = visible; }
    virtual bool getIsRunning() const { return m_bIsRunning; }
    virtual CCNode* getParent() { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual int getTag() const { return m_nTag; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual void setOrderOfArrival(uint32_t order) { m_uOrderOfArrival = order; }
    virtual uint32_t getOrderOfArrival() const { return m_uOrderOfArrival; }

    virtual bool init() { return true; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void registerScriptHandler(int nHandler);
    virtual void unregisterScriptHandler();

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Stops this node's schedules (and actions) for good, then its children's.
    virtual void cleanup();
    virtual void draw() {}
    // Draws this node and its children: those with z < 0, the node itself, then the rest.
    virtual void visit();

protected:
    void detachChild(CCNode* child, bool doCleanup);

    int m_nZOrder = 0;
    CCArray* m_pChildren = nullptr;
    bool m_bIsVisible = true;
    bool m_bIsRunning = false;
    CCNode* m_pParent = nullptr;  // not retained
    int m_nTag = kCCNodeTagInvalid;
    int m_nScriptHandler = 0;
    uint32_t m_uOrderOfArrival = 0;
};

}  // namespace core2d
