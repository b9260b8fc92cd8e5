// The Engine module's map scene, element, animation and sortable-array classes, from scripts.
#include <string>

#include "BindingFixture.h"
#include "CCAutoreleasePool.h"
#include "SCAnimation.h"
#include "SCAnimationFrame.h"
#include "SCAnimationFactory.h"
#include "SCMainScene.h"
#include "tolua++.h"

using VIZeridu::SCAnimation;

// Draining the pool frees the autoreleased animations and scenes scripts made, and the factory
// singleton is purged, so no state carries into the next test.
class EngineMapBindingTest : public vqtest::BindingFixture {
protected:
    void TearDown() override
    {
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        VIZeridu::SCAnimationFactory::purgeSingleton();
        vqtest::BindingFixture::TearDown();
    }
    // The error text of a chunk that must fail, without the chunk's name and line.
    std::string failure(const std::string& chunk)
    {
        // Strips the chunk prefix: for `[string "…"]:1: invalid 'self'…` it finds the last "]:"
        // and then the ": " after the line number, returning "invalid 'self'…". Text with no "]:"
        // is returned whole.
        const std::string error = run(chunk);
        const size_t at = error.rfind("]:");
        const size_t text = at == std::string::npos ? std::string::npos : error.find(": ", at + 2);
        return text == std::string::npos ? error : error.substr(text + 2);
    }
    // Gives scripts an animation of n frames under the global name.
    void animation(const char* name, int frames)
    {
        // Each frame starts with one reference; addFrame retains it and the release below leaves
        // the animation as its only owner.
        auto* a = new SCAnimation();
        for (int i = 0; i < frames; ++i) {
            auto* f = new VIZeridu::SCAnimationFrame();
            a->addFrame(f);
            f->release();
        }
        a->autorelease();
        // Pushed without a collector, so the pool, not Lua, frees the animation.
        tolua_pushusertype(L, a, "SCAnimation");
        lua_setglobal(L, name);
    }
};

TEST_F(EngineMapBindingTest, ClassesAreRegisteredInOrderWithTheirBases)
{
    // Each class must be a global table; run's error text names which one is missing.
    for (const char* cls : {"SCAnimation", "SCAnimationFactory", "SCMainScene", "SCMap", "SCSceneElement",
                            "SCSortObject", "SCSortArray"})
        EXPECT_EQ(run(std::string("assert(type(") + cls + ") == 'table')"), "") << cls;
    ok("assert(SCAnimation.setPosition and SCMainScene.launchMap and SCSortArray.stableSort)");
    ok("assert(EnumFrameAnchorFoot == 1 and EnumFrameAnchorCenter == 0)");
}

TEST_F(EngineMapBindingTest, SortObjectsArraysAndTheirTypeTests)
{
    ok(R"(
        local o = SCSortObject:object()
        tag = o:getTag()
        local arr = SCSortArray:array()
        arr:addObject(o, 7)
        found = arr:findObjectWithTag(7) ~= nil
        missing = arr:findObjectWithTag(8)
        count = arr:isContainObject(o)
    )");
    // A new sort object's tag is -1 until one is given.
    EXPECT_EQ(global("tag"), "-1");
    EXPECT_EQ(global("found"), "true");
    EXPECT_EQ(global("missing"), "nil");
    EXPECT_EQ(global("count"), "true");
    animation("anim", 2);
    // rfind with position 0 matches only at the start, so this checks the message begins with the
    // addObject error: an animation fails the sort-object type test.
    EXPECT_EQ(failure("SCSortArray:array():addObject(anim)").rfind("error in function 'addObject'.", 0), 0u);
}

TEST_F(EngineMapBindingTest, AnimationsTakeBothPositionFormsAndCountEveryFrame)
{
    // 300 frames is more than one byte can count, so the count must come back whole.
    animation("anim", 300);
    lua_getglobal(L, "anim");
    auto* native = static_cast<SCAnimation*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ok(R"(
        frames = anim:getFrameCount()
        anim:setPosition(10.9, 20.2)
        anim:setFrameAnchor(EnumFrameAnchorFoot)
        anchor = anim:getFrameAnchor()
    )");
    EXPECT_EQ(global("frames"), "300");
    // The number form truncates: 10.9 and 20.2 are stored as 10 and 20, while the point form below
    // keeps 3.5 and 4.5.
    EXPECT_EQ(native->getPosition().x, 10.0f);
    EXPECT_EQ(native->getPosition().y, 20.0f);
    EXPECT_EQ(global("anchor"), "1");
    ok("anim:setPosition(testPoint(3.5, 4.5))");
    EXPECT_EQ(native->getPosition().x, 3.5f);
    EXPECT_EQ(native->getPosition().y, 4.5f);
    // A nil selector is refused with an error rather than stored.
    EXPECT_NE(failure("anim:setSelectorOnComplete(nil, nil)"), "");
}

TEST_F(EngineMapBindingTest, MapSceneCentreElementsAndTheFactoryBox)
{
    animation("anim", 1);
    ok(R"(
        scene = SCMainScene:layer()
        scene:retain()
        scene:setMapCenter(10, 20)
        centre = scene:getMapCenter()
        scene:addElement(anim, 5)
        elements = scene:elementCount()
        byTag = scene:getElementByTag(5) ~= nil
        noTag = scene:getElementByTag(6)
        scene:removeElementWithTag(5)
        after = scene:elementCount()
        passMask = scene:isPassMaskCell(0, 0)
        delegate = scene.__CCTMXTiledMapDelegate__ ~= nil
    )");
    lua_getglobal(L, "scene");
    auto* scene = static_cast<VIZeridu::SCMainScene*>(tolua_tousertype(L, -1, nullptr));
    lua_getglobal(L, "centre");
    auto* centre = static_cast<core2d::CCPoint*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 2);
    ASSERT_NE(scene, nullptr);
    // (10, 20) changes nothing; the box is the scene's own point, so writes reach it.
    EXPECT_EQ(centre, &scene->getMapCenter());
    EXPECT_EQ(centre->x, 0.0f);
    // Writing through the box's pointer must show up in the scene.
    centre->x = 42;
    EXPECT_EQ(scene->getMapCenter().x, 42.0f);
    EXPECT_EQ(global("elements"), "1");
    EXPECT_EQ(global("byTag"), "true");
    EXPECT_EQ(global("noTag"), "nil");
    EXPECT_EQ(global("after"), "0");
    EXPECT_EQ(global("passMask"), "false");
    EXPECT_EQ(global("delegate"), "true");
    // Balances the scene:retain() in the chunk so the pool drain in TearDown frees the scene.
    scene->release();

    ok("oldFactory = SCAnimationFactory:getSingleton() SCAnimationFactory:purgeSingleton()");
    // After the purge the old box no longer refers to a live object, so calls on it fail the self
    // check.
    EXPECT_EQ(failure("oldFactory:generateAnimationById(1, 1)"),
              "invalid 'self' in function 'generateAnimationById'");
    // getSingleton makes a new factory, which returns nil for an id it cannot generate.
    ok("assert(SCAnimationFactory:getSingleton():generateAnimationById(1, 1) == nil)");
}
