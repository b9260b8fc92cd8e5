// Use-items: their rows, their movement patterns, and what a touching shot gets from them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleEffectCodes.h"
#include "UseItemFixture.h"

using core2d::CCPoint;

namespace {

// Each test starts from the use-item armature, effects and drop sound of the fixture, plus a magic
// table row with id 31 that is written before any test body runs; has() is the exact-text check
// that the overlay assertions use.
class UseItemTest : public vqtest::UseItemFixture {
protected:
    void SetUp() override
    {
        UseItemFixture::SetUp();
        writeTables(magicRow(31, kShotLook, 0, kBlastLook, 1, kBlastMove));
    }
    // Linear search over the label texts; only a whole-string match counts, so "str6015" does not
    // match "str60".
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The thirteen pipe-separated fields go into the record in order, including the two unnamed
// columns col4 and col10. itemId comes from no column. An empty or null row is refused and leaves
// the record as it was, as the templateId of 3 shows.
TEST_F(UseItemTest, ARowFillsTheRecordColumnByColumn)
{
    USEMapItem_Data d;
    ASSERT_TRUE(readUseMapItemRow("7|4|3|5|40|2|16|6|250|300|99|item_a|item_a_01", d));
    EXPECT_EQ(d.templateId, 7);
    EXPECT_EQ(d.moveMode, 4);
    EXPECT_FLOAT_EQ(d.cellX, 3);
    EXPECT_FLOAT_EQ(d.cellY, 5);
    EXPECT_EQ(d.col4, 40);
    EXPECT_EQ(d.riseTiles, 2);
    EXPECT_EQ(d.dropStep, 16);
    EXPECT_EQ(d.dropCount, 6);
    EXPECT_EQ(d.dropTime, 250);
    EXPECT_EQ(d.riseTime, 300);
    EXPECT_EQ(d.col10, 99);
    EXPECT_STREQ(d.armature.getData(), "item_a");
    EXPECT_STREQ(d.action.getData(), "item_a_01");
    EXPECT_EQ(d.itemId, 0) << "not a column";
    USEMapItem_Data untouched;
    untouched.templateId = 3;
    EXPECT_FALSE(readUseMapItemRow("", untouched));
    EXPECT_FALSE(readUseMapItemRow(nullptr, untouched));
    EXPECT_EQ(untouched.templateId, 3);
}

// Template 7 sits on cell (6, 4), so it stands at 6 and 4 times kCell. The placed item takes the
// last column of its row as its movement name. Its item id 900 is kept even though the item table
// is empty. Template -2 has a row but is refused like 0, and 8 is refused because no row has it.
TEST_F(UseItemTest, AnItemStandsOnItsCellAndNeedsARowWithATemplateIdAboveZero)
{
    writeItemTables(specialRow({7, 0, 6, 4, 1, 10, 1, 100, 100}) + specialRow({-2, 0, 1, 1, 1, 10, 1, 100, 100}), "");
    MapobjFighter* item = placeItem(7, 900);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getType(), CFighter::kTypeUsedItem);
    EXPECT_TRUE(at(item->getPosition(), 6 * kCell, 4 * kCell));
    EXPECT_EQ(item->getUseItem().itemId, 900);
    EXPECT_TRUE(item->getIsActive());
    EXPECT_STREQ(item->getMovementName().getData(), "item_t_01");
    for (int id : {0, -2, 8})
        EXPECT_EQ(MapobjFighter::createUseMapItem(id, 900), nullptr) << id;
}

TEST_F(UseItemTest, EachItemCodeActsOnTheShotOrItsShooter)
{
    // A null text means none of the three shot texts or neither shooter text may appear on that
    // overlay. Each row's data1 is the item's value column: 30 adds to life, 2500 is stored, 7
    // becomes the flow resistance and 3 becomes the turns left.
    const struct {
        int idType, data1;
        const char* shotText;     // on the shot's overlay
        const char* shooterText;  // on the shooter's overlay
    } rows[] = {
        {10100002, 0, "str21055", nullptr}, {10100003, 0, "str21055", nullptr}, {10200000, 30, nullptr, nullptr},
        {10200000, 0, nullptr, nullptr},    {10400000, 2500, nullptr, "str6015"}, {10600000, 0, nullptr, "str6017"},
        {11500000, 7, nullptr, nullptr},    {11600000, 5, "str6100", nullptr},  {11700000, 3, "str6101", nullptr},
        {10300000, 9, nullptr, nullptr},
    };
    std::string items;
    // Row i becomes item 900 + i named "Item" + i. This lets each pass below use its own item and
    // check its own name.
    for (size_t i = 0; i < std::size(rows); ++i)
        items += itemRow(900 + static_cast<int>(i), rows[i].idType, "Item" + std::to_string(i), rows[i].data1);
    writeItemTables(specialRow({7, 0, 20, 4, 1, 10, 1, 100, 100}), items);

    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(std::to_string(r.idType) + " " + std::to_string(r.data1));
        // A new shooter for each row, with id 50 + i and life set to 40. Life checks can then tell
        // 40 + 30 = 70 from an untouched 40.
        CFighter* from = shooter(50 + static_cast<int>(i), CFighter::kTypePlayer);
        from->getFighterInfo().nCurrLife = 40;
        SkillFighter* shot = fire(from);
        ASSERT_NE(shot, nullptr);
        // The shot is halted, so only the direct Use_MapUseItem call below applies the item to it.
        shot->stopAction();
        MapobjFighter* item = placeItem(7, 900 + static_cast<int>(i));
        ASSERT_NE(item, nullptr);

        item->Use_MapUseItem(shot);
        // Any use spends the item: its item id drops to 0 whatever the code.
        EXPECT_EQ(item->getUseItem().itemId, 0);
        const int code = r.idType;
        // Only 10100002 and 10100003 change the burst count, to 2 and 3. Every other code leaves
        // it at 1.
        EXPECT_EQ(shot->getBurstCount(), code == 10100002 ? 2 : code == 10100003 ? 3 : 1);
        EXPECT_EQ(from->getFighterInfo().nCurrLife, code == 10200000 && r.data1 > 0 ? 70 : 40);
        EXPECT_EQ(from->getUsedMapItem(), code == 10400000 ? 2500 : 0);
        EXPECT_EQ(from->getStatusEffect().stateId, code == 10600000 ? 10600000 : 0);
        EXPECT_EQ(shot->getFlowResistance(), code == 11500000 ? 7 : 100);
        const bool carried = code == 11600000 || code == 11700000;
        // 11600000 and 11700000 put their own code on the shot as its state. Only 11700000 takes
        // its value as turns left: 3, while 11600000's 5 gives 0.
        EXPECT_EQ(shot->getStatusEffect().stateId, carried ? code : 0);
        EXPECT_EQ(shot->getStatusEffect().turnsLeft, code == 11700000 ? 3 : 0);
        EXPECT_EQ(shot->getStatusEffect().value1, 0);
        const std::vector<std::string> onShot = overlayTexts(shot), onShooter = overlayTexts(from);
        // Exactly one of the shot texts must appear when the row names one, and none when it does
        // not. The same holds for the shooter just below.
        EXPECT_EQ(has(onShot, "str21055") || has(onShot, "str6100") || has(onShot, "str6101"), r.shotText != nullptr);
        if (r.shotText) {
            EXPECT_TRUE(has(onShot, r.shotText));
        }
        EXPECT_EQ(has(onShooter, "str6015") || has(onShooter, "str6017"), r.shooterText != nullptr);
        if (r.shooterText) {
            EXPECT_TRUE(has(onShooter, r.shooterText));
        }
        // Every use shows the name and the pick-up.
        EXPECT_TRUE(has(overlayTexts(item), "Item" + std::to_string(i)));
        EXPECT_NE(item->getUINode()->getChildByTag(MapobjFighter::kTagUseItemPickUp), nullptr);

        // All three are taken off the scene, so the next row's overlays and units start empty.
        scene->removeElement(shot);
        scene->removeElement(item);
        scene->removeElement(from);
    }
}

