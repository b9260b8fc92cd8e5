// What the battle units read of the battle and map managers: units found again by id, map
// objects met by a box, the torpedo table, the map's view, and the hand-overs to the turn flow,
// the HUD, the tutorial and the server; which kind of battle runs.
#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "BattleContext.h"
#include "BattleFixture.h"
#include "BattleMgeScene.h"
#include "CCScheduler.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "GuidedLevelBattleMode.h"
#include "PvpBattleMode.h"
#include "RecordedOpponentBattleMode.h"
#include "RoomBattleMode.h"
#include "SentLink.h"
#include "StageBattleMode.h"
#include "TableParser.h"
#include "TreasureBattleMode.h"
#include "TurnEndLog.h"
#include "TutorialBattleMode.h"

using core2d::CCPoint;
using core2d::CCRect;

namespace {

// BattleContextTest builds on BattleFixture's map scene, units and frame stepping. TearDown purges
// the ItemProcessor and TableParser singletons before the base teardown, so items and parsed
// tables from one test are not seen by the next.
class BattleContextTest : public vqtest::BattleFixture {
protected:
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        BattleFixture::TearDown();
    }
    // Shorthand for the battle manager singleton, which every test here reads through.
    BattleMge* battle() { return BattleMge::getSingleton(); }
    // A map object of the look on the cell, of the unit type, on the map scene.
    MapobjFighter* addObject(const char* look, int id, int type, int cellX, int cellY)
    {
        // The record passed to createMapobj holds only the id, the armature look and the cell; the
        // unit type is set on the created object afterwards.
        MapObjInfo info;
        info.id = id;
        info.armature = look;
        info.cellX = cellX;
        info.cellY = cellY;
        MapobjFighter* object = MapobjFighter::createMapobj(info);
        object->setType(type);
        // The object joins the map scene's elements, which is the list the collision searches
        // below walk in order.
        scene->addElement(object);
        // Sets the object's own position on it again once it is on the scene; the position value
        // itself does not change.
        object->setPosition(object->getPosition());
        return object;
    }
};

// getcurBattlePlay(id) looks the id up among the map scene's elements; getcurPlay answers with the
// unit of the id given to setcurPlayID, and setcurPlayID returns that unit.
TEST_F(BattleContextTest, UnitsAreFoundByIdOnTheMapScene)
{
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    CFighter* rival = addUnit(kGreenUnit, 9, CFighter::kTypeOpponent, 8, 15);
    // Ids 0 and -1 are never given to a unit here, and 8 lies between the two real ids 7 and 9, so
    // none of them may match by nearness or by default.
    for (int id : {0, -1, 8})
        EXPECT_EQ(battle()->getcurBattlePlay(id), nullptr) << id;
    EXPECT_EQ(battle()->getcurBattlePlay(9), rival);

    // Before any setcurPlayID there is no current player, even with a player unit on the map.
    EXPECT_EQ(battle()->getcurPlay(), nullptr) << "no player id yet";
    EXPECT_EQ(battle()->setcurPlayID(7), player);
    EXPECT_EQ(battle()->getcurPlay(), player);
    // In a player-versus-player match the local player is the match's own id.
    PVPBattle::getSingleton()->isPvp1v1 = true;
    PVPBattle::getSingleton()->myId = 9;
    // With isPvp1v1 set, the local player comes from myId (9), not from the 7 set earlier, so the
    // opponent unit is returned.
    EXPECT_EQ(battle()->getcurPlay(), rival);

    // Taking one unit off the scene hides it from the lookup; removing the whole scene then hides
    // even the unit still in it.
    scene->removeElement(rival);
    EXPECT_EQ(battle()->getcurBattlePlay(9), nullptr) << "a unit off the map is not found";
    scene->removeFromParentAndCleanup(true);
    EXPECT_EQ(battle()->getcurBattlePlay(7), nullptr) << "nor without a map scene";
}

