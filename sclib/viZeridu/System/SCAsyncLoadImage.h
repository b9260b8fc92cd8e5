// Background image loading through the texture cache with one load per path: everyone who
// asks for a path while it loads waits in a table and is answered, in request order, by that
// single load.
#pragma once

#include "CCMutableArray.h"
#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "SCString.h"

namespace VIZeridu {

// One waiter: the path it waits for and whom to call with the texture.
class SCTargetAndSelctor : public core2d::CCObject {
public:
    SCTargetAndSelctor() = default;
    ~SCTargetAndSelctor() override;

    virtual SCString getImgName() { return m_imgName; }
    virtual void setImgName(const SCString& name) { m_imgName = name; }
    virtual core2d::SEL_CallFuncO getSelector() { return m_selector; }
    virtual void setSelector(core2d::SEL_CallFuncO selector) { m_selector = selector; }

    // Retains the new target, then releases the old one.
    void setTarget(core2d::CCObject* target);
    core2d::CCObject* getTarget() const { return m_target; }

    // The texture cache's answer to the load this waiter started: every waiter of the path
    // hears it (null when the load failed), then the path leaves the table.
    void loadImageCompleteCallback(core2d::CCObject* object);

private:
    SCString m_imgName;
    core2d::SEL_CallFuncO m_selector = nullptr;
    core2d::CCRefPtr<core2d::CCObject> m_target;
};

class SCAsyncLoadImage : public core2d::CCObject {
public:
    typedef core2d::CCMutableArray<SCTargetAndSelctor*> Waiters;
    typedef core2d::CCMutableDictionary<std::string, Waiters*> WaitingTable;

    static SCAsyncLoadImage* getSingleton();
    static void purgeSingleton();

    // The paths being loaded and their waiters; null while nothing waits.
    static WaitingTable* waitingTable();

    // Calls selector on target with the texture of path once it is loaded (with null when it
    // cannot be loaded). keepMode goes to the texture cache as it is.
    void loadImage(const char* path, core2d::CCObject* target, core2d::SEL_CallFuncO selector, int keepMode);

    // Loads every path straight through the texture cache and counts the answers down.
    void luaLoadBatchImage(core2d::CCMutableArray<SCString*>* paths, int handler);
    void luaLoadImageCompleteCallback(core2d::CCObject* object);

    int getBatchHandler() const { return m_batchHandler; }
    int getBatchRemaining() const { return m_batchRemaining; }

private:
    SCAsyncLoadImage() = default;

    int m_batchHandler = 0;    // script function of the last batch; kept, never called
    int m_batchRemaining = 0;  // batch images not answered yet
};

}  // namespace VIZeridu
