// The battle's script entries driven from Lua on the battle ground (fake clock, 1/60 s frames):
// the geometry globals and curve moves, the unit the player controls, the actions that call
// back into scripts or fade and wipe images, and the battle manager's steps, items and skills.
#include <string>

#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "CCActionInstant.h"
#include "CCImgeRect.h"
#include "CCLuaCallFus.h"
#include "SCImage.h"
#include "TipWindow.h"
#include "GlobalFunctionResources.h"
#include "lua_scriptexport.h"

using ::testing::HasSubstr;
using namespace core2d;

namespace {

// Adds the scriptexport bindings to the battle fixture's Lua state, so scripts can reach the
// battle's entries as well as the base ones.
class ScriptExportBattle : public vqtest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        tolua_scriptexport_open(L);
    }

    // Going through Lua's tostring turns booleans and nil into the strings "true", "false" and
    // "nil", which the tests compare as text.
    std::string value(const std::string& expression)
    {
        ok("result = tostring(" + expression + ")");
        return global("result");
    }
    // lua_tonumber gives 0 for a result that is not a number, so a failed conversion reads as 0
    // instead of raising an error.
    double number(const std::string& expression)
    {
        ok("result = " + expression);
        lua_getglobal(L, "result");
        const double n = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return n;
    }
    // A white image of w x h points, not on the stage.
    VIZeridu::SCImage* picture(int w, int h)
    {
        // The file name depends only on the width, so two pictures of the same width share a path.
        const std::string name = "img/scripted" + std::to_string(w) + ".png";
        image("common/" + name, w, h, 255, 255, 255);
        return VIZeridu::SCImage::imageWithFile(resPath(nullptr, name.c_str()).getData());
    }
    // Sets a native object as a Lua global under a tolua type name; that name decides which bound
    // methods the script can call on it.
    void push(CCObject* object, const char* type, const char* name)
    {
        tolua_pushusertype(L, object, type);
        lua_setglobal(L, name);
    }
};

TEST_F(ScriptExportBattle, GeometryGlobalsAnswerAsTheBattleComputes)
{
    // Going 10 at 90 degrees from (5, 7) leaves x at 5 and gives y 7 + 10 = 17, so 90 degrees
    // points along +y.
    ok("p = CCPointMake(5, 7) q = getAnglePoint(90, 10, p)");
    EXPECT_NEAR(number("q.x"), 5, 1e-5);
    EXPECT_NEAR(number("q.y"), 17, 1e-5);
    // getAnglePoint2 goes from p towards (5, 57), which is +y, so it lands on (5, 17) again.
    EXPECT_NEAR(number("getAnglePoint2(CCPointMake(5, 57), 10, p).y"), 17, 1e-4) << "towards the first point";
    EXPECT_EQ(number("getAngle(p, p)"), 180);
    // A direction along +x reads 360 here, not 0, and two equal points give 180.
    EXPECT_EQ(number("getAngle(CCPointMake(0, 0), CCPointMake(10, 0))"), 360);

    // A fan of 60 degrees opening along +x from (100, 100): 30 degrees either side, across the
    // 0/360 seam too; a point or a direction on the centre is always inside.
    const struct {
        const char* point;
        const char* direction;
        bool inside;
    } fans[] = {
        {"CCPointMake(200, 100)", "CCPointMake(150, 100)", true},
        {"getAnglePoint(29, 50, c)", "CCPointMake(150, 100)", true},
        {"getAnglePoint(-29, 50, c)", "CCPointMake(150, 100)", true},
        {"getAnglePoint(35, 50, c)", "CCPointMake(150, 100)", false},
        {"getAnglePoint(-35, 50, c)", "CCPointMake(150, 100)", false},
        {"getAnglePoint(-20, 50, c)", "getAnglePoint(20, 50, c)", false},
        {"getAnglePoint(350, 50, c)", "getAnglePoint(15, 50, c)", true},
        {"CCPointMake(0, 0)", "c", true},
        {"c", "CCPointMake(0, 0)", true},
    };
    ok("c = CCPointMake(100, 100)");
    // The last argument gives the fan's axis. With the axis at 20 degrees the fan spans -10 to 50,
    // so -20 falls outside. With the axis at 15, a point at 350 is 25 degrees away across the
    // seam, so it is inside.
    for (const auto& f : fans) {
        SCOPED_TRACE(std::string(f.point) + " / " + f.direction);
        EXPECT_EQ(value(std::string("IsInFan(") + f.point + ", c, 0, 60, " + f.direction + ")"),
                  f.inside ? "true" : "false");
    }

    // The script owns the origin point it gets; it stays valid after collection of the rest.
    ok("z = getPosOnTwoPosline(CCPointMake(3, 4), CCPointMake(9, 9), 5) collectgarbage()");
    EXPECT_EQ(value("z.x .. ',' .. z.y"), "0,0");

    // A string for the angle fails the second registration, then the first.
    EXPECT_THAT(run("getAnglePoint('a', 1, p)"), HasSubstr("error in function 'getAnglePoint'."));
    // A nil point is rejected with the same message, so neither registration accepts it.
    EXPECT_THAT(run("getAnglePoint(1, 1, nil)"), HasSubstr("error in function 'getAnglePoint'."));
}