// getskillCurObj counts projectile units on the map: one projectile is not enough, two are.
// getmonsterSize stays 0 because projectiles are not counted as monsters.
TEST_F(BattleContextTest, MoreThanOneProjectileMeansASkillIsFlying)
{
    EXPECT_FALSE(battle()->getskillCurObj());
    addUnit(kRedUnit, 20, CFighter::kTypeProjectile, 3, 15);
    EXPECT_FALSE(battle()->getskillCurObj());
    addUnit(kRedUnit, 21, CFighter::kTypeProjectile, 4, 15);
    EXPECT_TRUE(battle()->getskillCurObj());
    EXPECT_EQ(battle()->getmonsterSize(), 0);
}

TEST_F(BattleContextTest, TheFirstMapObjectInElementOrderAnswersACollision)
{
    // Three blocks on one spot: a monster (never asked), a used item, a map object.
    CFighter* monster = addUnit(kRedUnit, 30, CFighter::kTypeMonster, 12, 15);
    MapobjFighter* item = addObject(kGreenUnit, 31, CFighter::kTypeUsedItem, 12, 15);
    MapobjFighter* object = addObject(kBlueBoss, 32, CFighter::kTypeMapObject, 12, 15);
    // All three share cell 12,15, so the monster's bounding box overlaps the other two once their
    // colliders have been updated.
    frames(15);  // colliders follow the armatures' updates
    const CCRect box = monster->boundingBox();
    // The search skips the monster's own type and walks elements in the order they were added, so
    // the used item, added before the map object, answers first.
    EXPECT_EQ(battle()->getCollisionBoneMapobj(box), item);
    // Only the element that answered has its hit bone set; the map object after it is never asked,
    // so its hit bone stays null.
    EXPECT_NE(item->getHitBone(), nullptr) << "the element keeps the bone it was told";
    EXPECT_EQ(object->getHitBone(), nullptr) << "the search stopped before it";
    // With the item gone, the same box now reaches the map object next in order, and that object
    // records its bone.
    scene->removeElement(item);
    EXPECT_EQ(battle()->getCollisionBoneMapobj(box), object);
    EXPECT_NE(object->getHitBone(), nullptr);
    // An 8 x 8 box at the origin lies away from cell 12,15; the map object is asked, meets nothing
    // and its hit bone goes back to null.
    EXPECT_EQ(battle()->getCollisionBoneMapobj(CCRect(0, 0, 8, 8)), nullptr);
    EXPECT_EQ(object->getHitBone(), nullptr) << "it was asked and met nothing";

    // An opponent placed on the same cell; the extra frames update its collider before the match
    // search runs.
    CFighter* rival = addUnit(kRedUnit, 33, CFighter::kTypeOpponent, 12, 15);
    frames(15);
    // getpvp_attack_CollisionBoneobj leaves out the unit passed as the shooter, so the rival never
    // finds itself.
    EXPECT_EQ(battle()->getpvp_attack_CollisionBoneobj(box, rival), nullptr) << "not itself";
    // With the monster as the shooter, the match search returns the rival, an opponent unit on the
    // same spot.
    EXPECT_EQ(battle()->getpvp_attack_CollisionBoneobj(box, monster), rival);

    // Without a map scene there are no elements to search, so the same box that met both objects
    // meets nothing.
    scene->removeFromParentAndCleanup(true);
    EXPECT_EQ(battle()->getCollisionBoneMapobj(box), nullptr);
}

