// The entries of the action, grid action, action manager, animation, camera and transition
// classes as scripts use them through the real Lua engine: the variants they choose, the
// types their results are pushed as, and the calls that would stop the engine.
#include <cmath>

#include "BindingFixture.h"
#include "CCActionCamera.h"
#include "CCActionComposite.h"
#include "CCActionEaseBounce.h"
#include "CCActionManager.h"
#include "CCArray.h"
#include "CCCamera.h"
#include "CCGrid3DEffects.h"
#include "CCLayerColor.h"
#include "CCTiledGridEffects.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

// Pushes the object as a box of the named type and registers it with tolua's collector, so the
// script owns it and the object is deleted when the box is collected. It returns 1, the count of
// results a Lua C function reports.
template <class T>
int pushValue(lua_State* L, T* value, const char* type)
{
    tolua_pushusertype(L, value, type);
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// testGrid(x, y), testRect(x, y, w, h), testColor(r, g, b): script-owned values;
// testArray(...): an autoreleased array of the given objects.
int testGrid(lua_State* L)
{
    // Each coordinate is read with lua_tonumber and truncated by int(), so testGrid(4.7, 3) gives
    // a 4 by 3 grid, and a missing argument reads as 0.
    return pushValue(L, new ccGridSize{int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2))}, "ccGridSize");
}
int testRect(lua_State* L)
{
    return pushValue(L, new CCRect(lua_tonumber(L, 1), lua_tonumber(L, 2), lua_tonumber(L, 3), lua_tonumber(L, 4)),
                     "CCRect");
}
int testColor(lua_State* L)
{
    return pushValue(L, new ccColor3B{uint8_t(lua_tonumber(L, 1)), uint8_t(lua_tonumber(L, 2)), uint8_t(lua_tonumber(L, 3))},
                     "ccColor3B");
}
// Reads every argument from 1 to the top of the stack, so testArray() with no arguments gives the
// empty array that the sequence and spawn tests pass in.
int testArray(lua_State* L)
{
    CCArray* array = CCArray::array();
    for (int i = 1; i <= lua_gettop(L); ++i)
        array->addObject(static_cast<CCObject*>(tolua_tousertype(L, i, nullptr)));
    // Pushed without tolua_register_gc, unlike the three value helpers, so the script box does not
    // own the array; its life follows the autorelease it was made with.
    toluafix_push<CCArray>(L, array, "CCArray");
    return 1;
}

class ActionBindingTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        // Runs first so that the base fixture's state exists before the four helpers are
        // registered as globals in it.
        BindingFixture::SetUp();
        lua_register(L, "testGrid", testGrid);
        lua_register(L, "testRect", testRect);
        lua_register(L, "testColor", testColor);
        lua_register(L, "testArray", testArray);
    }
};