// A shield item used by a halted shot. The name label and the pick-up animation are checked at
// once, and the rise and removal are timed afterwards.
TEST_F(UseItemTest, TheNameFloatsUpForASecondThenTheItemLeaves)
{
    writeItemTables(specialRow({7, 0, 20, 4, 1, 10, 1, 100, 100}), itemRow(900, 10600000, "Shield", 0));
    CFighter* from = shooter(50, CFighter::kTypePlayer);
    SkillFighter* shot = fire(from);
    shot->stopAction();
    MapobjFighter* item = placeItem(7, 900);
    item->Use_MapUseItem(shot);

    core2d::CCNode* name = item->getUINode()->getChildByTag(MapobjFighter::kTagUseItemName);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(at(name->getPosition(), 0, 0));
    // The name is anchored at its bottom centre on the item's UI node origin. The item switches to
    // the third animation of its armature.
    EXPECT_TRUE(at(name->getAnchorPoint(), 0.5f, 0));
    EXPECT_STREQ(static_cast<VIZeridu::SCLabel*>(name)->getText(), "Shield");
    EXPECT_STREQ(item->getMovementName().getData(), "object_3001_16");
    auto* pickUp = dynamic_cast<VIZeridu::SCAnimationNode*>(item->getUINode()->getChildByTag(MapobjFighter::kTagUseItemPickUp));
    ASSERT_NE(pickUp, nullptr);
    ASSERT_NE(pickUp->getAnimation(), nullptr);
    EXPECT_FLOAT_EQ(pickUp->getAnimation()->getFPS(), 20);
    EXPECT_TRUE(at(pickUp->getPosition(), 0, 0));

    seconds(0.5);
    // After half a second the name has risen about 50, or 100 per second. At 1.1 seconds it has
    // passed 100 and the item is gone.
    EXPECT_NEAR(name->getPosition().y, 50, 4);
    EXPECT_TRUE(onMap(item));
    seconds(0.6);
    EXPECT_FALSE(onMap(item)) << "the item leaves once its name has risen 100";
}

