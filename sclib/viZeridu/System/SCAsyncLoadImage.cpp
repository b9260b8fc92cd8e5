#include "SCAsyncLoadImage.h"

#include <string>
#include <vector>

#include "CCTextureCache.h"

using core2d::CCObject;

namespace VIZeridu {

namespace {

SCAsyncLoadImage* s_instance = nullptr;
// Exists only while some path is loading, so an idle loader holds no memory.
SCAsyncLoadImage::WaitingTable* s_waiting = nullptr;

}  // namespace

SCTargetAndSelctor::~SCTargetAndSelctor() = default;

void SCTargetAndSelctor::setTarget(CCObject* target)
{
    m_target = target;
}

void SCTargetAndSelctor::loadImageCompleteCallback(CCObject* object)
{
    if (!s_waiting)
        return;
    const std::string key = m_imgName.str();
    if (SCAsyncLoadImage::Waiters* waiters = s_waiting->objectForKey(key)) {
        const core2d::CCRefPtr<SCAsyncLoadImage::Waiters> keptWaiters(waiters);
        // A waiter that joins from inside a callback is served in this same pass.
        for (unsigned int i = 0; i < waiters->count(); ++i) {
            SCTargetAndSelctor* waiter = waiters->getObjectAtIndex(i);
            CCObject* target = waiter->getTarget();
            const core2d::SEL_CallFuncO selector = waiter->getSelector();
            if (target && selector)
                (target->*selector)(object);
        }
        // The table may hold the last reference to this waiter.
        const core2d::CCRefPtr<SCTargetAndSelctor> keepAlive(this);
        s_waiting->removeObjectForKey(key);
    }
    // A callback above may have emptied the table and dropped it already.
    if (s_waiting && s_waiting->count() == 0) {
        s_waiting->release();
        s_waiting = nullptr;
    }
}

SCAsyncLoadImage* SCAsyncLoadImage::getSingleton()
{
    if (!s_instance)
        s_instance = new SCAsyncLoadImage();
    return s_instance;
}

void SCAsyncLoadImage::purgeSingleton()
{
    // Released rather than deleted: a batch load still in the cache holds the instance.
    CC_SAFE_RELEASE_NULL(s_instance);
}

SCAsyncLoadImage::WaitingTable* SCAsyncLoadImage::waitingTable()
{
    return s_waiting;
}

void SCAsyncLoadImage::loadImage(const char* path, CCObject* target, core2d::SEL_CallFuncO selector, int keepMode)
{
    if (!path)
        return;
    if (!s_waiting)
        s_waiting = new WaitingTable();

    SCTargetAndSelctor* waiter = new SCTargetAndSelctor();
    waiter->setImgName(SCString(path));
    waiter->setTarget(target);
    waiter->setSelector(selector);

    if (Waiters* waiters = s_waiting->objectForKey(path)) {
        waiters->addObject(waiter);
    } else {
        Waiters* fresh = new Waiters();
        fresh->addObject(waiter);
        s_waiting->setObject(fresh, path);
        fresh->release();
        // A cached texture is answered inside this call; the entry is in place for it.
        core2d::CCTextureCache::sharedTextureCache()->addImageAsync(
            path, waiter, callfuncO_selector(SCTargetAndSelctor::loadImageCompleteCallback), keepMode);
    }
    waiter->release();
}

void SCAsyncLoadImage::luaLoadBatchImage(core2d::CCMutableArray<SCString*>* paths, int handler)
{
    m_batchHandler = handler;
    m_batchRemaining = paths ? static_cast<int>(paths->count()) : 0;
    if (!paths)
        return;
    // Copied first: a cached image answers at once, and nothing stops its handler from
    // changing the caller's array.
    std::vector<std::string> names;
    for (SCString* name : *paths)
        names.push_back(name->str());
    for (const std::string& name : names)
        core2d::CCTextureCache::sharedTextureCache()->addImageAsync(
            name.c_str(), this, callfuncO_selector(SCAsyncLoadImage::luaLoadImageCompleteCallback), 0);
}

void SCAsyncLoadImage::luaLoadImageCompleteCallback(CCObject* object)
{
    (void)object;
    --m_batchRemaining;
}

}  // namespace VIZeridu
