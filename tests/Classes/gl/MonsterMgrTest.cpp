// The monster manager: the three monster tables written by each test, the stage's monster list
// (message 1031) taken through the game receiver, damaged lists, the monsters placed on the map
// once it has loaded, and the questions the battle asks about the living ones.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "GameNetReceive.h"
#include "ItemProcessor.h"
#include "NotedLuaGlobals.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "TableParser.h"
#include "WSNetMsgPool.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

// The behaviour rows: 7 is whole (31 columns), 8 stops after column 2.
const char* const kAiRows =
    "7|3|5|9|12|51|52|53|54|55|61|62|63|64|65|71|72|73|74|75|81|82|83|84|85|25|26|27|28|29|30\n"
    "8|1|2\n";
// Group 12: rows 299, 300, 302 (in key order); 301 names 12 in column 2 only; 304 has no "|"
// after the group.
const char* const kAttackRows =
    "300|12|3|4|5|6|7|8|9|10|11|12|13|14|15\n"
    "301|13|12|0\n"
    "302|12|a\n"
    "299|12|5\n"
    "304|12\n";
// Column order, by the expectations below: id, name, AI id, fighter type, look, attack offsets x
// and y, torpedo look, an unchecked column, magic id and position face. 501 shares AI id 7 with
// 500. 502 stops after its name, so it has no AI id. 600 uses AI id 8 and a boss look.
const char* const kLookfaceRows =
    "500|Eel|7|0|unit_green|3|4|torp01|x|0|face01\n"
    "501|Eel Two|7|1|unit_green|0|0|torp02|x|0|face02\n"
    "502|Ghost\n"
    "600|Leviathan|8|2|boss_blue|10|-5|beam|x|0|bossface\n";

// The 17 values of one monster: id, type, cell, attack, defence, luck, life, sp, reach, torpedo
// power, move points, fetter magic and the four server values.
std::vector<int32_t> monsterValues(int id, int type, int x, int y)
{
    // Life (100) fills both current and maximum life, and the move points (20) both current and
    // maximum mana, as the stage-list test checks.
    return {id, type, x, y, 11, 12, 13, 100, 14, 300, 77, 20, 15, 1001, 1002, 1003, 1004};
}

class MonsterMgrTest : public vqtest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The tables are written before any getAiFile call, so each test parses these rows unless
        // it rewrites them.
        writeTables(kAiRows, kAttackRows, kLookfaceRows);
        // Makes _G note each undefined global the code calls, so the tests can see which Lua hooks
        // ran.
        ok(vqtest::noteUndefinedGlobals());
    }
    void TearDown() override
    {
        // Drops the _G metatable the setup installed. The singletons holding parsed tables and
        // handlers are then purged, so the next test parses its own files.
        ok("setmetatable(_G, nil)");
        GameNetReceive::purgeInstance();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        BattleFixture::TearDown();
    }

    void writeTables(const char* ai, const char* attacks, const char* lookfaces)
    {
        bundle.write("common/table/s_ai.txt", ai);
        bundle.write("common/table/s_ai_attack.txt", attacks);
        bundle.write("common/table/s_monster_lookface.txt", lookfaces);
    }
    // Reading the notes also clears them, so a test can drain earlier calls by calling this and
    // ignoring the result.
    std::vector<std::string> luaCalls() { return vqtest::notedGlobals(L); }
    // A message 1031 as the dispatcher hands it over (its id read): the count, then the values.
    static WSTransData monsterList(int32_t count, const std::vector<int32_t>& values)
    {
        WSTransData msg(1031);
        msg.WriteInt(count);
        for (int32_t v : values)
            msg.WriteInt(v);
        // readCode consumes the message id, leaving the reader at the count where copyMonsterInfo
        // expects it.
        msg.readCode();
        return msg;
    }
    static std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts)
    {
        std::vector<int32_t> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    CMonsterMgr* monsters() { return CMonsterMgr::getSingleton(); }
    std::string nameOf(CFighter* unit)
    {
        // Looks up the name label under the unit's UI node, giving "(none)" when there is none.
        auto* label = dynamic_cast<VIZeridu::SCLabel*>(unit->getUINode()->getChildByTag(CFighter::kTagNameLabel));
        return label ? label->getText() : "(none)";
    }
};