// Three cases of Use_MapUseItem: an undrawn item, a second shot on a spent item, and a shot whose
// shooter has left.
TEST_F(UseItemTest, AnItemIsUsedOnceAndNotWhileHiddenAndAShooterlessShotOnlySpendsIt)
{
    writeItemTables(specialRow({7, 0, 20, 4, 1, 10, 1, 100, 100}), itemRow(900, 10100003, "Triple", 0));
    CFighter* from = shooter(50, CFighter::kTypePlayer);
    SkillFighter* first = fire(from);
    SkillFighter* second = fire(from);
    first->stopAction();
    second->stopAction();

    MapobjFighter* hidden = placeItem(7, 900);
    hidden->setIsDraw(false);
    hidden->Use_MapUseItem(first);
    // setIsDraw(false) makes the item ignore the shot, so its id stays 900.
    EXPECT_EQ(hidden->getUseItem().itemId, 900) << "a hidden item is not touched";

    MapobjFighter* item = placeItem(7, 900);
    item->Use_MapUseItem(first);
    item->Use_MapUseItem(second);
    EXPECT_EQ(first->getBurstCount(), 3);
    // The first use spends the item. The second shot then finds id 0 and keeps a burst count of 1.
    EXPECT_EQ(second->getBurstCount(), 1) << "the second shot finds the item spent";

    // The shooter has left the battle: the item is spent, shows nothing and stays.
    MapobjFighter* left = placeItem(7, 900);
    SkillFighter* orphan = fire(from);
    orphan->stopAction();
    // The shooter leaves before the use. The item is still spent, but the shot gets no triple
    // burst and no name label appears.
    scene->removeElement(from);
    left->Use_MapUseItem(orphan);
    EXPECT_EQ(left->getUseItem().itemId, 0);
    EXPECT_EQ(orphan->getBurstCount(), 1);
    EXPECT_EQ(left->getUINode()->getChildByTag(MapobjFighter::kTagUseItemName), nullptr);
    // Two seconds is well past the 1.1 seconds in which a used item leaves. The orphaned item
    // stays anyway.
    seconds(2);
    EXPECT_TRUE(onMap(left));
}