TEST_F(ScriptExportBattle, CurveMovesEndAtTheirPoints)
{
    // CCBezier moves by its end point, CCBezierT to it.
    const struct {
        const char* maker;
        float x, y;
    } rows[] = {{"CCBezier", 110, 70}, {"CCBezierT", 100, 50}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.maker);
        CCNode* node = CCNode::node();
        node->setPosition(CCPoint(10, 20));
        scene->addChild(node);
        push(node, "CCNode", "n");
        ok(std::string("n:runAction(") + r.maker +
           "(0.5, CCPointMake(100, 50), CCPointMake(0, 200), CCPointMake(200, -100)))");
        // 40 frames at 1/60 s is about 0.67 s, past the 0.5 s duration, so the move has ended. The
        // first point, (100, 50), is the end: CCBezier adds it to the start (10, 20), giving (110,
        // 70), while CCBezierT lands on it.
        frames(40);
        EXPECT_NEAR(node->getPosition().x, r.x, 1e-3);
        EXPECT_NEAR(node->getPosition().y, r.y, 1e-3);
        node->removeFromParentAndCleanup(true);
    }
}

TEST_F(ScriptExportBattle, TheControlledUnitAnswersItsTwoEntriesOnly)
{
    EXPECT_EQ(value("BattleMge:getSingleton():getcurPlay()"), "nil") << "no controlled unit";
    CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 15);
    // Selecting id 7 makes the unit added with id 7 the controlled one, which getcurPlay then
    // returns as the same pointer.
    BattleMge::getSingleton()->setcurPlayID(7);
    unit->setSp(42);
    ok("f = BattleMge:getSingleton():getcurPlay()");
    EXPECT_EQ(object<CFighter>("f"), unit);
    EXPECT_EQ(value("f:getSp()"), "42");
    ok("f:setCurBattleAttackSkill(31, 0)");
    // The first argument of setCurBattleAttackSkill is stored as the current skill's idRole.
    EXPECT_EQ(unit->getCurSkill().idRole, 31u);
    EXPECT_EQ(value("f.getPosition"), "nil") << "NBRole names no class: nothing else is reachable";
    // The second argument is required, so a call with one argument fails the binding's type check.
    EXPECT_THAT(run("f:setCurBattleAttackSkill(31)"), HasSubstr("error in function 'setCurBattleAttackSkill'."));
}

