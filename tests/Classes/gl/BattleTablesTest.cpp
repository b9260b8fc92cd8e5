// The battle manager's table readers over tables the test writes, the placing of a map's objects
// and items, and the collision and pick-up questions the units ask.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "BattleOccludedOBJMge.h"
#include "MapobjFighter.h"
#include "TableParser.h"

namespace {

using core2d::CCPoint;
using core2d::CCRect;

// Table-reading checks on a bare battle fixture; each test writes only the tables it needs, so a
// reader finding no row sees a missing row, not stale data.
class BattleTablesTest : public vqtest::BattleFixture {
protected:
    BattleMge* battle() { return BattleMge::getSingleton(); }

    // Writes the tables and reads them in.
    void tables(const std::vector<std::pair<std::string, std::string>>& files)
    {
        // Each table lands under common/table/ in the test bundle, where the table parser looks
        // for it.
        for (const auto& [name, text] : files)
            bundle.write("common/table/" + name, text);
        // The parser reads every table in one pass, so it has to run after all the writes; a table
        // written later would go unread.
        TableParser::getSingleton()->initData();
    }

    // Objects of the map and the map itself: row 700 holds object 800 (kind 5) at (4, 6) with
    // link 11 and object 801 (kind 6) at a cell the map rejects, then (3, 2) for object 800 again.
    void mapTables()
    {
        // MapAllobjinfo groups are five fields: object, cell x, cell y, link, kind. So
        // "800|4|6|11|5" places object 800 at (4, 6) with link 11 and kind 5. Mapgoldeninfo groups
        // are three fields: item, cell x, cell y.
        tables({{"MapobjData.txt", "800|unit_red|stand|barrel|hit|0\n801|unit_green|idle|rock|crack|1\n"},
                {"s_obj_type.txt", "5|51|52|53|54\n6|61|62|63|64\n"},
                {"MapAllobjinfo.txt", "700|3|800|4|6|11|5|801|-5|6|12|6|800|3|2|13|6\n701|0\n"},
                {"gold_item.txt", "900|1|2|40|coin|unit_green|stand|gold\n901|0|2|40|gem|unit_green|stand|gem\n"},
                {"Mapgoldeninfo.txt", "700|3|900|8|3|901|9|3|900|-1|3\n"}});
    }
};

TEST_F(BattleTablesTest, ObjectRowsComeTogetherFromThreeTables)
{
    mapTables();
    MapItemObjInfo info;
    // One object row is built from three tables: the placing group from MapAllobjinfo, armature,
    // actions, name and occluder flag from MapobjData, and the four parameters from s_obj_type by
    // the group's kind.
    battle()->getAllMapObjInfo(700, info);
    EXPECT_EQ(info.id, 700);
    EXPECT_EQ(info.count, 3);
    ASSERT_EQ(info.objects.size(), 3u);
    const MapObjInfo& first = info.objects[0];
    EXPECT_EQ(first.id, 800);
    EXPECT_EQ(first.armature, "unit_red");
    EXPECT_EQ(first.action, "stand");
    EXPECT_EQ(first.name3, "barrel");
    EXPECT_EQ(first.hitAction, "hit");
    EXPECT_EQ(first.occluder, 0);
    EXPECT_EQ(first.cellX, 4);
    EXPECT_EQ(first.cellY, 6);
    EXPECT_EQ(first.link, 11);
    EXPECT_EQ(first.kind, 5);
    // Kind 5's s_obj_type row gives 51 to 54.
    EXPECT_EQ(std::vector<int>({first.param1, first.param2, first.param3, first.param4}),
              std::vector<int>({51, 52, 53, 54}));
    EXPECT_EQ(info.objects[1].id, 801);
    EXPECT_EQ(info.objects[1].occluder, 1);
    EXPECT_EQ(info.objects[1].param4, 64);
    // The third group reuses 800 with kind 6, so a kind belongs to the placing, not to the object.
    EXPECT_EQ(info.objects[2].kind, 6) << "the same object with another kind";

    MapItemObjInfo none;
    // A row with count 0 still sets the id and adds no objects.
    battle()->getAllMapObjInfo(701, none);
    EXPECT_EQ(none.id, 701);
    EXPECT_TRUE(none.objects.empty()) << "count 0";

    MapItemObjInfo untouched;
    untouched.id = 5;
    // A missing row returns without writing, so the id stays 5.
    battle()->getAllMapObjInfo(702, untouched);
    EXPECT_EQ(untouched.id, 5) << "a missing row";
}

TEST_F(BattleTablesTest, ItemTemplatesNumberTheirItemsFromSixtyMillion)
{
    mapTables();
    MapItemTemplate items;
    // Items take ids 60000000 plus their index in the row, not their gold_item id.
    battle()->getMapItemTemplate(700, items);
    EXPECT_EQ(items.id, 700);
    EXPECT_EQ(items.count, 3);
    ASSERT_EQ(items.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(items.items[i].id, 60000000 + static_cast<int>(i));
    const MapGoldObjInfo& coin = items.items[0];
    // The first three values and the collect radius come from gold_item row 900: 900, 1, 2 and 40.
    EXPECT_EQ(std::vector<int>({coin.value0, coin.value1, coin.value2, coin.collectRadius}),
              std::vector<int>({900, 1, 2, 40}));
    EXPECT_EQ(coin.collectSound, "coin");
    EXPECT_EQ(coin.armature, "unit_green");
    EXPECT_EQ(coin.action, "stand");
    EXPECT_EQ(coin.text7, "gold");
    EXPECT_EQ(coin.cellX, 8);
    EXPECT_EQ(coin.cellY, 3);
    EXPECT_EQ(items.items[1].collectSound, "gem");
}

// Counts that promise more groups than a row holds stop at the last whole group; fields that
// hold no number read 0.
TEST_F(BattleTablesTest, DamagedRowsStopAtTheLastWholeGroup)
{
    struct Case {
        const char* objects;
        const char* items;
        size_t objectCount, itemCount;
        int firstPlacement;  // cell x + cell y + link of the first object
    };
    // Traces: count 5, but only "800|4|6|11|5" is whole, giving 1 object placed at 4 + 6 + 11 =
    // 21. Count 9 yields one whole "900|8|3". INT_MAX and negative counts yield nothing. "x|y|z"
    // reads 0 + 0 + 0 = 0.
    const Case cases[] = {
        {"700|5|800|4|6|11|5|800|1\n", "700|9|900|8|3|900|1\n", 1, 1, 21},
        {"700|2147483647|800|4|6\n", "700|2147483647|900|8\n", 0, 0, 0},
        {"700|-3|800|4|6|11|5\n", "700|-1|900|8|3\n", 0, 0, 0},
        {"700|1|800|x|y|z|5\n", "700|1|900|a|b\n", 1, 1, 0},
    };
    for (const Case& c : cases) {
        tables({{"MapobjData.txt", "800|unit_red|stand|barrel|hit|0\n"},
                {"s_obj_type.txt", "5|51|52|53|54\n"},
                {"gold_item.txt", "900|1|2|40|coin|unit_green|stand|gold\n"},
                {"MapAllobjinfo.txt", c.objects},
                {"Mapgoldeninfo.txt", c.items}});
        MapItemObjInfo objects;
        battle()->getAllMapObjInfo(700, objects);
        MapItemTemplate items;
        battle()->getMapItemTemplate(700, items);
        EXPECT_EQ(objects.objects.size(), c.objectCount) << c.objects;
        EXPECT_EQ(items.items.size(), c.itemCount) << c.items;
        if (!objects.objects.empty()) {
            EXPECT_EQ(objects.objects[0].cellX + objects.objects[0].cellY + objects.objects[0].link, c.firstPlacement);
        }
    }
}

TEST_F(BattleTablesTest, SoundSetsAndThePlayersStartPosition)
{
    // Sound row 12 holds eight names. The playposdata row is cell 5, 7, then 31, 0, mana 80,
    // attack 650, defence 500, 12 and the look.
    tables({{"sub_sound.txt", "12|s1|s2|s3|s4|s5|s6|s7|s8\n"},
            {"magictype.txt", "31|shot|1|torpedo_a|250|60|30\n"},
            {"playposdata.txt", "700|5|7|31|0|80|650|500|12|unit_green\n"}});
    playSound_Data sounds;
    battle()->getplaySound_Info(12, sounds);
    EXPECT_EQ(sounds.id, 12);
    for (int i = 0; i < playSound_Data::kSounds; ++i)
        EXPECT_EQ(sounds.sounds[i], "s" + std::to_string(i + 1));
    playSound_Data none;
    none.id = 4;
    battle()->getplaySound_Info(13, none);
    EXPECT_EQ(none.id, 4);

    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 2, 2);
    // The position is the cell times kCell, so (5, 7) becomes (5 * kCell, 7 * kCell).
    battle()->getPlayPosDataInfo(700, unit);
    EXPECT_EQ(unit->getPosition().x, 5 * kCell);
    EXPECT_EQ(unit->getPosition().y, 7 * kCell);
    EXPECT_EQ(unit->getFighterInfo().nCurrMana, 80);
    EXPECT_EQ(unit->getFighterInfo().nLookface, "unit_green");
    EXPECT_EQ(unit->getFighterInfo().nAtk, 650);
    EXPECT_EQ(unit->getFighterInfo().nDef, 500);
    EXPECT_EQ(unit->getFighterInfo().myuAtk, 12) << "the third value handed with attack and defence";

    // Row 701 does not exist, so the unit keeps the position from row 700.
    battle()->getPlayPosDataInfo(701, unit);
    EXPECT_EQ(unit->getPosition().x, 5 * kCell) << "a missing row moves nothing";
    // With a null unit the call only has to return.
    battle()->getPlayPosDataInfo(700, nullptr);
}

TEST_F(BattleTablesTest, PlacingAMapCreatesWhatTheMapAcceptsAndCountsEveryItem)
{
    mapTables();
    // The 3 is set beforehand so the assertion below can show that placing a map starts a new
    // reward.
    battle()->reward.level = 3;
    battle()->createMapPlayobj(700);
    EXPECT_EQ(battle()->reward.mapid, 700);
    EXPECT_EQ(battle()->reward.level, 0) << "a fresh reward";
    // All three item groups are counted, including the one at cell x -1.
    EXPECT_EQ(battle()->itemsPlaced, 3) << "also the item the map rejects";

    std::vector<int> objects, gold;
    // Map objects and gold are told apart by unit type among the scene's sorted elements.
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* unit = dynamic_cast<MapobjFighter*>(element)) {
            if (unit->getType() == CFighter::kTypeMapObject)
                objects.push_back(unit->getId());
            else if (unit->getType() == CFighter::kTypeGold)
                gold.push_back(unit->getId());
        }
    // Object 801 sits at cell x -5, which the map rejects, so only the two placings of 800 appear.
    EXPECT_EQ(objects, std::vector<int>({800, 800})) << "801 stands outside the map";
    EXPECT_EQ(gold, std::vector<int>({60000000})) << "901 has no first value, the third is outside the map";

