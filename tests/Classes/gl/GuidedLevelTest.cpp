// The guided stage levels: the level steps 22-44 of the battle manager (GuidedLevelTest) and the
// HUD's guide overlays 100-303 (GuideOverlayTest), on a battle ground with the player's unit, a
// monster, and the battle window's script-made nodes (fire button 722, demo bar 733, move panel
// 1200, curve editor 720, nodes 721, 774, 776) made here as the scripts would.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CMonsterMgr.h"
#include "DrawBzNode.h"
#include "FixtureFile.h"
#include "GameScene.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "QZMainScene.h"
#include "LanguageTextParser.h"
#include "NotedLuaGlobals.h"
#include "PngWriter.h"
#include "SCButton.h"
#include "SCImage.h"
#include "SCTextBox.h"
#include "lua_scriptexport_constants.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// A battle fixture for the guided levels, with the player's unit as id 7 and a monster as id 21.
// Before each test it writes placeholder images, language strings and the hero's data into the
// bundle, and it makes the script nodes.
class GuidedLevelTest : public vqtest::BattleFixture {
protected:
    static constexpr int kPlayer = 7, kMonster = 21;

    void SetUp() override
    {
        BattleFixture::SetUp();
        // If the base fixture failed fatally, the rest of SetUp is skipped, because it needs a
        // running battle scene.
        if (HasFatalFailure())
            return;
        // This installs the recording that scriptCalls reads; TearDown removes it again by
        // clearing the metatable of _G.
        ok(vqtest::noteUndefinedGlobals());
        // The scene is held at scale 1, so node positions and widths are compared in unscaled
        // points.
        scene->setMaxScale(1);
        scene->setScale(1);
        // Each image that the level steps load gets a 40 x 30 picture, so no step finds an image
        // missing.
        for (const char* name : {"img/img1079", "img/img1080", "img/img1393", "img/img1394", "img/img1056",
                                 "img/img1392", "img/img1307", "img/img1169", "kernal/img1186", "img/demo"})
            picture(std::string("common/") + name + ".pn", 40, 30);
        // The demo image is written again at 663 x 21; 663 is the width the demo bar grows to in
        // test one.
        picture("common/img/demo.pn", 663, 21);
        bundle.write("common/kernal/img1186.txt", "0,0,10,10\n");
        // These language strings are the texts the tests read back from the tip and guide boxes,
        // for example "Fire!" and "Again".
        bundle.write("common/zh-cn.ini",
                     "\"str1006\"=\"Fire!\"\n\"str1007\"=\"Again\"\n\"str6039\"=\"Drag the curve\"\n"
                     "\"str6037\"=\"Welcome\"\n\"str6070\"=\"Not in a lesson\"\n");
        // The parser is purged so it reads the zh-cn.ini just written rather than a cached copy.
        LanguageTextParser::purgeSingleton();
        preload("object_1020", std::vector<std::string>{"object_1020_01"}, vqtest::Rgba{0, 200, 0, 255});
        // The hero is the player, id 7 at level 3, with one red-unit record; the skill data sets
        // its life to 100.
        auto* info = new SRV_USER_INFO();
        info->nID = kPlayer;
        info->ucLevel = 3;
        info->subData.push_back(record(kRedUnit, 0, 4, 8));
        Hero::getSingleton()->setHeroInfo(info);
        battleSubData values;
        values.nLife = 100;
        Hero::getSingleton()->setSkilldata(values);
        scriptNodes();
    }
    void TearDown() override
    {
        ok("setmetatable(_G, nil)");
        Hero::purgeSingleton();
        LanguageTextParser::purgeSingleton();
        BattleFixture::TearDown();
    }

