// The battle unit on a map scene: creation from its record, overlays, facing, armature actions
// by number, boss stages and what its drawing shows.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CCActionComposite.h"
#include "CCActionTransform.h"
#include "CCScheduler.h"
#include "CNBActionMove.h"
#include "GlobalFunction.h"
#include "LayerAnimation.h"
#include "SCDragNode.h"

using core2d::CCPoint;
using VIZeridu::SCNode;

namespace {

// Fixture for the battle unit tests; the helpers read a unit's armature state, and block builds
// coloured nodes whose pixels show whether an overlay is drawn.
class BattleUnitTest : public vqtest::BattleFixture {
protected:
    // Name of the movement the unit's armature is playing now; the tests compare it with the name
    // that an action number maps to.
    std::string movement(CFighter* unit) { return unit->getArmature()->getAnimation()->getCurrentMovementID(); }
    // Frame index inside the current movement; above zero after some frames means the movement has
    // advanced, and a restart shows as a drop back to 0.
    int frameOf(CFighter* unit) { return unit->getArmature()->getAnimation()->getCurrentFrameIndex(); }
    // A block of one colour, size x size, at (x, y) of an overlay (y upward from the unit).
    static SCNode* block(vqtest::Rgba colour, float x, float y, float size = 10)
    {
        // A plain coloured node; the drawing tests sample a pixel inside it to tell whether the
        // overlay holding it is drawn.
        SCNode* node = SCNode::node();
        node->setContentSize(core2d::CCSize(size, size));
        node->setPosition(CCPoint(x, y));
        node->setBackgroundColor(core2d::ccc4(colour.r, colour.g, colour.b, colour.a));
        return node;
    }
};

TEST_F(BattleUnitTest, CreationTakesTheRecordInOrder)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    EXPECT_EQ(unit->getId(), 7);
    EXPECT_EQ(unit->getMainScene(), scene);
    // The record's cells 5 and 15 become map coordinates by multiplying by kCell.
    EXPECT_EQ(unit->getPosition().x, 5 * kCell);
    EXPECT_EQ(unit->getPosition().y, 15 * kCell);
    EXPECT_EQ(unit->getSp(), 0) << "30 until the record is taken, then 0";
    EXPECT_TRUE(unit->getIsArmature());
    EXPECT_EQ(unit->getDirection(), CFighter::kFacingRight);

    // The default firing curve for a reach of 300.
    const CCPoint expected[4] = {AutoPos(80, -30), AutoPos(90, 0), AutoPos(180, 0), AutoPos(300, 0)};
    // Each of the four curve points is checked on x and y separately, with the index streamed so a
    // failure names the point.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(unit->getCurveOffsets()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(unit->getCurveOffsets()[i].y, expected[i].y) << i;
    }
    // The step is the curve's last x split into 15 parts, that is AutoPos(300, 0).x / 15.
    EXPECT_FLOAT_EQ(unit->getCurveStep(), expected[3].x / 15);

    // The stand is remembered and plays once the armature is there (at once: it was preloaded).
    EXPECT_EQ(unit->getCurActionId(), 1);
    // ASSERT stops the test here, so movement() never reads through a null armature.
    ASSERT_NE(unit->getArmature(), nullptr);
    EXPECT_EQ(movement(unit), "stand01");

    // Overlays stand in screen orientation over the map position.
    EXPECT_EQ(unit->getUINode()->getPosition().x, 5 * kCell);
    // Overlays measure y down from the top, so map y 15 * kCell lands at kMapHeight minus it,
    // while x is unchanged.
    EXPECT_EQ(unit->getUINode()->getPosition().y, kMapHeight - 15 * kCell);
    EXPECT_EQ(unit->getBackUINode()->getPosition().y, kMapHeight - 15 * kCell);
    // Moving the unit moves both overlays; for map y 600 the expected 40 is kMapHeight - 600.
    unit->setPosition(CCPoint(100, 600));
    EXPECT_EQ(unit->getUINode()->getPosition().y, 40);
    EXPECT_EQ(unit->getBackUINode()->getPosition().x, 100);
}

