#include "BattleTurnFlow.h"

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CFighter.h"

void BattleTurnFlow::actionEnded(CFighter* unit)
{
    battle.battle()->endCurBallte(unit);
}

void BattleTurnFlow::movesSpent(CFighter* unit)
{
    BattleMge* manager = battle.battle();
    BattleMode& mode = battle.mode();
    if (manager->result >= 200 && manager->result <= 299) {
        manager->onNextTimeClicked(nullptr);  // the tutorial's second level
    } else if (!mode.relaysMoves()) {
        manager->endCurBallte(unit);
    } else if (mode.sendsLocalActs()) {
        // The player's own turn in a match ends as the HUD's next-turn button would end it; the
        // other side's turn ends with the server's word.
        battle.hud()->on_pvp_NextBattleClicked(nullptr);
    }
}
