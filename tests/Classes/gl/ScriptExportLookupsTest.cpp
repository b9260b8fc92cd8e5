// The game module's layout lookups and tag paths, its data dispatch, and its map roles and
// animation widgets, driven from Lua: layouts and scenes in a temporary bundle, roles walking a
// generated map, animations from generated sheets.
#include <gtest/gtest.h>

#include "../../viZeridu/gl/MapSceneFixture.h"
#include "CCSprite.h"
#include "LuaData.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "SCDataTransStream.h"
#include "SCNode.h"
#include "SCRole.h"
#include "UILayoutWriter.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"

using namespace core2d;
using namespace VIZeridu;

namespace {

constexpr int kCols = 10, kRows = 6, kTile = 32;

class ScriptExportLookups : public vqtest::MapSceneFixture {
protected:
    void SetUp() override
    {
        MapSceneFixture::SetUp();
        tolua_scriptexport_open(L);
        frame();  // the scene runs from the first frame on
    }
    void TearDown() override
    {
        for (CCObject* o : owned)
            o->release();
        LuaData::purgeSingleton();
        MapSceneFixture::TearDown();
    }

    void frame()
    {
        advanceTime(1.0 / 60);
        director()->mainLoop();
    }
    // A layout of one drag node, of the id given, as the bundle's layout id of set id.
    void writeLayout(int id)
    {
        vqfixture::UIRecord r;
        r.id = id == 0 ? 1 : id;
        r.type = 4;
        r.width = 20;
        r.height = 10;
        bundle.write("common/ui/" + std::to_string(id) + "/" + std::to_string(id) + ".ui",
                     vqfixture::uiLayoutBytes({r}));
    }
    // Hands a native object to scripts as the global name, under the type name given.
    template <class T>
    void put(const char* name, T* object, const char* type)
    {
        toluafix_push<T>(L, object, type);
        lua_setglobal(L, name);
    }
    template <class T>
    T* own(T* o)
    {
        owned.push_back(o);
        return o;
    }
    // A launched map scene without walls.
    SCMainScene* mapScene()
    {
        auto* scene = own(new Recorder());
        EXPECT_TRUE(launch(scene, writeMap("open.tmx", kCols, kRows, kTile,
                                           {{"floor1", {}, {}}, {"mask", std::vector<uint32_t>(kCols * kRows, 0), {}}})));
        return scene;
    }
    // Walking ticks until the role stops (bounded).
    void walk(SCRole* role)
    {
        for (int i = 0; i < 2000 && role->getIsWalk(); ++i)
            tick(1.0f / 30);
    }

    std::vector<CCObject*> owned;
};

}  // namespace

TEST_F(ScriptExportLookups, LayoutsByIdAndTagPathsReachWidgetsOnly)
{
    // Id 0 is never looked up, even with a layout of that name.
    writeLayout(0);
    writeLayout(5);
    SCBaseScene* base = SCBaseScene::scene();
    director()->replaceScene(base);
    frame();
    ok("assert(SCFunction:getUiById(0) == nil)\n"
       "assert(SCFunction:getUiById(5):getTag() == 5)\n"
       "assert(SCFunction:getUiById(6) == nil)");

    ok("local ui = SCBaseScene:getRunningScene():getUINode()\n"
       "a = SCNode:node() a:setTag(12) ui:addChild(a)\n"
       "b = SCNode:node() b:setTag(3) a:addChild(b)\n"
       "c = SCNode:node() c:setTag(7) b:addChild(c)\n"
       "path = SCFunction:getUiIdlist(c):getData()\n"
       "assert(SCFunction:getUiNodeByIdlist(path) == c)\n"
       "assert(SCFunction:getUiNodeByIdlistAndParent('3-7', a) == c)\n"
       "assert(SCFunction:getUiNodeByIdlistAndParent('3-7', nil) == nil)\n"
       "assert(SCFunction:getUiIdlist(nil):getData() == '')");
    EXPECT_EQ(global("path"), "12-3-7");

    // A node that is no widget is nothing to scripts that expect one.
    CCSprite* sprite = new CCSprite();
    object<SCNode>("c")->CCNode::addChild(sprite, 0, 9);
    sprite->release();
    ok("assert(SCFunction:getUiNodeByIdlist('12-3-7-9') == nil)\n"
       "assert(c:getChildByTag(9) == nil)");
}

