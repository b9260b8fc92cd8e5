/*
 * Checks the order in which SCAnimationHelp::getRealUIResourcePath picks a UI resource among
 * candidate folders, and who owns the string it returns. Bundle and documents paths point at fresh
 * test folders, and the SCPath singleton is purged around each test so that none of its state
 * outlives the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCAutoreleasePool.h"
#include "CCFileUtils.h"
#include "SCAnimationHelp.h"
#include "SCPath.h"
#include "TestDir.h"

using VIZeridu::SCAnimationHelp;
using VIZeridu::SCPath;
using VIZeridu::SCString;

namespace {

class SCAnimationHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        // The purge comes after the paths are set, so no SCPath state kept from before these paths
        // is used.
        SCPath::purgeSingleton();
    }
    void TearDown() override { SCPath::purgeSingleton(); }

    // The owned result as text ("" for null), released here.
    std::string owned(const char* name)
    {
        // With these arguments the result is owned by the caller, with a retain count of 1 and no
        // autorelease, as the checks below require.
        SCString* path = SCAnimationHelp::getSingleton()->getRealUIResourcePath(name, false, true);
        if (!path)
            return "";
        EXPECT_EQ(path->retainCount(), 1u);
        EXPECT_FALSE(path->m_bManaged);
        const std::string text = path->str();
        path->release();
        return text;
    }

    vqtest::TestDir bundle, data;
};

}  // namespace

TEST_F(SCAnimationHelpTest, PrefersTheHighDefinitionFolderThenCommonThenTheName)
{
    // Nothing is written yet, so the lookup gives null.
    EXPECT_EQ(owned("kernal/Window.png"), "");
    bundle.write("document/kernal/Window.pn", "");
    EXPECT_EQ(owned("kernal/Window.png"), bundle.path() + "/document/kernal/Window.pn");
    bundle.write("common/kernal/Window.pn", "");
    EXPECT_EQ(owned("kernal/Window.png"), bundle.path() + "/common/kernal/Window.pn");
    bundle.write("common/UIResource_HD/kernal/Window.pn", "");
    EXPECT_EQ(owned("kernal/Window.png"), bundle.path() + "/common/UIResource_HD/kernal/Window.pn");
    // A downloaded copy wins within the same candidate.
    data.write("MyGameRes/common/UIResource_HD/kernal/Window.pn", "");
    // A copy under the documents path's MyGameRes folder is chosen over the bundle's.
    EXPECT_EQ(owned("kernal/Window.png"), data.path() + "/MyGameRes/common/UIResource_HD/kernal/Window.pn");
}

TEST_F(SCAnimationHelpTest, AutoreleasedResultsAndNullNames)
{
    bundle.write("common/kernal/Window.txt", "");
    // With these arguments the result is autoreleased, so m_bManaged is set.
    SCString* path = SCAnimationHelp::getSingleton()->getRealUIResourcePath("kernal/Window.txt", true, false);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->m_bManaged);
    EXPECT_EQ(path->str(), bundle.path() + "/common/kernal/Window.txt");
    // Clearing the pool frees the autoreleased path.
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    EXPECT_EQ(SCAnimationHelp::getSingleton()->getRealUIResourcePath(nullptr, true, false), nullptr);
    EXPECT_EQ(owned(nullptr), "");
}
