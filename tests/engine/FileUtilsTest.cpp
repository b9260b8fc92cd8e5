/*
 * Exercises CCFileUtils reading and path resolution against files made fresh in a per-test
 * temporary folder. getFileData returns buffers that the caller owns, and readAll wraps them in a
 * unique_ptr so a test can compare whole contents as strings. writeZip builds archives with
 * minizip, so each test decides which entries are stored and which are deflated. Failure alerts go
 * through a message-box hook into g_alerts while an AlertCapture is alive. The fixture turns popup
 * notification off in SetUp and back on in TearDown, then pops the autorelease pool so objects
 * returned during a test do not outlive it.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCDisplayMetrics.h"
#include "CCFileUtils.h"
#include "CCMessageBox.h"
#include "CCString.h"
#include "TestDir.h"

using namespace core2d;

namespace {

// Alerts recorded in arrival order, each as "title|message". It is cleared whenever a new
// AlertCapture starts.
std::vector<std::string> g_alerts;

// Matches the message-box hook signature and ignores the third argument. Putting the title first
// lets a test check the title and the message with one string compare.
void recordAlert(const char* message, const char* title, const char*)
{
    g_alerts.push_back(std::string(title) + "|" + message);
}

// Collects alerts while alive instead of showing them.
struct AlertCapture {
    // Clears the list before installing the hook, so alerts from earlier tests are never counted.
    AlertCapture()
    {
        g_alerts.clear();
        CCSetMessageBoxHook(&recordAlert);
    }
    // Removing the hook on scope exit restores normal alert display for the tests that follow.
    ~AlertCapture() { CCSetMessageBoxHook(nullptr); }
};

// One archive member: its path inside the archive, its exact bytes and how they are stored.
struct ZipEntry {
    std::string name;
    std::string bytes;
    int method;  // 0 stored, Z_DEFLATED compressed
};

// Creates a new archive at path and writes the entries in order. Each entry is opened, written in
// a single call and closed before the next one starts.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info = {};
        // A zeroed zip_fileinfo gives the entry empty date and attribute fields. Deflated entries
        // use level 6, and stored entries use level 0.
        ASSERT_EQ(zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                        e.method, e.method ? 6 : 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// The bytes read from path, or "<null>" and the size when the read failed.
std::string readAll(const std::string& path, unsigned long* sizeOut = nullptr)
{
    // A sentinel that shows whether getFileData wrote the size. It survives a plain missing file
    // but becomes 0 when an archive lookup fails.
    unsigned long size = 12345;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileData(path.c_str(), "rb", &size));
    if (sizeOut)
        *sizeOut = size;
    if (!data)
        return "<null>";
    // The explicit size keeps embedded NUL bytes, which a C-string construction would cut off.
    return std::string(reinterpret_cast<char*>(data.get()), size);
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Popups stay off by default so that failed reads in other tests raise no alert.
    void SetUp() override { CCFileUtils::setIsPopupNotify(false); }
    void TearDown() override
    {
        CCFileUtils::setIsPopupNotify(true);
        CCPoolManager::getInstance()->pop();
    }
    // A temporary folder private to each test; dir.file and dir.write build paths under it.
    vqtest::TestDir dir;
};

}  // namespace

// Expects a binary file to come back byte for byte in "rb" mode, and an empty file to give a
// non-null buffer of size 0, which is distinct from failure. A directory or a null path is
// expected to yield null.
TEST_F(FileUtilsTest, ReadsPlainFilesWholeAndRefusesWhatIsNotAFile)
{
    std::string bytes("a\0b\r\nc", 6);
    EXPECT_EQ(readAll(dir.write("plain.bin", bytes)), bytes);

    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> empty(CCFileUtils::getFileData(dir.write("empty", "").c_str(), "rb", &size));
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);

    // No archive in the path: the caller's size is left alone.
    EXPECT_EQ(readAll(dir.file("missing"), &size), "<null>");
    EXPECT_EQ(size, 12345u);
    // dir.path() names the folder itself, not a file, so the read must fail.
    EXPECT_EQ(readAll(dir.path()), "<null>");
    EXPECT_EQ(CCFileUtils::getFileData(nullptr, "rb", &size), nullptr);
}

// Expects exactly one alert when the flag is on and none once it is turned off, even for the same
// missing path.
TEST_F(FileUtilsTest, FailedReadAlertFollowsThePopupFlag)
{
    std::string missing = dir.file("nothing.png");
    AlertCapture alerts;
    CCFileUtils::setIsPopupNotify(true);
    EXPECT_TRUE(CCFileUtils::getIsPopupNotify());
    EXPECT_EQ(readAll(missing), "<null>");
    ASSERT_EQ(g_alerts.size(), 1u);
    // The alert title is "Notification", and the message embeds the full requested path.
    EXPECT_EQ(g_alerts[0], "Notification|Get data from file(" + missing + ") failed!");

    CCFileUtils::setIsPopupNotify(false);
    EXPECT_FALSE(CCFileUtils::getIsPopupNotify());
    EXPECT_EQ(readAll(missing), "<null>");
    // The count stays at 1, so the second failed read raised nothing.
    EXPECT_EQ(g_alerts.size(), 1u);
}

TEST_F(FileUtilsTest, ReadsEntriesBehindZipArchivePaths)
{
    // The .keep files create the ui and UI2 folders, which zipOpen64 needs before it can create
    // archives inside them.
    dir.write("ui/.keep", "");
    dir.write("UI2/.keep", "");
    // a.zip holds a stored entry in a subfolder and a 5000-byte deflated entry, so both storage
    // methods are read back.
    writeZip(dir.file("ui/a.zip"), {{"b/c.png", "stored", 0}, {"b.png", std::string(5000, 'z'), Z_DEFLATED}});
    writeZip(dir.file("UI2/A.ZIP"), {{"b.png", "upper", Z_DEFLATED}});

    EXPECT_EQ(readAll(dir.file("ui/a.zip/b/c.png")), "stored");
    EXPECT_EQ(readAll(dir.file("ui/a.zip/b.png")), std::string(5000, 'z'));
    // The archive part is found whatever its case; the entry name must match exactly.
    EXPECT_EQ(readAll(dir.file("UI2/A.ZIP/b.png")), "upper");
    unsigned long size = 99;
    // When a path's archive part opens but the entry does not, the size is expected to be set to
    // 0. A plain missing file leaves it untouched instead.
    EXPECT_EQ(readAll(dir.file("UI2/A.ZIP/B.png"), &size), "<null>");
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(readAll(dir.file("ui/a.zip/none")), "<null>");
    // No such archive exists, so this read fails as well.
    EXPECT_EQ(readAll(dir.file("ui/nothing.zip/b.png")), "<null>");

    // A plain file whose path holds ".zip" is read as itself.
    EXPECT_EQ(readAll(dir.write("ui/x.zip/plain.txt", "plain")), "plain");

    // Names longer than any fixed buffer still work.
    std::string longName = std::string(300, 'n') + "/" + std::string(200, 'm') + ".txt";
    // The entry name is 300 + 1 + 200 + 4 = 505 characters, well over typical path buffers.
    writeZip(dir.file("long.zip"), {{longName, "long", Z_DEFLATED}});
    EXPECT_EQ(readAll(dir.file("long.zip/" + longName)), "long");

    unsigned long zipSize = 7;
    // getFileDataFromZip is expected to reject an empty archive path, a null archive path and a
    // null entry name, each returning null.
    EXPECT_EQ(CCFileUtils::getFileDataFromZip("", "b.png", &zipSize), nullptr);
    EXPECT_EQ(zipSize, 0u);
    EXPECT_EQ(CCFileUtils::getFileDataFromZip(nullptr, "b.png", &zipSize), nullptr);
    EXPECT_EQ(CCFileUtils::getFileDataFromZip(dir.file("ui/a.zip").c_str(), nullptr, &zipSize), nullptr);
}

// Damaged data must give null with size 0 for both stored and deflated entries, never partial
// bytes.
TEST_F(FileUtilsTest, DamagedZipEntriesReadAsNull)
{
    const std::string payload(4000, 'q');
    for (int method : {0, Z_DEFLATED}) {
        std::string path = dir.file("bad" + std::to_string(method) + ".zip");
        writeZip(path, {{"e.bin", payload, method}});
        std::string archive = vqtest::readFile(path);
        // Flip bytes in the middle of the entry's data (after its local header).
        for (size_t i = 60; i < 90 && i < archive.size(); ++i)
            archive[i] = static_cast<char>(archive[i] ^ 0x5a);
        // The damaged copy is written under a new name, so the intact bad<method>.zip stays beside
        // it.
        std::string damaged = dir.write("damaged" + std::to_string(method) + ".zip", archive);
        unsigned long size = 1;
        std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileDataFromZip(damaged.c_str(), "e.bin", &size));
        EXPECT_EQ(data, nullptr) << "method " << method;
        EXPECT_EQ(size, 0u);
    }
    // Begins with the same signature bytes as a zip local header but holds nothing else valid, so
    // opening it as an archive must fail.
    dir.write("garbage.zip", "PK\3\4 not an archive");
    EXPECT_EQ(readAll(dir.file("garbage.zip/e.bin")), "<null>");
}

// Expects a case-insensitive search for the first ".zip". The archive part keeps the suffix, and
// the character right after it is dropped whatever it is. For example, "a.zipXb" splits into
// "a.zip" and "b", and ".zi" is not found.
TEST(FileUtilsSplit, CutsArchiveAndEntryAtTheFirstZip)
{
    struct Case {
        const char* path;
        bool found;
        const char* zip;
        const char* entry;
    };
    const Case cases[] = {
        {"ui/a.zip/b/c.png", true, "ui/a.zip", "b/c.png"},
        {"UI/A.ZIP/b.png", true, "UI/A.ZIP", "b.png"},
        {"a.zip", true, "a.zip", ""},
        {"a.zip/", true, "a.zip", ""},
        {"a.zipXb", true, "a.zip", "b"},
        {"x.Zip/y.zip/z", true, "x.Zip", "y.zip/z"},
        {"plain/file.png", false, "", ""},
        {".zi", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string zip, entry;
        EXPECT_EQ(CCFileUtils::splitZipPath(c.path, zip, entry), c.found) << c.path;
        if (c.found) {
            EXPECT_EQ(zip, c.zip) << c.path;
            EXPECT_EQ(entry, c.entry) << c.path;
        }
    }
}

// An existing name resolves to its full path in the bundle, while a missing relative name or an
// absolute name comes back unchanged. fullPathFromRelativeFile swaps the file name of its second
// argument. When that argument has no folder, the name stays bare.
TEST_F(FileUtilsTest, ResolvesNamesInTheBundle)
{
    // The bundle path is given with a trailing slash; dir.file results are compared as full paths.
    CCFileUtils::setBundlePath(dir.path() + "/");
    dir.write("img/x.png", "x");
    EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativePath("img/x.png")), dir.file("img/x.png"));
    EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("img/none.png"), "img/none.png");
    EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("/abs/olute.png"), "/abs/olute.png");
    // Image names shipped as ".pn" pass through unchanged.
    EXPECT_STREQ(CCFileUtils::fullPathFromRelativePath("img/x.pn"), "img/x.pn");

    EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "a.plist"), "b.png");
    // Expects "img/x.png" to resolve into the bundle first, so the sibling becomes a full path
    // even though img/b.png does not exist. "sub/a.plist" does not resolve, so its result stays
    // relative.
    EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativeFile("b.png", "img/x.png")), dir.file("img/b.png"));
    EXPECT_STREQ(CCFileUtils::fullPathFromRelativeFile("b.png", "sub/a.plist"), "sub/b.png");
}

// The scale that picks the high-resolution files is the one handed down to the display
// metrics: resolving and reading need no director.
TEST_F(FileUtilsTest, HighResolutionLookupFollowsTheHandedDownScale)
{
    // Saves the global content scale and restores it in the destructor, so later tests see the
    // original value even if an expectation here fails.
    struct ScaleBack {
        float scale = CCDisplayMetrics::getContentScaleFactor();
        ~ScaleBack() { CCDisplayMetrics::setContentScaleFactor(scale); }
    } scaleBack;
    CCFileUtils::setBundlePath(dir.path() + "/");
    dir.write("x.png", "low");
    dir.write("x-hd.png", "high");

    // At scale 2 the lookup prefers x-hd.png when that file exists.
    CCDisplayMetrics::setContentScaleFactor(2);
    EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativePath("x.png")), dir.file("x-hd.png"));
    std::string hd = "x-hd.png";
    // At scale 2 the "-hd" suffix is stripped. At scale 1 the same call leaves the name unchanged.
    CCFileUtils::ccRemoveHDSuffixFromFile(hd);
    EXPECT_EQ(hd, "x.png");

    CCDisplayMetrics::setContentScaleFactor(1);
    EXPECT_EQ(std::string(CCFileUtils::fullPathFromRelativePath("x.png")), dir.file("x.png"));
    hd = "x-hd.png";
    CCFileUtils::ccRemoveHDSuffixFromFile(hd);
    EXPECT_EQ(hd, "x-hd.png");
}

// A relative folder is held absolute: a name already resolved in the bundle resolves to
// itself instead of getting the folder put in front of it twice.
TEST_F(FileUtilsTest, ARelativeBundleFolderIsHeldAbsolute)
{
    dir.write("bundle/img/x.png", "x");
    const std::string cwd = std::filesystem::current_path().string();
    // The working folder is switched so "bundle/" and "./data" resolve under dir. Every result is
    // copied into a std::string, and the original folder is restored before any expectation runs.
    std::filesystem::current_path(dir.path());
    CCFileUtils::setBundlePath("bundle/");
    CCFileUtils::setDocumentsPath("./data");
    const std::string bundle = CCFileUtils::getBundlePath();
    const std::string documents = CCFileUtils::getDocumentsPath();
    const std::string once = CCFileUtils::fullPathFromRelativePath("img/x.png");
    const std::string twice = CCFileUtils::fullPathFromRelativePath(once.c_str());
    std::filesystem::current_path(cwd);
    // The relative bundle folder is expected back as an absolute path without its trailing slash,
    // and "./data" loses its leading "./".
    EXPECT_EQ(bundle, dir.file("bundle"));
    EXPECT_EQ(documents, dir.file("data"));
    EXPECT_EQ(once, dir.file("bundle/img/x.png"));
    EXPECT_EQ(twice, once);
}

// The writeable path is expected to be the documents folder plus one "/".
TEST_F(FileUtilsTest, WriteablePathIsTheDocumentsFolderWithASlash)
{
    std::string docs = dir.file("data/Documents");
    CCFileUtils::setDocumentsPath(docs);
    EXPECT_EQ(CCFileUtils::getWriteablePath(), docs + "/");
    // docs names a folder, so reading it as a file gives nothing.
    EXPECT_TRUE(vqtest::readFile(docs).empty());
    dir.write("data/Documents/probe", "ok");
    EXPECT_EQ(dir.read("data/Documents/probe"), "ok");
}

// CCFileData reads in its constructor, and a missing file leaves its buffer null and its size 0.
// stringWithContentsOfFile is expected to read through an archive path just as getFileData does.
TEST_F(FileUtilsTest, FileDataOwnsTheBufferAndStringsReadThroughArchives)
{
    CCFileData ok(dir.write("f.txt", "hello").c_str(), "rt");
    ASSERT_NE(ok.getBuffer(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ok.getBuffer()), ok.getSize()), "hello");
    CCFileData missing(dir.file("none").c_str(), "rb");
    EXPECT_EQ(missing.getBuffer(), nullptr);
    EXPECT_EQ(missing.getSize(), 0u);

    writeZip(dir.file("s.zip"), {{"t.txt", "zipped text", Z_DEFLATED}});
    CCString* text = CCFileUtils::stringWithContentsOfFile(dir.file("s.zip/t.txt").c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->getCString(), "zipped text");
}