TEST_F(ActionBindingTest, SequencesFoldArraysAndPushAsFiniteTimeActions)
{
    // A one-element array gives back that element itself, not a new sequence, while longer arrays
    // are folded into nested sequences and pushed as CCFiniteTimeAction. Empty arrays give nil for
    // both CCSequence and CCSpawn.
    ok(R"(
        a = CCMoveBy:actionWithDuration(1, testPoint(1, 0))
        b = CCRotateBy:actionWithDuration(2, 90)
        c = CCDelayTime:actionWithDuration(3)
        one = CCSequence:actionsWithArray(testArray(a))
        same = rawequal(one, a)
        oneType = tolua.type(one)
        three = CCSequence:actionsWithArray(testArray(a, b, c))
        threeType = tolua.type(three)
        empty = CCSequence:actionsWithArray(testArray())
        spawnEmpty = CCSpawn:actionsWithArray(testArray())
        pair = CCSpawn:actionOneTwo(a, c)
        pairType = tolua.type(pair)
    )");
    EXPECT_EQ(global("same"), "true");
    EXPECT_EQ(global("oneType"), "CCFiniteTimeAction");
    EXPECT_EQ(global("threeType"), "CCFiniteTimeAction");
    EXPECT_EQ(global("empty"), "nil");
    EXPECT_EQ(global("spawnEmpty"), "nil");
    EXPECT_EQ(global("pairType"), "CCSpawn");
    // ((a, b), c): the outer sequence lasts all three, its first part the first two.
    CCSequence* three = dynamic_cast<CCSequence*>(object<CCAction>("three"));
    ASSERT_NE(three, nullptr);
    // The three durations are 1, 2 and 3 seconds, so the whole sequence lasts 6.
    EXPECT_FLOAT_EQ(three->getDuration(), 6);
    CCNode* node = CCNode::node();
    three->startWithTarget(node);
    // Normalised time 0.5 of 6 seconds is 3 seconds, so the move by 1 and the rotation by 90 have
    // both reached their ends.
    three->update(0.5f);  // three seconds in: a and b are done
    EXPECT_FLOAT_EQ(node->getPosition().x, 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionBindingTest, NilOrUnsuitableActionsGiveNilInsteadOfStopping)
{
    // Every entry in the table constructor is expected to be nil. A nil entry leaves a hole, so
    // the entries are counted with pairs rather than the length operator. The chunk running
    // through ok shows that none of these calls raised an error.
    ok(R"(
        move = CCMoveBy:actionWithDuration(1, testPoint(1, 0))
        show = CCShow:action()        -- pushed as CCAction, an instant action
        results = {
            CCSequence:actionOneTwo(nil, move), CCSequence:actionOneTwo(move, nil),
            CCSpawn:actionOneTwo(nil, nil), CCRepeat:actionWithAction(nil, 2),
            CCRepeatForever:actionWithAction(nil), CCRepeatForever:actionWithAction(show),
            CCReverseTime:actionWithAction(nil), CCSpeed:actionWithAction(nil, 2),
            CCSpeed:actionWithAction(show, 2), CCEaseIn:actionWithAction(nil, 2),
            CCEaseBounceOut:actionWithAction(nil), CCEaseElasticIn:actionWithAction(nil, 0.5),
            CCEaseSineInOut:actionWithAction(show), CCFollow:actionWithTarget(nil),
            CCFollow:actionWithTarget(nil, testRect(0, 0, 10, 10)), CCAnimate:actionWithAnimation(nil),
        }
        count = 0
        for _ in pairs(results) do count = count + 1 end
        -- An instant action is a finite-time one: it may end a sequence.
        withShow = tolua.type(CCSequence:actionOneTwo(move, show))
        -- The reverse of a speed whose inner action has none.
        noReverse = CCSpeed:actionWithAction(CCEaseElastic:actionWithAction(move), 2):reverse()
    )");
    // Zero means each of the sixteen calls returned nil.
    EXPECT_EQ(global("count"), "0");
    EXPECT_EQ(global("withShow"), "CCFiniteTimeAction");
    EXPECT_EQ(global("noReverse"), "nil");
}

TEST_F(ActionBindingTest, SpeedReverseIsACCActionWithoutTheSpeedEntries)
{
    // The reverse is pushed only as CCAction, so looking up getSpeed on that box finds nothing.
    ok(R"(
        speed = CCSpeed:actionWithAction(CCMoveBy:actionWithDuration(1, testPoint(4, 0)), 2)
        speed:setSpeed(3)
        got = speed:getSpeed()
        back = speed:reverse()
        backType = tolua.type(back)
        backHasSpeed = back.getSpeed ~= nil
    )");
    EXPECT_EQ(global("got"), "3");
    EXPECT_EQ(global("backType"), "CCAction");
    EXPECT_EQ(global("backHasSpeed"), "false");
}

TEST_F(ActionBindingTest, VariantsAreChosenByTheirArguments)
{
    // Which creator variant runs depends on the count and types of the arguments. In the dotted
    // call there is no self, so 1 sits in the class slot, and 2 and 3 are read as duration and
    // uniform scale.
    ok(R"(
        xy = CCScaleTo:actionWithDuration(1, 2, 3)
        both = CCScaleTo:actionWithDuration(1, 2)
        dotted = CCScaleTo.actionWithDuration(1, 2, 3)   -- no class table: the two-number form
        node = CCNode:node()
        follow = CCFollow:actionWithTarget(node, nil)
        bounded = CCFollow:actionWithTarget(node, testRect(0, 0, 960, 640))
        label = CCFollow:actionWithTarget(testLabelTTF(), testRect(0, 0, 960, 640))
        anim = CCAnimation:animation()
        animate = CCAnimate:actionWithAnimation(anim, false)
        animateType = tolua.type(animate)
        fromAnimate = CCEaseElasticIn:actionWithAction(animate, 0.9)
        fromMove = CCEaseElasticIn:actionWithAction(CCMoveTo:actionWithDuration(1, testPoint(0, 0)), 0.9)
        easeType = tolua.type(fromMove)
    )");
    struct Case {
        const char* name;
        float duration, x, y;
    } scales[] = {{"xy", 1, 2, 3}, {"both", 1, 2, 2}, {"dotted", 2, 3, 3}};
    // update(1) applies each action's final state, so the node's scale equals the target. For the
    // dotted case that is 3 by 3 over 2 seconds.
    for (const Case& c : scales) {
        CCFiniteTimeAction* action = dynamic_cast<CCFiniteTimeAction*>(object<CCAction>(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration) << c.name;
        CCNode* node = CCNode::node();
        action->startWithTarget(node);
        action->update(1);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.x) << c.name;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.y) << c.name;
    }
    // A nil second argument selects the variant without a boundary. A rectangle selects the
    // bounded one.
    EXPECT_FALSE(object<CCFollow>("follow")->isBoundarySet());
    EXPECT_TRUE(object<CCFollow>("bounded")->isBoundarySet());
    EXPECT_FALSE(object<CCFollow>("label")->isBoundarySet());  // a label box fails the CCNode test
    // The animate box is pushed only as CCAction.
    EXPECT_EQ(global("animateType"), "CCAction");
    // An elastic ease built from that CCAction box keeps a period of 0.3, not the 0.9 passed. The
    // one built from a move takes 0.9.
    EXPECT_FLOAT_EQ(dynamic_cast<CCEaseElastic*>(object<CCAction>("fromAnimate"))->getPeriod(), 0.3f);
    EXPECT_FLOAT_EQ(dynamic_cast<CCEaseElastic*>(object<CCAction>("fromMove"))->getPeriod(), 0.9f);
    EXPECT_EQ(global("easeType"), "CCActionInterval");
}

