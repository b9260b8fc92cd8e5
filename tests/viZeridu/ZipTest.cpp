/*
 * Tests of SCZip, which unpacks queued archives into a destination folder off the main thread. It
 * reports to its delegate as scheduler ticks run, one event per frame. The cases cover order and
 * progress, folders and empty files, unreadable archives, entry names reaching outside the
 * destination, damaged data, write failures, stopping mid-archive, the free-space check, and
 * entries that inflate past their declared size. Archives are built with ZipFixture's writer
 * inside a per-test folder. Every test ends by checking that the process holds no zip semaphores.
 */
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "LogCapture.h"
#include "SCZip.h"
#include "TestDir.h"
#include "ZipFixture.h"

using VIZeridu::SCZip;
using ziptest::Entry;
namespace fs = std::filesystem;

namespace {

// The named semaphores this process holds open for its zips.
int zipSemaphoresOfThisProcess()
{
    // Named POSIX semaphores appear under /dev/shm as "sem." plus their name. Counting entries
    // that start with this process's "SCUT.<pid>." prefix therefore counts those still open.
    const std::string prefix = "sem.SCUT." + std::to_string(getpid()) + ".";
    int n = 0;
    for (const auto& e : fs::directory_iterator("/dev/shm"))
        n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The destination ends in a slash, and strayFiles compares paths against it with that
        // slash.
        out = dir.file("out") + "/";
        zip = new SCZip();
        zip->setDelegate(&events);
    }
    void TearDown() override
    {
        // Stopping first ends any unpack still running before the object is released.
        zip->stopUncompress();
        zip->release();
        // Purging the scheduler drops whatever SCZip scheduled, so nothing of it runs into the
        // next test.
        core2d::CCScheduler::purgeSharedScheduler();
        core2d::CCPoolManager::getInstance()->pop();
        EXPECT_EQ(zipSemaphoresOfThisProcess(), 0);
    }
    std::string archive(const std::string& name, const std::vector<Entry>& entries)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(ziptest::writeZip(path, entries));
        return path;
    }
    // Whether the line was logged as it stands.
    bool logged(const std::string& line) const
    {
        // Logged lines carry a "Core2d: " prefix, and the match is exact.
        for (const std::string& l : log.lines())
            if (l == "Core2d: " + line)
                return true;
        return false;
    }
    // Every file below the test folder that lies outside the destination and is no archive.
    std::vector<std::string> strayFiles()
    {
        std::vector<std::string> stray;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
            const std::string p = e.path().string();
            // The destination folder itself appears as out without its slash, hence p + "/".
            if (p.rfind(out, 0) != 0 && p + "/" != out && e.path().extension() != ".zip")
                stray.push_back(p);
        }
        return stray;
    }

    vqtest::LogCapture log;
    vqtest::TestDir dir;
    std::string out;
    SCZip* zip = nullptr;
    ziptest::Recorder events;
};

