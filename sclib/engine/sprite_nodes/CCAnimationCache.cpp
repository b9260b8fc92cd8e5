/*
 * Keeps named animations in one dictionary owned by a lazily created shared instance. The first
 * call to sharedAnimationCache creates it and registers purgeSharedAnimationCache as a purge hook.
 * After that, adds, removals and lookups all go through that dictionary, and null arguments are
 * turned away before it is touched.
 */
#include "CCAnimationCache.h"

#include "CCAnimation.h"
#include "CCPurgeHooks.h"

namespace core2d {

namespace {
CCAnimationCache* s_sharedAnimationCache = nullptr;
}  // namespace

CCAnimationCache::CCAnimationCache()
    : m_pAnimations(CCRefPtr<CCMutableDictionary<std::string, CCAnimation*>>::adopt(
          new CCMutableDictionary<std::string, CCAnimation*>()))
{
}

CCAnimationCache::~CCAnimationCache() = default;

CCAnimationCache* CCAnimationCache::sharedAnimationCache()
{
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new CCAnimationCache();
        // The hook is registered only when an instance is made, so after a purge has nulled the
        // pointer the next call makes and registers a new one.
        CCPurgeHooks::add(kCCPurgeAnimationCache, &purgeSharedAnimationCache);
    }
    return s_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache()
{
    CC_SAFE_RELEASE_NULL(s_sharedAnimationCache);  // the reference of its own new, with the shared pointer
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name)
{
    if (!animation || !name)
        return;
    m_pAnimations->setObject(animation, name);
}

void CCAnimationCache::removeAnimationByName(const char* name)
{
    if (!name)
        return;
    m_pAnimations->removeObjectForKey(name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name)
{
    return name ? m_pAnimations->objectForKey(name) : nullptr;
}

}  // namespace core2d
