// The layer that shows one map with everything standing on it. This part holds the scene
// elements: it starts them when it takes them, stops them when it lets them go, and draws them
// every frame stable-sorted by their map y, so that lower elements cover higher ones.
#pragma once

#include "CCGeometry.h"
#include "CCLayer.h"
#include "SCSceneElement.h"
#include "SCSortArray.h"

namespace VIZeridu {

class SCMainScene : public core2d::CCLayer {
public:
    SCMainScene();
    ~SCMainScene() override;

    // A new scene without a map, autoreleased.
    static SCMainScene* layer();

    // Stable-sorts the elements by sort key, then draws each in that order.
    void draw() override;

    // The map point shown at the window centre; the base keeps it where it is.
    virtual const core2d::CCPoint& getMapCenter() { return m_mapCenter; }
    virtual void setMapCenter(const core2d::CCPoint&) {}
    void setMapCenter(int, int) {}
    // The map and one cell, in points; zero without a map.
    virtual const core2d::CCSize& getMapSize() { return m_mapSize; }
    virtual const core2d::CCSize& getCellSize() { return m_cellSize; }

    // Takes the element: this scene becomes its scene, it starts, and it joins the array under
    // its own tag or under tag.
    virtual void addElement(SCSceneElement* element);
    virtual void addElement(SCSceneElement* element, int tag);
    // Lets an element of this scene go: its scene is cleared, it stops and the array releases
    // it. Elements of other scenes are left alone.
    virtual void removeElement(SCSceneElement* element);
    // The first element in array order with the tag.
    virtual void removeElementWithTag(int tag);
    virtual void removeAllElements();
    bool isContainElement(SCSceneElement* element);
    // Null for tag -1 or when none has it.
    SCSceneElement* getElementByTag(int tag);
    unsigned int elementCount();
    SCSortArray* arrayOfElement() { return m_pElements; }

    core2d::CCPoint screenPointToMapPoint(const core2d::CCPoint& point);
    core2d::CCPoint mapPointToScreenPoint(const core2d::CCPoint& point);
    bool isMapRectIntersectScreen(const core2d::CCRect& rect);

protected:
    // Clears the element's scene and stops it; the array still holds it.
    void letGo(SCSceneElement* element);

    core2d::CCPoint m_mapCenter;
    SCSortArray* m_pElements;  // owned; retains every element
    core2d::CCSize m_mapSize;
    core2d::CCSize m_cellSize;
};

}  // namespace VIZeridu
