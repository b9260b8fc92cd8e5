#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureCsbWriter.h"
#include "ArmatureJsonWriter.h"
#include "ArmatureXmlWriter.h"
#include "BlockedThread.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "LogCapture.h"
#include "TestDir.h"
#include "WaitUntil.h"

using namespace core2d;
using namespace vqfixture;

namespace {

int g_frame = 0;

// Records each progress report with the frame it came in.
class Progress : public CCObject {
public:
    void onProgress(float fraction) { calls.emplace_back(g_frame, fraction); }
    std::vector<std::pair<int, float>> calls;
};

// A named pipe standing in for a configuration file: the loader thread blocks opening it until
// the test opens it for writing, so a test can hold the thread at a known request.
class PipeGate {
public:
    explicit PipeGate(std::string path) : m_path(std::move(path)) { mkfifo(m_path.c_str(), 0600); }
    // A thread still held (by a failed test) is let through.
    ~PipeGate() { open(1000); }

    const std::string& path() const { return m_path; }

    // Lets a reader through if one is waiting in the pipe.
    bool tryOpen()
    {
        if (!m_opened) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            m_opened = fd >= 0;
            if (fd >= 0)
                ::close(fd);
        }
        return m_opened;
    }
    // Waits for a reader to arrive and lets it through; false when none came.
    bool open(int timeoutMs = 3000)
    {
        return vqtest::waitUntil([this] { return tryOpen(); }, timeoutMs);
    }

private:
    std::string m_path;
    bool m_opened = false;
};

class ArmatureReaderTest : public testing::Test {
protected:
    void TearDown() override { CCArmatureDataManager::purge(); }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }
    static CCDataReaderHelper* reader() { return CCDataReaderHelper::sharedDataReaderHelper(); }

    // Writes name.ExportJson defining an armature of the given name; returns its path.
    std::string writeArmature(const std::string& file, const std::string& armature)
    {
        ArmatureFile content;
        content.armatures.push_back(ArmatureSkeleton{armature, 1.6f, {}});
        return dir.write(file, armatureJson(content));
    }

    static void requestAsync(const std::string& path, Progress* target)
    {
        manager()->addArmatureFileInfoAsync(path.c_str(), target,
                                            target ? schedule_selector(Progress::onProgress) : nullptr);
    }

    // One frame of the manual clock.
    static void tick()
    {
        ++g_frame;
        CCScheduler::sharedScheduler()->tick(1.0f / 60);
    }

    template <class Pred>
    static bool tickUntil(Pred pred, int timeoutMs = 10000)
    {
        return vqtest::waitUntil(
            [&] {
                tick();
                return pred();
            },
            timeoutMs, 0);
    }

    vqtest::TestDir dir;
    vqtest::LogCapture log;
};

struct Targets {
    explicit Targets(int n)
    {
        for (int i = 0; i < n; ++i)
            items.push_back(new Progress());
    }
    ~Targets()
    {
        for (Progress* p : items)
            p->release();
    }
    Progress* operator[](int i) const { return items[i]; }
    std::vector<Progress*> items;
};

}  // namespace

TEST_F(ArmatureReaderTest, AFileIsReadOnceUntilItIsRemoved)
{
    const std::string path = writeArmature("a.ExportJson", "first");
    reader()->addDataFromFile(path.c_str());
    EXPECT_NE(manager()->getArmatureData("first"), nullptr);

    writeArmature("a.ExportJson", "second");
    reader()->addDataFromFile(path.c_str());
    EXPECT_EQ(manager()->getArmatureData("second"), nullptr);

    CCDataReaderHelper::removeConfigFile(path.c_str());
    reader()->addDataFromFile(path.c_str());
    EXPECT_NE(manager()->getArmatureData("second"), nullptr);
}

