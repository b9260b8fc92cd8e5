/*
 * Loads armature config files through the shared armature data manager and checks the sprite
 * sheets they bring into the frame cache. Each sheet is recorded under a key in the relative data,
 * and removing that key unloads it. SetUp writes the unit_a sample into a temporary folder and
 * keeps the config path and the absolute sheet path expected in those records. TearDown purges
 * armature data, then frames, then textures, before the base fixture. The tests also cover a null
 * entry in a sheet list, paths outside the config's folder, and an explicitly given sheet.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "CCArmatureDataManager.h"
#include "CCScheduler.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLFixture.h"
#include "LogCapture.h"
#include "TestDir.h"
#include "WaitUntil.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// Sprite sheets that armature files bring in. The game names its files by their resolved
// paths, so the tests do too.
class ArmatureSheetTest : public vqtest::GLFixture {
protected:
    void SetUp() override
    {
        vqtest::GLFixture::SetUp();
        ASSERT_TRUE(writeUnitA(dir.path()));
        config = dir.file(kUnitAConfigPath);
        // This is the resolved path the manager is expected to list in plistFiles.
        sheet = dir.file("common/ani/armature/unit_a/unit_a0.plist");
    }
    void TearDown() override
    {
        CCArmatureDataManager::purge();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        vqtest::GLFixture::TearDown();
    }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }
    static CCSpriteFrame* frame(const char* name)
    {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }

    vqtest::TestDir dir;
    vqtest::LogCapture log;
    std::string config;
    std::string sheet;
};

}  // namespace

TEST_F(ArmatureSheetTest, SynchronousLoadRecordsItsSheetUnderTheFile)
{
    manager()->addArmatureFileInfo(config.c_str());
    ASSERT_NE(manager()->getArmatureData("unit_a"), nullptr);
    CCSpriteFrame* arm = frame("unit_a_arm.png");
    ASSERT_NE(arm, nullptr);
    // The arm frame sits at x 32 in a texture 64 pixels wide and is 32 pixels high.
    EXPECT_EQ(arm->getRectInPixels().origin.x, 32);
    EXPECT_EQ(arm->getRectInPixels().size.height, 32);
    EXPECT_EQ(arm->getTexture()->getPixelsWide(), 64u);
    EXPECT_NE(frame("unit_a_body.png"), nullptr);
    EXPECT_EQ(manager()->getRelativeData(config.c_str())->plistFiles, (std::vector<std::string>{sheet}));

    // Removing the config unloads the frames of its recorded sheet along with its armature and
    // texture data.
    manager()->removeArmatureFileInfo(config.c_str());
    EXPECT_EQ(frame("unit_a_arm.png"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("unit_a"), nullptr);
    EXPECT_EQ(manager()->getTextureData("unit_a_body"), nullptr);
}

TEST_F(ArmatureSheetTest, AsynchronousLoadRecordsItsSheetUnderTheEmptyKey)
{
    manager()->addArmatureFileInfoAsync(config.c_str(), nullptr, nullptr);
    // The sheet is loaded on the main thread, when the request completes.
    ASSERT_TRUE(vqtest::waitUntil([] {
        // Each poll ticks the scheduler, because the completed request is handled on the main
        // thread during a tick.
        CCScheduler::sharedScheduler()->tick(1.0f / 60);
        return frame("unit_a_arm.png") != nullptr;
    }));
    EXPECT_NE(manager()->getArmatureData("unit_a"), nullptr);
    EXPECT_EQ(manager()->getRelativeData("")->plistFiles, (std::vector<std::string>{sheet}));
    EXPECT_TRUE(manager()->getRelativeData(config.c_str())->plistFiles.empty());

    // Removing the config leaves the frames loaded, since the sheet was recorded under "". Only
    // removing "" unloads them.
    manager()->removeArmatureFileInfo(config.c_str());
    EXPECT_EQ(manager()->getArmatureData("unit_a"), nullptr);
    EXPECT_NE(frame("unit_a_arm.png"), nullptr);
    manager()->removeArmatureFileInfo("");
    EXPECT_EQ(frame("unit_a_arm.png"), nullptr);
}

TEST_F(ArmatureSheetTest, SheetListStopsAtTheFirstNullAndStaysInItsFolder)
{
    const std::string folder = dir.path() + "/pack";
    SheetFrame one{"one.png", 0, 0, 8, 8, {255, 0, 0, 255}};
    SheetFrame two{"two.png", 0, 0, 8, 8, {0, 255, 0, 255}};
    SheetFrame three{"three.png", 0, 0, 8, 8, {0, 0, 255, 255}};
    ASSERT_TRUE(writeSpriteSheet(folder, "one", {one}, 8, 8));
    ASSERT_TRUE(writeSpriteSheet(folder, "two", {two}, 8, 8));
    ASSERT_TRUE(writeSpriteSheet(folder, "three", {three}, 8, 8));
    // The "up" sheet lies one folder above "pack"; the names file below tries to reach it.
    ASSERT_TRUE(writeSpriteSheet(dir.path(), "up", {SheetFrame{"up.png", 0, 0, 8, 8, {}}}, 8, 8));

    // The null second entry ends the list, so two.plist is never loaded.
    dir.write("pack/stop.ExportJson", R"({"config_file_path":["one.plist",null,"two.plist"]})");
    manager()->addArmatureFileInfo(dir.file("pack/stop.ExportJson").c_str());
    EXPECT_NE(frame("one.png"), nullptr);
    EXPECT_EQ(frame("two.png"), nullptr);

    // Names reaching outside the folder are refused; a name without "." is used whole.
    dir.write("pack/names.ExportJson", R"({"config_file_path":["../up.plist","/up.plist","three"]})");
    manager()->addArmatureFileInfo(dir.file("pack/names.ExportJson").c_str());
    EXPECT_EQ(frame("up.png"), nullptr);
    EXPECT_TRUE(log.contains("\"../up\" outside its folder"));
    EXPECT_TRUE(log.contains("\"/up\" outside its folder"));
    EXPECT_NE(frame("three.png"), nullptr);
    // Only the accepted name is recorded: "three" becomes the path folder + "/three.plist".
    EXPECT_EQ(manager()->getRelativeData(dir.file("pack/names.ExportJson").c_str())->plistFiles,
              (std::vector<std::string>{folder + "/three.plist"}));
}

TEST_F(ArmatureSheetTest, ExplicitSheetReplacesTheListedOnes)
{
    const std::string folder = dir.path() + "/pack";
    ASSERT_TRUE(writeSpriteSheet(folder, "other", {SheetFrame{"other.png", 0, 0, 8, 8, {}}}, 8, 8));
    // Passing an image, a plist and the config loads the armature data from the config. The given
    // sheet is used instead of the config's listed unit_a sheet, so no unit_a frames are loaded,
    // and it is recorded under the config path.
    manager()->addArmatureFileInfo((folder + "/other.png").c_str(), (folder + "/other.plist").c_str(), config.c_str());
    EXPECT_NE(manager()->getArmatureData("unit_a"), nullptr);
    EXPECT_NE(frame("other.png"), nullptr);
    EXPECT_EQ(frame("unit_a_arm.png"), nullptr);
    EXPECT_EQ(manager()->getRelativeData(config.c_str())->plistFiles,
              (std::vector<std::string>{folder + "/other.plist"}));
}
