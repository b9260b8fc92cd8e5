// Enter and exit handlers that change their parent's children while the parent walks them:
// siblings added, siblings removed (and freed), a child removing and re-adding itself. Under
// AddressSanitizer a walk that reads the moved array or a freed sibling fails the run.
#include "CCNode.h"
#include "BindingFixture.h"

using namespace core2d;

namespace {

enum class Walk { Enter, Exit, RemoveAll };

struct WalkCase {
    const char* name;
    Walk walk;
    const char* handler;  // body of b's handler, run for event `when` (0 enter, 1 exit)
    const char* check;    // a Lua expression that must be true afterwards
    int running;          // every child left is running (1), none is (0), either (-1)
};

}  // namespace

class NodeHandlerWalkTest : public vqtest::BindingFixture {
protected:
    void runCase(const WalkCase& c)
    {
        SCOPED_TRACE(c.name);
        const int when = c.walk == Walk::Enter ? 0 : 1;
        // a and c are held by the parent alone: a removal frees them.
        ok(R"(
            parent = CCNode:node()
            parent:retain()
            for i = 1, 3 do parent:addChild(CCNode:node(), 0, i) end
            b = parent:getChildByTag(2)
            b:retain()
            b:registerScriptHandler(function(event)
                if event ~= )" + std::to_string(when) + R"( then return end
                )" + c.handler + R"(
            end)
        )");
        endFrame();
        CCNode* parent = object<CCNode>("parent");
        ASSERT_NE(parent, nullptr);
        if (c.walk != Walk::Enter)
            parent->onEnter();
        switch (c.walk) {
        case Walk::Enter:
            parent->onEnter();
            break;
        case Walk::Exit:
            parent->onExit();
            break;
        case Walk::RemoveAll:
            parent->removeAllChildrenWithCleanup(true);
            break;
        }
        EXPECT_EQ(run(std::string("assert(") + c.check + ")"), "");
        if (c.running >= 0) {
            for (unsigned int i = 0; i < parent->getChildrenCount(); ++i)
                EXPECT_EQ(static_cast<CCNode*>(parent->getChildren()->objectAtIndex(i))->getIsRunning(), c.running == 1);
        }
        ok("b:release() b = nil parent:release()");
        endFrame();
    }
};

TEST_F(NodeHandlerWalkTest, HandlersChangingSiblingsDuringTheWalk)
{
    const char* add64 = "for i = 1, 64 do parent:addChild(CCNode:node()) end";
    const char* removeOthers = "parent:removeChildByTag(1, true) parent:removeChildByTag(3, true)";
    const char* readd = "parent:removeChild(b, true) parent:addChild(b, 0, 2)";
    const WalkCase cases[] = {
        // Added while the parent was not yet running: entered all the same.
        {"enter adds", Walk::Enter, add64, "parent:getChildrenCount() == 67", 1},
        {"enter removes", Walk::Enter, removeOthers, "parent:getChildrenCount() == 1", 1},
        {"enter re-adds itself", Walk::Enter, readd, "parent:getChildrenCount() == 3 and b:getParent() == parent", 1},
        {"exit adds", Walk::Exit, add64, "parent:getChildrenCount() == 67", 0},
        {"exit removes", Walk::Exit, removeOthers, "parent:getChildrenCount() == 1", 0},
        {"exit re-adds itself", Walk::Exit, readd, "parent:getChildrenCount() == 3 and b:getParent() == parent", 0},
        // The walk's own children go; those a handler adds meanwhile were entered and stay.
        {"removal adds", Walk::RemoveAll, add64, "parent:getChildrenCount() == 64", 1},
        {"removal removes", Walk::RemoveAll, removeOthers, "parent:getChildrenCount() == 0 and b:getParent() == nil", -1},
        {"removal removes itself", Walk::RemoveAll, "b:removeFromParentAndCleanup(true)",
         "parent:getChildrenCount() == 0 and b:getParent() == nil and not b:getIsRunning()", -1},
    };
    for (const WalkCase& c : cases)
        runCase(c);
}

TEST_F(NodeHandlerWalkTest, ExitHandlerRemovingItsLastHolderDuringRemoveChild)
{
    // The script's only reference goes away inside the handler; the removal still finishes.
    ok(R"(
        parent = CCNode:node()
        parent:retain()
        child = CCNode:node()
        parent:addChild(child)
        child:registerScriptHandler(function(event)
            if event == 1 then child:removeFromParentAndCleanup(true) child = nil end
        end)
    )");
    endFrame();
    CCNode* parent = object<CCNode>("parent");
    parent->onEnter();
    CCNode* child = static_cast<CCNode*>(parent->getChildren()->objectAtIndex(0));
    parent->removeChild(child, true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    ok("parent:release()");
}
