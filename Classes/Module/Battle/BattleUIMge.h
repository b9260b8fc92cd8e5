// The battle HUD as the battle units see it until the HUD is built: one process-wide object
// that writes down, in order and with their arguments, the drawing requests the units make
// (trajectory dots, the aiming curve, full-screen effects, the next-turn button).
#pragma once

#include "BattleBodyReader.h"
#include "CCGeometry.h"
#include "CCObject.h"

class CFighter;

namespace core2d {
class CCNode;
}  // namespace core2d

class BattleUIMge : public core2d::CCObject, public BattleCallLog {
public:
    static BattleUIMge* getSingleton();
    static void purgeSingleton();

    // Shows the first percent of the trajectory dots.
    void drawD(int percent);
    // The aiming curve of the unit through four points in `steps` dots.
    void ScDrawCubicBezier(const core2d::CCPoint& p0, const core2d::CCPoint& p1, const core2d::CCPoint& p2,
                           const core2d::CCPoint& p3, int steps, int unused, CFighter* unit);
    void updateBzDrawNode(int shown, int steps);
    // The full-screen ultimate effect; its end goes to the unit.
    void EskillEffect(const char* effect, const char* second, CFighter* unit);
    void showLineAniNode() { record("showLineAniNode"); }
    // The dialogue tip of a script: the handler runs when the tip is tapped.
    void showLogTip(const char* text, int luaHandler);
    // Ends the local player's turn in a player-versus-player battle.
    void on_pvp_NextBattleClicked(core2d::CCNode*) { record("on_pvp_NextBattleClicked"); }
    // The battle screen's remaining-torpedo number.
    void UpdateTotalBomb() { record("UpdateTotalBomb"); }

    // Trajectory dots the power display shows; a launched map starts with none.
    int shownDots = 0;
    // The world map tears the battle screen down with the map.
    void releaseBattleScreen() { record("releaseBattleScreen"); }
    // Clears the charge of the charge bar.
    void initBzXuliN() { record("initBzXuliN"); }

private:
    BattleUIMge() = default;
    static BattleUIMge* s_singleton;
};
