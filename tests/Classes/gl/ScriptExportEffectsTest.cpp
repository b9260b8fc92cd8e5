// The game module's particle and armature widgets, the armature loader and the game's stream
// factories, driven from Lua: particle files and the armature "unit_a" (movements stand and
// attack) in a temporary bundle, the loader's thread awaited frame by frame, timers on the fake
// clock.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "../../widgets/gl/ArmatureWidgetFixture.h"
#include "CCAutoreleasePool.h"
#include "ParticleFileWriter.h"
#include "SCArmatureNode.h"
#include "SCDataTransStream.h"
#include "lua_scriptexport.h"
#include "tolua_entry.h"

using namespace core2d;
using namespace VIZeridu;
using ::testing::HasSubstr;

namespace {

class ScriptExportEffects : public vqtest::ArmatureWidgetFixture {
protected:
    void SetUp() override
    {
        ArmatureWidgetFixture::SetUp();
        tolua_scriptexport_open(L);
        advanceTime(1.0 / 60);
        director()->mainLoop();  // the scene runs from the first frame on
        toluafix_push<CCScene>(L, director()->getRunningScene(), "CCScene");
        lua_setglobal(L, "scene");
        ok("ev = ''");
    }

    std::string value(const std::string& expression)
    {
        ok("result = tostring(" + expression + ")");
        return global("result");
    }
    SCArmatureNode* widget(const char* name) { return object<SCArmatureNode>(name); }
    bool built(const char* name)
    {
        SCArmatureNode* w = widget(name);
        return w && pumpUntil([w] { return w->getArmature() != nullptr; });
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick(1.0f / 60);
    }
    // Script handler source that notes (tag, event, movement) in `ev`.
    static constexpr const char* kNoteEvents = "function(tag, kind, name) ev = ev .. tag .. ':' .. kind .. ':' .. name .. ';' end";
};

}  // namespace

