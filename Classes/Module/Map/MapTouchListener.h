// What the map reports of the player's touches while a battle runs on it. The map sits below
// the battle and knows nothing of it: the battle installs its listener with the map manager
// (CMapMgr::setTouchListener), and the map calls only this. Points are map points.
#pragma once

#include "CCGeometry.h"

class MapTouchListener {
public:
    virtual ~MapTouchListener() = default;

    // A tap (a shot's aim and fire, a target picked).
    virtual void tappedAt(const core2d::CCPoint& point) = 0;
    virtual void doubleTappedAt(const core2d::CCPoint& point) = 0;
    // A finger slid from one point to another.
    virtual void slid(const core2d::CCPoint& from, const core2d::CCPoint& to) = 0;
    // A finger held down moved (a charge drag), and the finger lifted.
    virtual void touchMovedTo(const core2d::CCPoint& point) = 0;
    virtual void touchEndedAt(const core2d::CCPoint& point) = 0;

protected:
    MapTouchListener() = default;
    MapTouchListener(const MapTouchListener&) = default;
    MapTouchListener& operator=(const MapTouchListener&) = default;
};