TEST_F(BattleUnitTest, WithoutAMapSceneAUnitHasNoPlace)
{
    // Detaches the map scene and clears the fixture's pointer, so the unit below is created with
    // no map scene.
    scene->removeFromParentAndCleanup(true);
    scene = nullptr;
    CFighter* unit = CFighter::create(record(kRedUnit, 3, 5, 15), true, false);
    EXPECT_EQ(unit->getMainScene(), nullptr);
    unit->setPosition(CCPoint(40, 40));
    // With no scene the position is not taken: x stays 0 after setPosition(40, 40).
    EXPECT_EQ(unit->getPosition().x, 0);
    // updatePosData does not place it either, so the record's cells never reach the position.
    unit->updatePosData();
    EXPECT_EQ(unit->getPosition().y, 0);
}

TEST_F(BattleUnitTest, RememberedActionsAreNotRestarted)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    // true asks for the number to be remembered as the current action, which getCurActionId
    // reports as 12 below.
    unit->setPlayArmatureAction(12, true);  // hit01, played once
    // Eight frames give the movement a nonzero frame index to compare against.
    frames(8);
    const int into = frameOf(unit);
    ASSERT_GT(into, 0);
    // Asking again for the same remembered number must leave the frame where it was.
    unit->setPlayArmatureAction(12, true);
    EXPECT_EQ(frameOf(unit), into) << "a remembered action plays on";
    EXPECT_EQ(unit->getCurActionId(), 12);

    // false does not remember the number, so getCurActionId reads 0 afterwards.
    unit->setPlayArmatureAction(7, false);  // launch01
    frames(8);
    ASSERT_GT(frameOf(unit), 0);
    // A second call with the same unremembered number restarts the movement at frame 0.
    unit->setPlayArmatureAction(7, false);
    EXPECT_EQ(movement(unit), "launch01");
    EXPECT_EQ(frameOf(unit), 0) << "an action not remembered starts again";
    EXPECT_EQ(unit->getCurActionId(), 0);
}

// The plain and boss kinds use different tables: 27 is storage03 for one and dead01 for the other,
// and numbers past the table (28) or negative fall back to stand01.
TEST_F(BattleUnitTest, ActionNumbersNameMovementsByArmatureKind)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15);
    CFighter* boss = addUnit(kBlueBoss, 8, CFighter::kTypeMonster, 9, 15, CFighter::kArmatureBoss);
    struct Row {
        CFighter* unit;
        int id;
        const char* name;
    } rows[] = {
        {unit, 0, "stand01"},  {unit, 1, "stand01"}, {unit, 5, "move01"},   {unit, 27, "storage03"},
        {unit, 28, "stand01"}, {unit, -3, "stand01"}, {boss, 0, "stand01"},  {boss, 7, "hit01"},
        {boss, 16, "hit03"},   {boss, 27, "dead01"},  {boss, 28, "stand01"}, {boss, -1, "stand01"},
    };
    // Each row checks both the name lookup and that playing the number really starts that
    // movement.
    for (const Row& r : rows) {
        EXPECT_STREQ(r.unit->getPlayActionIdToStr(r.id), r.name) << r.id;
        r.unit->setPlayArmatureAction(r.id, false);
        EXPECT_EQ(movement(r.unit), r.name) << r.id;
    }
    // With FighterType -1, number 13 names win01, so the lookup also depends on the fighter type,
    // not only on the armature kind.
    unit->getFighterInfo().FighterType = -1;
    EXPECT_STREQ(unit->getPlayActionIdToStr(13), "win01");
}

TEST_F(BattleUnitTest, AnOtherArmatureKindPlaysNothingButStillMirrors)
{
    // The last argument 3 is an armature kind that is neither the default nor kArmatureBoss, so it
    // has no movement names.
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 5, 15, 3);
    EXPECT_EQ(unit->getPlayActionIdToStr(1), nullptr);
    const std::string before = movement(unit);
    unit->setDirection(CFighter::kFacingLeft);
    unit->setPlayArmatureAction(12, true);
    EXPECT_EQ(movement(unit), before);
    // The number is still remembered although nothing new plays.
    EXPECT_EQ(unit->getCurActionId(), 12);
    // Facing left mirrors the armature by turning it 180 degrees about Y.
    EXPECT_EQ(unit->getArmature()->getRotationY(), 180);
}

