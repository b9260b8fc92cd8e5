/*
 * Tests SCPath's resource lookup against two temporary directories, registered as the bundle and
 * documents paths before each test. SetUp purges and recreates the singleton so that each test
 * gets an instance built on the directories it just registered. resolve() wraps getResourceFileR,
 * checks that the returned string holds exactly one reference, and releases it. The cases place
 * files in the bundle or under MyGameRes in the documents directory, and expect the writable copy
 * to be chosen once it exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CCFileUtils.h"
#include "SCFile.h"
#include "SCPath.h"
#include "TestDir.h"

using VIZeridu::SCPath;
using VIZeridu::SCString;

namespace {

class SCPathLookup : public testing::Test {
protected:
    void SetUp() override
    {
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        // Purging after the paths are set makes getSingleton build a fresh instance on this test's
        // directories, rather than reuse one left from an earlier test.
        SCPath::purgeSingleton();
        path = SCPath::getSingleton();
        writable = data.path() + "/MyGameRes/";
    }
    void TearDown() override { SCPath::purgeSingleton(); }

    // The resolved path, or "" for null; the caller's reference is released here.
    std::string resolve(const char* name)
    {
        // The deleter releases the returned reference even when an expectation fails; a null
        // result skips both the count check and the release.
        std::unique_ptr<SCString, void (*)(SCString*)> r(path->getResourceFileR(nullptr, name),
                                                           [](SCString* s) { CC_SAFE_RELEASE(s); });
        if (r) {
            // A count of one means the caller holds the only reference, so the deleter's release
            // frees the string.
            EXPECT_EQ(r->retainCount(), 1u);
        }
        return r ? r->str() : std::string();
    }

    vqtest::TestDir bundle, data;
    SCPath* path = nullptr;
    // The writable root is the documents directory plus MyGameRes/, with a trailing slash that the
    // expectations append to directly.
    std::string writable;
};

}  // namespace

TEST_F(SCPathLookup, BuildsAndPreparesTheWritableFolders)
{
    EXPECT_EQ(path->getWritablePath().str(), writable);
    EXPECT_EQ(path->getDocumentPath().str(), writable + "document/");
    EXPECT_EQ(path->getResourcePath().str(), bundle.path() + "/document/");
    // The document folder must already exist on disk after construction, not merely be named.
    EXPECT_TRUE(VIZeridu::SCDirectory::isDirectoryExists(path->getDocumentPath()));
    EXPECT_EQ(SCPath::getSingleton(), path);
}

TEST_F(SCPathLookup, CommonNamesTryTheWritableRootThenTheBundleRoot)
{
    bundle.write("common/ani/img/3.pn", "shipped");
    // Asked for a .png name, the lookup is expected to find the file stored with the name one byte
    // shorter.
    EXPECT_EQ(resolve("common/ani/img/3.png"), bundle.path() + "/common/ani/img/3.pn");
    data.write("MyGameRes/common/ani/img/3.pn", "downloaded");
    // Once the same relative file also exists under the writable root, it is chosen over the
    // bundle copy.
    EXPECT_EQ(resolve("common/ani/img/3.png"), writable + "common/ani/img/3.pn");
    // Not under the document folders.
    bundle.write("document/common/x.txt", "");
    EXPECT_EQ(resolve("common/x.txt"), "");
}

TEST_F(SCPathLookup, OtherNamesTryTheDocumentFolders)
{
    // Nothing is written yet, so the lookup yields null, which resolve turns into an empty string.
    EXPECT_EQ(resolve("ui/main.ui"), "");
    bundle.write("document/ui/main.ui", "");
    EXPECT_EQ(resolve("ui/main.ui"), bundle.path() + "/document/ui/main.ui");
    data.write("MyGameRes/document/ui/main.ui", "");
    EXPECT_EQ(resolve("ui/main.ui"), writable + "document/ui/main.ui");
}

TEST_F(SCPathLookup, ImageNamesAreTrimmedByOneByte)
{
    // The texture cache cuts ".jpeg" by two; this lookup leaves it alone.
    for (const char* shipped : {"document/a.jp", "document/x.png.ba", "document/p.jpeg", "document/k.pn"})
        bundle.write(shipped, "");
    EXPECT_EQ(resolve("a.jpg"), bundle.path() + "/document/a.jp");
    EXPECT_EQ(resolve("x.png.bak"), bundle.path() + "/document/x.png.ba");
    // Unlike a.jpg above, p.jpeg resolves to a file with its full name.
    EXPECT_EQ(resolve("p.jpeg"), bundle.path() + "/document/p.jpeg");
    EXPECT_EQ(resolve("k.png"), bundle.path() + "/document/k.pn");
}

TEST_F(SCPathLookup, ShortLongAndNullNames)
{
    // A null name gives a null result rather than a string.
    EXPECT_EQ(path->getResourceFileR(nullptr, nullptr), nullptr);
    bundle.write("document/a", "");
    // A one-character name resolves to nothing even though document/a exists.
    EXPECT_EQ(resolve("a"), "");
    std::string longName;
    // 150 "d/" segments plus "f.txt" make a 305-character relative name.
    for (int i = 0; i < 150; ++i)
        longName += "d/";
    longName += "f.txt";
    bundle.write("document/" + longName, "");
    EXPECT_EQ(resolve(longName.c_str()), bundle.path() + "/document/" + longName);
}
