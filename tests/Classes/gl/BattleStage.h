// A scripted battle stage, run by the battle stage test and the stage benchmark: a map of
// 40 x 15 cells, the player's submarine, three monsters that a message 1031 body brings and the
// monster manager places, a bomb barrel and a gold object from the stage tables. The battle
// manager's step machine runs the turns: each monster acts by its behaviour record, and each of
// the player's turns fires the next of the player's rows of a table (the heights of the firing
// curve, the power, the torpedo and whether a used item makes the shot double). While it runs the
// stage checks what must hold in every frame: HP within 0..max, no unit hit twice by one shot,
// one turn end of its own per turn, at most one running action stepped per tick.
//
//     vqstage::writeBundle(folder);        // armatures, tables, the map
//     vqstage::Stage stage;                // on the running scene's launched stage map
//     stage.build(decisionSeed, visualSeed);
//     while (!stage.finished()) { <one frame of 1/60 s>; stage.afterFrame(); }
//     stage.lines();                       // "tick event ..." per trace event
//
// Not a test on its own: no test framework is used here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BattleFixtureWriter.h"
#include "BattleMge.h"
#include "BattleRandom.h"
#include "BattleTableWriter.h"
#include "BattleTrace.h"
#include "CCArmatureDataManager.h"
#include "CFighter.h"
#include "CMonsterMgr.h"
#include "FighterActionNames.h"
#include "FixtureFile.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "SCArmatureDataLoadManager.h"
#include "SCMainScene.h"
#include "SkillFighter.h"
#include "TableParser.h"
#include "TableRow.h"
#include "WSTransData.h"

