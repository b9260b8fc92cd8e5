/*
 * Tests the bookkeeping that the shared CCArmatureDataManager keeps for records loaded from
 * ExportJson files. Covered cases are two files defining one name, loading a file twice, removing
 * an unloaded path, purging, and the sprite auto-load flag. Each test writes its files into a
 * temporary directory with writeFile, loads them by path, and checks through stored() how many of
 * the three records (armature, animation, texture) exist for a name. TearDown purges the manager
 * so every test starts with no records and no remembered files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureJsonWriter.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"
#include "CCFileUtils.h"
#include "TestDir.h"

using namespace core2d;
using namespace vqfixture;

namespace {

class ArmatureManagerTest : public testing::Test {
protected:
    // Popup notices are turned off while tests read missing files, such as the unreadable sheet
    // below, and turned back on in TearDown.
    void SetUp() override { CCFileUtils::setIsPopupNotify(false); }
    void TearDown() override
    {
        CCArmatureDataManager::purge();
        CCFileUtils::setIsPopupNotify(true);
    }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    // A file defining an armature, an animation and a texture part of one name; the armature has
    // one bone named after the file, so the two records of one name can be told apart.
    std::string writeFile(const std::string& file, const std::string& name)
    {
        ArmatureFile content;
        ArmatureBone bone;
        bone.name = file;
        // The armature's only bone is named after the file, so getBoneData(file) shows which
        // file's record was kept.
        content.armatures.push_back(ArmatureSkeleton{name, 1.6f, {bone}});
        content.animations.push_back(ArmatureAnimation{name, {}});
        content.textures.push_back(ArmatureTexture{name, 1, 1, 0.5f, 0.5f, {}});
        // Returns the full path written, which the tests pass back to the manager.
        return dir.write(file, armatureJson(content));
    }

    // Counts 0 to 3: one for each of the armature, animation and texture records found under the
    // name.
    static size_t stored(const std::string& name)
    {
        return (manager()->getArmatureData(name.c_str()) ? 1 : 0) +
               (manager()->getAnimationData(name.c_str()) ? 1 : 0) + (manager()->getTextureData(name.c_str()) ? 1 : 0);
    }

    vqtest::TestDir dir;
};

}  // namespace

TEST_F(ArmatureManagerTest, TheFirstFileOfANameKeepsItAndTheSecondRemovesIt)
{
    const std::string a = writeFile("a.ExportJson", "same");
    const std::string b = writeFile("b.ExportJson", "same");
    manager()->addArmatureFileInfo(a.c_str());
    manager()->addArmatureFileInfo(b.c_str());
    ASSERT_EQ(stored("same"), 3u);
    // A bone named "a.ExportJson" means the record from the first file is the one kept.
    EXPECT_NE(manager()->getArmatureData("same")->getBoneData("a.ExportJson"), nullptr);
    // The second file still lists "same" among its own names, although it added no record.
    EXPECT_EQ(manager()->getRelativeData(b.c_str())->armatures, (std::vector<std::string>{"same"}));

    manager()->removeArmatureFileInfo(b.c_str());
    // Removing the second file drops all three records of the shared name, even though the first
    // file supplied them.
    EXPECT_EQ(stored("same"), 0u);
    // Removing the first file now finds nothing to remove.
    manager()->removeArmatureFileInfo(a.c_str());
    EXPECT_EQ(stored("same"), 0u);
}

TEST_F(ArmatureManagerTest, LoadingTwiceKeepsTheRecordAndRemovalAllowsAReload)
{
    const std::string a = writeFile("a.ExportJson", "unit");
    manager()->addArmatureFileInfo(a.c_str());
    // Loading the same path again does not duplicate the file's list of names.
    manager()->addArmatureFileInfo(a.c_str());
    EXPECT_EQ(manager()->getRelativeData(a.c_str())->armatures.size(), 1u);

    // A path never loaded: nothing changes.
    manager()->removeArmatureFileInfo(dir.file("never.ExportJson").c_str());
    EXPECT_EQ(stored("unit"), 3u);

    manager()->removeArmatureFileInfo(a.c_str());
    EXPECT_EQ(stored("unit"), 0u);
    // Rewriting the file under a new name and adding it again yields the new records. This shows
    // that removal also forgot that the file had been read.
    writeFile("a.ExportJson", "renamed");
    manager()->addArmatureFileInfo(a.c_str());
    EXPECT_EQ(stored("renamed"), 3u);
    EXPECT_EQ(manager()->getRelativeData(a.c_str())->armatures, (std::vector<std::string>{"renamed"}));
}

TEST_F(ArmatureManagerTest, PurgeForgetsDataAndReadFiles)
{
    const std::string a = writeFile("a.ExportJson", "unit");
    manager()->addArmatureFileInfo(a.c_str());
    CCArmatureData* kept = manager()->getArmatureData("unit");
    // The extra retain stands for a holder that outlives the purge.
    kept->retain();  // as an armature holding its data would

    CCArmatureDataManager::purge();
    EXPECT_EQ(stored("unit"), 0u);
    // A count of 1 means the purge dropped the manager's reference, while the object lives on for
    // its holder.
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    // After a purge the same path is read again, not skipped as already loaded.
    manager()->addArmatureFileInfo(a.c_str());
    EXPECT_EQ(stored("unit"), 3u);
}

TEST_F(ArmatureManagerTest, AutoLoadFlagFollowsTheLatestLoad)
{
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    const std::string a = writeFile("a.ExportJson", "a");
    const std::string b = writeFile("b.ExportJson", "b");
    // Explicit sheet and plist paths leave auto-loading off, even though the files do not exist.
    manager()->addArmatureFileInfo(dir.file("sheet.png").c_str(), dir.file("sheet.plist").c_str(), a.c_str());
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    // The explicit sheet is recorded even though it cannot be read.
    EXPECT_EQ(manager()->getRelativeData(a.c_str())->plistFiles, (std::vector<std::string>{dir.file("sheet.plist")}));
    manager()->addArmatureFileInfoAsync(b.c_str(), nullptr, nullptr);
    // An asynchronous load with a null target and selector turns the flag on.
    EXPECT_TRUE(manager()->isAutoLoadSpriteFile());
    CCArmatureDataManager::purge();
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
}
