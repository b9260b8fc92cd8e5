// A battle against a recorded opponent (1050): the snapshot of another player becomes a monster
// unit that the monster AI drives on this device.
#include "PVPBattle.h"

#include "CFighter.h"
#include "CMonsterMgr.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "PVPBattleBody.h"
#include "ScriptGlobal.h"

namespace {

constexpr int kOpponentOffsetX = 80;
constexpr float kOpponentScale = 0.66f;
constexpr int kRecordedCamp = 2;

}  // namespace

void PVPBattle::getNewPvP_Ai_PK_byobjData(Msg* m)
{
    // Forwards the message to readOpponent and ignores whether the read succeeded.
    readOpponent(m);
}

// Reads the opponent's fields from the message in a fixed order that must match the sender.
// Nothing is stored until every read has succeeded. The stored info and AI are then built on by
// getNewPvP_Ai_PK_Data.
bool PVPBattle::readOpponent(Msg* m)
{
    PvpBody body(m);
    battleFighterInfo r;
    r.idRole = static_cast<uint32_t>(body.num());
    r.usLevel = static_cast<uint16_t>(body.num());
    const int32_t subModel = body.num();
    const int32_t torpedoModel = body.num();
    // These four values replace the three item slots and the value in the AI record looked up by
    // ai_id.
    int32_t ai[4];
    for (int32_t& v : ai)
        v = body.num();
    r.nAtk = body.num();
    r.nDef = body.num();
    r.Lucky = body.num();
    // The opponent starts at full life.
    r.nCurrLife = r.nMaxLife = body.num();
    r.attackDistance = body.num();
    r.attackDistanceY = body.num();
    r.battleTorpedoinfo.powerExtra = body.num();
    r.ai_id = body.num();
    r.tail2 = body.num();
    r.szName = body.text().c_str();
    r.ucCamp = kRecordedCamp;
    r.nCurrMana = r.nMaxMana = PVPBattle::kFullMovePoints;
    r.tail1 = 0;
    // Checked once after the name, so a short body leaves both models and stored state untouched.
    if (!body.good())
        return false;

    takeParticipantModels(r, subModel, torpedoModel, ParticipantIcon::All);

    CMonsterMgr* monsters = CMonsterMgr::getSingleton();
    // Called before the lookup by ai_id.
    monsters->getAiFile();
    monster_AI record;
    monsters->getplayAI_Info(static_cast<unsigned>(r.ai_id), record);
    record.serverItem1 = ai[0];
    record.serverItem2 = ai[1];
    record.serverItem3 = ai[2];
    record.serverValue = ai[3];
    opponentAi = record;
    opponentInfo = r;
    opponentInfo.attack_offsetX = kOpponentOffsetX;
    opponentInfo.tail2 = r.tail2;
    addpvp_1v1_objInfo(r);
    return true;
}

void PVPBattle::getNewPvP_Ai_PK_Data(Msg* m)
{
    PvpBody body(m);
    int32_t v[7];
    for (int32_t& x : v)
        x = body.num();
    // Message values 1 to 7 go to the record's slots 0, 1, 3, 2, 5, 6, 4.
    battleSubData skills;
    skills.nAtk = v[0];
    skills.nDef = v[1];
    skills.lucky = v[2];
    skills.nLife = v[3];
    skills.distance = v[4];
    skills.yDistance = v[5];
    skills.torpedoBonus = v[6];
    skills.spare = 0;
    const int32_t force = body.num();
    // Nothing is set up from a body that ends before the opponent is complete.
    if (!body.good())
        return;
    Hero* hero = Hero::getSingleton();
    hero->setSkilldata(skills);
    myForce = force;

    // If the opponent record fails here, the hero's skills and force set above stay in place.
    if (!readOpponent(m))
        return;
    const int32_t ownCell = body.num();
    const int32_t opponentCell = body.num();
    const int32_t copyId = body.num();
    const int32_t value = body.num();
    if (!body.good())
        return;
    matchCopyId = copyId;
    hero->pvpPlayerValue = value;
    hero->attackCount = 0;
    takeStage(matchCopyId);

    // A cell packs a column and a row as column x 100 + row. For example, 1207 gives x 12 and y 7.
    opponentInfo.usPosX = static_cast<uint16_t>(opponentCell / 100);
    opponentInfo.usPosY = static_cast<uint16_t>(opponentCell % 100);
    const int x1 = ownCell / 100;
    hero->battleStartPos = core2d::CCPoint(static_cast<float>(x1), static_cast<float>(ownCell % 100));
    // The two units always get opposite facings. For example, own cell 1507 and opponent cell 0307
    // give 15 > 3, so the opponent gets kFacingLeft and the hero gets kFacingRight. Equal columns
    // take the other branch.
    const bool opponentLeft = x1 > opponentInfo.usPosX;
    opponentInfo.ucDir = static_cast<uint8_t>(opponentLeft ? CFighter::kFacingLeft : CFighter::kFacingRight);
    hero->setDir(opponentLeft ? CFighter::kFacingRight : CFighter::kFacingLeft);
    opponentInfo.attack_offsetX = kOpponentOffsetX;

    // Created only after position, facing and offset are final, because the unit is built from
    // opponentInfo.
    CFighter* unit = CFighter::create(opponentInfo, true, false, battleContext());
    unit->setCurScale(kOpponentScale);
    unit->setPlayArmatureAction(1, true);
    unit->setArmatureRoleScale(1.0f);
    unit->setType(CFighter::kTypeMonster);
    unit->initZoomPos();
    unit->showName();
    // The bar shows the opponent's own life.
    unit->setMonsterLifeNode(opponentInfo.nMaxLife, opponentInfo.nMaxLife, false);
    CMonsterMgr::getSingleton()->addFighter(unit);
    unit->addSkillinfo(static_cast<int>(opponentInfo.idRole), opponentInfo.battleTorpedoinfo);
    // The AI is attached before monsterUseItem is called.
    unit->setMonsterAI(opponentAi);
    unit->monsterUseItem();

    // Registered again, now with the position and facing set above.
    addpvp_1v1_objInfo(opponentInfo);
    // The script hook runs last, once the unit is fully set up.
    callScriptGlobal("pvp1v1_getbyInfo");
}