// The rows fit position x = 240 − scale·x and y = 160 − scale·(640 − y), each clamped between
// (window − scaled map size) and 0; e.g. 600,300 at ×1 gives 240 − 600 = −360 and 160 − 340 =
// −180, while 0,0 gives 240 and −480, clamped to 0 and −320.
TEST_F(BattleContextTest, CentringHoldsTheMapInsideTheWindow)
{
    CMapMgr* maps = CMapMgr::getSingleton();
    // Map 960 x 640 on a 480 x 320 window; the scene's position is its lower-left corner.
    const struct {
        float scale;
        int x, y;
        CCPoint position;
    } rows[] = {
        {1, 480, 320, CCPoint(-240, -160)},  // free: the point at the window centre
        {1, 0, 0, CCPoint(0, -320)},         // top-left corner
        {1, 960, 640, CCPoint(-480, 0)},     // bottom-right corner
        {1, 100, 600, CCPoint(0, 0)},
        {1, 900, 50, CCPoint(-480, -320)},
        {1, 600, 300, CCPoint(-360, -180)},
        {0.5f, 480, 320, CCPoint(0, 0)},     // the whole map fits
        {2, 480, 320, CCPoint(-720, -480)},
    };
    // initMapCenterPosition keeps the requested point as the map centre even when the scene
    // position had to be clamped, as the corner rows show.
    for (const auto& row : rows) {
        scene->setScale(row.scale);
        maps->initMapCenterPosition(row.x, row.y);
        EXPECT_EQ(maps->getMapCenter().x, row.x);
        EXPECT_EQ(maps->getMapCenter().y, row.y);
        EXPECT_EQ(scene->getPosition().x, row.position.x) << row.x << "," << row.y << " x" << row.scale;
        EXPECT_EQ(scene->getPosition().y, row.position.y) << row.x << "," << row.y << " x" << row.scale;
    }
    // The scene is moved away by hand; upCenterPosition(nullptr) places it again from the centre
    // stored by the last initMapCenterPosition.
    scene->setScale(1);
    maps->initMapCenterPosition(600, 300);
    scene->setPosition(CCPoint(0, 0));
    maps->upCenterPosition(nullptr);
    EXPECT_EQ(scene->getPosition().x, -360) << "centred again on the remembered point";

    // With no map scene the call is ignored and the stored centre stays 600,300 from before.
    scene->removeFromParentAndCleanup(true);
    maps->initMapCenterPosition(10, 10);
    EXPECT_EQ(maps->getMapCenter().x, 600) << "nothing without a map scene";
}

// Each map-manager view operation acts on the map scene or the scheduler while a scene exists, and
// changes nothing once the scene is gone.
TEST_F(BattleContextTest, TheViewOperationsActOnlyWithAMapScene)
{
    CMapMgr* maps = CMapMgr::getSingleton();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // The touch flag is handed straight to the scene's own flag, both on and off.
    maps->setMainTouchAction(true);
    EXPECT_TRUE(scene->getIsTouchAction());
    maps->setMainTouchAction(false);
    EXPECT_FALSE(scene->getIsTouchAction());

    // A shake leaves the map where it was.
    maps->initMapCenterPosition(480, 320);
    // mapDT starts a shake: after 5 frames y is off −160, and after 60 more frames the scene rests
    // exactly at the centred position again.
    maps->mapDT();
    frames(5);
    EXPECT_NE(scene->getPosition().y, -160) << "shaking";
    frames(60);
    EXPECT_EQ(scene->getPosition().x, -240);
    EXPECT_EQ(scene->getPosition().y, -160);

    // setTimeScale sets the shared scheduler's time scale; releaseObj puts it back to 1.
    maps->setTimeScale(0.03f);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 0.03f);
    maps->releaseObj();
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1) << "a released map ends the slow motion";
    // Without the scene setTimeScale leaves the scheduler at 1; mapDT and setMainTouchAction are
    // called here only to run with no scene present.
    scene->removeFromParentAndCleanup(true);
    maps->setTimeScale(0.5f);
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1);
    maps->mapDT();
    maps->setMainTouchAction(true);
}

