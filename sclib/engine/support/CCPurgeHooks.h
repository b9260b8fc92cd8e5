// How the shared services are purged at the director's end and at a memory warning. A service
// registers its hooks here when it is made, below the director, so that the director never
// names the caches and the caches never ask the director.
#pragma once

namespace core2d {

// The shared services' stages, purged in this order. A memory warning frees their cached data
// in the same order.
enum ccDirectorPurgeStage {
    kCCPurgeBitmapFontCache = 0,
    kCCPurgeAnimationCache,
    kCCPurgeSpriteFrameCache,
    kCCPurgeActionManager,
    kCCPurgeScheduler,
    kCCPurgeTextureCache,
    kCCPurgeUserDefault,
    kCCPurgeNotificationCenter,
};
using ccDirectorPurgeHook = void (*)();

class CCPurgeHooks {
public:
    static constexpr int kAllStages = -1;

    // onEnd runs at the director's end, onMemoryWarning (may be null) at a memory warning, both
    // at the service's stage. Hooks stay registered; registering the same hooks again changes
    // nothing. Main thread only.
    static void add(ccDirectorPurgeStage stage, ccDirectorPurgeHook onEnd, ccDirectorPurgeHook onMemoryWarning = nullptr);
    // The end (or memory-warning) hooks of one stage, or of every stage (kAllStages) in order.
    static void run(int onlyStage, bool memoryWarning);
};

}  // namespace core2d
