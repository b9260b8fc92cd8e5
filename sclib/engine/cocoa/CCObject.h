// The reference-counted base of every shared engine and game object, and the copy convention.
#pragma once

#include <cstdint>

#include "CCAssert.h"

namespace core2d {

class CCObject;
class CCNode;
class CCEvent;
class CCDataVisitor;

// Holder of the object a copy should be filled into; null when the copy must allocate.
class CCZone {
public:
    explicit CCZone(CCObject* object = nullptr) : m_pCopyObject(object) {}
    CCObject* m_pCopyObject;
};

class CCCopying {
public:
    virtual CCObject* copyWithZone(CCZone* zone);
    virtual ~CCCopying() = default;
};

class CCObject : public CCCopying {
public:
    uint32_t m_uID;           // unique for the process lifetime, first object gets 1
    int32_t m_nLuaID;         // script id; 0 until the script host first sees the object
    uint32_t m_uReference;    // reference count, starts at 1
    bool m_bManaged;          // true while the object waits in an autorelease pool

    CCObject();
    ~CCObject() override;

    void release();
    void retain();
    // Hands the creation reference to the current pool; returns this for creators.
    CCObject* autorelease();
    // An owned copy (count 1, not autoreleased).
    CCObject* copy();
    bool isSingleRefrence() const { return m_uReference == 1; }
    uint32_t retainCount() const { return m_uReference; }

    virtual bool isEqual(const CCObject* object);
    virtual void acceptVisitor(CCDataVisitor& visitor);
    // Called every frame for targets scheduled for per-frame updates.
    virtual void update(float dt) { (void)dt; }

    // How a dying object that scripts have seen (m_nLuaID set) is dropped from the script
    // engine. The script engine manager hands it down when an engine is set, so that the base of
    // every object never names the script support.
    using ScriptObjectRemover = void (*)(int32_t nLuaID);
    static void setScriptObjectRemover(ScriptObjectRemover remover);

    friend class CCAutoreleasePool;
};

// Hook for code that walks object graphs; the engine itself defines no visitor.
class CCDataVisitor {
public:
    virtual ~CCDataVisitor() = default;
    virtual void visitObject(const CCObject* object) = 0;
};

// Member-function callbacks used by the scheduler, menus and call-function actions.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);

#define schedule_selector(_SELECTOR) (::core2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (::core2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (::core2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (::core2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (::core2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (::core2d::SEL_MenuHandler)(&_SELECTOR)
#define event_selector(_SELECTOR) (::core2d::SEL_EventHandler)(&_SELECTOR)

// Object ids are handed out from here; worker threads construct objects too.
uint32_t ccNextObjectID();

}  // namespace core2d

#define CC_SAFE_DELETE(p)       do { delete (p); (p) = nullptr; } while (0)
#define CC_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define CC_SAFE_RELEASE(p)      do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p)       do { if (p) { (p)->retain(); } } while (0)