// Each delta is added to the start colour at update(1), negative ones included: 100 - 50 = 50, 100
// + 0 = 100 and 100 + 50 = 150.
TEST_F(ActionBindingTest, TintByTakesSignedDeltas)
{
    ok("tint = CCTintBy:actionWithDuration(1, -50, 0, 50)");
    CCLayerColor* sprite = CCLayerColor::layerWithColor(ccc4(100, 100, 100, 255));
    CCAction* tint = object<CCAction>("tint");
    tint->startWithTarget(sprite);
    tint->update(1);
    EXPECT_EQ(sprite->getColor().r, 50);
    EXPECT_EQ(sprite->getColor().g, 100);
    EXPECT_EQ(sprite->getColor().b, 150);
}

TEST_F(ActionBindingTest, OrbitRadiusWithoutATargetLeavesTheNumbersAsGiven)
{
    // Before the orbit has a target, sphericalRadius hands back its three arguments unchanged.
    // Starting with a nil target must not stop the engine. Once started on a node, the values are
    // read from the camera, so (7, 8, 9) and (0, 0, 0) give the same radius.
    ok(R"(
        orbit = CCOrbitCamera:actionWithDuration(1, 1, 0, 0, 90, 0, 0)
        r, z, a = orbit:sphericalRadius(7, 8, 9)
        orbit:startWithTarget(nil)
        node = CCNode:node()
        orbit:startWithTarget(node)
        r2 = orbit:sphericalRadius(7, 8, 9)
        r3 = orbit:sphericalRadius(0, 0, 0)
    )");
    EXPECT_EQ(global("r"), "7");
    EXPECT_EQ(global("z"), "8");
    EXPECT_EQ(global("a"), "9");
    EXPECT_EQ(global("r2"), global("r3"));  // read from the camera, whatever was given
    EXPECT_NE(global("r2"), "7");
}

TEST_F(ActionBindingTest, GridActionsReachOnlyTheirOwnEntries)
{
    // Waves begin with the amplitude 5 given to actionWithWaves. A waves box has no getGrid entry,
    // but a plain CCGridAction box does, and CCFlipY3D is pushed as its own type.
    ok(R"(
        waves = CCWaves3D:actionWithWaves(2, 5, testGrid(4, 3), 1)
        before = waves:getAmplitude()
        waves:setAmplitude(2.5)
        after = waves:getAmplitude()
        noGrid = waves.getGrid == nil
        plain = CCGridAction:actionWithSize(testGrid(2, 2), 1)
        hasGrid = plain.getGrid ~= nil
        flipY = CCFlipY3D:actionWithDuration(1)
        flipYType = tolua.type(flipY)
        twirl = CCTwirl:actionWithPosition(testPoint(10, 20), 1, 2, testGrid(4, 4), 1)
        centre = twirl:getPosition()
        accel = CCAccelAmplitude:actionWithAction(testAction(), 2)
        accel:setRate(3)
        rate = accel:getRate()
    )");
    EXPECT_EQ(global("before"), "5");
    EXPECT_EQ(global("after"), "2.5");
    EXPECT_EQ(global("noGrid"), "true");
    EXPECT_EQ(global("hasGrid"), "true");
    EXPECT_EQ(global("flipYType"), "CCFlipY3D");
    EXPECT_EQ(global("rate"), "3");
    // The centre comes back as a copy of its own.
    CCPoint* centre = object<CCPoint>("centre");
    centre->x = 99;
    EXPECT_FLOAT_EQ(object<CCTwirl>("twirl")->getPosition().x, 10);
    ok("twirl:setPosition(centre)");
    EXPECT_FLOAT_EQ(object<CCTwirl>("twirl")->getPosition().x, 99);
}

