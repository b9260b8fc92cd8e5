// A battle ground for tests of battle units: the game scene running on the fake clock (frames
// of 1/60 s, 2D projection), a map scene of the game's own class under MAP_SCENE_TAG on a
// generated map of 30 x 20 cells of 32 points (960 x 640, twice the window each way; its load is
// awaited), and unit armatures written for the test and loaded synchronously by the path the
// armature loader resolves, so that a unit has its armature as soon as it is created (also
// after every unit of its look has gone).
//
//     class MyTest : public vqtest::BattleFixture {};
//     TEST_F(MyTest, Something) {
//         CFighter* unit = addUnit(kRedUnit, 7, CFighter::kTypePlayer, 5, 10);
//         frames(3);
//     }
//
// Looks: kRedUnit and kGreenUnit are ordinary units, kBlueBoss a boss; each armature plays every
// movement of its kind (6 frames, stand and move ones looping) and shows a block of its colour
// (40 x 40 points, a collider on its outline) centred on the unit. Cell (10, 3) is masked.
// Helpers write further armatures, digit strips of distinct colours and sprite-sheet effect
// animations into the bundle.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "../../viZeridu/gl/MapSceneFixture.h"
#include "BattleFixtureWriter.h"
#include "BattleMge.h"
#include "BattleOccludedOBJMge.h"
#include "BattleUIMge.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "FighterActionNames.h"
#include "GameScene.h"
#include "ItemProcessor.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "EffectAnimationWriter.h"
#include "PngWriter.h"
#include "QZMainScene.h"
#include "SCAnimationFactory.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SCArmatureDataLoadManager.h"
#include "TableParser.h"

namespace vqtest {

class BattleFixture : public MapSceneFixture {
protected:
    static constexpr const char* kRedUnit = "unit_red";
    static constexpr const char* kGreenUnit = "unit_green";
    static constexpr const char* kBlueBoss = "boss_blue";
    static constexpr int kCell = 32;
    static constexpr int kMapWidth = 30 * kCell, kMapHeight = 20 * kCell;
    static constexpr int kMaskedCol = 10, kMaskedRow = 3;
    static constexpr Rgba kRed{230, 30, 30, 255}, kGreen{30, 200, 60, 255}, kBlue{40, 60, 230, 255};
    static constexpr Rgba kGround{20, 40, 80, 255};

    void SetUp() override
    {
        MapSceneFixture::SetUp();
        director()->setProjection(core2d::kCCDirectorProjection2D);
        resetBattleManagers();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);  // the game scene takes over
        ASSERT_EQ(director()->getRunningScene(), CMapMgr::getSingleton()->getGameScene());

        vqfixture::BattleMap map;
        map.masked = {{kMaskedCol, kMaskedRow}};
        const std::string path = vqfixture::writeBattleMap(bundle.path(), map);
        ASSERT_FALSE(path.empty());
        scene = QZMainScene::node();
        CMapMgr::getSingleton()->getGameScene()->addChild(scene, 0, CMapMgr::MAP_SCENE_TAG);
        ASSERT_TRUE(scene->launchMap(path.c_str()));
        ASSERT_TRUE(pumpUntil([this] { return scene->getChildrenCount() > 0; })) << "the map never loaded";

        preload(kRedUnit, UnitActionNames, kUnitActionCount, kRed);
        preload(kGreenUnit, UnitActionNames, kUnitActionCount, kGreen);
        preload(kBlueBoss, BossActionNames, kBossActionCount, kBlue);
    }

    void TearDown() override
    {
        // The units go now: the map scene itself may be held a frame longer (by the touch
        // list) than what a test's units refer to.
        if (scene)
            scene->removeAllElements();
        core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
        resetBattleManagers();
        // The bag and the tables a test filled go with it.
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        CMapMgr::purgeSingleton();
        VIZeridu::SCArmatureDataLoadManager* loader = VIZeridu::SCArmatureDataLoadManager::getSingleton();
        loader->removeAllNodeArmatureData();
        loader->removeAllArmatureData();
        MapSceneFixture::TearDown();
        core2d::CCArmatureDataManager::purge();
    }

    // A unit of that look on the map scene at the cell, of the unit type and armature kind
    // (the record's FighterType); the scene holds it.
    CFighter* addUnit(const char* look, int id, int type, int cellX, int cellY, int kind = 0)
    {
        CFighter* unit = CFighter::create(record(look, id, cellX, cellY, kind), true, false);
        unit->setType(type);
        scene->addElement(unit);
        // The armature stands where its role stood before the last placing: place once more.
        unit->setPosition(unit->getPosition());
        return unit;
    }
    static battleFighterInfo record(const char* look, int id, int cellX, int cellY, int kind = 0)
    {
        battleFighterInfo info;
        info.idRole = static_cast<uint32_t>(id);
        info.nLookface = look;
        info.usPosX = static_cast<uint16_t>(cellX);
        info.usPosY = static_cast<uint16_t>(cellY);
        info.ucDir = CFighter::kFacingRight;
        info.FighterType = kind;
        info.nCurrLife = info.nMaxLife = 100;
        info.attackDistance = 300;
        return info;
    }

