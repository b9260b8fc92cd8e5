// What the local player's unit sends in a match: its shot, its moves, its states and its hurts.
// Kept apart from the manager's own unit so that the game's sender, which the platform layer
// and through it the battle reach, is not reached back from the manager's header.
#include "CCCommon.h"
#include "GameNetSend.h"
#include "PVPBattle.h"

using core2d::CCPoint;

void PVPBattle::setBzPosData(const CCPoint& start, int facingOrKind, const CCPoint&, const CCPoint& p1,
                             const CCPoint& p2, const CCPoint& p3, int, int power100)
{
    // The other device replays the shot from the heights of the three points after the start
    // (it negates them back), the power x 100 as the firing value and the facing as the last
    // value: what it needs to fly the same curve. The first point and the step count are its
    // own to work out.
    auto whole = [](float v) { return static_cast<int>(v); };
    GameNetSend::getInstance()->send_pvpData(start, facingOrKind, 0, whole(p1.y), whole(p2.y), whole(p3.y), power100, 0,
                                             0, 0, shotParams[8], shotParams[9]);
}

void PVPBattle::pvp_sendMoveData(int x, int y, int facing)
{
    GameNetSend::getInstance()->send_pvp_Move(x, y, facing);
}

void PVPBattle::pvp_1v1_send_state(int state)
{
    GameNetSend::getInstance()->send_pvp_state(state);
}

void PVPBattle::pvp_skillattackHurt(int unitId, int value, int critical)
{
    hurtInfo hurt{unitId, value, critical == 1 ? 1 : 2};
    if (critical == 1)
        GameNetSend::getInstance()->send_pvp_ct_hurtdata(hurt);
    sentHurts.push_back(hurt);
}

void PVPBattle::pvp_sendHurtdata()
{
    core2d::CCLog("pvp_sendHurtdata  -- skill hurt===");
    GameNetSend::getInstance()->send_pvp_hurtdata(sentHurts);
}