TEST_F(ActionBindingTest, ShuffleTakesOneValueAndTilesOutsideTheGridChangeNothing)
{
    // The test expects the single value 7 back whatever count is given: 1, 0 or 1000. turnOffTile
    // before any start has no grid to work on and must not stop the engine.
    ok(R"(
        a = CCShuffleTiles:shuffle(7, 1)
        b = CCShuffleTiles:shuffle(7, 0)
        c = CCTurnOffTiles:shuffle(7, 1000)   -- more than the one value it has
        fade = CCFadeOutTRTiles:actionWithSize(testGrid(3, 2), 1)
        fade:turnOffTile(testGrid(1, 1))       -- no grid yet
    )");
    // Scripts cannot start a tiled action by hand (no entry): the node's grid comes from here.
    CCNode* node = new CCNode();
    // Starting the fade gives the node a 3 by 2 tiled grid, so valid tiles have x from 0 to 2 and
    // y from 0 to 1.
    object<CCAction>("fade")->startWithTarget(node);
    // Each point lies just outside the grid, or far outside it: x -1, x 3, y 2 and 100000. Every
    // tile call on them must leave the grid unchanged without an error. A nil tile for placeTile
    // is likewise passed through without stopping.
    ok(R"(
        for _, p in ipairs({ testGrid(-1, 0), testGrid(3, 0), testGrid(0, 2), testGrid(100000, 100000) }) do
            fade:turnOffTile(p)
            fade:turnOnTile(p)
            fade:transformTile(p, 0.5)
        end
        shuffle = CCShuffleTiles:actionWithSeed(1, testGrid(3, 2), 1)
        shuffle:placeTile(testGrid(0, 0), nil)
        delta = shuffle:getDelta(testGrid(9, 9))
        turnOff = CCTurnOffTiles:actionWithSeed(3, testGrid(2, 2), 1)
        turnOff:turnOffTile(testGrid(5, 5))
    )");
    EXPECT_EQ(global("a"), "7");
    EXPECT_EQ(global("b"), "7");
    EXPECT_EQ(global("c"), "7");
    // A delta asked for the out-of-grid tile (9, 9) comes back with x 0.
    EXPECT_EQ(object<ccGridSize>("delta")->x, 0);
    // Tiles inside the grid still turn off.
    ok("fade:turnOffTile(testGrid(1, 1))");
    CCTiledGrid3D* grid = dynamic_cast<CCTiledGrid3D*>(node->getGrid());
    ASSERT_NE(grid, nullptr);
    // The in-grid tile (1, 1) has really been turned off: its top-right corner's x is now 0.
    EXPECT_EQ(grid->tile(ccg(1, 1)).tr.x, 0);
    // Tile (0, 0) is the nearest in-grid tile to the out-of-range points above. Comparing it with
    // its original shows none of those calls landed on it.
    const ccQuad3 untouched = grid->tile(ccg(0, 0));
    const ccQuad3 original = grid->originalTile(ccg(0, 0));
    EXPECT_EQ(untouched.tr.x, original.tr.x);
    EXPECT_EQ(untouched.tr.y, original.tr.y);
    node->release();
}

TEST_F(ActionBindingTest, ActionManagerCountsRemovesAndIgnoresTheInvalidTag)
{
    // A tag of -1, a nil target and pausing a nil target each leave both running actions in place.
    // Only removeAllActionsFromTarget brings the count to 0.
    ok(R"(
        manager = CCActionManager:sharedManager()
        node = CCNode:node()
        none = manager:numberOfRunningActionsInTarget(node)
        node:runAction(CCMoveBy:actionWithDuration(1, testPoint(1, 0)))
        node:runAction(CCRotateBy:actionWithDuration(1, 10))
        two = manager:numberOfRunningActionsInTarget(node)
        manager:removeActionByTag(-1, node)
        manager:removeActionByTag(4, nil)
        manager:pauseTarget(nil)
        stillTwo = manager:numberOfRunningActionsInTarget(node)
        manager:removeAllActionsFromTarget(node)
        zero = manager:numberOfRunningActionsInTarget(node)
    )");
    EXPECT_EQ(global("none"), "0");
    EXPECT_EQ(global("two"), "2");
    EXPECT_EQ(global("stillTwo"), "2");
    EXPECT_EQ(global("zero"), "0");
}