TEST_F(ZipTest, ArchivesUnpackInTurnOneEventPerFrame)
{
    // The entries mix deflated and stored (level 0) data and nested folders. Noise keeps
    // compressed sizes close to real sizes, so progress moves.
    const std::string a = archive("a.zip", {{"data/one.bin", ziptest::noise(40000, 1)},
                                            {"data/deeper/two.bin", ziptest::noise(30000, 2), 0},
                                            {"readme.txt", "hello"}});
    const std::string b = archive("b.zip", {{"b.txt", "second"}});
    // A common.zip is placed in the destination beforehand, and the test expects it to be gone
    // once the archives are unpacked.
    dir.write("out/common.zip", "the downloaded package");

    zip->uncompressFile(a.c_str(), out.c_str());
    zip->uncompressFile(b.c_str(), out.c_str());
    ASSERT_TRUE(events.runUntilEnds(2));

    // The second archive begins only after the first completes. Frames strictly rise, so no two
    // events share a frame.
    const std::vector<std::string> expected = {"begin:" + a, "completed:" + a, "begin:" + b, "completed:" + b};
    EXPECT_EQ(events.milestones(), expected);
    for (size_t i = 1; i < events.frames.size(); ++i)
        EXPECT_LT(events.frames[i - 1], events.frames[i]) << "two events in one frame";
    // Progress of the first archive comes between its begin and its end, rising, at most 100.
    std::vector<int> percentsOfA;
    for (const std::string& e : events.events) {
        if (e.rfind("progress:" + a + ":", 0) == 0)
            percentsOfA.push_back(std::stoi(e.substr(e.rfind(':') + 1)));
    }
    ASSERT_FALSE(percentsOfA.empty());
    // The first progress event of a comes right after its begin.
    EXPECT_EQ(events.events[1].rfind("progress:" + a + ":", 0), 0u);
    for (size_t i = 1; i < percentsOfA.size(); ++i)
        EXPECT_LT(percentsOfA[i - 1], percentsOfA[i]);
    EXPECT_LE(percentsOfA.back(), 100);

    EXPECT_EQ(vqtest::readFile(out + "data/one.bin"), ziptest::noise(40000, 1));
    EXPECT_EQ(vqtest::readFile(out + "data/deeper/two.bin"), ziptest::noise(30000, 2));
    EXPECT_EQ(vqtest::readFile(out + "readme.txt"), "hello");
    EXPECT_EQ(vqtest::readFile(out + "b.txt"), "second");
    EXPECT_FALSE(fs::exists(out + "common.zip"));
}

TEST_F(ZipTest, FoldersAndEmptyFilesGiveNoProgress)
{
    // Folder entries and an empty file produce no progress events, and the missing "new/deep"
    // folders are created.
    const std::string a = archive("empty.zip", {{"maps/", ""}, {"maps/tiles/", ""}, {"maps/none.txt", ""}});
    zip->uncompressFile(a.c_str(), (dir.file("new/deep") + "/").c_str());
    ASSERT_TRUE(events.runUntilEnds(1));
    EXPECT_EQ(events.events, (std::vector<std::string>{"begin:" + a, "completed:" + a}));
    EXPECT_TRUE(fs::is_directory(dir.file("new/deep/maps/tiles")));
    EXPECT_TRUE(fs::is_regular_file(dir.file("new/deep/maps/none.txt")));
    EXPECT_EQ(fs::file_size(dir.file("new/deep/maps/none.txt")), 0u);
}

TEST_F(ZipTest, MissingOrGarbageArchiveGivesBeginThenError)
{
    const std::string missing = dir.file("missing.zip");
    const std::string garbage = dir.write("garbage.zip", std::string(5000, 'x'));
    zip->uncompressFile(missing.c_str(), out.c_str());
    zip->uncompressFile(garbage.c_str(), out.c_str());
    // The empty path yields a lone error with an empty name and no begin. The missing and garbage
    // archives each send a begin first, and the two failures log different lines.
    zip->uncompressFile("", out.c_str());
    ASSERT_TRUE(events.runUntilEnds(3));
    EXPECT_EQ(events.events, (std::vector<std::string>{"begin:" + missing, "error:" + missing, "begin:" + garbage,
                                                       "error:" + garbage, "error:"}));
    EXPECT_TRUE(logged("--error of open zip file!"));
    EXPECT_TRUE(logged("--error of zip File"));
}

TEST_F(ZipTest, EntriesReachingOutsideStopTheArchiveAndWriteNothingThere)
{
    // Each of these names stops the archive at that entry: parent steps, an absolute path, a
    // backslash, and ".." at the end. The error names the entry, the entry before it stays
    // written, and the one after is never reached.
    const char* unsafe[] = {"../escape.txt", "/tmp/absolute.txt", "dir\\win.txt", "a/../../up.txt", "a/..", "x/../"};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        // Assigning a fresh Recorder resets the events, ends and frame count for each case.
        events = ziptest::Recorder();
        const std::string a = archive("unsafe.zip", {{"first.txt", "kept"}, {name, "payload"}, {"last.txt", "never"}});
        zip->uncompressFile(a.c_str(), out.c_str());
        ASSERT_TRUE(events.runUntilEnds(1));
        EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + a, "error:" + std::string(name)}));
        EXPECT_EQ(vqtest::readFile(out + "first.txt"), "kept");
        EXPECT_FALSE(fs::exists(out + "last.txt"));
        // Nothing may land outside the destination, /tmp included.
        EXPECT_EQ(strayFiles(), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
    }
}