    // n frames of 1/60 s: scheduler tick (the units' queues included), drawing.
    void frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }

    // The window pixel of a map point while the map scene stands at its position, scale 1.
    Rgba pixelAtMap(float x, float y)
    {
        const core2d::CCPoint at = scene->getPosition();
        return readPixel(static_cast<int>(at.x + x), static_cast<int>(at.y + kMapHeight - y));
    }
    // Textures may hold fewer bits a channel than the colours written.
    static bool looksLike(Rgba p, Rgba c)
    {
        return std::abs(p.r - c.r) < 24 && std::abs(p.g - c.g) < 24 && std::abs(p.b - c.b) < 24;
    }

    // The window point that the map manager turns into this map point (a tap there).
    core2d::CCPoint tapAt(float x, float y) { return scene->convertToWorldSpaceAR(core2d::CCPoint(x, kMapHeight - y)); }

    QZMainScene* scene = nullptr;

protected:
    // The last label among the unit's front-overlay children, or null.
    static VIZeridu::SCLabel* lastLabel(CFighter* unit)
    {
        VIZeridu::SCLabel* found = nullptr;
        core2d::CCArray* children = unit->getUINode()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* label = dynamic_cast<VIZeridu::SCLabel*>(children->objectAtIndex(i)))
                found = label;
        return found;
    }
    // The ultimate skill's cut-ins come up so far: the layers of their planes on the UI node.
    static int cutIns()
    {
        core2d::CCArray* children = CMapMgr::getSingleton()->getGameScene()->getUINode()->getChildren();
        int n = 0;
        for (unsigned i = 0; children && i < children->count(); ++i)
            n += static_cast<core2d::CCNode*>(children->objectAtIndex(i))->getTag() == Novicebattle::kTagPlanes;
        return n;
    }
    // A digit strip of ten cells w x h; digit d is its own colour (digitColour).
    void digitStrip(const std::string& name, int w, int h)
    {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 10 * w; ++x) {
                const Rgba c = digitColour(x / w);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, 255});
            }
        bundle.write(name, vqfixture::pngRGBA(uint32_t(10 * w), uint32_t(h), pixels));
    }
    static Rgba digitColour(int d)
    {
        return Rgba{static_cast<uint8_t>(25 * d), static_cast<uint8_t>(255 - 25 * d), static_cast<uint8_t>(d % 2 * 255),
                    255};
    }

    // The item table's rows ("id|effect type|name|icon|tip|look|price|money|data1|value2|value3|
    // value4"), read in now.
    void itemTypes(const std::string& rows)
    {
        bundle.write("common/table/itemtype.txt", rows);
        TableParser::getSingleton()->initData();
    }
    // A row of the item table.
    static std::string itemRow(int id, int effect, const std::string& name, int icon, int data1, int v2 = 0,
                               int v3 = 0, int v4 = 0)
    {
        return std::to_string(id) + "|" + std::to_string(effect) + "|" + name + "|" + std::to_string(icon) +
               "|-|-|0|0|" + std::to_string(data1) + "|" + std::to_string(v2) + "|" + std::to_string(v3) + "|" +
               std::to_string(v4) + "\n";
    }

    // Sprite-sheet animations of two frames, each listed for the factory under its own id (or
    // under the index given with it); one call lists every effect of the test.
    void effectAnimations(const std::vector<int>& ids, const std::vector<vqfixture::EffectAnimation>& more = {})
    {
        std::vector<vqfixture::EffectAnimation> all = more;
        for (int g : ids)
            all.push_back({g, 0});
        ASSERT_TRUE(vqfixture::writeEffectAnimations(bundle.path(), all));
        VIZeridu::SCAnimationFactory::purgeSingleton();  // reads the list anew
    }

    // An armature of that name playing those movements, a block of the colour; loaded now.
    void preload(const char* name, const std::vector<std::string>& movements, Rgba colour)
    {
        vqfixture::BattleUnitArmature unit;
        unit.name = name;
        unit.movements = movements;
        unit.rgba[0] = colour.r, unit.rgba[1] = colour.g, unit.rgba[2] = colour.b, unit.rgba[3] = colour.a;
        preloadArmature(unit);
    }
    void preloadArmature(const vqfixture::BattleUnitArmature& unit)
    {
        ASSERT_TRUE(vqfixture::writeBattleUnitArmature(bundle.path(), unit));
        const char* name = unit.name.c_str();
        const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(name);
        ASSERT_FALSE(path.empty());
        core2d::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        ASSERT_NE(core2d::CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name), nullptr);
        // The fixture holds one use of the look: the data stays when the last unit of it goes.
        VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(name, nullptr, nullptr);
    }

    static void resetBattleManagers()
    {
        BattleMge::purgeSingleton();
        BattleUIMge::purgeSingleton();
        PVPBattle::purgeSingleton();
        Profitbattle::purgeSingleton();
        Novicebattle::getSingleton()->resetForTesting();
        CMonsterMgr::purgeSingleton();
        MonsterPosFace::DestroyObject();
        BattleOccludedOBJMge::getSingleton()->delALLOccludedOBJInfo();
        core2d::CCScheduler::sharedScheduler()->setTimeScale(1);
    }

private:
    void preload(const char* name, const VIZeridu::SCString* names, int count, Rgba colour)
    {
        std::vector<std::string> movements;
        for (int i = 0; i < count; ++i)
            movements.emplace_back(names[i].getData());
        preload(name, movements, colour);
    }
};

}  // namespace vqtest