namespace vqstage {

constexpr int kCols = 40, kRows = 15, kCell = 32;
constexpr int kPlayer = 7;
constexpr int kMaxTurns = 12;
constexpr int kMaxRounds = 5;
constexpr int kTurnFrames = 60 * 20;   // a turn that has not ended after 20 s is a fault
constexpr int kSettleFrames = 30;      // after a turn's end, before the next actor starts
constexpr const char* kSub = "stage_sub";
constexpr const char* kFish = "stage_fish";
constexpr const char* kTorpedo = "stage_torpedo";
constexpr const char* kBlast = "stage_blast";
constexpr const char* kBarrel = "object_barrel";
constexpr const char* kGold = "stage_gold";
constexpr int kPlayerSkill = 31, kMonsterSkill = 41, kBarrelSkill = 71;
constexpr int kBarrelRow = 800, kBarrelKind = 5, kGoldRow = 900;

// One turn: who acts, the three heights of the firing curve, the power, the torpedo (0: the
// actor's own) and a used item that makes the shot double. The stage fires the player's rows in
// order; the monsters' rows say what the monsters' turns were before the step machine ran them.
struct Turn {
    int actor;
    float h1, h2, h3;
    float power;
    int torpedo;
    bool doubleShot;
};

inline const std::vector<Turn>& turns()
{
    static const std::vector<Turn> table = {
        {kPlayer, 0, 0, 0, 1.0f, 0, false},     // into the barrel beside monster 21
        {21, 0, 0, 0, 1.0f, 0, false},
        {kPlayer, 20, 20, 0, 1.0f, 0, true},    // a double shot
        {22, 0, 0, 0, 0.9f, 0, false},
        {23, 0, 0, 0, 1.0f, 0, false},
        {kPlayer, 0, 0, 0, 1.0f, 0, false},     // over the gold
        {21, 10, 10, 0, 1.0f, 0, false},
        {kPlayer, -10, -10, 0, 1.0f, 0, false},
        {22, 0, 0, 0, 1.0f, 0, false},
        {23, 0, 0, 0, 0.8f, 0, false},
        {kPlayer, 0, 0, 0, 1.0f, 0, false},
        {21, 0, 0, 0, 1.0f, 0, false},
    };
    return table;
}

// ---- the bundle ----

inline bool writeArmature(const std::string& folder, const std::string& name, std::vector<std::string> movements,
                          int size, uint8_t r, uint8_t g, uint8_t b, const std::string& bone = "body", int frames = 6,
                          std::vector<std::string> events = {})
{
    vqfixture::BattleUnitArmature a;
    a.name = name;
    a.movements = std::move(movements);
    a.size = size;
    a.rgba[0] = r, a.rgba[1] = g, a.rgba[2] = b, a.rgba[3] = 255;
    a.bone = bone;
    a.frames = frames;
    a.eventMovements = std::move(events);
    return vqfixture::writeBattleUnitArmature(folder, a);
}

inline std::vector<std::string> unitMovements()
{
    std::vector<std::string> names;
    for (int i = 0; i < kUnitActionCount; ++i)
        names.emplace_back(UnitActionNames[i].getData());
    return names;
}

// The map, the armatures and the tables of the stage under folder; the map's path, or "" when a
// file cannot be written.
inline std::string writeBundle(const std::string& folder)
{
    using namespace vqfixture;
    const std::string t = std::string(kTorpedo);
    bool ok = writeArmature(folder, kSub, unitMovements(), 40, 230, 30, 30) &&
              writeArmature(folder, kFish, unitMovements(), 40, 30, 200, 60) &&
              writeArmature(folder, kTorpedo, {t + "_01", t + "_02", t + "_03"}, 20, 240, 220, 20) &&
              writeArmature(folder, kBlast, {std::string(kBlast) + "_01"}, 80, 255, 150, 0, "body", 30,
                            {std::string(kBlast) + "_01"}) &&
              writeArmature(folder, kBarrel, {std::string(kBarrel) + "_01", std::string(kBarrel) + "_hit"}, 40, 120,
                            80, 40, "yes") &&
              writeArmature(folder, kGold, {std::string(kGold) + "_01"}, 16, 250, 210, 0, "yes");
    MagicRow player;
    player.id = kPlayerSkill;
    player.look = kTorpedo;
    player.blastArmature = kBlast;
    player.blastLookType = 1;
    player.blastLook = std::string(kBlast) + "_01";
    MagicRow monster = player;
    monster.id = kMonsterSkill;
    monster.hurtPercent = 6000;
    MagicRow barrel = player;
    barrel.id = kBarrelSkill;
    const std::string magic = magictypeRow(player) + magictypeRow(monster) + magictypeRow(barrel);
    ok = ok && writeFile(folder, "common/table/magictype.txt", magic) &&
         writeFile(folder, "common/table/MapobjData.txt",
                   mapObjectRow(kBarrelRow, kBarrel, std::string(kBarrel) + "_01", "barrel",
                                std::string(kBarrel) + "_hit", 1)) &&
         writeFile(folder, "common/table/s_obj_type.txt", objectKindRow(kBarrelKind, kBarrelSkill, 40, 0, 0)) &&
         writeFile(folder, "common/table/gold_item.txt",
                   goldItemRow(kGoldRow, 0, 0, 30, "coin", kGold, std::string(kGold) + "_01", "gold")) &&
         writeFile(folder, "common/table/s_ai.txt", "1|1|0|0|0\n") &&
         writeFile(folder, "common/table/s_ai_attack.txt", "") &&
         writeFile(folder, "common/table/s_monster_lookface.txt",
                   monsterLookfaceRow(500, "Eel", 1, 0, kFish, kTorpedo, kMonsterSkill) +
                       monsterLookfaceRow(501, "Pike", 1, 1, kFish, kTorpedo, kMonsterSkill));
    if (!ok)
        return "";
    BattleMap map;
    map.name = "stage";
    map.cols = kCols;
    map.rows = kRows;
    map.tile = kCell;
    return writeBattleMap(folder, map);
}

// Loads the stage's armatures now, by the path the armature loader resolves, and holds one use
// of each so that their data stays while units of them come and go.
inline bool preloadArmatures()
{
    for (const char* name : {kSub, kFish, kTorpedo, kBlast, kBarrel, kGold}) {
        const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(name);
        if (path.empty())
            return false;
        core2d::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(name, nullptr, nullptr);
    }
    return true;
}

// ---- the stage ----

class Stage : public BattleTrace::Observer {
public:
    ~Stage() override { BattleTrace::setObserver(nullptr); }

