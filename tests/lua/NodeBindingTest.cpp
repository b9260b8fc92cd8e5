// The entries of CCObject, CCNode and CCScene as scripts use them.
#include "CCNode.h"
#include "BindingFixture.h"

using namespace core2d;

class NodeBindingTest : public vqtest::BindingFixture {};

TEST_F(NodeBindingTest, PositionComesBackAsTwoNumbers)
{
    // getPosition ignores the numbers passed and returns x and y; node.x reads the same value, and
    // assigning it moves the node, as getPositionX shows.
    ok(R"(
        node = CCNode:node()
        node:setPosition(12, -7.5)
        x, y = node:getPosition(100, 200)   -- numbers passed in are overwritten
        px, py = node.x, node.y
        node.x = 3
        after = node:getPositionX()
    )");
    EXPECT_EQ(global("x"), "12");
    EXPECT_EQ(global("y"), "-7.5");
    EXPECT_EQ(global("px"), "12");
    EXPECT_EQ(global("after"), "3");
}

TEST_F(NodeBindingTest, AnchorFieldFollowsTheNodeWhileAGetterCopyDoesNot)
{
    // The anchorPoint field is expected to follow later setAnchorPoint calls (its x becomes 1),
    // while getAnchorPoint's result keeps 0.25; assigning contentSize sets the size.
    ok(R"(
        node = CCNode:node()
        node:setAnchorPoint(testPoint(0.25, 0.75))
        field = node.anchorPoint
        copy = node:getAnchorPoint()
        node:setAnchorPoint(testPoint(1, 0))
        node.contentSize = testSize(30, 40)
    )");
    EXPECT_EQ(object<CCPoint>("field")->x, 1);
    EXPECT_EQ(object<CCPoint>("copy")->x, 0.25f);
    EXPECT_EQ(object<CCNode>("node")->getContentSize().height, 40);
}

TEST_F(NodeBindingTest, ZOrderFieldIsReadOnly)
{
    // addChild gives z 2; assigning node.zOrder leaves it at 2, setZOrder changes it, and the
    // field then reads 5.
    ok(R"(
        parent = CCNode:node()
        node = CCNode:node()
        parent:addChild(node, 2)
        node.zOrder = 5
        kept = node:getZOrder()
        node:setZOrder(5)
        changed = node.zOrder
    )");
    EXPECT_EQ(global("kept"), "2");
    EXPECT_EQ(global("changed"), "5");
}

TEST_F(NodeBindingTest, OnlyTheLastRegisteredHandlerHearsEnterAndExit)
{
    // The second registration replaces the first for the node.
    ok(R"(
        events = ''
        node = CCNode:node()
        node:registerScriptHandler(function(e) events = events .. 'first' .. e end)
        node:registerScriptHandler(function(e) events = events .. ' second' .. e end)
    )");
    CCNode* node = object<CCNode>("node");
    // Ids are consecutive, so the first function was kept under handler - 1.
    const int handler = node->getScriptHandler();
    node->onEnter();
    node->onExit();
    // Enter is event 0 and exit 1, and only the second function runs: " second0 second1".
    EXPECT_EQ(global("events"), " second0 second1");
    EXPECT_EQ(engine->executeFunctionByRefID(handler - 1), 0) << "the first function is still kept";

    // Registering nil clears the node's handler id to 0.
    ok("node:registerScriptHandler(nil)");
    EXPECT_EQ(node->getScriptHandler(), 0);
    EXPECT_EQ(engine->executeFunctionByRefID(handler), 0) << "the second function is still kept";
}

TEST_F(NodeBindingTest, RemovingByTagCleansUpUnlessToldNot)
{
    // removeChildByTag without a second argument cleans up, stopping a's action; with false, b
    // keeps its action. Both leave the parent.
    ok(R"(
        parent = CCNode:node()
        a, b = CCNode:node(), CCNode:node()
        parent:addChild(a, 0, 1)
        parent:addChild(b, 0, 2)
        a:runAction(testAction())
        b:runAction(testAction())
        parent:removeChildByTag(1)
        parent:removeChildByTag(2, false)
        aActions, bActions = a:numberOfRunningActions(), b:numberOfRunningActions()
        left = parent:getChildrenCount()
    )");
    EXPECT_EQ(global("aActions"), "0");
    EXPECT_EQ(global("bActions"), "1");
    EXPECT_EQ(global("left"), "0");
}