TEST_F(ScriptExportBattle, ScriptCallActionsCallWithTheirTag)
{
    CCNode* node = CCNode::node();
    scene->addChild(node);
    push(node, "CCNode", "n");
    VIZeridu::SCNode* tagged = VIZeridu::SCNode::node();
    // The retain keeps the SCNode alive while the script uses it through w; it is released at the
    // end of the test.
    tagged->retain();
    tagged->setTag(9);
    tolua_pushusertype(L, tagged, "SCNode");
    lua_setglobal(L, "w");
    ok("calls = '' note = function(tag) calls = calls .. tag .. ';' end");

    // (how the tag is set, what the function gets)
    const struct {
        const char* tagging;
        const char* calls;
    } rows[] = {
        {"", "0;"},
        {"a:setluaTag(7)", "7;"},
        {"a:setluaTag(7) a:setluaTag(nil)", "7;"},
        {"a:setluaTag(w)", "9;"},
    };
    // With no tag the function gets 0. setluaTag(nil) keeps the earlier 7. Passing a node passes
    // that node's tag, 9.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tagging);
        ok(std::string("calls = '' a = CCLuaCallFus:create(note) ") + r.tagging +
           " n:runAction(CCSequence:actionOneTwo(CCDelayTime:actionWithDuration(0.05), a))");
        EXPECT_EQ(global("calls"), "") << "not before the sequence reaches it";
        // The delay is 0.05 s, three frames. Six frames run past it, so by then the call has
        // happened exactly once.
        frames(6);
        EXPECT_EQ(global("calls"), r.calls);
    }

    // Sequences and spawns (of actions registered as finite-time ones) end at the first nil.
    ok("local function pair(t) return CCSequence:actionOneTwo(CCDelayTime:actionWithDuration(t),"
       " CCDelayTime:actionWithDuration(t)) end d = pair(0.5) e = pair(1)");
    // A nil argument ends the list, so create(d, nil, e) gives back d itself, and a nil first
    // argument gives nil.
    EXPECT_EQ(value("rawequal(CCLuaSequenceFus:create(d, nil, e), d)"), "true");
    EXPECT_EQ(value("rawequal(CCLuaSpawnFus:create(d, nil, e), d)"), "true");
    EXPECT_EQ(value("CCLuaSequenceFus:create(nil)"), "nil");
    EXPECT_EQ(value("CCLuaSpawnFus:create(nil, d)"), "nil");
    EXPECT_EQ(value("tolua.type(CCLuaSpawnFus:create(d, e))"), "CCFiniteTimeAction");
    // d is two 0.5 s delays and e is two 1 s delays, so their sequence lasts 1 + 2 = 3 s.
    ok("s = CCLuaSequenceFus:create(d, e) n:runAction(s)");
    EXPECT_EQ(value("tolua.type(s)"), "CCFiniteTimeAction");
    EXPECT_NEAR(static_cast<CCFiniteTimeAction*>(object<CCAction>("s"))->getDuration(), 3.0f, 1e-5);
    tagged->release();
}

TEST_F(ScriptExportBattle, MadeActionsBelongToTheScriptUntilANodeHoldsThem)
{
    VIZeridu::SCImage* img = picture(20, 20);
    ASSERT_NE(img, nullptr);
    scene->addChild(img);
    push(img, "SCImage", "img");
    for (const char* maker : {"CCLuaCallFus:create(function() end)", "CCImgeRect:create(1, img)"}) {
        SCOPED_TRACE(maker);
        ok(std::string("a = ") + maker);
        CCAction* action = object<CCAction>("a");
        ASSERT_NE(action, nullptr);
        // The count of 1 is the Lua box's reference. After an extra retain and three collections
        // it is back to 1, which shows the box gave up its one reference when collected.
        EXPECT_EQ(action->retainCount(), 1u) << "the box's one reference";
        action->retain();
        ok("a = nil collectgarbage() collectgarbage() collectgarbage()");
        EXPECT_EQ(action->retainCount(), 1u) << "the box gave its reference back";
        action->release();

        // A running node keeps its own.
        ok(std::string("b = ") + maker + " img:runAction(b) b = nil collectgarbage() collectgarbage()");
        EXPECT_EQ(img->numberOfRunningActions(), 1u);
        frames(2);
        // Stopping all actions leaves the image bare for the next maker in the loop.
        img->stopAllActions();
    }
}