    // Reads the tables, places the units and objects on the running scene's map scene, seeds the
    // battle's random streams and starts the first turn; false when something cannot be placed.
    bool build(uint32_t decisionSeed, uint32_t visualSeed)
    {
        scene = CFighter::findMapScene();
        if (!scene)
            return false;
        seedBattleRandom(decisionSeed, visualSeed);
        TableParser* tables = TableParser::getSingleton();
        tables->initData();
        tables->initmapobjtypedata();

        battleFighterInfo me;
        me.idRole = kPlayer;
        me.nLookface = kSub;
        me.usPosX = 4;
        me.usPosY = 8;
        me.ucDir = CFighter::kFacingRight;
        me.nCurrLife = me.nMaxLife = 300;
        me.nAtk = 650;
        me.nDef = 500;
        me.attackDistance = 800;
        me.battleTorpedoinfo.powerExtra = 100;
        me.bomblook = kTorpedo;
        ItemProcessor::getSingleton()->getBombSkilldata(kPlayerSkill, me.skillInfo);
        CFighter* player = CFighter::create(me, true, false);
        player->setType(CFighter::kTypePlayer);
        scene->addElement(player);
        player->setPosition(player->getPosition());
        BattleMge::getSingleton()->setcurPlayID(kPlayer);

        // Id, type, cell, attack, defence, luck, life, sp, reach, torpedo power, move points,
        // fetter magic and the server's four values.
        HttpDataTrans::WSTransData list(1031);
        const std::vector<std::vector<int32_t>> monsters = {
            {21, 500, 11, 8, 400, 800, 0, 220, 0, 700, 60, 50, 0, 0, 0, 0, 0},
            {22, 501, 15, 8, 450, 800, 0, 30, 0, 800, 50, 50, 0, 0, 0, 0, 0},
            {23, 500, 18, 8, 400, 600, 0, 160, 0, 900, 40, 50, 0, 0, 0, 0, 0},
        };
        list.WriteInt(static_cast<int32_t>(monsters.size()));
        for (const auto& values : monsters)
            for (int32_t v : values)
                list.WriteInt(v);
        list.readCode();
        CMonsterMgr::getSingleton()->copyMonsterInfo(&list);
        CMonsterMgr::getSingleton()->addMonster_MainScreen();
        if (CMonsterMgr::getSingleton()->getMonsters().size() != monsters.size())
            return false;

        MapObjInfo barrel;
        BattleMge* battle = BattleMge::getSingleton();
        if (!battle->getMapObjInfo(kBarrelRow, barrel) || !battle->getMapobjTypeData(kBarrelKind, barrel))
            return false;
        barrel.cellX = 11;  // beside monster 21: its blast reaches the monster
        barrel.cellY = 8;
        barrel.id = 100000000 + kBarrelRow;
        MapobjFighter* object = MapobjFighter::createMapobj(barrel);
        if (!object)
            return false;
        scene->addElement(object);
        object->setSortKeyOverride(barrel.sortKey);
        object->setPosition(object->getPosition());

        const TableRow row(tables->valueOfTable(kGoldRow, TABLE_GOLD_ITEM));
        MapGoldObjInfo gold;
        using G = MapGoldObjInfo;
        row.fill(gold, &G::value0, &G::value1, &G::value2, &G::collectRadius, &G::collectSound, &G::armature,
                 &G::action, &G::text7);
        gold.id = 60000000;
        gold.cellX = 13;
        gold.cellY = 7;
        MapobjFighter* coin = MapobjFighter::createItemobj(gold);
        if (!coin)
            return false;
        coin->setType(CFighter::kTypeGold);
        scene->addElement(coin);
        coin->setPosition(coin->getPosition());

        BattleTrace::setObserver(this);
        for (const Turn& t : turns())
            if (t.actor == kPlayer)
                shots.push_back(t);
        // The player's turn first; the step machine takes it from there.
        battle->curCamp = 0;
        battle->curAttackId = kPlayer;
        battle->BattlestepManagement(7);
        return true;
    }

    // After every frame: the checks, a new turn noticed, and the player's next shot when its
    // turn has begun.
    void afterFrame()
    {
        if (done)
            return;
        ++frame;
        checkLives();
        BattleMge* battle = BattleMge::getSingleton();
        if (battle->result == BattleMge::kResultDefeat || battle->result == BattleMge::kResultVictory ||
            battle->round > kMaxRounds) {
            if (++settled >= kSettleFrames)
                finish();
            return;
        }
        if (battle->curAttackId != acting || battle->actedIds.size() != actedSeen) {
            // The machine started another unit's turn.
            closeTurn();
            acting = battle->curAttackId;
            actedSeen = battle->actedIds.size();
            ++turn;
            waited = 0;
            ownEnds = 0;
            shotHits.clear();
        }
        if (acting == kPlayer && !battle->shotFired) {
            if (shot >= shots.size() || turn >= kMaxTurns) {
                finish();
                return;
            }
            battle->shotFired = true;
            fire(shots[shot++]);
        }
        if (++waited > kTurnFrames) {
            faults.push_back("turn " + std::to_string(turn) + " of " + std::to_string(acting) + " never ended");
            finish();
        }
    }