TEST_F(MonsterMgrTest, BehaviourRowsFillTheRecordWithTheirGroupsAttacks)
{
    // getAiFile loads the three tables. getAI_FileData returns a row's raw text by key and table,
    // and "" for a key missing from that table or for a table index (here 5) that names none.
    monsters()->getAiFile();
    EXPECT_STREQ(monsters()->getAI_FileData(8, CMonsterMgr::kAiTable), "8|1|2");
    EXPECT_STREQ(monsters()->getAI_FileData(8, CMonsterMgr::kLookfaceTable), "");
    EXPECT_STREQ(monsters()->getAI_FileData(302, CMonsterMgr::kAttackTable), "302|12|a");
    EXPECT_STREQ(monsters()->getAI_FileData(7, 5), "");

    monster_AI ai;
    // Row 7's 31 columns map to: id, behaviour, two params, attack group, four item uses of five
    // values each (51 to 85), then params 25 to 30. useItemCount comes out 4.
    monsters()->getplayAI_Info(7, ai);
    EXPECT_EQ(std::vector<int>({ai.aiId, ai.behaviour, ai.param2, ai.param3, ai.attackGroup, ai.useItemCount}),
              std::vector<int>({7, 3, 5, 9, 12, 4}));
    ASSERT_EQ(ai.useItems.size(), 4u);
    EXPECT_EQ(ai.useItems[0].value1, 51);
    EXPECT_EQ(ai.useItems[1].value5, 65);
    EXPECT_EQ(ai.useItems[3].value1, 81);
    EXPECT_EQ(std::vector<int>({ai.param25, ai.param26, ai.param27, ai.param28, ai.param29, ai.param30}),
              std::vector<int>({25, 26, 27, 28, 29, 30}));
    // The rows of group 12 in key order, their first fourteen columns.
    ASSERT_EQ(ai.attacks.size(), 3u);
    // 299 comes first though written last, because rows are taken in key order. 301 names 12 only
    // after its group column and 304 has nothing after its group, so neither joins.
    EXPECT_EQ(ai.attacks[0].attackId, 299);
    EXPECT_EQ(ai.attacks[0].value3, 5);
    EXPECT_EQ(ai.attacks[1].attackId, 300);
    EXPECT_EQ(ai.attacks[1].attackGroup, 12);
    EXPECT_EQ(ai.attacks[1].value14, 14);
    EXPECT_EQ(ai.attacks[2].attackId, 302);
    // 302's third column is "a", which reads as 0.
    EXPECT_EQ(ai.attacks[2].value3, 0);

    // Fewer than 31 columns: the rest read 0, the four item uses are there, all zero.
    monster_AI shortRow;
    // Row 8 ends after param2. Attack group 0 has no rows, so there are no attacks.
    monsters()->getplayAI_Info(8, shortRow);
    EXPECT_EQ(std::vector<int>({shortRow.aiId, shortRow.behaviour, shortRow.param2, shortRow.param3,
                                shortRow.attackGroup, shortRow.param25, shortRow.param30}),
              std::vector<int>({8, 1, 2, 0, 0, 0, 0}));
    ASSERT_EQ(shortRow.useItems.size(), 4u);
    EXPECT_EQ(shortRow.useItems[3].value5, 0);
    EXPECT_TRUE(shortRow.attacks.empty());

    monster_AI untouched;
    untouched.param3 = 42;
    monsters()->getplayAI_Info(9, untouched);
    EXPECT_EQ(untouched.param3, 42) << "no row, no change";
    EXPECT_TRUE(untouched.useItems.empty());
}