TEST_F(ZipTest, DamagedArchivesGiveAnErrorAndKeepWhatWasWritten)
{
    const std::string good = vqtest::readFile(archive(
        "good.zip", {{"first.bin", ziptest::noise(20000, 3)}, {"second.bin", ziptest::noise(20000, 4)}}));
    std::string flipped = good;
    // One case flips a byte in the second entry's data. The others cut off the last 30 bytes, half
    // the archive, or everything but the first 100 bytes.
    flipped[good.size() / 2 + 2000] ^= 0x5A;  // inside the second entry's data
    const std::string damaged[] = {flipped, good.substr(0, good.size() - 30), good.substr(0, good.size() / 2),
                                   good.substr(0, 100)};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        events = ziptest::Recorder();
        fs::remove_all(out);
        const std::string path = dir.write("damaged.zip", damaged[i]);
        zip->uncompressFile(path.c_str(), out.c_str());
        ASSERT_TRUE(events.runUntilEnds(1));
        ASSERT_FALSE(events.events.empty());
        // Whatever the damage, the last event is an error and second.bin never exists. Only the
        // flipped-byte case checks that first.bin is intact.
        EXPECT_EQ(events.events.back().rfind("error:", 0), 0u) << events.events.back();
        EXPECT_FALSE(fs::exists(out + "second.bin"));
        if (i == 0) {
            EXPECT_EQ(vqtest::readFile(out + "first.bin"), ziptest::noise(20000, 3));
        }
    }
}

TEST_F(ZipTest, EntryThatCannotBeWrittenEndsTheArchiveThere)
{
    const std::string a =
        archive("blocked.zip", {{"one.txt", "1"}, {"two.txt", "22"}, {"three.txt", "333"}});
    // A folder named two.txt makes writing that entry fail. The old one.txt is overwritten with
    // "1" before then, and three.txt is never written.
    fs::create_directories(out + "two.txt");  // a folder where the second file should go
    dir.write("out/one.txt", "old");
    zip->uncompressFile(a.c_str(), out.c_str());
    ASSERT_TRUE(events.runUntilEnds(1));
    EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + a, "error:two.txt"}));
    EXPECT_EQ(vqtest::readFile(out + "one.txt"), "1");
    EXPECT_FALSE(fs::exists(out + "three.txt"));
    EXPECT_TRUE(logged("--error of write file"));
}

TEST_F(ZipTest, StopEndsMidArchiveAndAFreshRequestStillWorks)
{
    std::vector<Entry> many;
    // 3000 stored entries of 4096 bytes, about 12 MB, make unpacking last long enough to stop it
    // midway. The second request, queued behind it, targets "never".
    for (int i = 0; i < 3000; ++i)
        many.push_back({"many/" + std::to_string(i) + ".bin", ziptest::noise(4096, static_cast<uint32_t>(i)), 0});
    const std::string big = archive("big.zip", many);
    zip->uncompressFile(big.c_str(), out.c_str());
    zip->uncompressFile(big.c_str(), (dir.file("never") + "/").c_str());
    while (events.events.empty() && events.frame < 10000)
        events.tick();
    ASSERT_EQ(events.events.front(), "begin:" + big);

    // Stopping frees the semaphores at once and brings no further event over 20 frames, neither
    // error nor completion. It leaves fewer than 3000 files and drops the queued request, so
    // "never" is not created. The same SCZip then handles a new request normally.
    zip->stopUncompress();
    EXPECT_EQ(zipSemaphoresOfThisProcess(), 0);
    for (int i = 0; i < 20; ++i)
        events.tick();
    EXPECT_EQ(events.milestones(), std::vector<std::string>{"begin:" + big});
    const auto written = std::distance(fs::directory_iterator(out + "many"), fs::directory_iterator());
    EXPECT_LT(written, 3000);
    EXPECT_FALSE(fs::exists(dir.file("never")));

    const std::string small = archive("small.zip", {{"after.txt", "fine"}});
    events = ziptest::Recorder();
    zip->uncompressFile(small.c_str(), out.c_str());
    ASSERT_TRUE(events.runUntilEnds(1));
    EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + small, "completed:" + small}));
}

