// The layer that shows one TMX map with everything standing on it. It adds the map's layers as
// its children at z orders given by their names (backgrounds, floors and objects below z 0,
// fronts above), keeps the "mask" and "object-mask" layers for walkability tests, turns the map's
// animation entries into elements, and draws its elements every frame stable-sorted by their map
// y between the back and the front layers, so that lower elements cover higher ones.
#pragma once

#include "CCGeometry.h"
#include "CCLayer.h"
#include "CCMutableArray.h"
#include "CCRefPtr.h"
#include "CCTMXTiledMap.h"
#include "SCSceneElement.h"
#include "SCSortArray.h"
#include "SCString.h"

namespace core2d {
class CCTMXLayer;
}

namespace VIZeridu {

class SCMainScene : public core2d::CCLayer, public core2d::CCTMXTiledMapDelegate {
public:
    // Layers of each numbered kind ("background1" ...) that a map may have.
    static constexpr int kMaxNumberedLayers = 14;

    SCMainScene();
    ~SCMainScene() override;

    // A new scene without a map, autoreleased.
    static SCMainScene* layer();

    // Moves the scene and holds the background layers against it by their parallax factors.
    void setPosition(const core2d::CCPoint& position) override;
    using core2d::CCNode::setPosition;
    // Stable-sorts the elements by sort key, then draws each in that order.
    void draw() override;
    // Takes this frame's touches while touches are on and the scene is visible.
    void visit() override;
    // Touches change nothing in the base; a cancelled one stops updateTouchPos.
    void ccTouchesBegan(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesEnded(core2d::CCSet* touches, core2d::CCEvent* event) override;
    void ccTouchesCancelled(core2d::CCSet* touches, core2d::CCEvent* event) override;
    // A standard touch delegate after every other one.
    void registerWithTouchDispatcher() override;

    virtual core2d::CCTMXTiledMap* getMap() { return m_pMap; }
    virtual void setMap(core2d::CCTMXTiledMap* map);
    virtual const SCString& getMapFile() { return m_mapFile; }

    // The map point shown at the window centre; the base keeps it where it is.
    virtual const core2d::CCPoint& getMapCenter() { return m_mapCenter; }
    virtual void setMapCenter(const core2d::CCPoint&) {}
    void setMapCenter(int, int) {}
    // A setting for subclasses; the base does not read it.
    virtual bool getOnlyDrawMap() { return m_bOnlyDrawMap; }
    virtual void setOnlyDrawMap(bool only) { m_bOnlyDrawMap = only; }
    // Drops the current map and starts loading file; true when it parsed and its tileset images
    // are loading. The layers appear when the map reports success.
    virtual int launchMap(const char* file);
    // Hooks for subclasses, empty here.
    virtual void didFinishLaunching() {}
    virtual void didLaunchingError(const char* mapFile) { (void)mapFile; }
    virtual void onTouchAtMap(const core2d::CCPoint& mapPoint) { (void)mapPoint; }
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
    // Removes every element and the map's layers, and drops the map.
    virtual void removeMap();
    // The map's reports, on the main thread; reports of a map that a later launch replaced are
    // ignored.
    void onTMXMapLoadSuccess(core2d::CCTMXTiledMap* map) override;
    void onTMXMapLoadFailed(core2d::CCTMXTiledMap* map) override;

    // Script handler ids (0: none), each replacing the one before.
    void luaSetSelectorOnLaunchMapFinish(int handler);
    void luaSetSelectorOnLaunchMapError(int handler);
    void luaSetSelectorOnTouchAtMap(int handler);

    // A tile in "mask" marks a cell no role may walk; one in "object-mask" a cell objects cover.
    // Cells outside the layer, and scenes without the layer, are not masked.
    bool isPassMaskCell(unsigned int col, unsigned int row);
    bool isObjectMaskCell(unsigned int col, unsigned int row);
    bool isPassMaskPos(const core2d::CCPoint& point);
    bool isObjectMaskPos(const core2d::CCPoint& point);
    // The layer named "mask", or null.
    core2d::CCTMXLayer* getMaskLayer() { return m_pMaskLayer; }
    // Per background layer (0 = "background1"): the width its tiles reach and its factor.
    int getUsedWidth(int index) const;
    float getParallaxFactor(int index) const;
    // A selector for subclasses to schedule: reports touchPoint as a map point.
    void updateTouchPos(float dt);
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
    bool maskedAt(core2d::CCTMXLayer* layer, unsigned int col, unsigned int row);
    bool maskedAtPos(core2d::CCTMXLayer* layer, const core2d::CCPoint& point);
    void takeMaskLayers(core2d::CCTMXTiledMap* map);
    void addAnimationEntries(core2d::CCTMXTiledMap* map);
    // Adds the layers of one numbered kind from z on (z advancing when step is set); returns
    // the next z.
    int addNumberedLayers(const char* format, int z, bool advance,
                          core2d::CCMutableArray<core2d::CCTMXLayer*>* list, bool measure);
    void measureBackground(core2d::CCTMXLayer* layer, int index);

    core2d::CCRefPtr<core2d::CCTMXTiledMap> m_pMap;
    SCString m_mapFile;
    core2d::CCPoint m_mapCenter;
    bool m_bOnlyDrawMap = false;
    core2d::CCRefPtr<SCSortArray> m_pElements;  // retains every element
    core2d::CCSize m_mapSize;
    core2d::CCSize m_cellSize;
    int m_nLaunchFinishHandler = 0;
    int m_nLaunchErrorHandler = 0;
    int m_nTouchAtMapHandler = 0;
    core2d::CCPoint m_touchPoint;  // screen point, written by subclasses
    int m_usedWidth[16] = {};
    float m_parallaxFactor[16] = {};
    using LayerList = core2d::CCRefPtr<core2d::CCMutableArray<core2d::CCTMXLayer*>>;
    LayerList m_pBackgroundLayers;
    LayerList m_pFloorLayers;
    LayerList m_pFrontLayers;
    core2d::CCRefPtr<core2d::CCTMXLayer> m_pMaskLayer;
    core2d::CCRefPtr<core2d::CCTMXLayer> m_pObjectMaskLayer;
};

}  // namespace VIZeridu