TEST_F(MonsterMgrTest, LookfaceRowsFillTheUnitAndKeepTheLaterBehaviourOfAnAiId)
{
    monsters()->getAiFile();
    battleFighterInfo info;
    // setmonsterBaseinfo fills the unit from lookface row 500 and stores the record of its AI id,
    // 7, with group 12's three attacks.
    monsters()->setmonsterBaseinfo(500, info);
    EXPECT_EQ(info.type_id, 500);
    EXPECT_EQ(info.szName, "Eel");
    EXPECT_EQ(info.ai_id, 7);
    EXPECT_EQ(info.FighterType, 0);
    EXPECT_EQ(info.nLookface, "unit_green");
    EXPECT_EQ(info.attack_offsetX, 3);
    EXPECT_EQ(info.attack_offsetY, 4);
    EXPECT_EQ(info.bomblook, "torp01");
    EXPECT_EQ(info.magicid, 0);
    EXPECT_EQ(info.strPosFace, "face01");
    EXPECT_EQ(monsters()->getAI_Data(7).behaviour, 3);
    EXPECT_EQ(monsters()->getAI_Data(7).attacks.size(), 3u);

    // Another type of the same AI id, after the behaviour row changed: its record replaces.
    writeTables("7|4|1\n", kAttackRows, kLookfaceRows);
    // The tables must be reread for the new row 7 (behaviour 4, param2 1, group 0) to count.
    // Setting up type 501, also AI 7, then overwrites the stored record, which has no attacks.
    monsters()->getAiFile();
    battleFighterInfo second;
    monsters()->setmonsterBaseinfo(501, second);
    EXPECT_EQ(monsters()->getAI_Data(7).behaviour, 4);
    EXPECT_TRUE(monsters()->getAI_Data(7).attacks.empty());

    // A row without an AI id: nothing kept, and the id 0 reads as an all-zero record.
    battleFighterInfo ghost;
    ghost.ai_id = 99;
    // Row 502 has no AI column, so the 99 put in before is overwritten with 0.
    monsters()->setmonsterBaseinfo(502, ghost);
    EXPECT_EQ(ghost.szName, "Ghost");
    EXPECT_EQ(ghost.ai_id, 0);
    // Id 0 was never stored, and getAI_Data gives a default record for it.
    const monster_AI none = monsters()->getAI_Data(0);
    EXPECT_EQ(none.aiId, 0);
    EXPECT_TRUE(none.useItems.empty());
    EXPECT_TRUE(none.attacks.empty());

    battleFighterInfo missing;
    monsters()->setmonsterBaseinfo(777, missing);
    EXPECT_EQ(missing.type_id, 0) << "no row, no change";
}

