// What the tests of the controls share: a UI scale fixed for one test, and the child widgets
// of one class under a container.
#pragma once

#include <vector>

#include "CCArray.h"
#include "CCGeometry.h"
#include "CCNode.h"
#include "SCDevice.h"

namespace vqtest {

// Fixes the UI scale pair by classifying a screen of the matching size, and forgets the class
// again afterwards so that later tests start unclassified.
class ScopedUiScale {
public:
    // 1, 1.5 or 2 in both directions.
    explicit ScopedUiScale(float scale)
    {
        const core2d::CCSize screen = scale >= 2 ? core2d::CCSize(1280, 800)
                                    : scale > 1  ? core2d::CCSize(800, 480)
                                                 : core2d::CCSize(480, 320);
        VIZeridu::SCDevice::resetScreenClassForTesting();
        VIZeridu::SCDevice::setScreenSource([screen] { return screen; }, [] { return 1.0f; });
        uiScale();
    }
    ~ScopedUiScale()
    {
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
    }
    ScopedUiScale(const ScopedUiScale&) = delete;
    ScopedUiScale& operator=(const ScopedUiScale&) = delete;
};

// The node's children that are of class T, in child order.
template <typename T>
std::vector<T*> childrenOf(core2d::CCNode* node)
{
    std::vector<T*> found;
    core2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (T* child = dynamic_cast<T*>(children->objectAtIndex(i)))
            found.push_back(child);
    return found;
}

}  // namespace vqtest