TEST_F(BattleUnitTest, BossStandsAndActsByItsHpStage)
{
    CFighter* boss = addUnit(kBlueBoss, 8, CFighter::kTypeMonster, 9, 15, CFighter::kArmatureBoss);
    struct Row {
        int life, max;
        const char* stand;
        int launch;
    } rows[] = {
        {51, 100, "stand02", 7}, {50, 100, "stand04", 16}, {31, 100, "stand04", 16},
        {30, 100, "stand06", 25}, {0, 100, "stand06", 25},
        // Without a maximum the boss counts as whole (no division by zero).
        {10, 0, "stand02", 7},   {-5, -5, "stand02", 7},
    };
    // Stages by life share: above half gives stand02 and launch 7, from 50 down to 31 gives
    // stand04 and 16, and 30 or below gives stand06 and 25. So 50/100 already counts as the middle
    // stage, and getBossCurAction turns number 25 into the stage's own launch number.
    for (const Row& r : rows) {
        boss->getFighterInfo().nCurrLife = r.life;
        boss->getFighterInfo().nMaxLife = r.max;
        // Plays dead01 first, so the stand checked below comes from setBossStandAction and not
        // from the previous row.
        boss->setPlayArmatureAction(27, false);
        CFighter::setBossStandAction(boss);
        EXPECT_EQ(movement(boss), r.stand) << r.life << "/" << r.max;
        EXPECT_EQ(boss->getBossCurAction(25), r.launch) << r.life << "/" << r.max;
    }
    // A null unit must be accepted; the test only needs the call to return.
    CFighter::setBossStandAction(nullptr);
}

TEST_F(BattleUnitTest, FacingMirrorsAndTurnsThePlayerMarker)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    SCNode* marker = block(kGreen, 0, 0);
    marker->setTag(CFighter::kTagPlayerMarker);
    unit->addChild(marker);
    struct Row {
        int code;
        float rotationY, marker;
    } rows[] = {{2, 180, 90}, {3, 0, -90}, {5, 180, -90}, {0, 180, -90}};
    // Only code 3 leaves the armature unmirrored (rotation 0), and only code 2 turns the marker to
    // 90; every other code listed gives 180 and -90. getDirection returns the code exactly as it
    // was set.
    for (const Row& r : rows) {
        unit->setDirection(r.code);
        EXPECT_EQ(unit->getDirection(), r.code);
        EXPECT_EQ(unit->getArmature()->getRotationY(), r.rotationY) << r.code;
        EXPECT_EQ(marker->getRotation(), r.marker) << r.code;
    }
    // Only the player's unit turns its marker.
    unit->setType(CFighter::kTypeMonster);
    // As a monster, code 2 leaves the marker at the -90 left by the last row.
    unit->setDirection(2);
    EXPECT_EQ(marker->getRotation(), -90);
}

TEST_F(BattleUnitTest, AutoDirectionFacesTheNearestPointFirstOnTies)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypeMonster, 10, 10);  // (320, 320)
    struct Row {
        std::vector<CCPoint> points;
        int facing;
    } rows[] = {
        {{CCPoint(300, 320), CCPoint(340, 320)}, 2},
        {{CCPoint(340, 320), CCPoint(300, 320)}, 3},
        {{CCPoint(600, 320), CCPoint(200, 320)}, 2},
        // 19.6 and 19.5 both count as 19: the first decides.
        {{CCPoint(339.6f, 320), CCPoint(300.5f, 320)}, 3},
        {{CCPoint(320, 100)}, 2},  // straight above: not to the right
    };
    // Code 3 means the nearest point lies to the right and code 2 that it does not. Distances are
    // compared as integers, so 19.6 and 19.5 tie at 19 and the first point (339.6, to the right)
    // wins. A point straight above has no x offset and counts as not right.
    for (const Row& r : rows) {
        unit->autoSetDirection(r.points);
        EXPECT_EQ(unit->getDirection(), r.facing) << r.points[0].x;
    }
    // With no points the facing stays at 2 from the last row.
    unit->autoSetDirection({});
    EXPECT_EQ(unit->getDirection(), 2) << "an empty list keeps the facing";
}

TEST_F(BattleUnitTest, ACentredUnitMovesTheMapWithIt)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    unit->setIsMapCenter(true);
    unit->setPosition(CCPoint(600, 300));
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().x, 600);
    EXPECT_EQ(CMapMgr::getSingleton()->getMapCenter().y, 300);
    // The map point sits at the window centre.
    EXPECT_EQ(scene->getPosition().x, 240 - 600);
    // y goes through the same flip as the overlays, kMapHeight - 300, before it is centred on the
    // window.
    EXPECT_EQ(scene->getPosition().y, 160 - (kMapHeight - 300));
}

