/*
 * Loads the AI, attack and look-face tables into keyed rows. It turns a stage's monster list into
 * pending unit and behaviour records, and later turns those records into units on the map scene.
 * copyMonsterInfo has to run before addMonster_MainScreen: the first fills pendingInfos and
 * pendingAI in step, and the second reads both by the same index and then empties them. Behaviour
 * records are cached in aiRecords by setmonsterBaseinfo, so getAI_Data finds only the AI ids of
 * types already seen. Units in monsters are retained on entry and released when they are removed
 * or when the manager goes.
 */
#include "CMonsterMgr.h"

#include <string>

#include "BattleMge.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionResources.h"
#include "ItemProcessor.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"
#include "TableRow.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

CMonsterMgr* CMonsterMgr::s_singleton = nullptr;
MonsterPosFace* MonsterPosFace::s_instance = nullptr;

namespace {

// Applied only to newly made units in placeNew; a unit that is placed again keeps its current
// scale.
constexpr float kMonsterScale = 0.66f;

// Reads the table file into rows when the resource lookup finds it.
void readTable(const char* name, TableParser::Rows& rows)
{
    rows.clear();
    // An empty path means the lookup failed. Because rows was cleared first, no rows from an
    // earlier read survive a failed one.
    const VIZeridu::SCString path = resPath(nullptr, name);
    if (path.length() > 0)
        TableParser::parse(path.getData(), rows);
}

}  // namespace

CMonsterMgr* CMonsterMgr::getSingleton()
{
    if (!s_singleton)
        s_singleton = new CMonsterMgr();
    return s_singleton;
}

void CMonsterMgr::purgeSingleton()
{
    // The pointer is cleared before the old manager goes, so a getSingleton call made during the
    // teardown gets a fresh instance. The monsters are removed here as well as in the destructor,
    // because release may not destroy a manager that something else still retains.
    CMonsterMgr* old = s_singleton;
    s_singleton = nullptr;
    if (old) {
        old->removeAllMonster();
        old->release();
    }
}

CMonsterMgr::~CMonsterMgr()
{
    removeAllMonster();
}

// ---- tables ----

void CMonsterMgr::getAiFile()
{
    readTable("table/s_ai.txt", aiTable);
    readTable("table/s_ai_attack.txt", attackTable);
    readTable("table/s_monster_lookface.txt", lookfaceTable);
}

const char* CMonsterMgr::getAI_FileData(unsigned int key, int table) const
{
    // An unknown table number gives no rows and so the same empty string as a missing key.
    const TableParser::Rows* rows = table == kAiTable         ? &aiTable
                                    : table == kAttackTable   ? &attackTable
                                    : table == kLookfaceTable ? &lookfaceTable
                                                              : nullptr;
    if (!rows)
        return "";
    auto found = rows->find(static_cast<int>(key));
    return found == rows->end() ? "" : found->second.c_str();
}

void CMonsterMgr::getplayAI_Info(unsigned int aiId, monster_AI& ai)
{
    const char* text = getAI_FileData(aiId, kAiTable);
    // The empty string is the "no row" answer of getAI_FileData.
    if (!*text)
        return;
    const TableRow row(text);
    ai.aiId = row.intAt(0);
    ai.behaviour = static_cast<uint8_t>(row.intAt(1));
    ai.param2 = static_cast<uint8_t>(row.intAt(2));
    ai.param3 = row.intAt(3);
    ai.attackGroup = static_cast<uint16_t>(row.intAt(4));
    // The count is the constant, whatever the row's length; use-item columns that the row lacks
    // read 0.
    ai.useItemCount = monster_AI::kUseItems;
    for (size_t k = 0; k < monster_AI::kUseItems; ++k) {
        m_UseItem_AI use;
        using U = m_UseItem_AI;
        // Use item k starts at column 5 + 5k; for example, item 2 fills value1 to value5 from
        // columns 15 to 19.
        row.fillFrom(5 + 5 * k, use, &U::value1, &U::value2, &U::value3, &U::value4, &U::value5);
        ai.useItems.push_back(use);
    }
    ai.param25 = row.intAt(25);
    ai.param26 = row.intAt(26);
    ai.param27 = row.intAt(27);
    ai.param28 = row.intAt(28);
    ai.param29 = row.intAt(29);
    ai.param30 = row.intAt(30);
    // Attacks are appended, so an ai record that already holds attacks keeps them ahead of these.
    addAttack_ai_file_data(ai.attackGroup, ai);
}