// Here the item is met by a real flight rather than a direct call. Flow resistance 42 is the value
// column of the item row.
TEST_F(UseItemTest, AShotFlyingThroughAnItemTakesItsEffect)
{
    // The item stands in the middle of the shot's straight line.
    writeItemTables(specialRow({7, 0, 10, 10, 1, 10, 1, 100, 100}), itemRow(900, 11500000, "Flow", 42));
    CFighter* from = shooter(50, CFighter::kTypePlayer);
    MapobjFighter* item = placeItem(7, 900);
    // The item is moved to AutoPos_W(150) ahead of the shooter at the same height, on the shot's
    // straight line.
    item->setPosition(CCPoint(from->getPosition().x + AutoPos_W(150), from->getPosition().y));
    frames(2);
    SkillFighter* shot = fire(from);
    ASSERT_NE(shot, nullptr);
    int flow = 100;
    // Up to 90 frames, stopping as soon as the item is spent. flow keeps the last value read while
    // the shot is still among shots(), so it holds 42 even if the shot is gone afterwards.
    for (int i = 0; i < 90 && item->getUseItem().itemId != 0; ++i) {
        frames(1);
        for (SkillFighter* s : shots())
            flow = s == shot ? s->getFlowResistance() : flow;
    }
    EXPECT_EQ(item->getUseItem().itemId, 0);
    EXPECT_EQ(flow, 42);
}