TEST_F(NodeBindingTest, VariantsFollowTheTypeTestsOfTheChild)
{
    // Per the existing note, a label fails the CCNode test, so its z stays 0 while the sprite gets
    // 3. A node with no children gives nil for getChildren.
    ok(R"(
        parent = CCNode:node()
        label, sprite = testLabelTTF(), testSprite()
        parent:addChild(label, 3)    -- a label fails the CCNode test: added with its own z
        parent:addChild(sprite, 3)
        labelZ, spriteZ = label:getZOrder(), sprite:getZOrder()
        empty = CCNode:node():getChildren()
        hasChildren = parent:getChildren() ~= nil
    )");
    EXPECT_EQ(global("labelZ"), "0");
    EXPECT_EQ(global("spriteZ"), "3");
    EXPECT_EQ(global("empty"), "nil");
    EXPECT_EQ(global("hasChildren"), "true");
}

TEST_F(NodeBindingTest, ObjectsFromNewKeepTheirReferenceAndNewLocalOnesAreCollected)
{
    // new is expected to give a count of 1 and a single reference; new_local and the constructor
    // call give objects for the collector.
    ok(R"(
        kept = CCObject:new()
        count, single = kept:retainCount(), kept:isSingleRefrence()
        collected = CCObject:new_local()
        scriptOwned = CCObject()
    )");
    EXPECT_EQ(global("count"), "1");
    EXPECT_EQ(global("single"), "true");
    CCObject* kept = object<CCObject>("kept");
    CCObject* owned = object<CCObject>("scriptOwned");
    const int collectedId = object<CCObject>("collected")->m_nLuaID;
    owned->retain();  // a native holder, as a scene holding a script-owned node
    // Drops all three globals, then ends the frame so the collector and the pool run.
    ok("kept = nil scriptOwned = nil collected = nil");
    endFrame();
    // A dead object's record is gone from the script host.
    EXPECT_EQ(tolua_remove_ccobject_by_refid(L, collectedId), -2) << "the new_local object is alive";
    EXPECT_EQ(kept->retainCount(), 1u) << "new keeps its reference";
    // The script's reference is given up and the retain taken above remains.
    EXPECT_EQ(owned->retainCount(), 1u) << "the collector gave up the script's reference only";
    kept->release();
    owned->release();
}

TEST_F(NodeBindingTest, SceneAndDescription)
{
    // tolua.type names the pushed type, while description is expected to read "<CCNode | Tag = 5>"
    // even for a scene.
    ok(R"(
        scene = CCScene:node()
        sceneType = tolua.type(scene)
        scene:setTag(5)
        text = scene:description()
        isEqual = scene:isEqual(scene)
    )");
    EXPECT_EQ(global("sceneType"), "CCScene");
    EXPECT_EQ(global("text"), "<CCNode | Tag = 5>");
    EXPECT_EQ(global("isEqual"), "true");
}

TEST_F(NodeBindingTest, DeleteRefusesANodeItsParentHolds)
{
    // parent:retain lets the parent outlive the pool's release at frame end.
    ok("parent = CCNode:node() child = CCNode:node() parent:addChild(child) parent:retain()");
    endFrame();  // the pool lets go: the parent is the child's one holder
    ASSERT_EQ(object<CCNode>("child")->retainCount(), 1u);
    // delete is refused with an error text, and the child stays in its parent.
    EXPECT_NE(run("child:delete()").find("still held elsewhere"), std::string::npos);
    EXPECT_EQ(object<CCNode>("parent")->getChildrenCount(), 1u);
    ok("parent:release()");
}