TEST_F(ScriptExportEffects, ParticleWidgetsLeaveAfterTheirTimeTellingTheirHandlerFirst)
{
    image("common/fire.png", 4, 4, 255, 255, 255);
    bundle.write("common/effect.plist", vqfixture::particlePlist(vqfixture::particleKeys("fire.png")));
    EXPECT_EQ(value("SCParticleSystem:progressBarWithImage(nil, 'effect.plist')"), "nil");
    EXPECT_EQ(value("SCParticleSystem:progressBarWithImage('any/folder', 'missing.plist')"), "nil");
    ok("p = SCParticleSystem:progressBarWithImage('any/folder', 'effect.plist') p:setTag(9) scene:addChild(p)\n"
       "p:luaCallPlaybackend(function(tag) ev = ev .. 'first;' end)\n"
       "p:luaCallPlaybackend(function(tag) ev = ev .. tag .. ':' .. tostring(p:getParent() ~= nil) .. ';' end)\n"
       "p:setTimingDestruction(2)");
    EXPECT_EQ(value("tolua.type(p)"), "SCParticleSystem");
    tick(1.0f / 60);  // a timer's first tick only starts it
    for (int i = 0; i < 19; ++i)
        tick(0.1f);
    EXPECT_EQ(global("ev"), "");
    tick(0.15f);
    EXPECT_EQ(global("ev"), "9:true;");
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(ScriptExportEffects, AMovementAskedForBeforeTheDataPlaysWhenItArrives)
{
    EXPECT_EQ(value("SCArmatureNode:createWithJsonFile('missing')"), "nil");
    EXPECT_EQ(value("SCArmatureNode:createWithJsonFile(nil)"), "nil");
    ok(std::string("a = SCArmatureNode:createWithJsonFile('unit_a') a:setTag(5) scene:addChild(a)\n"
                   "a:luaSetSelectorOnAnimationEvent(") + kNoteEvents + ") a:playWithName('stand')\n"
                   "b = SCArmatureNode:createWithJsonFile('unit_a') b:playWithIndex(-1) scene:addChild(b)");
    EXPECT_EQ(value("a:getAutoremoveOnComplete()"), "false");
    ASSERT_TRUE(built("a"));
    ASSERT_TRUE(built("b"));
    ticks(60);
    EXPECT_THAT(global("ev"), ::testing::StartsWith("5:0:stand;"));
    EXPECT_EQ(widget("a")->getArmature()->getAnimation()->getCurrentMovementID(), "stand");
    EXPECT_EQ(widget("b")->getArmature()->getAnimation()->getCurrentMovementID(), "");

    // A movement started by index is not the named one: it tells the script nothing.
    ok("ev = '' a:playWithIndex(1) b:playWithIndex(-1)");
    EXPECT_EQ(widget("a")->getArmature()->getAnimation()->getCurrentMovementID(), "attack");
    EXPECT_EQ(widget("b")->getArmature()->getAnimation()->getCurrentMovementID(), "");
    ticks(120);
    EXPECT_EQ(global("ev"), "");

    // Removing itself at the end of a loop, after telling the script; the scene held the
    // last reference.
    ok("a:setAutoremoveOnComplete(true) a:playWithName('stand')");
    for (int i = 0; i < 300 && widget("a"); ++i)
        tick(1.0f / 60);
    EXPECT_EQ(widget("a"), nullptr);
    EXPECT_THAT(global("ev"), HasSubstr("5:2:stand;"));
}

TEST_F(ScriptExportEffects, WaitingWidgetsHearNothingOnceTheLoaderForgetsThem)
{
    ok(std::string("a = SCArmatureNode:createWithJsonFile('unit_a') scene:addChild(a)\n"
                   "a:luaSetSelectorOnAnimationEvent(") + kNoteEvents + ") a:playWithName('stand')\n"
                   "SCArmatureDataLoadManager:getSingleton():removeAllMapArmatureData()");
    ASSERT_TRUE(pumpUntil([] { return hasData("unit_a"); }));
    ticks(30);
    EXPECT_EQ(widget("a")->getArmature(), nullptr);
    EXPECT_EQ(global("ev"), "");
    EXPECT_EQ(SCArmatureDataLoadManager::getSingleton()->callbackCount(), 0u);

    ok("SCArmatureDataLoadManager:getSingleton():removeAllArmatureData()");
    EXPECT_FALSE(hasData("unit_a"));
}

TEST_F(ScriptExportEffects, AWidgetDroppedWhileItsDataLoadsIsNeverCalledBack)
{
    ok(std::string("gone = SCArmatureNode:createWithJsonFile('unit_a')\n"
                   "gone:luaSetSelectorOnAnimationEvent(") + kNoteEvents + ") gone:playWithName('stand')\n"
                   "kept = SCArmatureNode:createWithJsonFile('unit_a') scene:addChild(kept)");
    // The first goes before any frame polls the loader: the pool lets go of it and its
    // not-added check is cancelled.
    widget("gone")->retain();
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    widget("gone")->undoCleanupIfNotBeAdded();
    widget("gone")->release();
    EXPECT_THAT(run("gone:playWithName('stand')"), HasSubstr("invalid 'self'"));
    ASSERT_TRUE(built("kept"));
    ticks(30);
    EXPECT_EQ(global("ev"), "");
    EXPECT_EQ(SCArmatureDataLoadManager::getSingleton()->callbackCount(), 0u);
}

TEST_F(ScriptExportEffects, StreamsStartWithTheirSizeAndCommand)
{
    ok("s = SCDataTransStream:streamWithCommand(0x1234) e = SCDataTransStream:stream()");
    SCDataTransStream* s = object<SCDataTransStream>("s");
    ASSERT_NE(s, nullptr);
    const std::vector<unsigned char> bytes(s->getBuffer(), s->getBuffer() + s->getSize());
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[3], 0x34);
    EXPECT_EQ(object<SCDataTransStream>("e")->getSize(), 2u);
    // The Engine module's entries of the class stay reachable beside the game's.
    EXPECT_EQ(value("s:readCommand()"), "4660");
    EXPECT_THAT(run("SCDataTransStream:streamWithCommand()"), HasSubstr("error in function 'streamWithCommand'."));
}
