#include "PVPBattle.h"

#include "CCScheduler.h"
#include "CMapMgr.h"

namespace {

// The value of the first entry of the unit, taken out of the list; 0 when there is none.
int takeHurt(std::vector<hurtInfo>& list, int unitId)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->id == unitId) {
            const int value = it->value;
            list.erase(it);
            return value;
        }
    return 0;
}

}  // namespace

PVPBattle* PVPBattle::s_singleton = nullptr;

PVPBattle* PVPBattle::getSingleton()
{
    if (!s_singleton)
        s_singleton = new PVPBattle();
    return s_singleton;
}

void PVPBattle::purgeSingleton()
{
    PVPBattle* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

int PVPBattle::get_pvp_ct_battle_hurt(int unitId)
{
    return takeHurt(criticalHurts, unitId);
}

int PVPBattle::getpvp_skillBomHurt(int unitId)
{
    return takeHurt(keptHurts, unitId);
}

void PVPBattle::pvp_sendMoveData(int x, int y, int facing)
{
    record("pvp_sendMoveData", {double(x), double(y), double(facing)});
}

void PVPBattle::setBzPosData(const core2d::CCPoint& start, int facingOrKind, const core2d::CCPoint& p0,
                             const core2d::CCPoint& p1, const core2d::CCPoint& p2, const core2d::CCPoint& p3,
                             int steps, int power100)
{
    record("setBzPosData", {start.x, start.y, double(facingOrKind), p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y,
                            double(steps), double(power100)});
}

void PVPBattle::pvp_skillattackHurt(int unitId, int value, int critical)
{
    record("pvp_skillattackHurt", {double(unitId), double(value), double(critical)});
    sentHurts.push_back({unitId, value, critical == 1 ? 1 : 2});
}

void PVPBattle::pvp_sendHurtdata()
{
    record("pvp_sendHurtdata", {double(sentHurts.size())});
}

int PVPBattle::CreateAttackobj()
{
    const bool onMap = CMapMgr::getSingleton()->getMainScene() != nullptr;
    record("CreateAttackobj", {double(onMap)});
    return onMap ? 1 : 0;
}

int PVPBattle::createpvp_1v1_Attackobj()
{
    const bool onMap = CMapMgr::getSingleton()->getMainScene() != nullptr;
    record("createpvp_1v1_Attackobj", {double(onMap)});
    if (!onMap)
        return 0;
    isPvp1v1 = true;
    return 1;
}