    void picture(const std::string& name, uint32_t w, uint32_t h)
    {
        // Every pixel's 4 bytes are 200; the size_t cast makes w * h * 4 be computed in size_t and
        // not in 32-bit unsigned.
        std::vector<uint8_t> pixels(size_t(w) * h * 4, 200);
        bundle.write(name, vqfixture::pngRGBA(w, h, pixels));
    }
    static BattleMge* battle() { return BattleMge::getSingleton(); }
    static BattleUIMge* hud() { return BattleUIMge::getSingleton(); }
    // ui() is the UI node of the map manager's game scene, and every tag that uiChild looks up is
    // searched there.
    static VIZeridu::SCNode* ui() { return CMapMgr::getSingleton()->getGameScene()->getUINode(); }
    static CCNode* uiChild(int tag) { return ui()->getChildByTag(tag); }
    // The tests call this once and throw the result away before an action, so the next call holds
    // only the names that action called.
    std::vector<std::string> scriptCalls() { return vqtest::notedGlobals(L); }
    // Frames run at 60 per second, rounded to the nearest frame: 2 s is 120 frames and 1.2 s is
    // 72.
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }

    // The battle window's nodes the scripts make.
    void scriptNodes()
    {
        // The fire button (722), the move panel (1200) and the demo bar (733) start hidden; the
        // steps under test show and hide them.
        VIZeridu::SCButton* fire = VIZeridu::SCButton::button(0);
        fire->setContentSize(core2d::CCSize(80, 40));
        fire->setTag(722);
        fire->setIsVisible(false);
        ui()->addChild(fire);
        VIZeridu::SCNode* bar = VIZeridu::SCNode::node();
        bar->setTag(733);
        bar->setIsVisible(false);
        // The bar's fill (tag 1) is the 663-wide demo image, and it carries its own child with tag
        // 1.
        VIZeridu::SCImage* fill = VIZeridu::SCImage::imageWithFile("img/demo.pn");
        ASSERT_NE(fill, nullptr);
        fill->setTag(1);
        VIZeridu::SCNode* tip = VIZeridu::SCNode::node();
        tip->setTag(1);
        fill->addChild(tip);
        bar->addChild(fill);
        ui()->addChild(bar);
        VIZeridu::SCNode* panel = VIZeridu::SCNode::node();
        panel->setContentSize(core2d::CCSize(200, 60));
        panel->setTag(1200);
        panel->setIsVisible(false);
        ui()->addChild(panel);
        DrawBzNode* editor = DrawBzNode::newdrawBzNode();
        editor->setTag(720);
        ui()->addChild(editor);
        // Nodes 721, 774 and 776 are empty nodes; they exist only so the guide steps have nodes to
        // show or hide.
        for (int tag : {721, 774, 776}) {
            VIZeridu::SCNode* node = VIZeridu::SCNode::node();
            node->setTag(tag);
            ui()->addChild(node);
        }
    }
    // Step 22 or 23 makes the player's unit; a monster joins the monster manager.
    void startLevel(int step)
    {
        // After steps 22 and 23 the player's unit must exist; the test asserts this before it adds
        // the monster at grid (14, 8).
        battle()->BattlelevelManagement(step);
        ASSERT_NE(battle()->getcurPlay(), nullptr);
        CFighter* monster = addUnit(kGreenUnit, kMonster, CFighter::kTypeMonster, 14, 8);
        CMonsterMgr::getSingleton()->addFighter(monster);
    }
    // Frames until the test holds (at most n).
    bool until(const std::function<bool()>& test, int n)
    {
        // The test is checked before each frame, so the function returns true at once if the test
        // already holds; after n frames it checks one last time.
        for (int i = 0; i < n; ++i) {
            if (test())
                return true;
            frames(1);
        }
        return test();
    }
    static std::string boxText(CCNode* holder)
    {
        // The holder's child with tag 1 is the text box; for a null holder or a child of another
        // type the result is "".
        auto* box = dynamic_cast<VIZeridu::SCTextBox*>(holder ? holder->getChildByTag(1) : nullptr);
        return box ? box->getText() : "";
    }
};

