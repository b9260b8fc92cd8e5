// End to end: a script loads the sample armature file, makes the armature, puts it on a layer
// of the running scene and plays a movement; the movement advances with the frames.
#include <string>

#include <gtest/gtest.h>

#include "ArmatureSamples.h"
#include "CCArmature.h"
#include "CCArmatureDataManager.h"
#include "CCDirector.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "LuaDirectorFixture.h"
#include "TestDir.h"
#include "tolua_entry.h"

using namespace core2d;

namespace {

class ArmatureScriptTest : public vqtest::LuaDirectorFixture {
protected:
    void TearDown() override
    {
        vqtest::LuaDirectorFixture::TearDown();
        CCArmatureDataManager::purge();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }

    vqtest::TestDir dir;
};

TEST_F(ArmatureScriptTest, AScriptPlaysAnArmatureOnTheStage)
{
    ASSERT_TRUE(vqfixture::writeUnitA(dir.path()));
    CCScene* scene = CCScene::node();
    CCLayer* layer = CCLayer::node();
    scene->addChild(layer);
    director()->runWithScene(scene);
    frames(1);

    toluafix_push<CCLayer>(L, layer, "CCLayer");
    lua_setglobal(L, "layer");
    const std::string path = dir.file(vqfixture::kUnitAConfigPath);
    const std::string chunk = R"(
        CCArmatureDataManager:sharedArmatureDataManager():addArmatureFileInfo(")" + path + R"(")
        armature = CCArmature:create("unit_a")
        layer:addChild(armature, 2, 5)
        armature:getAnimation():play("stand")
    )";
    ASSERT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);

    CCArmature* armature = dynamic_cast<CCArmature*>(layer->getChildByTag(5));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getZOrder(), 2);
    CCBone* body = armature->getBone("body");
    ASSERT_NE(body, nullptr);
    // "stand" turns the body a little by its tenth frame and back by its twentieth, after a
    // blend-in of six frames.
    std::vector<float> skews;
    for (int i = 0; i < 4; ++i) {
        frames(4);
        skews.push_back(body->getTweenData()->skewX);
    }
    EXPECT_GT(skews[1], skews[0]);
    EXPECT_GT(skews[2], 0.0f);
    ASSERT_EQ(luaL_dostring(L, "movement = armature:getAnimation():getCurrentMovementID()"), 0);
    EXPECT_EQ(global("movement"), "stand");
}

}  // namespace
