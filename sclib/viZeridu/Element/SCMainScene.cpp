/*
 * Keeps the map scene's elements and converts between screen and map points. Elements live in a
 * sort array that holds a reference to each one. Adding an element sets its scene, starts it and
 * then stores it. Every removal goes through letGo, which clears the scene and stops the element
 * while the array still holds it; only then does the array let it go. Point conversions pass the
 * current map centre to shared helpers.
 */
#include "SCMainScene.h"

#include "CCTMXLayer.h"
#include "SCMap.h"
#include "SCScriptHandler.h"

using core2d::CCPoint;

namespace VIZeridu {

SCMainScene::SCMainScene()
    : m_pElements(core2d::CCRefPtr<SCSortArray>::adopt(new SCSortArray())),
      m_pBackgroundLayers(LayerList::adopt(new core2d::CCMutableArray<core2d::CCTMXLayer*>())),
      m_pFloorLayers(LayerList::adopt(new core2d::CCMutableArray<core2d::CCTMXLayer*>())),
      m_pFrontLayers(LayerList::adopt(new core2d::CCMutableArray<core2d::CCTMXLayer*>()))
{
}

SCMainScene::~SCMainScene()
{
    // A map still loading must not report to a scene that is gone.
    if (m_pMap)
        m_pMap->setDelegate(nullptr);
    // Elements are stopped before the script handlers are set to 0 (none).
    removeAllElements();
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
    // The sort is stable, so elements with equal sort keys keep the order they were added in.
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
    // The scene is set before startup, so the element already belongs to this scene when it
    // starts.
    element->setMainScene(this);
    element->startup();
    m_pElements->addObject(element, tag);
}

void SCMainScene::removeElement(SCSceneElement* element)
{
    if (!element || element->getMainScene() != this || !m_pElements->isContainObject(element))
        return;
    // Stopped first, while the array's reference still keeps it alive.
    letGo(element);
    m_pElements->removeObject(element);
}

void SCMainScene::removeElementWithTag(int tag)
{
    // Only the first element with the tag goes; others with the same tag stay.
    if (SCSceneElement* element = getElementByTag(tag)) {
        letGo(element);
        m_pElements->removeObject(element);
    }
}

void SCMainScene::removeAllElements()
{
    // Held while they stop: stopping one must not free another under the loop.
    const std::vector<SCSortObject*>& elements = m_pElements->getVector();
    const std::vector<core2d::CCRefPtr<SCSortObject>> held(elements.begin(), elements.end());
    for (SCSortObject* e : held)
        letGo(static_cast<SCSceneElement*>(e));
    // The array releases the elements only after every one of them has stopped.
    m_pElements->removeAllObjects();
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

// Clearing the scene first means the element is already out of the scene when it stops.
void SCMainScene::letGo(SCSceneElement* element)
{
    element->setMainScene(nullptr);
    element->cleanup();
}

}  // namespace VIZeridu