TEST_F(GuidedLevelTest, LevelOneRunsFromTheApproachThroughTheDemosToThreeStars)
{
    // Step 22 marks the level as guided and sets the next step to 27.
    startLevel(22);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(battle()->noviceLevel);
    EXPECT_EQ(battle()->nextStep, 27);
    seconds(2);  // the zoom out ends; step 27 waits for the scripts

    // 27: the monster approaches; its end runs 28 (fire demo) with the player's side current.
    battle()->curCamp = 0;
    // The player's side is made current before step 27, so the approach hands the attack to the
    // player (id 7).
    battle()->BattlelevelManagement(27);
    // 240 frames is 4 s for the approach to reach step 29.
    ASSERT_TRUE(until([] { return battle()->nextStep == 29; }, 240)) << "the approach ended in step 28";
    EXPECT_EQ(battle()->curAttackId, kPlayer);
    CCNode* fire = uiChild(722);
    EXPECT_TRUE(fire->getIsVisible());
    EXPECT_NE(fire->getChildByTag(1), nullptr);
    EXPECT_NE(fire->getChildByTag(2), nullptr) << "the hand";
    // Node 744 is the tip that holds the fire text.
    ASSERT_NE(uiChild(744), nullptr);
    EXPECT_EQ(boxText(uiChild(744)), "Fire!");
    EXPECT_TRUE(uiChild(733)->getIsVisible());

    // The demo bar grows from 0 to 663 points in 1 s and starts again.
    CCNode* fill = uiChild(733)->getChildByTag(1);
    // One width is sampled per frame. At 60 frames for 663 points, frame 30 (index 29) should be
    // near 331.5, with a margin of 15.
    std::vector<float> widths;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        widths.push_back(fill->getContentSize().width);
    }
    EXPECT_NEAR(widths[29], 331.5f, 15);
    EXPECT_GT(widths[57], 600);
    // 63 frames after the samples began, the bar has started again and is below 60 points wide.
    frames(3);
    EXPECT_LT(fill->getContentSize().width, 60) << "starts again";

    // Step 30 removes the frame, the hand and tip 744, and stops the bar at its current width.
    battle()->BattlelevelManagement(30);
    EXPECT_EQ(fire->getChildByTag(1), nullptr);
    EXPECT_EQ(fire->getChildByTag(2), nullptr);
    EXPECT_EQ(uiChild(744), nullptr);
    const float stopped = fill->getContentSize().width;
    frames(5);
    EXPECT_EQ(fill->getContentSize().width, stopped) << "the demo stopped";
    battle()->BattlelevelManagement(29);
    // Step 29 followed by step 31 shows the tip again, now reading "Again".
    battle()->BattlelevelManagement(31);
    EXPECT_EQ(boxText(uiChild(744)), "Again");
    // Step 32 leaves the next step at 32 and hides both the fire button and the demo bar.
    battle()->BattlelevelManagement(32);
    EXPECT_EQ(battle()->nextStep, 32);
    EXPECT_FALSE(fire->getIsVisible());
    EXPECT_FALSE(uiChild(733)->getIsVisible());

    // 33: the monster walks 300 points away, then the player's unit pans to it (step 35).
    CFighter* monster = CMonsterMgr::getSingleton()->getByattackobj(-1);
    // The only monster is found through getByattackobj(-1); its x is recorded to measure the walk
    // that step 33 starts.
    ASSERT_NE(monster, nullptr);
    const float x = monster->getPosition().x;
    battle()->curCamp = 0;
    battle()->BattlelevelManagement(33);
    EXPECT_EQ(battle()->nextStep, 33);
    // 300 frames is 5 s for the walk to end; a margin of 6 points allows for the frame the walk
    // stops on.
    ASSERT_TRUE(until([] { return battle()->nextStep == 35; }, 300));
    EXPECT_NEAR(monster->getPosition().x, x + 300, 6);
    ASSERT_TRUE(until([] { return battle()->nextStep == 36; }, 240)) << "the pan ended in step 35";

    // 36: the move demo's hand sweeps 0 ... 130 and back to 0 after 131 ticks.
    battle()->BattlelevelManagement(36);
    // Step 36 shows the move panel, and the hand's offset starts at 0.
    EXPECT_TRUE(uiChild(1200)->getIsVisible());
    EXPECT_EQ(battle()->handOffset1, 0);
    // The scheduled update is removed, so the test drives the hand itself in fixed 0.01 s ticks
    // and no frame adds ticks of its own.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::LevelAction_7_1_up),
                                                              battle());
    // After 131 ticks the offset is back at 0, and the 132nd tick makes it 1, so one full sweep
    // lasts 131 ticks.
    for (int i = 0; i < 131; ++i)
        battle()->LevelAction_7_1_up(0.01f);
    EXPECT_EQ(battle()->handOffset1, 0);
    battle()->LevelAction_7_1_up(0.01f);
    EXPECT_EQ(battle()->handOffset1, 1);
    // Leaving move mode with move points left keeps the demo; spent points end it (step 39).
    battle()->getcurPlay()->getFighterInfo().nCurrMana = 20;
    // With 20 move points left, ending move mode keeps step 36.
    battle()->onEndMoveClicked(nullptr);
    EXPECT_EQ(battle()->nextStep, 36);
    battle()->getcurPlay()->getFighterInfo().nCurrMana = 0;
    // With 0 move points the level moves to step 39: the fire button shows again and the move
    // panel is hidden and emptied.
    battle()->onEndMoveClicked(nullptr);
    EXPECT_EQ(battle()->nextStep, 39);
    EXPECT_TRUE(uiChild(722)->getIsVisible());
    EXPECT_FALSE(uiChild(1200)->getIsVisible());
    EXPECT_EQ(uiChild(1200)->getChildrenCount(), 0u);

    // 39 waits; the shot's end hands over to level action 9, whose monster rise ends in 40.
    battle()->BattlelevelManagement(39);
    // Earlier script calls are thrown away here.
    scriptCalls();
    // The test sets step 40 itself, as the end of the shot would, and then starts level action 9.
    battle()->nextStep = 40;
    battle()->LevelAction_9();
    // The wait is up to 480 frames (8 s) for the rating of 3.
    ASSERT_TRUE(until([] { return battle()->reward.level == 3; }, 60 * 8));
    EXPECT_EQ(scriptCalls(), std::vector<std::string>{"AchievementnewLevel1_Wnd"});
}

