// The battle's listener for the map's touches: each goes to the current battle manager (made
// on first use, as every battle entry point makes it). Installed with the map manager once,
// when the battle's code is loaded; it lives for the process.
#pragma once

#include "MapTouchListener.h"

class BattleMapTouches : public MapTouchListener {
public:
    // Installs the one listener with the map manager.
    static void install();

    void tappedAt(const core2d::CCPoint& point) override;
    void doubleTappedAt(const core2d::CCPoint& point) override;
    void slid(const core2d::CCPoint& from, const core2d::CCPoint& to) override;
    void touchMovedTo(const core2d::CCPoint& point) override;
    void touchEndedAt(const core2d::CCPoint& point) override;
};