TEST_F(BattleUnitTest, DrawingFlagsDecideWhatShows)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);  // (160, 480)
    unit->addChild(block(kGreen, 30, 30));                                // map (195, 445)
    unit->getBackUINode()->addChild(block(kBlue, -40, -40));              // map (125, 515)
    struct Row {
        bool draw, drawNode;
        int state;
        bool armature, overlays;
    } rows[] = {
        {true, false, 0, true, true},
        {true, false, CFighter::kStateTransformed, false, true},
        {false, false, 0, false, false},
        {false, true, 0, false, true},
        {true, true, 0, true, true},
    };
    // A false draw flag hides both the armature and the overlays unless drawNode keeps the
    // overlays. The transformed state hides only the armature, and state 0 in the later rows
    // brings it back.
    for (const Row& r : rows) {
        unit->setIsDraw(r.draw);
        unit->setIsDrawNode(r.drawNode);
        // A new Additional_state for each row, so only stateId differs from its default.
        Additional_state state;
        state.stateId = r.state;
        unit->setStatusEffect(state);
        // One frame lets the drawing show the new flags before the pixels are read.
        frames(1);
        const std::string row = std::to_string(r.draw) + std::to_string(r.drawNode) + " " + std::to_string(r.state);
        EXPECT_EQ(looksLike(pixelAtMap(160, 480), kRed), r.armature) << row;
        // Where the armature is hidden the pixel shows ground, so nothing else covers that point.
        EXPECT_EQ(looksLike(pixelAtMap(160, 480), kGround), !r.armature) << row;
        EXPECT_EQ(looksLike(pixelAtMap(195, 445), kGreen), r.overlays) << row;
        EXPECT_EQ(looksLike(pixelAtMap(125, 515), kBlue), r.overlays) << row;
    }
}

TEST_F(BattleUnitTest, TheNameLabelIsLiftedAboveTheArmatureOnce)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    SCNode* label = block(kGreen, 0, 0);
    label->setTag(CFighter::kTagNameLabel);
    unit->addChild(label);
    frames(1);
    // The first frame lifts the label to 40 * 0.5 plus AutoPos_Y(5); after it is moved back to 0,
    // a later frame leaves it there.
    EXPECT_FLOAT_EQ(label->getPosition().y, 40 * 0.5f + AutoPos_Y(5));
    label->setPosition(CCPoint(0, 0));
    frames(1);
    EXPECT_EQ(label->getPosition().y, 0);
}

TEST_F(BattleUnitTest, OverlayChildrenAreAddedAndRemovedByTag)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    SCNode* child = block(kGreen, 0, 0);
    child->setTag(108);
    // addChild on the unit puts the child on the front overlay, and the null child is ignored.
    unit->addChild(child);
    unit->addChild(nullptr);
    EXPECT_EQ(unit->getUINode()->getChildByTag(108), child);
    unit->removeChildByTag(108);
    // Removing a tag that is not there has no effect.
    unit->removeChildByTag(999);
    EXPECT_EQ(unit->getUINode()->getChildByTag(108), nullptr);
}

TEST_F(BattleUnitTest, AGoneUnitLetsGoOfItsOverlaysAndTheirActions)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    // An overlay's own endless action would keep it alive, and running, after its unit.
    VIZeridu::SCDragNode* overlay = unit->getUINode();
    // The test's own reference keeps the overlay alive after its unit is gone, so its counters can
    // still be read.
    overlay->retain();
    overlay->runAction(core2d::CCRepeatForever::actionWithAction(core2d::CCRotateBy::actionWithDuration(1, 90)));
    frames(2);
    ASSERT_EQ(overlay->numberOfRunningActions(), 1u) << "overlays run their actions without a parent";
    scene->removeElement(unit);
    frames(1);
    // Removing the unit must stop the overlay's endless rotation and drop every other reference,
    // which leaves only the retain taken above.
    EXPECT_EQ(overlay->numberOfRunningActions(), 0u);
    EXPECT_EQ(overlay->retainCount(), 1u) << "only this test still holds it";
    // Gives back the test's reference.
    overlay->release();
}