TEST_F(BattleContextTest, TheTorpedoReaderTakesTheRowAndItsProjectileView)
{
    // Key 31, columns 1..27: texts "t<col>" where the record keeps text, else 1000 + col.
    std::string row = "31";
    // Column c is text "t<c>" for columns 1, 2, 3, 9, 11, 15, 16 and 24 to 27, otherwise the
    // number 1000 + c; e.g. column 4 becomes "1004" and column 24 "t24".
    for (int c = 1; c < 28; ++c) {
        const bool text = c == 1 || c == 2 || c == 3 || c == 9 || c == 11 || c == 15 || c == 16 || c >= 24;
        row += "|" + (text ? "t" + std::to_string(c) : std::to_string(1000 + c));
    }
    // The table is written to the bundle first, and initData parses it; getYuLeiInfo then reads
    // from the parsed table by key.
    bundle.write("common/table/magictype.txt", row + "\n");
    TableParser::getSingleton()->initData();

    TorpedoInfo torpedo;
    battle()->getYuLeiInfo(31, torpedo);
    EXPECT_EQ(torpedo.idRole, 31u);
    EXPECT_EQ(torpedo.szName, "t1");
    // Column 2 holds "t2", and the numeric sort field reads it as 0.
    EXPECT_EQ(torpedo.nsort, 0) << "column 2 holds text";
    EXPECT_EQ(torpedo.nLookface, "t3");
    // Each pair is the field read and the column it comes from, so the expected value is 1000 +
    // column.
    const std::pair<int32_t, int> ints[] = {
        {torpedo.power, 4},          {torpedo.attackRange, 5},      {torpedo.attackW, 6},
        {torpedo.Particleid, 7},     {torpedo.attackStyle, 8},      {torpedo.hurtEffect_type, 10},
        {torpedo.hurtTargetAction, 12}, {torpedo.hurtblastAction, 13}, {torpedo.nNumber, 14},
        {torpedo.bufBegin, 17},      {torpedo.bufEnd, 18},          {torpedo.StateType, 19},
        {torpedo.StateNum, 20},      {torpedo.Staterounds, 21},
    };
    for (const auto& [value, column] : ints)
        EXPECT_EQ(value, 1000 + column) << "column " << column;
    EXPECT_EQ(torpedo.hurtEffect, "t9");
    EXPECT_EQ(torpedo.hurtEffect_index, "t11");
    EXPECT_EQ(torpedo.nSound, "t15");
    EXPECT_EQ(torpedo.nattackSound, "t16");
    // The embedded skill record repeats the key and the name and also takes the text of column 26.
    EXPECT_EQ(torpedo.skillInfo.id, 31);
    EXPECT_EQ(torpedo.skillInfo.name, "t1");
    EXPECT_EQ(torpedo.skillInfo.text26, "t26");

    // Key 32 is not in the table: the call leaves the record as it was, with power still 5 and
    // idRole at its default 0.
    TorpedoInfo untouched;
    untouched.power = 5;
    battle()->getYuLeiInfo(32, untouched);
    EXPECT_EQ(untouched.power, 5);
    EXPECT_EQ(untouched.idRole, 0u);
}

