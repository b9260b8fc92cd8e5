/*
 * Checks the asynchronous image loader with a running director. Requests for one path queue in a
 * shared waiting table, and a single load answers them in request order. A cached path answers at
 * once, and a failed load answers with null and leaves nothing behind. Tiles and batches go
 * through the same loader. Each request gets a Waiter that appends its id and texture to the
 * fixture's log, and the tests run frames until the log grows; TearDown releases the waiters
 * before purging the cache and the loader singleton.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "SCAsyncLoadImage.h"
#include "SCTile.h"
#include "TestDir.h"
#include "WaitUntil.h"
#include "../../engine/gl/TextureTestImages.h"

using namespace core2d;
using VIZeridu::SCAsyncLoadImage;
using VIZeridu::SCString;
using VIZeridu::SCTile;

namespace {

// One delivery: the id of the waiter that got it and the object it was handed, which is null when
// the load failed.
struct Answer {
    int who;
    CCObject* texture;
};

// Writes what it was handed, under its own number, into a shared log; may run one extra step.
class Waiter : public CCObject {
public:
    Waiter(int id, std::vector<Answer>& log) : m_id(id), m_log(log) {}
    void loaded(CCObject* texture)
    {
        m_log.push_back(Answer{m_id, texture});
        if (onAnswer) {
            // The step is copied and cleared before it runs, so it cannot run twice even if it
            // leads to another answer to this waiter, and it may set onAnswer again.
            auto step = onAnswer;
            onAnswer = nullptr;
            step();
        }
    }
    // Optional one-shot action run after the answer is logged; tests use it to act at the moment
    // of delivery.
    std::function<void()> onAnswer;

private:
    int m_id;
    // Reference to the fixture's log, which lives as long as the fixture that owns every waiter.
    std::vector<Answer>& m_log;
};

class SCAsyncLoadImageTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        // Answers only arrive through frames of a running scene, so the scene is in place before
        // any request.
        director()->runWithScene(CCScene::node());
        loader = SCAsyncLoadImage::getSingleton();
    }
    void TearDown() override
    {
        // Each waiter came from new with one reference held by the fixture, released here.
        for (Waiter* w : waiters)
            w->release();
        // Purging the cache and the loader singleton keeps textures and queued waiters from
        // carrying over into the next test.
        CCTextureCache::purgeSharedTextureCache();
        SCAsyncLoadImage::purgeSingleton();
        vqtest::DirectorFixture::TearDown();
    }

    Waiter* waiter(int id)
    {
        waiters.push_back(new Waiter(id, log));
        return waiters.back();
    }
    void request(const std::string& path, Waiter* w)
    {
        loader->loadImage(path.c_str(), w, callfuncO_selector(Waiter::loaded), 0);
    }
    // Every image is the same 4 by 4 solid PNG, so tests compare texture identity rather than
    // content; the path returned is the written file.
    std::string png(const std::string& name) { return dir.write(name, vqtest::solidPng(4, 4, 10, 20, 30, 255)); }

    // Runs frames until the log holds count answers (for at most 30 s).
    void runUntil(size_t count)
    {
        // Polls every 10 ms and runs one frame per poll, up to vqtest::kWaitMs, then reports how
        // many answers came.
        EXPECT_TRUE(vqtest::stepUntil([&] { return log.size() >= count; }, [this] { frame(); }, vqtest::kWaitMs, 10))
            << "only " << log.size() << " of " << count << " answers came within 30 s";
    }
    void frame()
    {
        advanceTime(1.0 / 60);
        // One frame advances the clock by a sixtieth of a second and runs the director loop, where
        // the tests expect finished loads to be delivered.
        director()->mainLoop();
    }
    size_t waitingFor(const std::string& path)
    {
        // The table is null while no path is waiting, so it is guarded; a path without an entry
        // counts as zero waiters.
        SCAsyncLoadImage::WaitingTable* table = SCAsyncLoadImage::waitingTable();
        SCAsyncLoadImage::Waiters* entry = table ? table->objectForKey(path) : nullptr;
        return entry ? entry->count() : 0;
    }

    vqtest::TestDir dir;
    SCAsyncLoadImage* loader = nullptr;
    std::vector<Answer> log;
    std::vector<Waiter*> waiters;
};

}  // namespace

TEST_F(SCAsyncLoadImageTest, WaitersOfOnePathShareOneLoadInRequestOrder)
{
    const std::string path = png("a.png");
    Waiter* first = waiter(1);
    request(path, first);
    request(path, waiter(2));
    request(path, waiter(3));
    // Three requests before any frame all queue under one key instead of starting three loads.
    EXPECT_EQ(waitingFor(path), 3u);
    EXPECT_EQ(SCAsyncLoadImage::waitingTable()->count(), 1u);
    // A waiter that joins while the answers go out is answered in the same pass.
    first->onAnswer = [&] { request(path, waiter(4)); };

    runUntil(4);
    ASSERT_EQ(log.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].who, i + 1);
        // Every answer carries the first texture, including the fourth waiter that joined during
        // delivery, so all four share one load.
        EXPECT_EQ(log[i].texture, log[0].texture);
    }
    ASSERT_NE(log[0].texture, nullptr);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()), log[0].texture);
    EXPECT_EQ(SCAsyncLoadImage::waitingTable(), nullptr);
    for (Waiter* w : waiters)
        EXPECT_EQ(w->retainCount(), 1u);

    // Cached now: answered before the call returns, with no table left behind.
    request(path, waiter(5));
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[4].texture, log[0].texture);
    EXPECT_EQ(SCAsyncLoadImage::waitingTable(), nullptr);
}

TEST_F(SCAsyncLoadImageTest, EachPathLeavesTheTableWhenItsOwnLoadCompletes)
{
    const std::string a = png("a.png"), b = png("b.png");
    Waiter* first = waiter(1);
    request(a, first);
    request(b, waiter(2));
    EXPECT_EQ(SCAsyncLoadImage::waitingTable()->count(), 2u);
    size_t leftWhenFirstAnswered = 0;
    // Reads the table while the first path's answers go out, before its entry is removed.
    first->onAnswer = [&] { leftWhenFirstAnswered = SCAsyncLoadImage::waitingTable()->count(); };
    runUntil(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(leftWhenFirstAnswered, 2u);  // its own entry goes right after the answers
    // Two paths load two textures even though their pixels are identical.
    EXPECT_NE(log[0].texture, log[1].texture);
    EXPECT_EQ(SCAsyncLoadImage::waitingTable(), nullptr);
}

TEST_F(SCAsyncLoadImageTest, AFailedLoadAnswersEveryWaiterAndALaterRequestTriesAgain)
{
    // file() only names a path in the test directory; nothing is written there yet, so the first
    // load fails.
    const std::string path = dir.file("late.png");
    request(path, waiter(1));
    request(path, waiter(2));
    runUntil(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].texture, nullptr);
    EXPECT_EQ(log[1].texture, nullptr);
    // Both waiters hear of the failure with null, and the failed path leaves no entry.
    EXPECT_EQ(SCAsyncLoadImage::waitingTable(), nullptr);

    png("late.png");
    request(path, waiter(3));
    // The path queues again instead of being answered from the earlier failure.
    EXPECT_EQ(waitingFor(path), 1u);
    runUntil(3);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[2].texture, nullptr);
}

TEST_F(SCAsyncLoadImageTest, TilesTakeTheirTextureThenTellTheirTarget)
{
    const std::string path = png("tile.png");
    Waiter* target = waiter(7);
    SCTile* tile = new SCTile();
    // The tile registers itself with the loader and is handed the target's selector to call once
    // it has its texture.
    tile->loadTextureAsync(path.c_str(), target, callfuncO_selector(Waiter::loaded), 0);
    // The texture is not set before a frame runs.
    EXPECT_EQ(tile->getTexture(), nullptr);
    runUntil(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].texture, tile);  // the target hears of the tile
    ASSERT_NE(tile->getTexture(), nullptr);
    EXPECT_EQ(tile->getTexture()->getPixelsWide(), 4u);
    // Only the reference from new remains, so the loader released the tile.
    EXPECT_EQ(tile->retainCount(), 1u);
    tile->release();
}

TEST_F(SCAsyncLoadImageTest, BatchLoadsCountTheirAnswersDown)
{
    auto* paths = new CCMutableArray<SCString*>();
    for (const char* name : {"b1.png", "b2.png", "missing.png"}) {
        // missing.png is never written, so one of the three loads fails and must still count down.
        SCString* path = new SCString(name == std::string("missing.png") ? dir.file(name) : png(name));
        paths->addObject(path);
        path->release();
    }
    // The batch takes the handler number and the list of paths; the array is released right after,
    // and the counts are then read from the loader.
    loader->luaLoadBatchImage(paths, 42);
    paths->release();
    EXPECT_EQ(loader->getBatchHandler(), 42);
    // The count starts at the number of paths, the missing one included.
    EXPECT_EQ(loader->getBatchRemaining(), 3);
    EXPECT_TRUE(vqtest::stepUntil([&] { return loader->getBatchRemaining() == 0; }, [this] { frame(); },
                                  vqtest::kWaitMs, 10))
        << "the batch was not loaded within 30 s";
    EXPECT_EQ(loader->getBatchRemaining(), 0);
    EXPECT_EQ(SCAsyncLoadImage::waitingTable(), nullptr);  // batches bypass the table
}