    bool finished() const { return done; }
    // Shots a used item made double.
    int doubleShots() const { return doubles; }
    int turnsPlayed() const { return turn; }
    int frames() const { return frame; }
    // "tick event values" per trace event, in order.
    const std::vector<std::string>& lines() const { return trace; }
    // The same without the tick.
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (const std::string& line : trace)
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    // What did not hold.
    std::vector<std::string> faults;

    // ---- the trace ----
    void onLine(unsigned int tick, const std::string& line) override
    {
        trace.push_back(std::to_string(tick) + " " + line);
        // Only the acting unit's own ends count for its turn: a unit's death ends the turn of
        // its attacker as well.
        if (line == "turn-end " + std::to_string(acting)) {
            ++ownEnds;
            waited = 0;
        }
    }
    void onActionStepped(CFighter* unit, float dt) override
    {
        if (dt <= 0)
            return;
        if (!stepped.insert({BattleTrace::tick(), unit->m_uID}).second)
            faults.push_back("a unit stepped two running actions in tick " + std::to_string(BattleTrace::tick()));
    }
    void onShotHit(CFighter* shot, CFighter* target) override
    {
        if (!shotHits.insert({shot->m_uID, target->getId()}).second)
            faults.push_back("unit " + std::to_string(target->getId()) + " hit twice by one shot");
    }

private:
    void fire(const Turn& t)
    {
        CFighter* actor = BattleMge::getSingleton()->getcurBattlePlay(t.actor);
        if (!actor)
            return;
        actor->setBZoffsetPosY(t.h1, t.h2, t.h3);
        if (t.torpedo)
            actor->setCurBattleAttackSkill(t.torpedo, 0, 0, nullptr, 0);
        const size_t shotsBefore = shotsOnMap().size();
        actor->attackRun(0, t.power);
        doubleWanted = t.doubleShot;
        shotsSeen = shotsBefore;
    }
    // The turn that is over ended once by its own unit (a unit that loses its turn ends it at
    // once, a dead one has none).
    void closeTurn()
    {
        if (turn > 0 && acting != 0 && ownEnds != 1)
            faults.push_back("turn " + std::to_string(turn) + " of " + std::to_string(acting) + " ended " +
                             std::to_string(ownEnds) + " times");
    }
    void finish()
    {
        done = true;
        BattleTrace::setObserver(nullptr);
    }

    std::vector<SkillFighter*> shotsOnMap()
    {
        std::vector<SkillFighter*> out;
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* shot = dynamic_cast<SkillFighter*>(element))
                out.push_back(shot);
        return out;
    }

    void checkLives()
    {
        if (doubleWanted) {
            // The used item acts on the shot as soon as it flies.
            const std::vector<SkillFighter*> shots = shotsOnMap();
            if (shots.size() > shotsSeen) {
                shots.back()->setSkillLook_action(10100002, 0);
                doubleWanted = false;
                ++doubles;
            }
        }
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector()) {
            auto* unit = dynamic_cast<CFighter*>(element);
            if (!unit || (unit->getType() != CFighter::kTypePlayer && unit->getType() != CFighter::kTypeMonster))
                continue;
            const battleFighterInfo& info = unit->getFighterInfo();
            if (info.nCurrLife < 0 || info.nCurrLife > info.nMaxLife)
                faults.push_back("unit " + std::to_string(unit->getId()) + " has HP " +
                                 std::to_string(info.nCurrLife) + " of " + std::to_string(info.nMaxLife));
        }
    }

    VIZeridu::SCMainScene* scene = nullptr;
    std::vector<std::string> trace;
    // Units and shots by object id: a shot of a series may take the address of the one before.
    std::set<std::pair<unsigned int, uint32_t>> stepped;
    std::set<std::pair<uint32_t, int>> shotHits;
    std::vector<Turn> shots;  // the player's rows
    size_t shot = 0;
    int turn = 0;
    int acting = 0;
    size_t actedSeen = 0;
    int ownEnds = 0;
    int waited = 0;
    int settled = 0;
    int frame = 0;
    bool done = false;
    bool doubleWanted = false;
    size_t shotsSeen = 0;
    int doubles = 0;
};

}  // namespace vqstage