TEST_F(ZipTest, ArchiveThatDoesNotFitTheFreeSpaceIsRefusedBeforeWritingAnything)
{
    // A mebibyte of zeros deflates to well under 64 KiB, so the archive's own size would fit
    // almost anywhere.
    const std::string zeros(1 << 20, '\0');
    const std::string a = archive("zeros.zip", {{"first.txt", "small"}, {"zeros.bin", zeros}});
    ASSERT_LT(fs::file_size(a), 64u * 1024);  // the declared size, not the archive's, is what counts
    // The room needed is derived from the declared uncompressed total: 1 MiB plus the 5 bytes of
    // "small".
    const uint64_t needed = SCZip::requiredRoom(zeros.size() + 5);
    struct Room {
        uint64_t free;
        bool fits;
    };
    // The probe is a lambda without captures, so the free space it reports is kept in a static.
    static uint64_t s_free;
    zip->setFreeSpaceProbe([](const std::string&) { return s_free; });
    // Zero bytes and one byte short are refused with an error naming the archive, and nothing is
    // written. Exactly the needed room is accepted.
    for (const Room room : {Room{0, false}, Room{needed - 1, false}, Room{needed, true}}) {
        SCOPED_TRACE(room.free);
        s_free = room.free;
        events = ziptest::Recorder();
        fs::remove_all(out);
        zip->uncompressFile(a.c_str(), out.c_str());
        ASSERT_TRUE(events.runUntilEnds(1));
        if (room.fits) {
            EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + a, "completed:" + a}));
            EXPECT_EQ(fs::file_size(out + "zeros.bin"), zeros.size());
        } else {
            EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + a, "error:" + a}));
            EXPECT_TRUE(fs::is_empty(out));
        }
    }
    // requiredRoom asks for more than the size itself and stops at UINT64_MAX instead of wrapping.
    EXPECT_GT(SCZip::requiredRoom(1ull << 30), 1ull << 30);
    EXPECT_EQ(SCZip::requiredRoom(UINT64_MAX - 1), UINT64_MAX);
}

// An entry whose data inflates to more than its headers declare stops at the declared size.
TEST_F(ZipTest, EntryInflatingPastItsDeclaredSizeFailsAndLeavesNoFile)
{
    // 200000 'z' bytes deflate to a small entry whose true size is far above the 1000 declared
    // below.
    std::string bytes = vqtest::readFile(archive("liar.zip", {{"liar.bin", std::string(200000, 'z')}}));
    const uint32_t declared = 1000;
    // Writes the declared size as four little-endian bytes, the byte order zip headers use for
    // sizes.
    auto patch = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xff);
    };
    patch(22);  // the local header's uncompressed size
    // A central directory header keeps the uncompressed size 24 bytes after its signature. Both
    // headers are patched so they agree.
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    patch(central + 24);
    const std::string path = dir.write("liar.zip", bytes);
    zip->uncompressFile(path.c_str(), out.c_str());
    ASSERT_TRUE(events.runUntilEnds(1));
    EXPECT_EQ(events.milestones(), (std::vector<std::string>{"begin:" + path, "error:liar.bin"}));
    // The entry fails under its own name, and neither the file nor its ".sczip-part" partial copy
    // remains.
    EXPECT_FALSE(fs::exists(out + "liar.bin"));
    EXPECT_FALSE(fs::exists(out + "liar.bin.sczip-part"));
}

}  // namespace