TEST_F(BattleContextTest, HandOversAreWrittenDownWithTheirArguments)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    BattleMge* b = battle();
    // The timer's look is preloaded with a colour before openBattleTime needs it.
    preload("object_1002", std::vector<std::string>{"object_1002_02"}, vqtest::Rgba{200, 0, 200, 255});  // the timer
    // openBattleTime(true) puts a node tagged kTagBattleTimer on the battle scene's UI node.
    b->openBattleTime(true);
    ASSERT_NE(battlescene::uiNode(), nullptr);
    EXPECT_NE(battlescene::uiNode()->getChildByTag(BattleMge::kTagBattleTimer), nullptr) << "the turn timer is up";

    // The HUD's aiming dots are real: drawn over the unit, filled by the flight.
    BattleUIMge* hud = BattleUIMge::getSingleton();
    // The unit is made the current player first; the curve with point count 12 then puts a
    // trajectory node under that unit's UI node and keeps 12 points.
    b->setcurPlayID(7);
    hud->ScDrawCubicBezier(CCPoint(0, 0), CCPoint(1, 2), CCPoint(3, 4), CCPoint(5, 6), 12, 0, unit);
    EXPECT_NE(unit->getUINode()->getChildByTag(BattleUIMge::kTagTrajectory), nullptr);
    EXPECT_EQ(hud->getTrajectoryPoints().size(), 12u);
    // With those 12 points, drawD(40) leaves 4 of the dots shown.
    hud->drawD(40);
    EXPECT_EQ(hud->shownDots, 4);

    // A tutorial landing without the tutorial's map acts on nothing.
    Novicebattle::getSingleton()->shotInFlight = true;
    // The landing is handed over while a shot is marked in flight; without the tutorial's map the
    // mark stays set, and it is cleared so that later code starts without it.
    Novicebattle::getSingleton()->skillposEnd(CCPoint(3, 4));
    EXPECT_TRUE(Novicebattle::getSingleton()->shotInFlight);
    Novicebattle::getSingleton()->shotInFlight = false;
    // addMoneyNum adds to the current treasure money rather than setting it.
    const int money = Profitbattle::getSingleton()->getMoney();
    Profitbattle::getSingleton()->addMoneyNum(1);
    EXPECT_EQ(Profitbattle::getSingleton()->getMoney(), money + 1);
}

TEST_F(BattleContextTest, TheLocalUnitsMovesShotsAndHurtsGoToTheServer)
{
    // SentLink records each message sent to the server; take hands back the recorded messages and
    // starts a new record, as the second take shows.
    vqtest::SentLink link;
    ASSERT_TRUE(link.connect());
    PVPBattle* pvp = PVPBattle::getSingleton();
    // The move goes out at once as 1058 with its three values in call order.
    pvp->pvp_sendMoveData(160, 480, 2);
    // 1052 carries the y values of the last three curve points (−2, −4, −6), the 80, two zeros,
    // the start point 160,480 and the 3; the 25 and the x values of the points are not in the
    // message.
    pvp->setBzPosData(CCPoint(160, 480), 3, CCPoint(0, 0), CCPoint(1, -2), CCPoint(3, -4), CCPoint(5, -6), 25, 80);
    // The plain hurt is only kept; the critical hurt goes out at once as 1059 {9, 300} and is also
    // kept.
    pvp->pvp_skillattackHurt(9, 120, 0);
    pvp->pvp_skillattackC_Hurt(9, 300);
    pvp->pvp_sendHurtdata();
    // Only the critical hit goes out at once (1059); 1053 carries every hurt with its flag.
    EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{1058, {160, 480, 2}},
                                                      {1052, {-2, -4, -6, 80, 0, 0, 160, 480, 3}},
                                                      {1059, {9, 300}},
                                                      {1053, {2, 9, 120, 2, 9, 300, 1}}}));
    // pvp_sendHurtdata does not empty sentHurts, so a second call sends the same two hurts again;
    // only pvp_ClearData empties the list.
    ASSERT_EQ(pvp->sentHurts.size(), 2u) << "kept until cleared";
    pvp->pvp_sendHurtdata();
    EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{1053, {2, 9, 120, 2, 9, 300, 1}}})) << "sent again whole";
    pvp->pvp_ClearData();
    EXPECT_TRUE(pvp->sentHurts.empty());
}

