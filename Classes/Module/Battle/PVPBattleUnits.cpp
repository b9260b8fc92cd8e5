// The PvP manager's participants of a room battle (1033) and the units of room battles and
// matches. The room battle's other players are monsters of the monster manager.
#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "CFighter.h"
#include "CMonsterMgr.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "PVPBattle.h"
#include "PVPBattleBody.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"

namespace {

// Every room participant's AI record starts from this row of the monster AI table before the
// server's four values overwrite its items.
constexpr int kRoomAiRow = 127;
constexpr float kUnitScale = 0.66f;
constexpr float kRoomArmatureScale = 0.7f;

// A participant's unit on the map scene as both kinds of battle make it: map centre, standing,
// with its sound set.
CFighter* placeParticipant(BattleContext& battle, const battleFighterInfo& r, VIZeridu::SCMainScene* scene)
{
    CFighter* unit = CFighter::create(r, true, false, battle);
    unit->setMainScene(scene);
    unit->setIsMapCenter(true);
    unit->setPlayArmatureAction(1, true);
    scene->addElement(unit);
    playSound_Data sounds;
    battle.battle()->getplaySound_Info(static_cast<unsigned>(r.nsort), sounds);
    unit->setSoundData(sounds);
    return unit;
}

}  // namespace

// ---- room battles (1033) ----

void PVPBattle::getPvPData(Msg* m)
{
    // Both lists are rebuilt for each message, so participants of an earlier room battle do not
    // carry over.
    fighterInfos.clear();
    aiInfos.clear();
    CMonsterMgr* monsters = CMonsterMgr::getSingleton();
    monsters->getAiFile();
    PvpBody body(m);
    // The first number goes to takeStage; the second is the participant count.
    takeStage(body.num());
    const int32_t n = body.num();
    // Reading stops at the count or as soon as the body runs short, whichever comes first.
    for (int32_t i = 0; i < n && body.good(); ++i) {
        battleFighterInfo r;
        r.idRole = static_cast<uint32_t>(body.num());
        r.ucCamp = body.num();
        r.nAtk = body.num();
        r.nDef = body.num();
        r.Lucky = body.num();
        r.nMaxLife = body.num();
        r.nCurrLife = body.num();
        r.battleTorpedoinfo.powerExtra = body.num();
        int32_t ai[4];
        for (int32_t& v : ai)
            v = body.num();
        const int32_t subModel = body.num();
        const int32_t torpedoModel = body.num();
        const int32_t cell = body.num();
        r.szName = body.text().c_str();
        r.tail1 = body.num();
        // A participant the body cuts short is not kept.
        if (!body.good())
            break;
        // The cell packs x in the hundreds and y in the last two digits: cell 1207 gives x 12 and
        // y 7.
        r.usPosX = static_cast<uint16_t>(cell / 100);
        r.usPosY = static_cast<uint16_t>(cell % 100);
        // Every participant starts the room battle with full move points.
        r.nCurrMana = r.nMaxMana = PVPBattle::kFullMovePoints;
        takeParticipantModels(r, subModel, torpedoModel, ParticipantIcon::None);
        const BombinfoModeData torpedo = ItemProcessor::getSingleton()->getBombinfoModeDataInfo(static_cast<unsigned>(torpedoModel));
        r.attackDistance = torpedo.ndistance;
        monster_AI record;
        monsters->getplayAI_Info(kRoomAiRow, record);
        record.serverItem1 = ai[0];
        record.serverItem2 = ai[1];
        record.serverItem3 = ai[2];
        record.serverValue = ai[3];
        // Records are keyed by role id, so a later participant with the same id replaces the
        // earlier record while fighterInfos keeps both.
        aiInfos[static_cast<int>(r.idRole)] = record;
        fighterInfos.push_back(std::move(r));
    }
    callScriptGlobal("GameHallopenPvPAttackMap");
}

// ---- units ----

int PVPBattle::CreateAttackobj()
{
    VIZeridu::SCMainScene* scene = battlescene::mapScene();
    if (!scene)
        return 0;
    initPrepareinfo();
    BattleMge* battle = battleContext().battle();
    const int own = Hero::getSingleton()->getID();
    for (const battleFighterInfo& r : fighterInfos) {
        const int id = static_cast<int>(r.idRole);
        // The map's step 0 made the local player's unit already: it is the room battle's too.
        CFighter* made = id == own ? battle->getcurBattlePlay(id) : nullptr;
        // Every other participant, and the local player when the map has no unit for it yet, is
        // placed anew.
        CFighter* unit = made ? made : placeParticipant(battleContext(), r, scene);
        unit->setCurScale(kUnitScale);
        unit->setArmatureRoleScale(kRoomArmatureScale);
        unit->setHeroMana(false);
        if (id == own) {
            unit->setType(CFighter::kTypePlayer);
            battle->setcurPlayID(id);
        } else {
            unit->setType(CFighter::kTypeMonster);
            // Other participants become monsters registered with the monster manager; below, each
            // gets its AI record when one was read for its id.
            CMonsterMgr::getSingleton()->addFighter(unit);
            unit->showName();
        }
        unit->addSkillinfo(id, r.battleTorpedoinfo);
        unit->initZoomPos();
        if (id != own) {
            auto ai = aiInfos.find(id);
            if (ai != aiInfos.end())
                unit->setMonsterAI(ai->second);
        }
    }
    return 1;
}

int PVPBattle::createpvp_1v1_Attackobj()
{
    VIZeridu::SCMainScene* scene = battlescene::mapScene();
    if (!scene)
        return 0;
    initPrepareinfo();
    BattleMge* battle = battleContext().battle();
    const int own = Hero::getSingleton()->getID();
    for (const battleFighterInfo& r : fighterInfos) {
        // Unlike a room battle, a match places every participant anew, the local player included.
        CFighter* unit = placeParticipant(battleContext(), r, scene);
        unit->setMonsterLifeNode(r.nMaxLife, r.nMaxLife, false);
        const int id = static_cast<int>(r.idRole);
        if (id == own) {
            unit->setType(CFighter::kTypePlayer);
            unit->setHeroMana(false);
            battle->setcurPlayID(id);
            myId = id;
        } else {
            unit->setType(CFighter::kTypeOpponent);
        }
        // A tail1 of 1 marks the participant who acts first. If several have it, the last one in
        // the list wins; if none does, actingId keeps its earlier value.
        if (r.tail1 == 1)
            actingId = id;
        unit->showName();
        unit->addSkillinfo(id, r.battleTorpedoinfo);
    }
    // The flag is set only after all units exist; a missing map scene returns 0 earlier and leaves
    // it unchanged.
    isPvp1v1 = true;
    return 1;
}
