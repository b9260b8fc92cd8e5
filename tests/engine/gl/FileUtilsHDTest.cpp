/*
 * Checks how CCFileUtils resolves names against a bundle directory. At content scale 2, a name
 * whose "-hd" variant exists resolves to that variant. The suffix goes before the whole extension
 * chain ("t.pvr.ccz" to "t-hd.pvr.ccz"), or at the end when there is no extension. Names without a
 * variant, and missing files, stay as given. Stripping "-hd" works only at scale two and only on
 * the last path component.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "CCFileUtils.h"
#include "DirectorFixture.h"
#include "TestDir.h"

using namespace core2d;

namespace {

class FileUtilsHDTest : public vqtest::DirectorFixture {
protected:
    std::string resolve(const std::string& name) { return CCFileUtils::fullPathFromRelativePath(name.c_str()); }
    vqtest::TestDir dir;
};

}  // namespace

TEST_F(FileUtilsHDTest, ScaleTwoPrefersHighResolutionFiles)
{
    // Each name is written with placeholder content into a fresh directory used as the bundle.
    CCFileUtils::setBundlePath(dir.path());
    for (const char* name : {"x.png", "x-hd.png", "y.png", "t.pvr.ccz", "t-hd.pvr.ccz", "a.ccz", "a-hd.ccz",
                             "noext", "noext-hd", "abs/z.png", "abs/z-hd.png", "d.hd/w.png"})
        dir.write(name, "-");

    // At scale one no "-hd" variant is looked up.
    EXPECT_EQ(resolve("x.png"), dir.file("x.png"));
    director()->setContentScaleFactor(2);
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"x.png", dir.file("x-hd.png")},
        {"x-hd.png", dir.file("x-hd.png")},
        {"y.png", dir.file("y.png")},
        {"t.pvr.ccz", dir.file("t-hd.pvr.ccz")},
        {"a.ccz", dir.file("a-hd.ccz")},
        {"noext", dir.file("noext-hd")},
        {"d.hd/w.png", dir.file("d.hd/w.png")},
        {dir.file("abs/z.png"), dir.file("abs/z-hd.png")},
        {"missing.png", "missing.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsHDTest, RemovesHDSuffixOnlyFromTheLastComponentAtScaleTwo)
{
    std::string path = "dir-hd/a-hd-hd.png";
    CCFileUtils::ccRemoveHDSuffixFromFile(path);
    EXPECT_EQ(path, "dir-hd/a-hd-hd.png");
    director()->setContentScaleFactor(2);
    CCFileUtils::ccRemoveHDSuffixFromFile(path);
    // Every "-hd" in the last component goes, so "a-hd-hd.png" becomes "a.png", while "dir-hd" is
    // kept.
    EXPECT_EQ(path, "dir-hd/a.png");
    std::string plain = "b.png";
    CCFileUtils::ccRemoveHDSuffixFromFile(plain);
    EXPECT_EQ(plain, "b.png");
}