TEST_F(BattleContextTest, KeptHurtsAreTakenOnceAndFlowLeavesValuesAlone)
{
    PVPBattle* pvp = PVPBattle::getSingleton();
    // get_pvp_ct_battle_hurt(9) hands out id 9's critical entries in list order, each once (50,
    // then 60), then 0; entries of other ids stay.
    pvp->criticalHurts = {{9, 50, 1}, {4, 70, 1}, {9, 60, 1}};
    pvp->keptHurts = {{4, 20, 0}};
    EXPECT_EQ(pvp->get_pvp_ct_battle_hurt(9), 50);
    EXPECT_EQ(pvp->get_pvp_ct_battle_hurt(9), 60);
    EXPECT_EQ(pvp->get_pvp_ct_battle_hurt(9), 0);
    // getpvp_skillBomHurt takes from keptHurts the same way: 20 once, then 0.
    EXPECT_EQ(pvp->getpvp_skillBomHurt(4), 20);
    EXPECT_EQ(pvp->getpvp_skillBomHurt(4), 0);
    // Id 4's critical entry was passed over while id 9's were taken and is still there to return
    // 70.
    EXPECT_EQ(pvp->get_pvp_ct_battle_hurt(4), 70);

    // UpdatefolwMove and setFlowAttackData take their values by reference; in this battle they
    // leave steps, range and the three heights as they were.
    int steps = 12;
    float range = 300, h1 = 1, h2 = 2, h3 = 3;
    battle()->UpdatefolwMove(2, steps);
    battle()->setFlowAttackData(3, range, h1, h2, h3);
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(range, 300);
    EXPECT_EQ(h1 + h2 + h3, 6);
}

TEST_F(BattleContextTest, TheBurnCountsDownToTheBurningUnitsTurnEnd)
{
    addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    vqtest::TurnEndLog turnEnds;
    // The log records the unit id of every turn end from here on.
    turnEnds.install();
    // With burnTurns at 2 the first delBurnNum only counts to 1; the second reaches 0 and ends the
    // turn of burnUnitId; the third must not end it again, so 7 is recorded once.
    battle()->burnUnitId = 7;
    battle()->burnTurns = 2;
    battle()->delBurnNum();
    EXPECT_TRUE(turnEnds.ids.empty());
    battle()->delBurnNum();
    battle()->delBurnNum();
    ASSERT_FALSE(turnEnds.ids.empty());
    EXPECT_EQ(turnEnds.ids.front(), 7);
    EXPECT_EQ(std::count(turnEnds.ids.begin(), turnEnds.ids.end(), 7), 1);
}

TEST_F(BattleContextTest, LeavingTheBattleClosesTheCurveEditor)
{
    // EndGame(nullptr) sets curveEditorShown back to 0.
    battle()->curveEditorShown = 1;
    battle()->EndGame(nullptr);
    EXPECT_EQ(battle()->curveEditorShown, 0);
}

// Which kind of battle runs: the running context hands out the strategy of the kind its mode
// managers and the map say is active (a match before a room battle, the treasure hunt, a
// one-against-one map with no live match, the tutorial and a guided level), and a stage's when
// none is; each kind keeps its one strategy while it runs.

class BattleModeTest : public vqtest::BattleFixture {
protected:
    // Flags are cleared before the base teardown so that a kind switched on by one test does not
    // pick the strategy in the next.
    void TearDown() override
    {
        clearFlags();
        BattleFixture::TearDown();
    }
    // Resets every flag that the helpers below switch on, so each case starts from a stage.
    static void clearFlags()
    {
        PVPBattle::getSingleton()->isPvp1v1 = false;
        CMapMgr::getSingleton()->setIsRoomPvp(false);
        CMapMgr::getSingleton()->setIsPvp1v1(false);
        Profitbattle::getSingleton()->setIsProfitbattle(false);
        Novicebattle::getSingleton()->isActive = false;
        BattleMge::getSingleton()->noviceLevel = false;
    }
    // Each helper switches on the one flag of its kind; cases combine them to show which kind
    // wins.
    static void match() { PVPBattle::getSingleton()->isPvp1v1 = true; }
    static void room() { CMapMgr::getSingleton()->setIsRoomPvp(true); }
    static void oneAgainstOneMap() { CMapMgr::getSingleton()->setIsPvp1v1(true); }
    static void treasure() { Profitbattle::getSingleton()->setIsProfitbattle(true); }
    static void tutorial() { Novicebattle::getSingleton()->isActive = true; }
    static void guidedLevel() { BattleMge::getSingleton()->noviceLevel = true; }
};

