// The scripted stage (BattleStage.h) on the battle ground of BattleFixture: the stage's bundle
// written and its armatures loaded at set-up, and every stage started on a freshly launched map
// with the battle's managers and tables reset. The stage's test and its benchmark share it.
//
//     class MyTest : public vqtest::BattleStageFixture {};
//     TEST_F(MyTest, Something) {
//         std::unique_ptr<vqstage::Stage> stage = startStage(7, 11);
//         while (stage && !stage->finished()) { frames(1); stage->afterFrame(); }
//     }
#pragma once

#include <memory>
#include <string>

#include "BattleFixture.h"
#include "BattleStage.h"
#include "ItemProcessor.h"
#include "TableParser.h"

namespace vqtest {

class BattleStageFixture : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        if (HasFatalFailure())
            return;
        mapPath = vqstage::writeBundle(bundle.path());
        ASSERT_FALSE(mapPath.empty());
        ASSERT_TRUE(vqstage::preloadArmatures());
    }
    void TearDown() override
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        BattleFixture::TearDown();
    }

    // A stage built and started on a freshly launched stage map; null when it cannot be.
    std::unique_ptr<vqstage::Stage> startStage(uint32_t decisionSeed, uint32_t visualSeed)
    {
        if (scene) {
            scene->removeAllElements();
            scene->removeFromParentAndCleanup(true);
            scene = nullptr;
        }
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        resetBattleManagers();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        scene = QZMainScene::node();
        CMapMgr::getSingleton()->getGameScene()->addChild(scene, 0, CMapMgr::MAP_SCENE_TAG);
        if (!scene->launchMap(mapPath.c_str()) || !pumpUntil([this] { return scene->getChildrenCount() > 0; }))
            return nullptr;
        auto stage = std::make_unique<vqstage::Stage>();
        if (!stage->build(decisionSeed, visualSeed))
            return nullptr;
        return stage;
    }

    std::string mapPath;
};

}  // namespace vqtest
