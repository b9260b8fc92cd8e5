// The game's map scene, on which every battle is drawn: a TMX map scene that the map manager
// centres on map points (held inside the map's edges), that the battle lets the player drag and
// pinch or not, and that shakes when something explodes. One exists, the running scene's child
// of CMapMgr::MAP_SCENE_TAG.
#pragma once

#include "SCMainScene.h"

class QZMainScene : public VIZeridu::SCMainScene {
public:
    // A new scene without a map, autoreleased.
    static QZMainScene* node();

    virtual bool getIsLaunchMapFinish() { return isLaunchMapFinish; }
    virtual void setIsLaunchMapFinish(bool finished) { isLaunchMapFinish = finished; }
    // Whether the player may drag and pinch the map.
    virtual bool getIsTouchAction() { return isTouchAction; }
    virtual void setIsTouchAction(bool on) { isTouchAction = on; }
    // The map starts each launch at the minimum scale, 0.7 of the largest.
    virtual float getMinScale() { return static_cast<float>(0.7 * static_cast<double>(maxScale)); }
    virtual float getMaxScale() { return maxScale; }
    void setMaxScale(float scale) { maxScale = scale; }
    // Places the map so that the map point (x, y), already multiplied by the scene's scale and
    // measured from the map's top-left corner, sits at the window centre; near an edge the map
    // stops at that edge instead.
    virtual void setMapCenter(int x, int y);
    void setMapCenter(const core2d::CCPoint& p) override;
    // Holds the map on the window: no gap at the left or bottom, none at the right or top.
    void mapinitdt(core2d::CCNode* node = nullptr);
    // A short vertical shake, three rounds, back where it started.
    void mapDT();

private:
    QZMainScene() = default;

    bool isLaunchMapFinish = false;
    bool isTouchAction = false;
    float maxScale = 0;
};
