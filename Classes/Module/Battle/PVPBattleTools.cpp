// Relayed tool, skill-tool, torpedo-tool uses and heals of a match: their bodies and the
// bookkeeping the turn flow needs (the targets, the hits of a multi-hit skill still to come).
#include "PVPBattle.h"

#include "BattleMge.h"
#include "CFighter.h"
#include "ItemProcessor.h"
#include "PVPBattleBody.h"

void PVPBattle::countMultiHit(int toolId)
{
    const int type = ItemProcessor::getSingleton()->getSkillItem(toolId).idType;
    if (type == kTripleHit)
        multiHitTotal = multiHitLeft = 3;
    else if (type == kDoubleHit)
        multiHitTotal = multiHitLeft = 2;
    multiHitSkill = type;
}

void PVPBattle::pvp_1v1_useTool(Msg* m)
{
    toolTargets.clear();
    PvpBody body(m);
    body.num();  // the user
    const int32_t tool = body.num();
    const int32_t n = body.num();
    for (int32_t i = 0; i < n && body.good(); ++i) {
        const int32_t id = body.num();
        if (body.good())
            toolTargets.push_back(id);
    }
    countMultiHit(tool);
}

void PVPBattle::pvp_1v1_useSkillTool(Msg* m)
{
    PvpBody body(m);
    body.num();  // the user
    const int32_t tool = body.num();
    if (body.good())
        countMultiHit(tool);
}

void PVPBattle::pvp_1v1_useTorpedo_tools(Msg* m)
{
    PvpBody body(m);
    body.num();
    body.num();
}

void PVPBattle::pvp_1v1_addHp(Msg* m)
{
    PvpBody body(m);
    const int32_t id = body.num(), amount = body.num();
    if (CFighter* unit = body.good() ? BattleMge::getSingleton()->getcurBattlePlay(id) : nullptr)
        unit->addlife(amount);
}
