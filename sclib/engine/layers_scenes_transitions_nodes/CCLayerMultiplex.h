// Holds several layers and shows one of them at a time as its only child.
#pragma once

#include "CCLayer.h"
#include "CCMutableArray.h"
#include "CCRefPtr.h"

namespace core2d {

class CCLayerMultiplex : public CCLayer {
public:
    CCLayerMultiplex() = default;
    ~CCLayerMultiplex() override;

    // The layer is kept and shown (index 0).
    bool initWithLayer(CCLayer* layer);
    void addLayer(CCLayer* layer);
    // Replaces the shown layer (cleaned up) by layer n.
    void switchTo(unsigned int n);
    // As switchTo, and the layer shown until now is dropped: its entry stays empty.
    void switchToAndReleaseMe(unsigned int n);

    unsigned int getEnabledLayer() const { return m_nEnabledLayer; }

    static CCLayerMultiplex* layerWithLayer(CCLayer* layer);

protected:
    unsigned int m_nEnabledLayer = 0;
    CCRefPtr<CCMutableArray<CCLayer*>> m_pLayers;  // entries retained
};

}  // namespace core2d