TEST_F(GuidedLevelTest, LevelTwoAimsWithTheHandAndWinsRatedThree)
{
    // Step 23 starts level two, whose next step is 41.
    startLevel(23);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(battle()->nextStep, 41);
    seconds(2);
    battle()->curCamp = 0;
    battle()->BattlelevelManagement(41);
    // Step 41 is done once the next step is 42 and the hand node 1722 is on the UI node.
    ASSERT_TRUE(until([] { return battle()->nextStep == 42 && uiChild(1722) != nullptr; }, 240));
    // The hand's offset counts 0 ... 120 and is back at 0 after 121 ticks.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(BattleMge::Leve2Action_Up), battle());
    // The offset is reset because the scheduled ticks may have moved it before the update was
    // removed.
    battle()->handOffset2 = 0;
    // As in level one, the 121 ticks of a full sweep bring the offset back to 0; after the 122nd
    // tick the hand node stands at y 121.
    for (int i = 0; i < 121; ++i)
        battle()->Leve2Action_Up(0.01f);
    EXPECT_EQ(battle()->handOffset2, 0);
    battle()->Leve2Action_Up(0.01f);
    EXPECT_FLOAT_EQ(uiChild(1722)->getPosition().y, 121);
    // Step 43 removes hand node 1722 and puts a hand (tag 2) on the fire button.
    battle()->BattlelevelManagement(43);
    EXPECT_EQ(uiChild(1722), nullptr);
    EXPECT_NE(uiChild(722)->getChildByTag(2), nullptr);
    // Step 44 keeps the next step at 44, marks a zoom-in as pending and hides the fire button.
    battle()->BattlelevelManagement(44);
    EXPECT_EQ(battle()->nextStep, 44);
    EXPECT_TRUE(battle()->zoomInPending);
    EXPECT_FALSE(uiChild(722)->getIsVisible());

    // The victory at nextStep 44 rates the level 3 and opens the same window.
    scriptCalls();
    // With every monster removed, the GAME_TV_STATE step counts as a victory; at next step 44 it
    // rates the level 3.
    CMonsterMgr::getSingleton()->removeAllMonster();
    battle()->BattlestepManagement(scriptexport::GAME_TV_STATE);
    seconds(1.2f);
    EXPECT_EQ(battle()->reward.level, 3);
    const std::vector<std::string> calls = scriptCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AchievementnewLevel1_Wnd"), calls.end());
}