TEST_F(BattleModeTest, TheActiveKindChoosesItsStrategy)
{
    // std::function lets a case hold either a named helper or a lambda combining several; the
    // strategy is held as a type_info reference for typeid comparison.
    struct Case {
        const char* name;
        std::function<void()> start;
        const std::type_info& strategy;
    };
    // The rows fix the precedence: a match wins over a room flag and over the one-against-one map,
    // and the tutorial wins over a guided level.
    const Case cases[] = {
        {"nothing but a stage", [] {}, typeid(StageBattleMode)},
        {"a match", match, typeid(PvpBattleMode)},
        {"a match on its map", [] { match(), oneAgainstOneMap(); }, typeid(PvpBattleMode)},
        {"a room battle", room, typeid(RoomBattleMode)},
        {"a match on a map still flagged a room", [] { match(), room(); }, typeid(PvpBattleMode)},
        {"the treasure hunt", treasure, typeid(TreasureBattleMode)},
        {"a one-against-one map without a live match", oneAgainstOneMap, typeid(RecordedOpponentBattleMode)},
        {"the tutorial", tutorial, typeid(TutorialBattleMode)},
        {"a guided level", guidedLevel, typeid(GuidedLevelBattleMode)},
        {"a guided level's first step while the tutorial runs", [] { tutorial(), guidedLevel(); },
         typeid(TutorialBattleMode)},
    };
    // The running context is taken once; mode() is asked again after each flag change and must
    // follow the flags.
    BattleContext& battle = BattleContext::running();
    for (const Case& c : cases) {
        clearFlags();
        c.start();
        BattleMode& first = battle.mode();
        EXPECT_EQ(typeid(first), c.strategy) << c.name;
        // A second mode() call with unchanged flags returns the very same strategy object.
        EXPECT_EQ(&battle.mode(), &first) << c.name << ": one strategy while the kind runs";
    }
}

