// Node-ID paths from scripts: nodes found under the running scene's UI node by the tags on the
// way down, and the path of a node read back, through SCFunction.
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "DirectorFixture.h"
#include "SCBaseScene.h"
#include "SCFunction.h"
#include "SCNode.h"

using VIZeridu::SCBaseScene;
using VIZeridu::SCNode;

namespace {

class NodePaths : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        scene = SCBaseScene::scene();
        ASSERT_NE(scene, nullptr);
        // Running the scene and then one main-loop pass lets the director switch to the pushed
        // scene, so path lookups below can start from this scene's UI node.
        director()->runWithScene(scene);
        advanceTime(1.0 / 60);
        director()->mainLoop();
        ui = scene->getUINode();
        outer = child(ui, 12);
        inner = child(outer, 3);
        deep = child(inner, 17);
    }
    // Adds a fresh node under parent with z-order 0, giving the chain ui → 12 → 3 → 17 used by
    // every test.
    static SCNode* child(SCNode* parent, int tag)
    {
        SCNode* node = SCNode::node();
        parent->addChild(node, 0, tag);
        return node;
    }

    SCBaseScene* scene = nullptr;
    SCNode* ui = nullptr;
    SCNode* outer = nullptr;
    SCNode* inner = nullptr;
    SCNode* deep = nullptr;
};

TEST_F(NodePaths, PathsFindNodesUnderTheUINode)
{
    // Empty segments from doubled or trailing dashes are skipped, an empty path yields the UI node
    // itself, and an unknown tag or one past int range yields null.
    const struct {
        const char* path;
        core2d::CCNode* node;
    } cases[] = {
        {"12-3", inner}, {"12--3", inner}, {"12-3-", inner}, {"12-3-17", deep}, {"", ui},
        {"12", outer},   {"12-4", nullptr}, {"99", nullptr}, {"4294967295", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SCFunction::getUiNodeByIdlist(c.path), c.node) << c.path;
    // The path is resolved from the given parent rather than the UI node, and a null parent yields
    // null.
    EXPECT_EQ(SCFunction::getUiNodeByIdlistAndParent("3-17", outer), deep);
    EXPECT_EQ(SCFunction::getUiNodeByIdlistAndParent("3", nullptr), nullptr);
}

TEST_F(NodePaths, APathReadBackFindsItsNode)
{
    // Tags are joined with dashes from the node up to, but excluding, the UI node.
    EXPECT_EQ(SCFunction::getUiIdlist(outer).str(), "12");
    EXPECT_EQ(SCFunction::getUiIdlist(deep).str(), "12-3-17");
    EXPECT_EQ(SCFunction::getUiNodeByIdlist(SCFunction::getUiIdlist(deep)), deep);
    EXPECT_EQ(SCFunction::getUiIdlist(nullptr).str(), "");
}

TEST_F(NodePaths, MissingLayoutFilesGiveNothing)
{
    // No layout files are loaded here, so each lookup yields null.
    EXPECT_EQ(SCFunction::getUiById(3), nullptr);
    EXPECT_EQ(SCFunction::getUiByZipAndId(3, 4), nullptr);
    EXPECT_EQ(SCFunction::getUiByName("main.ui"), nullptr);
}

// Without the fixture no scene runs, so a lone tagged node has no path and no path finds it.
TEST(NodePathsWithoutScene, NothingIsFound)
{
    SCNode* node = SCNode::node();
    node->setTag(5);
    EXPECT_EQ(SCFunction::getUiNodeByIdlist("5"), nullptr);
    EXPECT_EQ(SCFunction::getUiIdlist(node).str(), "");
}

}  // namespace
