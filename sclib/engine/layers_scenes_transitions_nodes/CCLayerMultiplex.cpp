/*
 * Holds a list of layers, of which one at a time is shown as a child, indexed by m_nEnabledLayer.
 * initWithLayer makes the first layer the shown child. addLayer only appends, so a layer added
 * later appears only after a switchTo to its index.
 */
#include "CCLayerMultiplex.h"

#include <cstddef>

namespace core2d {

CCLayerMultiplex::~CCLayerMultiplex() = default;

CCLayerMultiplex* CCLayerMultiplex::layerWithLayer(CCLayer* layer)
{
    CCLayerMultiplex* multiplex = new CCLayerMultiplex();
    if (multiplex->initWithLayer(layer)) {
        multiplex->autorelease();
        return multiplex;
    }
    delete multiplex;
    return nullptr;
}

bool CCLayerMultiplex::initWithLayer(CCLayer* layer)
{
    if (!m_pLayers)
        m_pLayers = CCRefPtr<CCMutableArray<CCLayer*>>::adopt(new CCMutableArray<CCLayer*>(1));
    m_pLayers->addObject(layer);
    m_nEnabledLayer = 0;
    addChild(layer);
    return true;
}

void CCLayerMultiplex::addLayer(CCLayer* layer)
{
    CCAssert(m_pLayers, "");
    m_pLayers->addObject(layer);
}

void CCLayerMultiplex::switchTo(unsigned int n)
{
    CCAssert(n < m_pLayers->count(), "Invalid index in MultiplexLayer switchTo message");
    // The shown layer is removed with cleanup before the new one is added.
    removeChild(m_pLayers->getObjectAtIndex(m_nEnabledLayer), true);
    m_nEnabledLayer = n;
    addChild(m_pLayers->getObjectAtIndex(n));
}

void CCLayerMultiplex::switchToAndReleaseMe(unsigned int n)
{
    CCAssert(n < m_pLayers->count(), "Invalid index in MultiplexLayer switchTo message");
    removeChild(m_pLayers->getObjectAtIndex(m_nEnabledLayer), true);
    // The old slot in the list is set to null, so the list no longer refers to that layer.
    m_pLayers->replaceObjectAtIndex(m_nEnabledLayer, nullptr);
    m_nEnabledLayer = n;
    addChild(m_pLayers->getObjectAtIndex(n));
}

}  // namespace core2d