TEST_F(MonsterMgrTest, TheStageListBecomesPendingRecordsAndThenMonstersFacingThePlayer)
{
    // The player at cell 5,10 faces +x, so monsters placed to its right must turn to face -x.
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);  // faces +x
    BattleMge::getSingleton()->setcurPlayID(7);
    image("common/img/img1147.png", 80, 8, 0, 200, 0);
    image("common/img/img1148.png", 80, 8, 0, 0, 200);

    // initNetReceive registers the handlers. Process returns true when message 1031 found one.
    GameNetReceive::getInstance()->initNetReceive();
    WSTransData msg = monsterList(3, join({monsterValues(31, 500, 12, 10), monsterValues(32, 502, 15, 10),
                                           monsterValues(33, 600, 20, 5)}));
    ASSERT_TRUE(WSNetMsgPool::GetNetMsgPool()->Process(1031, &msg));
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"choose_no", "EntercopyCallBack", "openGameScreen_Flage"}));

    const std::vector<battleFighterInfo>& pending = monsters()->getPendingInfos();
    ASSERT_EQ(pending.size(), 3u);
    ASSERT_EQ(monsters()->getPendingAI().size(), 3u);
    // Type 500's record holds cell 12,10, the stats from monsterValues, life and move points each
    // filling current and maximum, and direction 2.
    const battleFighterInfo& eel = pending[0];
    EXPECT_EQ(eel.idRole, 31u);
    EXPECT_EQ(eel.szName, "Eel");
    EXPECT_EQ(std::vector<int>({eel.usPosX, eel.usPosY, eel.nAtk, eel.nDef, eel.Lucky, eel.nCurrLife, eel.nMaxLife,
                                eel.sp, eel.attackDistance, eel.battleTorpedoinfo.powerExtra, eel.nCurrMana,
                                eel.nMaxMana, eel.fetter_magic, eel.ucDir}),
              std::vector<int>({12, 10, 11, 12, 13, 100, 100, 14, 300, 77, 20, 20, 15, 2}));
    // The pending record takes AI 7 and its attacks from the lookface table, and the message's
    // last four values as server items and server value.
    const monster_AI& eelAi = monsters()->getPendingAI()[0];
    EXPECT_EQ(eelAi.aiId, 7);
    EXPECT_EQ(eelAi.attacks.size(), 3u);
    EXPECT_EQ(std::vector<int>({eelAi.serverItem1, eelAi.serverItem2, eelAi.serverItem3, eelAi.serverValue}),
              std::vector<int>({1001, 1002, 1003, 1004}));
    EXPECT_EQ(monsters()->getPendingAI()[1].aiId, 0) << "a type without AI id: an all-zero record";
    // Even without an AI id the server values are kept.
    EXPECT_EQ(monsters()->getPendingAI()[1].serverValue, 1004);

    // The map has loaded.
    CMapMgr::getSingleton()->launchMapFinish();
    // launchMapFinish places the waiting records and empties both pending lists.
    EXPECT_EQ(luaCalls(), (std::vector<std::string>{"copyGameOpenGame", "openBattleSkillWnd"}));
    EXPECT_TRUE(monsters()->getPendingInfos().empty());
    EXPECT_TRUE(monsters()->getPendingAI().empty());
    const std::vector<CFighter*>& placed = monsters()->getMonsters();
    ASSERT_EQ(placed.size(), 3u);
    // Each placed monster is on the scene, typed monster, scaled 0.66, facing -x toward the
    // player, and has a life bar with its frame.
    for (CFighter* unit : placed) {
        SCOPED_TRACE(unit->getId());
        EXPECT_TRUE(scene->isContainElement(unit));
        EXPECT_EQ(unit->getType(), CFighter::kTypeMonster);
        EXPECT_EQ(unit->getDirection(), CFighter::kFacingLeft) << "facing the player";
        EXPECT_FLOAT_EQ(unit->getCurScale(), 0.66f);
        core2d::CCNode* bar = unit->getUINode()->getChildByTag(CFighter::kTagLifeFill);
        ASSERT_NE(bar, nullptr) << "HP bar";
        EXPECT_NE(bar->getChildByTag(CFighter::kTagLifeFrame), nullptr);
        // Zoom positions from the factor a loaded map sets (0.5).
        EXPECT_FLOAT_EQ(unit->getTmpezoomPos().x, unit->getPosition().x * 0.5f);
    }
    EXPECT_EQ(nameOf(placed[0]), "Eel");
    EXPECT_EQ(nameOf(placed[2]), "Leviathan");
    // Cells become map positions through kCell, so cell 12 gives x 12 * kCell.
    EXPECT_EQ(placed[0]->getPosition().x, 12 * kCell);
    EXPECT_EQ(placed[2]->getArmature()->getAnimation()->getCurrentMovementID(), "stand02") << "the boss's stage stand";
    EXPECT_EQ(placed[0]->getMonsterAI().serverItem2, 1002);
    EXPECT_EQ(placed[0]->getMonsterAI().attacks.size(), 3u);
    // getLastPosition matches the third monster's cell x of 20.
    EXPECT_EQ(monsters()->getLastPosition().x, 20 * kCell);
    EXPECT_EQ(BattleMge::getSingleton()->getmonsterSize(), 3);

    // A second placing keeps the monsters (on the scene once) and makes none anew.
    monsters()->addMonster_MainScreen();
    EXPECT_EQ(monsters()->getMonsters().size(), 3u);
    EXPECT_EQ(scene->arrayOfElement()->getVector().size(), 5u) << "and the player, and the unit of step 0";

    // A player facing -x is faced from the other side. (Step 0 of the loaded map made a unit of
    // the player model's own; the test's player is the player again.)
    BattleMge::getSingleton()->setcurPlayID(7);
    player->setDirection(CFighter::kFacingLeft);
    // copyMonsterInfo replaces the pending list with this one monster. Placing appends it after
    // the three, facing +x now that the player faces -x.
    WSTransData one = monsterList(1, monsterValues(34, 500, 2, 10));
    monsters()->copyMonsterInfo(&one);
    monsters()->addMonster_MainScreen();
    EXPECT_EQ(monsters()->getMonsters().back()->getDirection(), CFighter::kFacingRight);

    // Leaving the map lets go of every monster.
    CFighter* first = placed[0];
    // The extra retain keeps the unit alive past releaseObj so its count can be compared; the
    // release afterwards gives it back.
    first->retain();
    const unsigned held = first->retainCount();
    CMapMgr::getSingleton()->releaseObj();
    EXPECT_TRUE(monsters()->getMonsters().empty());
    EXPECT_FALSE(scene->isContainElement(first));
    EXPECT_EQ(first->retainCount(), held - 3) << "the manager, the map scene and the stopped action queue let go";
    first->release();
}