TEST_F(ArmatureReaderTest, EachFormatIsReadByItsExtension)
{
    auto named = [](const char* name) {
        ArmatureFile content;
        content.armatures.push_back(ArmatureSkeleton{name, 1.6f, {}});
        return content;
    };
    // Binary files hold NUL bytes: they must reach the reader whole, on both paths.
    const std::string xml = dir.write("x.xml", armatureXml(named("from_xml")));
    const std::string csb = dir.write("c.csb", armatureCsb(named("from_csb")));
    const std::string packed = dir.write("p.csb", armatureCsb(named("from_packed"), true));
    reader()->addDataFromFile(xml.c_str());
    reader()->addDataFromFile(csb.c_str());
    requestAsync(packed, nullptr);
    EXPECT_NE(manager()->getArmatureData("from_xml"), nullptr);
    EXPECT_NE(manager()->getArmatureData("from_csb"), nullptr);
    EXPECT_TRUE(tickUntil([] { return manager()->getArmatureData("from_packed") != nullptr; }));
}

TEST_F(ArmatureReaderTest, PathsThatParseNothingAreStillListed)
{
    // No extension, a name the reader does not know (extensions are case-sensitive), a missing file.
    const std::string noDot = dir.write("noext", "{\"armature_data\":[{\"name\":\"x\"}]}");
    const std::string upper = dir.write("a.EXPORTJSON", "{\"armature_data\":[{\"name\":\"y\"}]}");
    const std::string missing = dir.file("missing.ExportJson");
    for (const std::string& path : {noDot, upper, missing}) {
        reader()->addDataFromFile(path.c_str());
        // Listed: an asynchronous request answers at once, with nothing running.
        Targets target(1);
        requestAsync(path, target[0]);
        ASSERT_EQ(target[0]->calls.size(), 1u) << path;
        EXPECT_EQ(target[0]->calls[0].second, 1.0f);
    }
    EXPECT_EQ(manager()->getArmatureData("x"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("y"), nullptr);
    // Headless, the failed read is a log line.
    EXPECT_TRUE(log.contains("Get data from file(" + missing + ") failed!"));
}

TEST_F(ArmatureReaderTest, ThreeRequestsReportOneThirdEachOnLaterFrames)
{
    Targets target(1);
    const int requested = g_frame;
    for (const char* name : {"a", "b", "c"})
        requestAsync(writeArmature(std::string(name) + ".ExportJson", name), target[0]);
    EXPECT_EQ(target[0]->retainCount(), 4u);  // held by each pending request

    ASSERT_TRUE(tickUntil([&] { return target[0]->calls.size() == 3; }));
    const std::vector<std::pair<int, float>>& calls = target[0]->calls;
    EXPECT_FLOAT_EQ(calls[0].second, 1.0f / 3);
    EXPECT_FLOAT_EQ(calls[1].second, 2.0f / 3);
    EXPECT_FLOAT_EQ(calls[2].second, 1.0f);
    EXPECT_GT(calls[0].first, requested);
    EXPECT_LT(calls[0].first, calls[1].first);  // one completion a frame at most
    EXPECT_LT(calls[1].first, calls[2].first);
    EXPECT_EQ(target[0]->retainCount(), 1u);
    for (const char* name : {"a", "b", "c"})
        EXPECT_NE(manager()->getArmatureData(name), nullptr) << name;

    // The batch is over: a listed path answers 1 at once.
    Targets later(1);
    requestAsync(dir.file("b.ExportJson"), later[0]);
    ASSERT_EQ(later[0]->calls.size(), 1u);
    EXPECT_EQ(later[0]->calls[0].second, 1.0f);
}

TEST_F(ArmatureReaderTest, PendingPathsAnswerWithTheBatchFractionAndAreNotReadTwice)
{
    PipeGate gate(dir.file("held.ExportJson"));
    const std::string b = writeArmature("b.ExportJson", "b");
    Targets targets(3);
    requestAsync(gate.path(), targets[0]);
    requestAsync(b, targets[0]);

    // While both are pending: the fraction done so far, and no second request joins the batch.
    requestAsync(b, targets[1]);
    ASSERT_EQ(targets[1]->calls.size(), 1u);
    EXPECT_EQ(targets[1]->calls[0].second, 0.0f);
    EXPECT_EQ(targets[1]->retainCount(), 1u);

    // A synchronous load of the pending path returns at once without its data...
    reader()->addDataFromFile(b.c_str());
    EXPECT_EQ(manager()->getArmatureData("b"), nullptr);
    // ...which arrives once the loader thread has parsed the file, before its completion.
    ASSERT_TRUE(gate.open());
    ASSERT_TRUE(vqtest::waitUntil([] { return manager()->getArmatureData("b") != nullptr; }));

    ASSERT_TRUE(tickUntil([&] { return targets[0]->calls.size() == 2; }));
    EXPECT_FLOAT_EQ(targets[0]->calls[0].second, 0.5f);
    EXPECT_FLOAT_EQ(targets[0]->calls[1].second, 1.0f);
}

TEST_F(ArmatureReaderTest, TargetWithoutSelectorIsReleasedUncalled)
{
    Targets target(1);
    const std::string path = writeArmature("a.ExportJson", "a");
    manager()->addArmatureFileInfoAsync(path.c_str(), target[0], nullptr);
    EXPECT_EQ(target[0]->retainCount(), 2u);
    ASSERT_TRUE(tickUntil([&] { return target[0]->retainCount() == 1; }));
    EXPECT_TRUE(target[0]->calls.empty());
    EXPECT_NE(manager()->getArmatureData("a"), nullptr);
}

TEST_F(ArmatureReaderTest, TheLoaderLeavesTheDirectorToTheMainThread)
{
    // Nothing in this process has made the director yet. Made by the loader thread, it would
    // take that thread for the main one and refuse the main thread's scenes.
    Targets targets(1);
    requestAsync(writeArmature("a.ExportJson", "a"), targets[0]);
    ASSERT_TRUE(tickUntil([&] { return !targets[0]->calls.empty(); }));
    CCScene* scene = CCScene::node();
    ASSERT_NE(scene, nullptr);
    CCDirector::sharedDirector()->pushScene(scene);
    EXPECT_EQ(scene->retainCount(), 2u) << "the director refused the main thread's scene";
}

TEST_F(ArmatureReaderTest, PurgeEndsTheThreadAndDropsWhatIsQueued)
{
    PipeGate gate(dir.file("held.ExportJson"));
    Targets targets(1);
    const std::vector<int> before = vqtest::threadIds();
    requestAsync(gate.path(), targets[0]);
    for (const char* name : {"b", "c", "d"})
        requestAsync(writeArmature(std::string(name) + ".ExportJson", name), targets[0]);
    EXPECT_EQ(targets[0]->retainCount(), 5u);

    // The thread is held inside its first request; the purge waits for it while another thread
    // lets it through.
    const int loader = vqtest::newThread(before);
    ASSERT_NE(loader, 0);
    ASSERT_TRUE(vqtest::waitUntilBlocked(loader)) << "the loader never reached the pipe";
    std::thread opener([&] { EXPECT_TRUE(gate.open()); });
    CCArmatureDataManager::purge();
    opener.join();
    EXPECT_EQ(targets[0]->retainCount(), 1u);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_TRUE(targets[0]->calls.empty());

    // The next request starts a new thread and a new batch.
    requestAsync(dir.file("c.ExportJson"), targets[0]);
    ASSERT_TRUE(tickUntil([&] { return targets[0]->calls.size() == 1; }));
    EXPECT_EQ(targets[0]->calls[0].second, 1.0f);
    EXPECT_NE(manager()->getArmatureData("c"), nullptr);

    // Purging while the thread is idle ends it too.
    CCArmatureDataManager::purge();
    requestAsync(dir.file("d.ExportJson"), targets[0]);
    ASSERT_TRUE(tickUntil([&] { return targets[0]->calls.size() == 2; }));
    EXPECT_NE(manager()->getArmatureData("d"), nullptr);
}

TEST_F(ArmatureReaderTest, ThousandsOfRequestsAllComplete)
{
    // Requests arrive while the thread works and while it goes to sleep; none may be missed.
    CCFileUtils::setIsPopupNotify(false);
    const int kRequests = 3000;
    Targets target(1);
    for (int i = 0; i < kRequests; ++i) {
        requestAsync(dir.file("none" + std::to_string(i) + ".ExportJson"), target[0]);
        if (i % 7 == 0)
            tick();
    }
    const bool done = tickUntil([&] { return target[0]->retainCount() == 1; }, 60000);
    CCFileUtils::setIsPopupNotify(true);
    ASSERT_TRUE(done);
    EXPECT_EQ(target[0]->calls.back().second, 1.0f);
    // Counted once each: the batch grew as requests came.
    EXPECT_EQ(target[0]->calls.size(), size_t(kRequests));
}