    // The entries carry the record's index: 0 and 2 for the two 800 placings, while index 1 (the
    // rejected 801) leaves a gap.
    const std::vector<OccludedOBJPos>& occluders = BattleOccludedOBJMge::getSingleton()->entries();
    ASSERT_EQ(occluders.size(), 2u);
    EXPECT_EQ(occluders[0].id, 0);
    EXPECT_EQ(occluders[0].pos.x, 4 * kCell);
    EXPECT_EQ(occluders[1].id, 2) << "keyed by the record's index";
}

TEST_F(BattleTablesTest, CollisionsTakeTheFirstElementOfTheKindAsked)
{
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 5);
    CFighter* monster = addUnit(kGreenUnit, 21, CFighter::kTypeMonster, 10, 5);
    CFighter* usedItem = addUnit(kGreenUnit, 30, CFighter::kTypeUsedItem, 15, 5);
    CFighter* object = addUnit(kRedUnit, 31, CFighter::kTypeMapObject, 15, 5);
    CFighter* opponentA = addUnit(kRedUnit, 40, CFighter::kTypeOpponent, 20, 5);
    CFighter* opponentB = addUnit(kRedUnit, 41, CFighter::kTypeOpponent, 20, 5);
    // Two frames run before any collision question is asked.
    frames(2);

    const CCRect atObjects(15 * kCell - 5, 5 * kCell - 5, 10, 10);
    // The used item and the map object share cell (15, 5). The used item was added first, so it is
    // the one returned.
    EXPECT_EQ(battle()->getCollisionBoneMapobj(atObjects), usedItem) << "the first in element order";
    EXPECT_EQ(battle()->getCollisionBoneMapobj(CCRect(10 * kCell - 5, 5 * kCell - 5, 10, 10)), nullptr)
        << "a monster is no map object";
    (void)object;
    (void)monster;
    const CCRect atOpponents(20 * kCell - 5, 5 * kCell - 5, 10, 10);
    // The asking unit is skipped: when opponent A asks, it gets B, which shares its cell.
    EXPECT_EQ(battle()->getpvp_attack_CollisionBoneobj(atOpponents, player), opponentA);
    EXPECT_EQ(battle()->getpvp_attack_CollisionBoneobj(atOpponents, opponentA), opponentB);
    // There are no opponents at the objects' cell, so the answer is null.
    EXPECT_EQ(battle()->getpvp_attack_CollisionBoneobj(atObjects, player), nullptr);
}