TEST_F(MonsterMgrTest, WithoutAMapSceneTheRecordsWait)
{
    // With the map scene gone, placing has nowhere to put monsters.
    scene->removeFromParentAndCleanup(true);
    scene = nullptr;
    WSTransData msg = monsterList(1, monsterValues(31, 500, 12, 10));
    monsters()->copyMonsterInfo(&msg);
    // Drains the EntercopyCallBack note left by copyMonsterInfo, so the later check sees only what
    // placing noted.
    luaCalls();
    monsters()->addMonster_MainScreen();
    EXPECT_EQ(monsters()->getPendingInfos().size(), 1u);
    EXPECT_TRUE(monsters()->getMonsters().empty());
    // Neither copyGameOpenGame nor openBattleSkillWnd runs while records wait.
    EXPECT_TRUE(luaCalls().empty());
}

TEST_F(MonsterMgrTest, ADamagedListKeepsOnlyWholeMonsters)
{
    const std::vector<int32_t> one = monsterValues(31, 500, 12, 10);
    std::vector<int32_t> wide = monsterValues(40, 500, 70000, -1);
    // The first eight values of a monster, too few to make one.
    const std::vector<int32_t> cut(one.begin(), one.begin() + 8);
    const struct {
        const char* name;
        int32_t count;
        std::vector<int32_t> values;
        size_t kept;
    } rows[] = {
        {"an empty list", 0, {}, 0},
        {"a count of 2^31 (negative)", INT_MIN, one, 0},
        {"a count far past the body", INT_MAX, one, 1},
        {"three promised, two and a half sent", 3, join({one, one, cut}), 2},
        {"a negative count", -3, one, 0},
    };
    // Each message replaces the pending list rather than adding to it, and each, empty or not,
    // calls EntercopyCallBack once. A count past the values keeps only the whole monsters sent.
    // The capacity check shows no space is reserved from the count, so INT_MAX allocates nothing.
    for (const auto& r : rows) {
        WSTransData msg = monsterList(r.count, r.values);
        monsters()->copyMonsterInfo(&msg);
        EXPECT_EQ(monsters()->getPendingInfos().size(), r.kept) << r.name;
        EXPECT_EQ(monsters()->getPendingAI().size(), r.kept) << r.name;
        EXPECT_LE(monsters()->getPendingInfos().capacity(), 2u) << r.name << ": nothing made for missing monsters";
        EXPECT_EQ(luaCalls(), std::vector<std::string>{"EntercopyCallBack"}) << r.name;
    }

    // Cells are 16-bit: wider values keep their low bits.
    WSTransData wideMsg = monsterList(1, wide);
    // 70000 keeps its low 16 bits (70000 - 65536 = 4464), and -1 reads as 0xFFFF.
    monsters()->copyMonsterInfo(&wideMsg);
    ASSERT_EQ(monsters()->getPendingInfos().size(), 1u);
    EXPECT_EQ(monsters()->getPendingInfos()[0].usPosX, 70000 & 0xFFFF);
    EXPECT_EQ(monsters()->getPendingInfos()[0].usPosY, 0xFFFF);

    // A value that is no number, or one cut short, ends the list there.
    WSTransData text(1031);
    text.WriteInt(2);
    for (int32_t v : one)
        text.WriteInt(v);
    // A string where the second monster's id belongs stops the reading, so only the first monster
    // is kept.
    text.WriteString("x");
    for (int32_t v : one)
        text.WriteInt(v);
    text.readCode();
    monsters()->copyMonsterInfo(&text);
    EXPECT_EQ(monsters()->getPendingInfos().size(), 1u);

    WSTransData shortValue(1031);
    shortValue.WriteInt(1);
    for (size_t i = 0; i + 1 < one.size(); ++i)
        shortValue.WriteInt(one[i]);
    // The seventeenth value is an int tag with only two bytes after it. That leaves the one
    // monster incomplete, so it is dropped.
    const unsigned char cutInt[] = {HttpDataTrans::WSTagInt, 1, 2};
    shortValue.Write(cutInt, sizeof(cutInt));
    shortValue.readCode();
    monsters()->copyMonsterInfo(&shortValue);
    EXPECT_TRUE(monsters()->getPendingInfos().empty());

    // A null message leaves the list empty.
    monsters()->copyMonsterInfo(nullptr);
    EXPECT_TRUE(monsters()->getPendingInfos().empty());
}