// A move places the overlays only when they are drawn or handed out: a unit walked by its queue
// still shows them at its last place, front and back.
TEST_F(BattleUnitTest, OverlaysShowWhereTheQueueLeftTheUnit)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);  // (160, 480)
    unit->addChild(block(kGreen, 30, 30));
    // Far enough behind that the armature, which stands a step behind a moving unit, covers
    // none of it.
    unit->getBackUINode()->addChild(block(kBlue, -60, -60));
    // One frame draws the overlays at the first place before the move starts.
    frames(1);
    ASSERT_TRUE(looksLike(pixelAtMap(195, 445), kGreen)) << "front overlay at the first place";
    ASSERT_TRUE(looksLike(pixelAtMap(105, 535), kBlue)) << "back overlay at the first place";
    // In 0.1 s the move takes the unit from (160, 480) to (200, 440).
    unit->addAction(CNBActionMoveBy::create(0.1f, CCPoint(40, -40)));
    unit->StartAction();
    // Frames run until the queue empties; the 600-frame limit makes a stuck queue fail instead of
    // hanging.
    for (int frame = 0; unit->getActionCount() != 0; ++frame) {
        ASSERT_LT(frame, 600) << "waiting for the move to leave the queue";
        frames(1);
    }
    // One more frame draws the overlays, and drawing is what places them at the new position.
    frames(1);
    ASSERT_EQ(unit->getPosition().x, 200);
    ASSERT_EQ(unit->getPosition().y, 440);
    // The new pixel points are the old ones moved by (40, -40): (195, 445) becomes (235, 405), and
    // (105, 535) becomes (145, 495).
    EXPECT_TRUE(looksLike(pixelAtMap(235, 405), kGreen)) << "front overlay at the new place";
    EXPECT_TRUE(looksLike(pixelAtMap(145, 495), kBlue)) << "back overlay at the new place";
    EXPECT_FALSE(looksLike(pixelAtMap(195, 445), kGreen)) << "nothing left at the old place";
    EXPECT_FALSE(looksLike(pixelAtMap(105, 535), kBlue)) << "nothing left at the old place";
    EXPECT_EQ(unit->getUINode()->getPosition().y, kMapHeight - 440);
}

// An overlay has no work per frame: an update scheduled on it ends at its first call, and the
// scheduler lets go of it.
TEST_F(BattleUnitTest, AnUpdateScheduledOnAnOverlayEndsAtItsFirstFrame)
{
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    frames(1);  // the overlays leave the autorelease pool
    for (VIZeridu::SCDragNode* overlay : {unit->getUINode(), unit->getBackUINode()}) {
        // The count before scheduling, taken after the pool has released its hold.
        const unsigned held = overlay->retainCount();
        overlay->scheduleUpdate();
        ASSERT_EQ(overlay->retainCount(), held + 1) << "the scheduler holds a scheduled node";
        // In one frame the update runs once and ends, and the scheduler drops its reference.
        frames(1);
        EXPECT_EQ(overlay->retainCount(), held);
    }
}

TEST_F(BattleUnitTest, ALookStaysLoadedAfterItsLastUnitGoes)
{
    scene->removeElement(addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15));
    frames(1);  // the unit goes with the pool
    // A second unit with the same look still gets an armature, so the look was not unloaded with
    // the first unit.
    EXPECT_NE(addUnit(kRedUnit, 8, CFighter::kTypePlayer, 5, 15)->getArmature(), nullptr);
}

TEST_F(BattleUnitTest, ALayerAnimationKeepsItsOwnCopyOfTheActionName)
{
    // The three numbers come back as layer, group and animation id, in that order.
    LayerAnimation* layer = LayerAnimation::create(3, 201, 4);
    char name[] = "object_1041";
    layer->setArmature_action(name);
    // Changing the caller's buffer after the call must not change the stored name.
    name[0] = 'X';
    EXPECT_EQ(layer->getArmature_action(), "object_1041");
    EXPECT_EQ(layer->getLayerId(), 3);
    EXPECT_EQ(layer->getGroupId(), 201);
    EXPECT_EQ(layer->getAnimationId(), 4);
    // A null name is stored as the empty string.
    layer->setArmature_action(nullptr);
    EXPECT_EQ(layer->getArmature_action(), "");
}

}  // namespace