// Template rows by mode: 1 drops in steps of 10, twice more; 2 drops, then rises by one tile; 3
// and 4 bounce; 7 is unknown; and template 6 is mode 1 with no steps left and negative times.
TEST_F(UseItemTest, MovementPatterns)
{
    // Mode 1 with two steps left: three steps down, then the battle manager drops it.
    writeItemTables(specialRow({1, 1, 10, 4, 1, 10, 2, 100, 100}) + specialRow({2, 2, 12, 4, 1, 10, 0, 100, 200}) +
                        specialRow({3, 3, 14, 4, 1, 10, 0, 100, 100}) + specialRow({4, 4, 16, 4, 1, 10, 0, 100, 100}) +
                        specialRow({5, 7, 18, 4, 1, 10, 0, 100, 100}) + specialRow({6, 1, 20, 4, 1, 10, 0, -500, -1}),
                    "");
    BattleMge* battle = BattleMge::getSingleton();
    // Grants with ids 1, 6 and 7. Templates 1 and 6 remove their own entry when dropped, and 7 is
    // never touched.
    battle->useItemInfos = {{1, 11}, {6, 16}, {7, 17}};
    auto infoIds = [battle] {
        std::vector<int> ids;
        for (const Mapuseiteminfo& info : battle->useItemInfos)
            ids.push_back(info.id);
        return ids;
    };
    MapobjFighter* falling = placeItem(1, 900);
    // The retain keeps the pointer valid for the position checks after the item leaves the scene.
    falling->retain();  // the battle takes it off the map at its last step
    const float y0 = falling->getPosition().y;
    for (int step = 1; step <= 3; ++step) {
        falling->updateUseMapitem();
        seconds(0.2);
        // Each update moves y by the drop step of 10: y0 + 10, + 20, + 30. Only after the third
        // step, once the two remaining steps are used, is the item off the map.
        EXPECT_FLOAT_EQ(falling->getPosition().y, y0 + 10.0f * static_cast<float>(step)) << step;
        EXPECT_EQ(onMap(falling), step < 3) << step;
    }
    EXPECT_EQ(infoIds(), (std::vector<int>{6, 7})) << "its grant goes with it";
    falling->release();
    const std::vector<std::string> played = sounds();
    // The drop sound plays once for the whole fall, not once per step.
    EXPECT_EQ(std::count(played.begin(), played.end(), "button_01.mp3"), 1);

    // Mode 2: down, up one tile, then dropped with id 0.
    MapobjFighter* dipping = placeItem(2, 900);
    dipping->retain();  // dropped from the map at its last step, as the falling item is
    const float y2 = dipping->getPosition().y;
    dipping->updateUseMapitem();
    seconds(0.12);
    EXPECT_NEAR(dipping->getPosition().y, y2 + 10, 1);
    seconds(0.3);
    // At 0.12 seconds it has moved by the drop step of 10. By 0.42 seconds it has risen back one
    // tile, to y2 + 10 - kCell, and been taken off the map.
    EXPECT_NEAR(dipping->getPosition().y, y2 + 10 - kCell, 1);
    EXPECT_FALSE(onMap(dipping));
    EXPECT_EQ(infoIds(), (std::vector<int>{6, 7})) << "id 0 names no grant";
    dipping->release();

    // Modes 3 and 4 bounce by themselves until used; mode 4 dips with its action and rises
    // with "_03".
    MapobjFighter* bouncing = placeItem(3, 900);
    MapobjFighter* animated = placeItem(4, 900);
    bouncing->updateUseMapitem();
    animated->updateUseMapitem();
    // One update starts the self-repeating bounce and makes the item inactive. A second update on
    // the inactive item must queue no more actions.
    EXPECT_FALSE(bouncing->getIsActive());
    EXPECT_STREQ(animated->getMovementName().getData(), "item_t_01");
    const size_t queued = bouncing->getActionCount();
    bouncing->updateUseMapitem();
    EXPECT_EQ(bouncing->getActionCount(), queued) << "an inactive item takes no further steps";
    std::vector<float> ys;
    bool rose = false;
    // 120 frames of bouncing y values are sampled. Meanwhile the watch is for the mode-4 item
    // switching to its "_03" rise animation.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ys.push_back(bouncing->getPosition().y);
        rose = rose || std::string(animated->getMovementName().getData()) == "item_t_03";
    }
    EXPECT_TRUE(rose);
    int turns = 0;
    float lastStep = 0;
    for (size_t i = 1; i < ys.size(); ++i) {
        const float step = ys[i] - ys[i - 1];
        if (step == 0)
            continue;
        // A turn is a sign change between two nonzero steps. lastStep starts at 0, so the first
        // movement never counts.
        turns += step * lastStep < 0;
        lastStep = step;
    }
    EXPECT_GE(turns, 6) << "down and up, again and again";
    EXPECT_TRUE(onMap(bouncing) && onMap(animated));

    // An unknown mode does nothing; negative times count as none.
    MapobjFighter* still = placeItem(5, 900);
    const CCPoint stood = still->getPosition();
    still->updateUseMapitem();
    seconds(0.5);
    // Mode 7 leaves the item where it stood after half a second, and it stays on the map.
    EXPECT_TRUE(at(still->getPosition(), stood.x, stood.y));
    MapobjFighter* quick = placeItem(6, 900);
    quick->updateUseMapitem();
    frames(3);
    EXPECT_TRUE(onMap(still));
    // With no steps left and negative drop and rise times, template 6 is gone within three frames.
    // It takes grant 6 with it, leaving only 7.
    EXPECT_FALSE(onMap(quick));
    EXPECT_EQ(infoIds(), std::vector<int>{7});
}

// The chest's info carries template 7 and item 900. Opening it places that use-item at the chest's
// x and 100 less than its y, and clears the chest's first parameter.
TEST_F(UseItemTest, AnOpenedChestReleasesItsItemAboveIt)
{
    writeItemTables(specialRow({7, 0, 3, 3, 1, 10, 1, 100, 100}), itemRow(900, 10600000, "Shield", 0));
    MapobjFighter* chest = place(objectInfo(MapobjFighter::kKindChest, 12, 10, {7, 900}));
    ASSERT_NE(chest, nullptr);
    chest->openBoxEnd(nullptr);
    MapobjFighter* item = nullptr;
    // The scan keeps the last element of the used-item type. This chest is expected to make the
    // only one.
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* o = dynamic_cast<MapobjFighter*>(element))
            item = o->getType() == CFighter::kTypeUsedItem ? o : item;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(at(item->getPosition(), chest->getPosition().x, chest->getPosition().y - 100));
    EXPECT_EQ(item->getUseItem().itemId, 900);
    EXPECT_EQ(chest->getObjInfo().param1, 0);
}

}  // namespace