TEST_F(MonsterMgrTest, TheBattleAsksAboutLivingMonstersOnly)
{
    CFighter* dead = addUnit(kRedUnit, 31, CFighter::kTypeMonster, 12, 10);
    dead->getFighterInfo().nCurrLife = 0;
    CFighter* object = addUnit(kGreenUnit, 32, CFighter::kTypeMapObject, 14, 10);
    monsters()->addFighter(dead);
    monsters()->addFighter(object);
    // A null fighter is not added.
    monsters()->addFighter(nullptr);
    EXPECT_EQ(monsters()->getMonsters().size(), 2u);
    // With -1 the lookup returns any living monster of the monster type. The dead one is not
    // returned, by id or otherwise.
    EXPECT_EQ(monsters()->getByattackobj(-1), nullptr) << "no living monster of type 2";
    EXPECT_EQ(monsters()->getByattackobj(31), nullptr);
    EXPECT_EQ(monsters()->getMonstSize(), 1) << "life 0 is dead";

    CFighter* alive = addUnit(kBlueBoss, 33, CFighter::kTypeMonster, 20, 10, CFighter::kArmatureBoss);
    alive->getFighterInfo().nCurrLife = 1;
    monsters()->addFighter(alive);
    // Both the -1 lookup and its id find the living boss; an id not in the list finds nothing.
    EXPECT_EQ(monsters()->getByattackobj(-1), alive);
    EXPECT_EQ(monsters()->getByattackobj(33), alive);
    EXPECT_EQ(monsters()->getByattackobj(34), nullptr);
    EXPECT_EQ(BattleMge::getSingleton()->getmonsterSize(), 2);

    frames(15);  // colliders follow the armatures' updates
    // The boss's own bounding box hits its collider, while a 4 by 4 rect at the origin hits
    // nothing.
    EXPECT_EQ(BattleMge::getSingleton()->getMonsteCollisionBone(alive->boundingBox()), alive);
    EXPECT_EQ(monsters()->getMonsteCollisionBone(core2d::CCRect(0, 0, 4, 4)), nullptr);

    const unsigned held = alive->retainCount();
    // remove_Monster drops one reference and reports false for an id already removed.
    EXPECT_TRUE(monsters()->remove_Monster(33));
    EXPECT_EQ(alive->retainCount(), held - 1);
    EXPECT_FALSE(monsters()->remove_Monster(33));
    // removeAllMonster empties the list, and BattleMge's count drops to 0 with it.
    monsters()->removeAllMonster();
    EXPECT_TRUE(monsters()->getMonsters().empty());
    EXPECT_EQ(BattleMge::getSingleton()->getmonsterSize(), 0);
}

TEST_F(MonsterMgrTest, TheMonsterPositionDisplayKeepsNothing)
{
    // GetInstance returns one shared instance until DestroyObject, which may be called twice.
    // Showing, moving and hiding keep no positions, and the next GetInstance after destruction
    // also has none.
    MonsterPosFace* face = MonsterPosFace::GetInstance();
    EXPECT_EQ(MonsterPosFace::GetInstance(), face);
    face->showMonsterPosition();
    face->moveMonsterPosition();
    face->unShowMonsterPosition();
    EXPECT_TRUE(face->positions().empty());
    MonsterPosFace::DestroyObject();
    MonsterPosFace::DestroyObject();
    EXPECT_TRUE(MonsterPosFace::GetInstance()->positions().empty());
}

}  // namespace
