#include "BattleTurnFlow.h"

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CFighter.h"

void BattleTurnFlow::actionEnded(CFighter* unit)
{
    BattleMge::getSingleton()->endCurBallte(unit);
}

void BattleTurnFlow::movesSpent(CFighter* unit)
{
    BattleContext& context = unit->battleContext();
    BattleMge* battle = context.battle();
    BattleMode& mode = context.mode();
    if (battle->result >= 200 && battle->result <= 299) {
        battle->onNextTimeClicked(nullptr);  // the tutorial's second level
    } else if (!mode.relaysMoves()) {
        battle->endCurBallte(unit);
    } else if (mode.sendsLocalActs()) {
        // The player's own turn in a match ends as the HUD's next-turn button would end it; the
        // other side's turn ends with the server's word.
        context.hud()->on_pvp_NextBattleClicked(nullptr);
    }
}