TEST_F(ScriptExportBattle, TheFadeActionFadesAnImage)
{
    VIZeridu::SCImage* img = picture(40, 40);
    ASSERT_NE(img, nullptr);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    img->setPosition(CCPoint(win.width / 2, win.height / 2));
    // The image is centred on the game scene, so the centre pixel read below should be the
    // image's.
    CMapMgr::getSingleton()->getGameScene()->addChild(img, 100);
    push(img, "SCImage", "img");
    // One frame renders before the first pixel is read.
    frames(1);
    const int cx = static_cast<int>(win.width / 2), cy = static_cast<int>(win.height / 2);
    const vqtest::Rgba before = readPixel(cx, cy);
    EXPECT_TRUE(looksLike(before, vqtest::Rgba{255, 255, 255, 255}));

    ok("f = CCSCImageTransparent:create(1, img, 0.5) img:runAction(f)");
    // Four frames into the one-second fade, the centre pixel no longer reads as opaque white.
    frames(4);
    EXPECT_FALSE(looksLike(readPixel(cx, cy), vqtest::Rgba{255, 255, 255, 255})) << "faded to 0.01";
    EXPECT_EQ(value("CCSCImageTransparent:create(1, img, 0.5):initWithDuration(2, img, 0.1)"), "true");
}

TEST_F(ScriptExportBattle, ItemsAndKillSkillsTellWhyNot)
{
    // The tip a refusal leaves on the game scene's UI node, taken away.
    const auto tip = [] {
        core2d::CCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
        core2d::CCNode* window = ui->getChildByTag(TipWindow::TIP_WINDOW_TAG);
        auto* label = window ? dynamic_cast<VIZeridu::SCLabel*>(window->getChildByTag(TipWindow::kTextTag)) : nullptr;
        const std::string text = label && label->getText() ? label->getText() : "";
        ui->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
        return text;
    };
    ok("b = BattleMge:getSingleton()");
    EXPECT_EQ(value("b:play_UseDrugs(777)"), "false") << "an item the player does not hold";
    EXPECT_EQ(tip(), "str6011");
    EXPECT_EQ(value("b:Killskills(0)"), "false");
    EXPECT_EQ(tip(), "str6014");
    EXPECT_EQ(value("b:Killskills(3)"), "false") << "always false";
}

TEST_F(ScriptExportBattle, StepEntriesReachTheirStepMachines)
{
    BattleMge* battle = BattleMge::getSingleton();
    // Non-zero values are set first so that the clearing done by the LOGING_STATE step can be
    // seen.
    battle->subattackmoveTip = 5;
    battle->curUseTorpedoId = 9;
    ok("b = BattleMge:getSingleton() b:BattlestepManagement(LOGING_STATE)");
    EXPECT_EQ(battle->curUseTorpedoId, 0) << "the battle's preparation";
    EXPECT_EQ(battle->subattackmoveTip, 0) << "the player is below level 2";
    ok("b:setsubattackmoveTip(1)");
    EXPECT_EQ(battle->subattackmoveTip, 1);

    // Steps the machines do not know change nothing.
    const int next = battle->nextStep, round = battle->round, acting = battle->curAttackId;
    ok("b:BattlestepManagement(-1) b:BattlestepManagement(99) b:BattlelevelManagement(21)"
       " b:BattlelevelManagement(99) PVPBattle:getSingleton():pvpBattlestepManagement(0)"
       " PVPBattle:getSingleton():pvpBattlestepManagement(99)");
    EXPECT_EQ(battle->result, BattleMge::kResultRunning);
    EXPECT_EQ(battle->round, round);
    EXPECT_EQ(battle->curAttackId, acting);
    EXPECT_EQ(battle->nextStep, next);
    EXPECT_FALSE(battle->noviceLevel);

    // A level action and the match's first step.
    ok("b:BattlelevelManagement(MAP_LEVLE1_STATE)");
    EXPECT_TRUE(battle->noviceLevel);
    // Set to 9 again so that the match set-up's clearing can be seen.
    battle->curUseTorpedoId = 9;
    ok("PVPBattle:getSingleton():pvpBattlestepManagement(PVP_MAN_INFO_STATE)");
    EXPECT_EQ(battle->curUseTorpedoId, 0) << "the match's set-up";
}

}  // namespace
