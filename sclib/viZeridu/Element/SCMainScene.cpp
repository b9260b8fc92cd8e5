#include "SCMainScene.h"

#include "CCTMXLayer.h"
#include "SCMap.h"
#include "SCScriptHandler.h"

using core2d::CCPoint;

namespace VIZeridu {

SCMainScene::SCMainScene()
    : m_pElements(new SCSortArray()),
      m_pBackgroundLayers(new core2d::CCMutableArray<core2d::CCTMXLayer*>()),
      m_pFloorLayers(new core2d::CCMutableArray<core2d::CCTMXLayer*>()),
      m_pFrontLayers(new core2d::CCMutableArray<core2d::CCTMXLayer*>())
{
}

SCMainScene::~SCMainScene()
{
    m_pBackgroundLayers->release();
    m_pFloorLayers->release();
    m_pFrontLayers->release();
    if (m_pMaskLayer)
        m_pMaskLayer->release();
    if (m_pObjectMaskLayer)
        m_pObjectMaskLayer->release();
    if (m_pMap) {
        // A map still loading must not report to a scene that is gone.
        m_pMap->setDelegate(nullptr);
        m_pMap->release();
    }
    removeAllElements();
    m_pElements->release();
    replaceScriptHandler(m_nLaunchFinishHandler, 0);
    replaceScriptHandler(m_nLaunchErrorHandler, 0);
    replaceScriptHandler(m_nTouchAtMapHandler, 0);
}

SCMainScene* SCMainScene::layer()
{
    SCMainScene* scene = new SCMainScene();
    scene->autorelease();
    return scene;
}

void SCMainScene::draw()
{
    m_pElements->stableSort();
    // By index: an element may leave the scene while the others draw.
    std::vector<SCSortObject*>& elements = m_pElements->getVector();
    for (size_t i = 0; i < elements.size(); ++i)
        static_cast<SCSceneElement*>(elements[i])->draw();
}

void SCMainScene::addElement(SCSceneElement* element)
{
    if (element)
        addElement(element, element->getTag());
}

void SCMainScene::addElement(SCSceneElement* element, int tag)
{
    if (!element)
        return;
    element->setMainScene(this);
    element->startup();
    m_pElements->addObject(element, tag);
}

void SCMainScene::removeElement(SCSceneElement* element)
{
    if (!element || element->getMainScene() != this || !m_pElements->isContainObject(element))
        return;
    letGo(element);
    m_pElements->removeObject(element);
}

void SCMainScene::removeElementWithTag(int tag)
{
    if (SCSceneElement* element = getElementByTag(tag)) {
        letGo(element);
        m_pElements->removeObject(element);
    }
}

void SCMainScene::removeAllElements()
{
    // Held while they stop: stopping one must not free another under the loop.
    std::vector<SCSortObject*> elements = m_pElements->getVector();
    for (SCSortObject* e : elements)
        e->retain();
    for (SCSortObject* e : elements)
        letGo(static_cast<SCSceneElement*>(e));
    m_pElements->removeAllObjects();
    for (SCSortObject* e : elements)
        e->release();
}

bool SCMainScene::isContainElement(SCSceneElement* element)
{
    return m_pElements->isContainObject(element);
}

SCSceneElement* SCMainScene::getElementByTag(int tag)
{
    return static_cast<SCSceneElement*>(m_pElements->findObjectWithTag(tag));
}

unsigned int SCMainScene::elementCount()
{
    return static_cast<unsigned int>(m_pElements->getVector().size());
}

CCPoint SCMainScene::screenPointToMapPoint(const CCPoint& point)
{
    return mapPointFromScreen(m_mapCenter, point);
}

CCPoint SCMainScene::mapPointToScreenPoint(const CCPoint& point)
{
    return screenPointFromMap(m_mapCenter, point);
}

bool SCMainScene::isMapRectIntersectScreen(const core2d::CCRect& rect)
{
    return mapRectMeetsScreen(m_mapCenter, rect);
}

void SCMainScene::letGo(SCSceneElement* element)
{
    element->setMainScene(nullptr);
    element->cleanup();
}

}  // namespace VIZeridu