TEST_F(GuidedLevelTest, OtherStepsDoNothingExitIsRefusedAndTheFirstLevelMapStartsStep19)
{
    // Steps outside the guided ranges, here 45, 21 and -1, leave the next step at 5 and create no
    // player unit.
    for (int step : {45, 21, -1}) {
        battle()->nextStep = 5;
        battle()->BattlelevelManagement(step);
        EXPECT_EQ(battle()->nextStep, 5) << step;
        EXPECT_EQ(battle()->getcurPlay(), nullptr) << step;
    }
    // In a guided level the exit button only says so.
    battle()->result = 100;
    battle()->TwiceConfirmExit(nullptr);
    frames(1);
    EXPECT_EQ(uiChild(battle()->exitDialogTag), nullptr);
    EXPECT_EQ(vqtest::notedGlobals(L).size(), 0u);
    // The stage of copy id 1010101 starts with step 19: the first guided level.
    _mapinfo info;
    // Copy id 1010101 makes statecopyMap set the result to 100 and mark the level as guided.
    info.copyId = 1010101;
    scene->setMapInfo(info);
    battle()->result = BattleMge::kResultRunning;
    CMapMgr::getSingleton()->statecopyMap();
    EXPECT_EQ(battle()->result, 100);
    EXPECT_TRUE(battle()->noviceLevel);
}

// It uses the same fixture; the HUD's NoviceLevelMag codes are tested on their own, without a
// level running.
class GuideOverlayTest : public GuidedLevelTest {};

TEST_F(GuideOverlayTest, UnknownCodesDoNothingAndLevelOneBobsItsHandAndArrow)
{
    // Codes 104, 204, 304, 0 and 99 add no child to the UI node.
    const size_t before = ui()->getChildrenCount();
    for (int code : {104, 204, 304, 0, 99})
        hud()->NoviceLevelMag(code);
    EXPECT_EQ(ui()->getChildrenCount(), before);

    // Code 100 adds the pointer and the arrow and hides the fire button and node 774.
    hud()->NoviceLevelMag(100);
    CCNode* hand = uiChild(BattleUIMge::kTagGuidePointer);
    CCNode* arrow = uiChild(BattleUIMge::kTagGuideArrowUI);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(uiChild(722)->getIsVisible());
    EXPECT_FALSE(uiChild(774)->getIsVisible());
    std::vector<int> offsets;
    float smallest = 10, largest = 0;
    // Over 36 frames the bob offset takes 36 different values from 0 to 70, while the arrow's
    // scale moves between 0.2 and 0.9.
    for (int i = 0; i < 36; ++i) {
        frames(1);
        offsets.push_back(hud()->getGuideBobOffset());
        smallest = std::min(smallest, arrow->getScale());
        largest = std::max(largest, arrow->getScale());
    }
    std::vector<int> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), 36) << "36 positions";
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 70);
    EXPECT_FLOAT_EQ(smallest, 0.2f);
    EXPECT_FLOAT_EQ(largest, 0.9f);
    // The hand's y is the last bob offset plus 56, passed through AutoPos_Y.
    EXPECT_FLOAT_EQ(hand->getPosition().y, AutoPos_Y(static_cast<float>(offsets.back() + 56)));

    // Code 101 removes the pointer and freezes the bob offset.
    hud()->NoviceLevelMag(101);
    EXPECT_EQ(uiChild(BattleUIMge::kTagGuidePointer), nullptr);
    const int frozen = hud()->getGuideBobOffset();
    frames(3);
    EXPECT_EQ(hud()->getGuideBobOffset(), frozen) << "the bob stops";
}

