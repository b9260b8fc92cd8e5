// The battle's listener for the map's touches: each goes to the battle manager of the context
// it was made with (made on first use, as every battle entry point makes it). The context owns
// it and installs it with the map manager.
#pragma once

#include "MapTouchListener.h"

class BattleContext;

class BattleMapTouches : public MapTouchListener {
public:
    explicit BattleMapTouches(BattleContext& context) : battle(context) {}

    void tappedAt(const core2d::CCPoint& point) override;
    void doubleTappedAt(const core2d::CCPoint& point) override;
    void slid(const core2d::CCPoint& from, const core2d::CCPoint& to) override;
    void touchMovedTo(const core2d::CCPoint& point) override;
    void touchEndedAt(const core2d::CCPoint& point) override;

private:
    BattleContext& battle;
};