// What each kind decides of the map, the start, the turns and the end, as the battle manager and
// the map decided it from the flags of the kind that runs.
TEST_F(BattleModeTest, EachKindDecidesTheMapTheTurnsAndTheEnd)
{
    using Start = BattleMode::MapStart;
    // One field per question a BattleMode answers; guide stands for three guide-step questions
    // joined together.
    struct Decisions {
        Start start;
        bool pvpMap, matchFlow, matchClock, heroFacing, listsPlayer, autoAttack, closesAutoAttack, stageTip,
            timesTurns, guide, matchMoveHint, lifeFromServer, resultGuardsExit, reportsExit, matchReward;
    };
    // The decisions as the start's number and a letter per answer, so that a failure shows which.
    const auto describe = [](const Decisions& d) {
        // Comparing strings makes a failing case print all answers at once; e.g. a stage's answers
        // read FFFFFTTTTFFFTFF after its start number.
        std::string text = std::to_string(static_cast<int>(d.start)) + " ";
        for (bool answer : {d.pvpMap, d.matchFlow, d.matchClock, d.heroFacing, d.listsPlayer, d.autoAttack,
                            d.closesAutoAttack, d.stageTip, d.timesTurns, d.guide, d.matchMoveHint, d.lifeFromServer,
                            d.resultGuardsExit, d.reportsExit, d.matchReward})
            text += answer ? 'T' : 'F';
        return text;
    };
    const auto of = [](const BattleMode& m) {
        // The guide waits only at its own steps: the first level's opening, the second level's
        // end-turn step and the walk lesson's flow step.
        const bool guide = m.holdsAim(100) && m.turnEndAdvancesGuide(202) && m.walkEndsGuideStep(36);
        // Neighbouring steps (101, 203, 35, 39) and the two steps swapped (202 held for aim, 100
        // for the turn end) never count for any kind.
        EXPECT_FALSE(m.holdsAim(101) || m.holdsAim(202) || m.turnEndAdvancesGuide(203) ||
                     m.turnEndAdvancesGuide(100) || m.walkEndsGuideStep(35) || m.walkEndsGuideStep(39));
        return Decisions{m.mapStart(), m.opensPvpMap(), m.startsMatchFlow(), m.runsMatchClock(), m.keepsHeroFacing(),
                         m.listsPlayerForResults(), m.offersAutoAttack(), m.closesAutoAttackEachTurn(),
                         m.showsStageTip(), m.timesTurns(), guide, m.hintsMatchMove(), m.healsFromServer(),
                         m.resultGuardsExit(), m.reportsExit(), m.rewardsAsMatch()};
    };
    // One-letter names keep each case's fifteen answers on one line in the order of Decisions.
    constexpr bool T = true, F = false;
    // A plain function pointer works here because every lambda in the rows captures nothing.
    const struct {
        const char* name;
        void (*start)();
        Decisions decides;
    } cases[] = {
        {"a stage", [] {}, {Start::Stage, F, F, F, F, F, T, T, T, T, F, F, F, T, F, F}},
        {"a match before its map", match, {Start::Stage, F, F, F, F, F, F, T, T, T, F, F, T, T, T, F}},
        {"a match on its map", [] { match(), oneAgainstOneMap(); },
         {Start::OneAgainstOne, T, T, T, T, T, F, F, F, T, F, T, T, T, T, T}},
        {"a room battle", room, {Start::Stage, T, F, F, F, F, T, T, T, T, F, F, F, T, F, F}},
        {"the treasure hunt", treasure, {Start::Treasure, F, F, F, F, F, T, T, T, T, F, F, F, F, F, F}},
        {"a recorded opponent", oneAgainstOneMap, {Start::OneAgainstOne, T, T, T, T, T, F, F, F, T, F, T, F, T, T, T}},
        {"the tutorial", tutorial, {Start::Tutorial, F, F, F, F, F, T, T, T, T, F, F, F, T, F, F}},
        {"a guided level", guidedLevel, {Start::Stage, F, F, F, F, F, T, T, T, F, T, F, F, T, F, F}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE puts the case's name on any failure inside the loop.
        SCOPED_TRACE(c.name);
        clearFlags();
        c.start();
        EXPECT_EQ(describe(of(BattleContext::running().mode())), describe(c.decides));
    }
}

TEST_F(BattleModeTest, AManagerNotYetMadeRunsNoKindAndIsNotMadeByTheQuestion)
{
    // The match and treasure managers are purged first; mode() then falls back to the stage
    // strategy, and takePvp and takeTreasure return null instead of creating the managers.
    PVPBattle::purgeSingleton();
    Profitbattle::purgeSingleton();
    BattleContext& battle = BattleContext::running();
    const BattleMode& mode = battle.mode();
    EXPECT_EQ(typeid(mode), typeid(StageBattleMode));
    EXPECT_EQ(battle.takePvp(), nullptr);
    EXPECT_EQ(battle.takeTreasure(), nullptr);
}

TEST_F(BattleModeTest, TheFacadesAreTheRunningBattlesParts)
{
    // The context's parts are the very manager singletons, and the battle manager, the HUD and a
    // unit made during the battle each point back to this same context.
    BattleContext& battle = BattleContext::running();
    EXPECT_EQ(BattleMge::getSingleton(), battle.battle());
    EXPECT_EQ(BattleUIMge::getSingleton(), battle.hud());
    EXPECT_EQ(PVPBattle::getSingleton(), battle.pvp());
    EXPECT_EQ(Novicebattle::getSingleton(), battle.tutorial());
    EXPECT_EQ(Profitbattle::getSingleton(), battle.treasure());
    EXPECT_EQ(&BattleMge::getSingleton()->battleContext(), &battle);
    EXPECT_EQ(&BattleUIMge::getSingleton()->battleContext(), &battle);
    // A unit made while the battle runs plays in it.
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    EXPECT_EQ(&unit->battleContext(), &battle);
}

}  // namespace