TEST_F(ScriptExportLookups, ScriptsDeliverStreamsToTheHandlerOfTheirKind)
{
    // Two references: the one handed over, and the test's.
    SCDataTransStream* stream = new SCDataTransStream();
    stream->retain();
    put("s", stream, "SCDataTransStream");
    ok("d = LuaData:getSingleton()\n"
       "d:luaSetSelectorOnRecvData(function() other = true end, LuaData_USERINFO_VIP_INFO)\n"
       "d:luaSetSelectorOnRecvData(function() got = 'first' end, LuaData_USERINFO_SHOW_INFO)\n"
       "d:luaSetSelectorOnRecvData(function() got = d:getDataTransStream() == s end, LuaData_USERINFO_SHOW_INFO)\n"
       "d:setDataTransStream(LuaData_USERINFO_SHOW_INFO, s)\n"
       "assert(got == true and other == nil and d:getDataTransStream() == nil)");
    EXPECT_EQ(stream->retainCount(), 1u);
    // Without a handler for the kind the reference is given up all the same.
    stream->retain();
    ok("d:setDataTransStream(LuaData_USERINFO_SHOW_END, s)");
    EXPECT_EQ(stream->retainCount(), 1u);
    stream->release();
}

TEST_F(ScriptExportLookups, RolesWalkOnMapScenesAndTellTheMoveHandler)
{
    SCMainScene* scene = mapScene();
    ok("moves = ''");
    lua_pushinteger(L, handler("return function(tag, step) moves = moves .. tag .. ':' .. step .. ';' end"));
    lua_setglobal(L, "onMove");

    // Both forms of setPosition put the role at one place; a text is no coordinate.
    ok("q = SCRole:role() q:setPosition(10, 20) local p = q:getPosition() qx, qy = p.x, p.y\n"
       "q:setPosition(CCPointMake(1, 2)) q:setPosition(CCPointMake(10, 20))\n"
       "assert(q:getPosition().x == qx and q:getPosition().y == qy and qx == 10 and qy == 20)");
    EXPECT_NE(run("q:setPosition('x', 1)").find("error in function 'setPosition'."), std::string::npos);

    // Off a map scene nothing walks and nobody is told.
    ok("q:luaSetSelectorOnMove(onMove) q:moveToPosition(CCPointMake(200, 40))");
    EXPECT_EQ(global("moves"), "");

    ok("r = SCRole:role() r:setTag(9) r:setPosition(2 * 32 + 16, 32 + 16) r:luaSetSelectorOnMove(onMove)");
    SCRole* role = object<SCRole>("r");
    scene->addElement(role);
    ok("r:moveToPosition(CCPointMake(8 * 32 + 10, 32 + 20))");
    walk(role);
    EXPECT_EQ(global("moves"), "9:0;9:1;");

    // A number that names no handler is kept, and the walk calls nothing.
    ok("r:luaSetSelectorOnMove(onMove + 1000) r:moveToPosition(CCPointMake(2 * 32 + 16, 32 + 16))");
    walk(role);
    EXPECT_EQ(global("moves"), "9:0;9:1;");
    EXPECT_EQ(role->getPosition().x, 2 * 32 + 16);
}

TEST_F(ScriptExportLookups, ARolesCopyBelongsToTheScriptUntilCollected)
{
    ok("r = SCRole:role() r:setMoveInterval(9) copy = r:copyWithZone(nil)");
    SCRole* copy = dynamic_cast<SCRole*>(object<CCObject>("copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMoveInterval(), object<SCRole>("r")->getMoveInterval());
    copy->retain();
    EXPECT_EQ(copy->retainCount(), 2u);
    ok("copy = nil collectgarbage()");
    EXPECT_EQ(copy->retainCount(), 1u);
    copy->release();
}

TEST_F(ScriptExportLookups, AnimationWidgetsKeepTheCompleteHandlerOnlyWithAnAnimation)
{
    writeSheetGroup(71101);
    ok("local f = SCAnimationFactory:getSingleton()\n"
       "early = SCAnimationNode:node() early:setTag(5)\n"
       "early:setLuaSelectorAniOnComplete(function(tag) earlyTag = tag end)\n"
       "early:setAnimation(f:generateAnimationFormPlist(71101, 1, EnumFrameAnchorCenter))\n"
       "late = SCAnimationNode:nodeWithAnimation(f:generateAnimationFormPlist(71101, 1, EnumFrameAnchorCenter))\n"
       "late:setTag(6) late:setLuaSelectorAniOnComplete(function(tag) lateTag = tag end)\n"
       "r = SCRole:roleWithAnimation(f:generateAnimationFormPlist(71101, 1, EnumFrameAnchorCenter))\n"
       "assert(SCRoleNode:nodeWithRole(r):getRole() == r)");
    CCScene* running = director()->getRunningScene();
    running->addChild(object<SCAnimationNode>("early"));
    running->addChild(object<SCAnimationNode>("late"));
    ASSERT_TRUE(pumpUntil([&] { return global("lateTag") != "nil"; }));
    EXPECT_EQ(global("lateTag"), "6");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(global("earlyTag"), "nil");
}