TEST_F(GuideOverlayTest, LevelThreeNeedsAFullGaugeAndTheLevelTwoHandGoesOnce)
{
    CFighter* player = addUnit(kRedUnit, kPlayer, CFighter::kTypePlayer, 4, 8);
    battle()->setcurPlayID(kPlayer);
    battle()->curAttackId = kPlayer;
    // With a gauge of 60, code 300 adds nothing; at 100 it adds both boxes and the pointer.
    player->setSp(60);
    hud()->NoviceLevelMag(300);
    EXPECT_EQ(uiChild(BattleUIMge::kTagGuideBox), nullptr);
    EXPECT_EQ(uiChild(BattleUIMge::kTagGuidePointer), nullptr);
    player->setSp(100);
    hud()->NoviceLevelMag(300);
    EXPECT_NE(uiChild(BattleUIMge::kTagGuideBox), nullptr);
    EXPECT_NE(uiChild(BattleUIMge::kTagGuideBox2), nullptr);
    EXPECT_NE(uiChild(BattleUIMge::kTagGuidePointer), nullptr);
    // Code 301 removes the guide box.
    hud()->NoviceLevelMag(301);
    EXPECT_EQ(uiChild(BattleUIMge::kTagGuideBox), nullptr);

    // setLevel2Creat puts the guide hand on the player unit's own UI node, not on the HUD's UI
    // node.
    hud()->setLevel2Creat();
    ASSERT_NE(player->getUINode()->getChildByTag(BattleUIMge::kTagGuideHand), nullptr);
    seconds(2.2f);
    // After 2.2 s the sweep has restarted and is 0.1 s in, so x is near -200 * 0.1 / 2.1, about
    // -9.5, with a margin of 10.
    EXPECT_NEAR(player->getUINode()->getChildByTag(BattleUIMge::kTagGuideHand)->getPosition().x, -200 * 0.1f / 2.1f, 10)
        << "the sweep starts again";
    // The first call removes the hand and the arrow from the unit's node.
    hud()->setlevelAction2();
    EXPECT_EQ(player->getUINode()->getChildByTag(BattleUIMge::kTagGuideHand), nullptr);
    EXPECT_EQ(player->getUINode()->getChildByTag(BattleUIMge::kTagGuideArrow), nullptr);
    // A second call acts no more: a hand put back is left alone.
    VIZeridu::SCNode* again = VIZeridu::SCNode::node();
    again->setTag(BattleUIMge::kTagGuideHand);
    player->getUINode()->addChild(again);
    hud()->setlevelAction2();
    EXPECT_NE(player->getUINode()->getChildByTag(BattleUIMge::kTagGuideHand), nullptr);
}

TEST_F(GuideOverlayTest, TheGuideBoxsNextButtonShowsTheNextTextAndMissingNodesAreSkipped)
{
    // Code 200 opens the box with "Welcome" and hides nodes 720, 721, 722 and 774.
    hud()->NoviceLevelMag(200);
    CCNode* box = uiChild(BattleUIMge::kTagGuideBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxText(box), "Welcome");
    for (int tag : {720, 721, 722, 774})
        EXPECT_FALSE(uiChild(tag)->getIsVisible()) << tag;
    // The box's child with tag 2 is its Next button; clicking it shows the next text, removes the
    // button, adds the pointer and shows node 774.
    hud()->onNextClicked(box->getChildByTag(2));
    EXPECT_EQ(boxText(box), "Drag the curve");
    EXPECT_EQ(box->getChildByTag(2), nullptr) << "the button goes";
    EXPECT_NE(uiChild(BattleUIMge::kTagGuidePointer), nullptr);
    EXPECT_TRUE(uiChild(774)->getIsVisible());

    // Without the script nodes and the box, steps 200, 201 and the button skip what is missing.
    for (int tag : {720, 721, 722, 733, 774, 776, static_cast<int>(BattleUIMge::kTagGuideBox)})
        ui()->removeChildByTag(tag, true);
    hud()->NoviceLevelMag(201);
    hud()->onNextClicked(nullptr);
    ui()->removeChildByTag(BattleUIMge::kTagGuideBox, true);
    hud()->NoviceLevelMag(202);
    // The waits of 1.1 s and 1.3 s let any timed part of steps 202 and 203 run; neither step
    // creates the box again.
    seconds(1.1f);
    hud()->NoviceLevelMag(203);
    seconds(1.3f);
    EXPECT_EQ(uiChild(BattleUIMge::kTagGuideBox), nullptr);
}

}  // namespace
