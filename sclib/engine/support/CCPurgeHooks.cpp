#include "CCPurgeHooks.h"

#include <algorithm>
#include <vector>

namespace core2d {

namespace {

struct PurgeHook {
    ccDirectorPurgeStage stage;
    ccDirectorPurgeHook onEnd;
    ccDirectorPurgeHook onMemoryWarning;
};

// By stage, then in registration order. Built on first use, so it outlives the services and the
// director that register before they are destroyed.
std::vector<PurgeHook>& hooks()
{
    static std::vector<PurgeHook> s_hooks;
    return s_hooks;
}

}  // namespace

void CCPurgeHooks::add(ccDirectorPurgeStage stage, ccDirectorPurgeHook onEnd, ccDirectorPurgeHook onMemoryWarning)
{
    std::vector<PurgeHook>& all = hooks();
    for (const PurgeHook& hook : all)
        if (hook.stage == stage && hook.onEnd == onEnd && hook.onMemoryWarning == onMemoryWarning)
            return;
    const auto after = std::upper_bound(all.begin(), all.end(), stage,
                                        [](ccDirectorPurgeStage s, const PurgeHook& hook) { return s < hook.stage; });
    all.insert(after, PurgeHook{stage, onEnd, onMemoryWarning});
}

void CCPurgeHooks::run(int onlyStage, bool memoryWarning)
{
    // A copy: a purge may make a service again, which registers its hooks again.
    const std::vector<PurgeHook> copy = hooks();
    for (const PurgeHook& hook : copy) {
        if (onlyStage >= 0 && hook.stage != onlyStage)
            continue;
        const ccDirectorPurgeHook run = memoryWarning ? hook.onMemoryWarning : hook.onEnd;
        if (run)
            run();
    }
}

}  // namespace core2d