void CMonsterMgr::addAttack_ai_file_data(unsigned int group, monster_AI& ai)
{
    // The text test alone would also take a row naming the group in another column.
    const std::string needle = "|" + std::to_string(group) + "|";
    for (const auto& [key, text] : attackTable) {
        if (text.find(needle) == std::string::npos)
            continue;
        const TableRow row(text.c_str());
        // The parsed column 1 decides. For group 7, a row "3|12|7|..." passes the text test on
        // "|7|" but fails here, because its column 1 is 12.
        if (row.size() < 2 || static_cast<unsigned int>(row.intAt(1)) != group)
            continue;
        m_monster_attack_AI attack;
        using A = m_monster_attack_AI;
        row.fill(attack, &A::attackId, &A::attackGroup, &A::value3, &A::value4, &A::value5, &A::value6, &A::value7,
                 &A::value8, &A::value9, &A::value10, &A::value11, &A::value12, &A::value13, &A::value14);
        ai.attacks.push_back(attack);
    }
}

monster_AI CMonsterMgr::getAI_Data(int aiId) const
{
    auto found = aiRecords.find(aiId);
    // The result is a copy, so callers may change it without touching the cache.
    return found == aiRecords.end() ? monster_AI() : found->second;
}

void CMonsterMgr::setmonsterBaseinfo(unsigned int typeId, battleFighterInfo& info)
{
    const char* text = getAI_FileData(typeId, kLookfaceTable);
    if (!*text)
        return;
    const TableRow row(text);
    using I = battleFighterInfo;
    // Columns 0 to 7 fill these members in the order listed.
    row.fill(info, &I::type_id, &I::szName, &I::ai_id, &I::FighterType, &I::nLookface, &I::attack_offsetX,
             &I::attack_offsetY, &I::bomblook);
    // Column 8 is not read.
    row.fillFrom(9, info, &I::magicid, &I::strPosFace);
    // An AI id of 0 or below leaves aiRecords alone, and getAI_Data later gives a default record
    // for it.
    if (info.ai_id > 0) {
        monster_AI ai;
        getplayAI_Info(static_cast<unsigned int>(info.ai_id), ai);
        aiRecords[info.ai_id] = std::move(ai);
    }
    // The base skill is read whether or not the type has an AI.
    ItemProcessor::getSingleton()->getBombSkilldata(info.magicid, info.skillInfo);
}

// ---- the stage's monsters ----

void CMonsterMgr::copyMonsterInfo(HttpDataTrans::WSTransData* packet)
{
    // Each new list drops the records of an earlier one that were never placed, and it re-reads
    // the tables.
    pendingAI.clear();
    pendingInfos.clear();
    getAiFile();
    // A null packet gives no monsters, but the script callback below still runs.
    const int32_t count = packet ? packet->ReadInt() : 0;
    for (int32_t i = 0; i < count; ++i) {
        // A whole monster first: one the body cuts short is not kept, and nothing is made for
        // monsters the count promises but the body does not hold.
        int32_t v[kValuesPerMonster];
        int got = 0;
        while (got < kValuesPerMonster && readWholeInt(packet, v[got]))
            ++got;
        // The break also skips any monsters that follow the cut one.
        if (got < kValuesPerMonster)
            break;
        battleFighterInfo info;
        info.idRole = static_cast<uint32_t>(v[0]);
        info.type_id = v[1];
        setmonsterBaseinfo(static_cast<unsigned int>(v[1]), info);
        // Cells are 16-bit in the record; a wider value keeps its low bits.
        info.usPosX = static_cast<uint16_t>(v[2]);
        info.usPosY = static_cast<uint16_t>(v[3]);
        info.nAtk = v[4];
        info.nDef = v[5];
        info.Lucky = v[6];
        // Each monster starts with full life and full mana.
        info.nCurrLife = info.nMaxLife = v[7];
        info.sp = v[8];
        info.attackDistance = v[9];
        info.battleTorpedoinfo.powerExtra = v[10];
        info.nCurrMana = info.nMaxMana = v[11];
        info.fetter_magic = v[12];
        // This is the default facing; placeNew replaces it when a current player exists.
        info.ucDir = CFighter::kFacingLeft;
        // The server's four values overwrite fields of this copy only, so the cached record in
        // aiRecords keeps its table values.
        monster_AI ai = getAI_Data(info.ai_id);
        ai.serverItem1 = v[13];
        ai.serverItem2 = v[14];
        ai.serverItem3 = v[15];
        ai.serverValue = v[16];
        pendingAI.push_back(std::move(ai));
        pendingInfos.push_back(std::move(info));
    }
    callScriptGlobal("EntercopyCallBack");
}

