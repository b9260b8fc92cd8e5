// The process-wide registry of frame animations by name. A name, once taken, keeps its first
// animation.
#pragma once

#include <string>

#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCAnimation;

class CCAnimationCache : public CCObject {
public:
    CCAnimationCache();
    ~CCAnimationCache() override;

    static CCAnimationCache* sharedAnimationCache();
    // Releases the shared cache and the animations only it holds.
    static void purgeSharedAnimationCache();

    // Ignored when the name is taken or either argument is null.
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null when nothing is stored under the name.
    CCAnimation* animationByName(const char* name);

private:
    CCRefPtr<CCMutableDictionary<std::string, CCAnimation*>> m_pAnimations;
};

}  // namespace core2d
