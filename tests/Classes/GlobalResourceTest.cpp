/*
 * Tests how game resource names become file paths: the folder order resPath searches, images
 * stored under shortened names, and the writable root and fixed answers of the global helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRoots.h"
#include "GlobalFunction.h"

// Each new file takes over the answer, so files are added in rising precedence: document, then
// common in the bundle, then common in the writable root, then the UI folder. A null name gives an
// empty path.
TEST(GlobalResources, ResPathTriesTheUIFolderThenCommonThenTheNameWritableFirst)
{
    vqtest::GameRoots roots;
    EXPECT_TRUE(resPath(nullptr, "table/a.txt").isEmpty());
    EXPECT_TRUE(resPath(nullptr, nullptr).isEmpty());

    // The bare name: names without "common/" are looked for in the document folders.
    const std::string bare = roots.inBundle("document/table/a.txt", "");
    EXPECT_EQ(resPath(nullptr, "table/a.txt").str(), bare);
    const std::string common = roots.inBundle("common/table/a.txt", "");
    EXPECT_EQ(resPath(nullptr, "table/a.txt").str(), common);
    const std::string writableCommon = roots.inWritable("common/table/a.txt", "");
    EXPECT_EQ(resPath(nullptr, "table/a.txt").str(), writableCommon);
    const std::string ui = roots.inBundle("common/UIResource_HD/table/a.txt", "");
    EXPECT_EQ(resPath("ignored", "table/a.txt").str(), ui);
}

TEST(GlobalResources, ImagesAreFoundUnderTheirShortenedNames)
{
    vqtest::GameRoots roots;
    // Stored as "12.pn", yet found when asked for "12.png"; face 13 has no file and gives an empty
    // path.
    const std::string face = roots.inBundle("common/faceicon/12.pn", "");
    EXPECT_EQ(resPath(nullptr, "faceicon/12.png").str(), face);
    EXPECT_EQ(getFaceImagePath(12).str(), face);
    EXPECT_TRUE(getFaceImagePath(13).isEmpty());
}

TEST(GlobalResources, PathsAndFixedAnswers)
{
    vqtest::GameRoots roots;
    EXPECT_EQ(std::string(getWrfilePath()), roots.writable(""));
    EXPECT_STREQ(getFileRES(), getWrfilePath());
    // true picks the item folder and false the icon folder, with the id written as it is, sign
    // included.
    EXPECT_EQ(getImgIconPagth(42, true).str(), "item/42.png");
    EXPECT_EQ(getImgIconPagth(-3, false).str(), "icon/-3.png");
    EXPECT_STREQ(getFacePathById(5), "");
    EXPECT_STREQ(getAppName(), "");
    EXPECT_EQ(getAppType(), 3);
}