TEST_F(ActionBindingTest, AnimationsAndTheirCache)
{
    // The cache hands back the same box that was added, as rawequal checks. After removal the
    // lookup gives nil, and the frames array is pushed under its full template type name.
    ok(R"(
        anim = CCAnimation:animation()
        anim:setName("walk")
        anim:setDelay(0.25)
        name, delay = anim:getName(), anim:getDelay()
        cache = CCAnimationCache:sharedAnimationCache()
        cache:addAnimation(anim, "walk")
        found = rawequal(cache:animationByName("walk"), anim)
        cache:removeAnimationByName("walk")
        gone = cache:animationByName("walk")
        framesType = tolua.type(anim:getFrames())
        animate = CCAnimate:actionWithDuration(2, anim, true)
        animateType = tolua.type(animate)
    )");
    EXPECT_EQ(global("name"), "walk");
    EXPECT_EQ(global("delay"), "0.25");
    EXPECT_EQ(global("found"), "true");
    EXPECT_EQ(global("gone"), "nil");
    EXPECT_EQ(global("framesType"), "CCMutableArray<CCSpriteFrame*>");
    EXPECT_EQ(global("animateType"), "CCAction");
}

TEST_F(ActionBindingTest, CameraReadsBackInPointsAndDescribesItsCentre)
{
    // getEyeXYZ ignores its arguments and returns the eye, so (9, 9, 9) reads back as 0, 0 and a
    // tiny z. That z equals what getZEye returns. Setting the eye marks the camera dirty, and
    // calling the class as CCCamera() gives a CCCamera box. The release balances the new.
    ok(R"(
        camera = CCCamera:new()
        ex, ey, ez = camera:getEyeXYZ(9, 9, 9)
        dirtyBefore = camera:getDirty()
        camera:setEyeXYZ(1, 2, 3)
        ax, ay, az = camera:getEyeXYZ(0, 0, 0)
        dirtyAfter = camera:getDirty()
        text = camera:description()
        zEye = CCCamera:getZEye()
        owned = CCCamera()
        ownedType = tolua.type(owned)
        camera:release()
    )");
    EXPECT_EQ(number("ex"), 0);
    EXPECT_EQ(number("ey"), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(number("ez")), 1.1920929e-07f);
    EXPECT_EQ(global("dirtyBefore"), "false");
    EXPECT_EQ(global("ax"), "1");
    EXPECT_EQ(global("ay"), "2");
    EXPECT_EQ(global("az"), "3");
    EXPECT_EQ(global("dirtyAfter"), "true");
    EXPECT_EQ(global("text"), "<CCCamera | center = (0.00,0.00,0.00)>");
    EXPECT_FLOAT_EQ(static_cast<float>(number("zEye")), 1.1920929e-07f);
    EXPECT_EQ(global("ownedType"), "CCCamera");
}

TEST_F(ActionBindingTest, TransitionsOfNoSceneAreNilAndOthersPassAsScenes)
{
    // A nil scene gives nil instead of stopping. The page turn's actionWithSize comes back as a
    // CCReverseTime, pushed as CCActionInterval, and a fade's child lookup with an unknown tag
    // gives nil.
    ok(R"(
        scene = CCScene:node()
        noScene = CCTransitionFade:transitionWithDuration(1, nil)
        fade = CCTransitionFade:transitionWithDuration(1, scene, testColor(255, 255, 255))
        fadeType = tolua.type(fade)
        child = fade:getChildByTag(5)
        page = CCTransitionPageTurn:transitionWithDuration(1, CCScene:node(), true)
        turn = page:actionWithSize(testGrid(16, 12))
        turnType = tolua.type(turn)
    )");
    EXPECT_EQ(global("noScene"), "nil");
    EXPECT_EQ(global("fadeType"), "CCTransitionFade");
    EXPECT_EQ(global("child"), "nil");
    EXPECT_EQ(global("turnType"), "CCActionInterval");
    EXPECT_NE(dynamic_cast<CCReverseTime*>(object<CCAction>("turn")), nullptr);  // backwards
    lua_getglobal(L, "fade");
    tolua_Error err;
    // The 0 makes nil unacceptable, so this passes only if the fade box really satisfies the
    // CCScene type check. The pop below restores the stack.
    EXPECT_TRUE(tolua_isusertype(L, lua_gettop(L), "CCScene", 0, &err));
    lua_pop(L, 1);
}

}  // namespace
