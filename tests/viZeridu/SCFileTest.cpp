/*
 * Checks SCFile's existence, size and deletion calls and SCDirectory's creation of nested
 * directories on a temporary directory. A dangling symbolic link counts as an existing file, and a
 * missing file has size 0. Deleting the same file a second time fails. createDirectory accepts
 * trailing and doubled slashes but fails when a component on the path is a plain file, and a
 * symbolic link to a directory counts as a directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SCFile.h"
#include "TestDir.h"

using VIZeridu::SCDirectory;
using VIZeridu::SCFile;
using VIZeridu::SCString;

namespace {
SCString at(const vqtest::TestDir& dir, const std::string& name) { return SCString(dir.file(name)); }
}  // namespace

TEST(SCFile, ExistenceSizeAndDeletion)
{
    vqtest::TestDir dir;
    dir.write("f.bin", "12345");
    EXPECT_TRUE(SCFile::isFileExists(at(dir, "f.bin")));
    EXPECT_EQ(SCFile::getFileSize(at(dir, "f.bin")), 5u);
    EXPECT_EQ(SCFile::getFileSize(at(dir, "none")), 0u);
    std::filesystem::create_symlink(dir.file("gone"), dir.file("dangling"));
    // The link is reported as existing even though its target was never created.
    EXPECT_TRUE(SCFile::isFileExists(at(dir, "dangling")));
    EXPECT_FALSE(SCFile::isFileExists(at(dir, "gone")));
    EXPECT_TRUE(SCFile::deleteFile(at(dir, "f.bin")));
    EXPECT_FALSE(SCFile::isFileExists(at(dir, "f.bin")));
    EXPECT_FALSE(SCFile::deleteFile(at(dir, "f.bin")));
}

TEST(SCDirectory, CreatesEveryMissingLevel)
{
    vqtest::TestDir dir;
    EXPECT_TRUE(SCDirectory::createDirectory(at(dir, "a/b/c/")));
    EXPECT_TRUE(SCDirectory::isDirectoryExists(at(dir, "a/b/c")));
    EXPECT_TRUE(SCDirectory::createDirectory(at(dir, "a/b/c/d")));
    EXPECT_TRUE(SCDirectory::isDirectoryExists(at(dir, "a/b/c/d")));
    EXPECT_TRUE(SCDirectory::createDirectory(at(dir, "a//e")));
    EXPECT_TRUE(SCDirectory::isDirectoryExists(at(dir, "a/e")));

    dir.write("x/plain", "file");
    // Creation fails when a plain file stands where a directory is needed, and the file is not
    // reported as a directory.
    EXPECT_FALSE(SCDirectory::createDirectory(at(dir, "x/plain/y")));
    EXPECT_FALSE(SCDirectory::isDirectoryExists(at(dir, "x/plain")));
    std::filesystem::create_directory_symlink(dir.file("a"), dir.file("link"));
    EXPECT_TRUE(SCDirectory::isDirectoryExists(at(dir, "link")));
}