void CMonsterMgr::addMonster_MainScreen()
{
    // The cast yields null when there is no main scene or when it is another kind of scene. In
    // that case pendingInfos and pendingAI are kept for a later call.
    auto* scene = dynamic_cast<VIZeridu::SCMainScene*>(CMapMgr::getSingleton()->getMainScene());
    if (!scene)
        return;
    // Copies: placing a unit may reach back into the manager.
    const std::vector<CFighter*> kept = monsters;
    for (CFighter* unit : kept)
        placeAgain(scene, unit);
    // The loop goes by index because placeNew reads pendingAI[i] beside pendingInfos[i].
    for (size_t i = 0; i < pendingInfos.size(); ++i)
        placeNew(scene, i);
    // Clearing the lists means a second call does not make the same monsters again.
    pendingAI.clear();
    pendingInfos.clear();
    callScriptGlobal("copyGameOpenGame");
}

void CMonsterMgr::placeAgain(VIZeridu::SCMainScene* scene, CFighter* unit)
{
    unit->setMainScene(scene);
    unit->updatePosData();
    unit->setIsDraw(true);
    unit->setPlayArmatureAction(1, true);
    // A unit still standing on the scene is not added a second time.
    if (!scene->isContainElement(unit))
        scene->addElement(unit);
    // This is updated for each unit, so after the loops it holds the position of the last unit
    // placed.
    lastPosition = unit->getPosition();
}

void CMonsterMgr::placeNew(VIZeridu::SCMainScene* scene, size_t i)
{
    battleFighterInfo& info = pendingInfos[i];
    // The monster faces the player.
    if (CFighter* player = BattleMge::getSingleton()->getcurPlay())
        info.ucDir = player->getDirection() == CFighter::kFacingRight ? CFighter::kFacingLeft : CFighter::kFacingRight;
    // The info record is copied into the unit here, after its facing has been set.
    CFighter* unit = CFighter::create(info, true, false);
    unit->setMainScene(scene);
    scene->addElement(unit);
    unit->setCurScale(kMonsterScale);
    // FighterType 0 or 1 plays action 1 on a loop, and the boss type gets the boss stand action.
    // Any other type gets no action set here.
    if (info.FighterType <= 1)
        unit->setPlayArmatureAction(1, true);
    else if (info.FighterType == CFighter::kArmatureBoss)
        CFighter::setBossStandAction(unit);
    unit->setArmatureRoleScale(1);
    unit->setType(CFighter::kTypeMonster);
    unit->showName();
    unit->initZoomPos();
    // This retain is balanced by the release in remove_Monster or removeAllMonster.
    unit->retain();
    monsters.push_back(unit);
    unit->addSkillinfo(static_cast<int>(info.idRole), info.battleTorpedoinfo);
    unit->setMonsterLifeNode(info.nCurrLife, info.nMaxLife, false);
    // The behaviour record at the same index belongs to this unit.
    unit->setMonsterAI(pendingAI[i]);
    unit->monsterUseItem();
    lastPosition = unit->getPosition();
}

void CMonsterMgr::addFighter(CFighter* unit)
{
    if (!unit)
        return;
    unit->retain();
    monsters.push_back(unit);
}

bool CMonsterMgr::remove_Monster(int id)
{
    for (auto it = monsters.begin(); it != monsters.end(); ++it)
        if (static_cast<int>((*it)->getFighterInfo().idRole) == id) {
            CFighter* unit = *it;
            // The unit is erased before it is released, because the release may destroy it. The
            // return right after keeps the loop from using the invalidated iterator.
            monsters.erase(it);
            unit->release();
            return true;
        }
    return false;
}

void CMonsterMgr::removeAllMonster()
{
    // Emptied first: a unit that goes may reach back into the list.
    std::vector<CFighter*> gone;
    gone.swap(monsters);
    for (CFighter* unit : gone)
        unit->release();
}

int CMonsterMgr::getMonstSize() const
{
    int alive = 0;
    for (CFighter* unit : monsters)
        alive += unit->getFighterInfo().nCurrLife > 0;
    return alive;
}

CFighter* CMonsterMgr::getByattackobj(int id)
{
    for (CFighter* unit : monsters) {
        // Dead units and units not of the monster type are skipped even for id -1.
        if (unit->getFighterInfo().nCurrLife <= 0 || unit->getType() != CFighter::kTypeMonster)
            continue;
        if (id == -1 || static_cast<int>(unit->getFighterInfo().idRole) == id)
            return unit;
    }
    return nullptr;
}

CFighter* CMonsterMgr::getMonsteCollisionBone(const core2d::CCRect& rect)
{
    // List order decides which unit wins when several meet the rectangle.
    for (CFighter* unit : monsters)
        if (unit->getCurCollisionBone(rect))
            return unit;
    return nullptr;
}

// ---- the monster-position display ----

MonsterPosFace* MonsterPosFace::GetInstance()
{
    if (!s_instance)
        s_instance = new MonsterPosFace();
    return s_instance;
}

void MonsterPosFace::DestroyObject()
{
    // Deleting null does nothing, so a second call is harmless.
    delete s_instance;
    s_instance = nullptr;
}