TEST_F(BattleTablesTest, APickUpWithinItsRangeIsEatenAndCounted)
{
    tables({{"gold_item.txt", "900|1|2|40|coin|unit_green|stand|gold\n"}});
    MapGoldObjInfo near, far;
    // The near and far items start as copies of gold_item 900, with collect radius 40.
    ASSERT_TRUE(battle()->getMapItemInfo(900, near));
    far = near;
    // The near item is one cell right of the player's cell; the far one is four cells right.
    near.id = 60000000, near.cellX = 6, near.cellY = 5;
    far.id = 60000001, far.cellX = 9, far.cellY = 5;
    MapobjFighter* farItem = MapobjFighter::createItemobj(far);
    MapobjFighter* nearItem = MapobjFighter::createItemobj(near);
    ASSERT_TRUE(farItem && nearItem);
    for (MapobjFighter* item : {farItem, nearItem}) {
        item->setType(CFighter::kTypeGold);
        scene->addElement(item);
    }
    CFighter* player = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 5);
    const CCPoint centre = nearItem->getPosition();
    // Standing exactly 40 from the near item still takes it, so the radius bound counts as in
    // range.
    player->setPosition(CCPoint(centre.x - 40, centre.y));  // exactly at the range
    battle()->itemsEaten = 0;
    battle()->getGoldattackobj(player);
    EXPECT_EQ(battle()->itemsEaten, 1);
    // The near item was eaten already, and the far one lies 3 * kCell + 40 away, beyond the
    // radius.
    battle()->getGoldattackobj(player);
    EXPECT_EQ(battle()->itemsEaten, 1) << "taken once; the other lies out of range";
    player->setPosition(CCPoint(centre.x - 200, centre.y));
    // A null unit eats nothing and leaves the count as it was.
    battle()->getGoldattackobj(nullptr);
    EXPECT_EQ(battle()->itemsEaten, 1);
}

}  // namespace
