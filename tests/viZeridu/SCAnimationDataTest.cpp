/*
 * Loads binary animation files into SCAnimationData and checks the parsed image ids, tiles, frames
 * and animations. It then builds SCAnimation objects with SCAnimationDataConverter to see which
 * tiles survive bad references. SetUp points the bundle and documents paths at temporary
 * directories and purges the SCPath singleton so its paths are worked out again. load writes the
 * bytes to one fixed bundle path and loads them as file id 1. tileCounts builds an animation,
 * creates its frames and counts the tiles in each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "DatAnimationWriter.h"
#include "FixtureFile.h"
#include "SCAnimation.h"
#include "SCAnimationData.h"
#include "SCAnimationDataConverter.h"
#include "SCAnimationFrame.h"
#include "SCPath.h"
#include "TestDir.h"

using namespace core2d;
using VIZeridu::SCAnimation;
using VIZeridu::SCAnimationData;
using VIZeridu::SCAnimationDataConverter;
using VIZeridu::SCAnimationFrame;
using VIZeridu::SCAnimationTile;
using VIZeridu::SCFrameAndType;

namespace {

class AnimationDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::setBundlePath(bundle.path());
        CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
    }
    void TearDown() override { VIZeridu::SCPath::purgeSingleton(); }

    bool load(SCAnimationData& d, const std::string& bytes)
    {
        bundle.write("common/ani/dat/1.dat", bytes);
        return d.load(1, "common/ani/dat/1.dat");
    }
    // The tile counts of the frames that animation id builds into a new animation.
    std::vector<unsigned> tileCounts(SCAnimationData& d, int id, SCAnimation** kept = nullptr)
    {
        SCAnimation* a = SCAnimationDataConverter::getAnimationWithIdR(&d, id);
        std::vector<unsigned> counts;
        if (!a)
            return counts;
        SCAnimationDataConverter::createFrames(a, &d, id, false);
        for (unsigned i = 0; i < a->getFrameCount(); ++i) {
            auto* holder = static_cast<SCFrameAndType*>(a->getFrames()->objectAtIndex(i));
            counts.push_back(static_cast<SCAnimationFrame*>(holder->getFrame())->getAnimationTiles()->count());
        }
        if (kept)
            *kept = a;
        else
            a->release();
        return counts;
    }

    vqtest::TestDir bundle, data;
};

}  // namespace

TEST_F(AnimationDataTest, ReadsTheHandMadeLayout)
{
    std::string bytes("\x00\x00\x01\x2C\x01\x01\x01\x00\x00", 9);  // 1 image, 300 tiles, 1 frame, 1 animation
    // The image id list is expected to read back as {7}.
    vqfixture::putU32BE(bytes, 7);
    bytes += std::string("\x02\xFF\xFF\x00\x02\x00\x03\x00\x04", 9);  // image 2, x 65535, y 2, 3 x 4
    // The other 299 tile records are zero-filled to match the 9-byte record above, giving 300
    // tiles.
    bytes += std::string(299 * 9, '\0');
    bytes += std::string("\x01\x34\x52\xFF\xF6\x00\x05", 7);  // one entry: tile 0x234, transform 5, (-10, 5)
    bytes += std::string("\x01\x00\x00\x00\x09\x00\x03", 7);  // animation 9: frame 0 for 3

    SCAnimationData d;
    ASSERT_TRUE(load(d, bytes));
    EXPECT_EQ(d.getFileId(), 1);
    EXPECT_EQ(d.getImageIds(), std::vector<int32_t>{7});
    ASSERT_EQ(d.getTiles().size(), 300u);
    EXPECT_EQ(d.getTiles()[0].imageIndex, 2);
    EXPECT_EQ(d.getTiles()[0].x, 65535);
    EXPECT_EQ(d.getTiles()[0].height, 4);
    ASSERT_EQ(d.getFrames().size(), 1u);
    const auto& entry = d.getFrames()[0].at(0);
    EXPECT_EQ(entry.tileIndex, 564);
    EXPECT_EQ(entry.transform, 5);
    EXPECT_EQ(entry.x, -10);
    EXPECT_EQ(entry.y, 5);
    ASSERT_EQ(d.getAnimations().size(), 1u);
    EXPECT_EQ(d.getAnimations()[0].id, 9);
    EXPECT_EQ(d.getAnimations()[0].steps.at(0).duration, 3);
    // Tile 564 of 300 ends the frame's tile list at once.
    EXPECT_EQ(tileCounts(d, 9), std::vector<unsigned>{0});
}

TEST_F(AnimationDataTest, BadReferencesEndTheirListsAndFramesRepeat)
{
    // An empty file is enough for image 7 to count as present; image 8 has none.
    bundle.write("document/ani/img/7.pn", "");
    vqfixture::DatFile file;
    file.images = {7, 0, 8};  // image 8 has no file
    file.tiles = {{0, 1, 2, 30, 20}, {1, 0, 0, 8, 8}, {2, 0, 0, 8, 8}, {5, 0, 0, 8, 8}};
    file.frames = {{{0, 0, 0, 0}, {0, 3, -4, 6}},   // two good tiles
                   {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}},  // image id 0
                   {{0, 0, 0, 0}, {2, 0, 0, 0}},    // image without a file
                   {{3, 0, 0, 0}},                  // image index beyond the list
                   {{0, 0, 0, 0}, {999, 0, 0, 0}}};  // tile index beyond the list
    file.animations = {{9, {{0}, {1}, {2}, {3}, {4}, {0}, {200}, {1}}}, {10, {{0}, {1}, {200}, {0}}}};
    SCAnimationData d;
    ASSERT_TRUE(load(d, vqfixture::datAnimationBytes(file)));

    SCAnimation* a = nullptr;
    // Animation 9 builds frames 0 to 4 and frame 0 again, then stops at the step naming frame 200,
    // so the final step is never built; a bad tile reference ends a frame's list after the good
    // tiles, giving 2, 1, 1, 0, 1, 2.
    EXPECT_EQ(tileCounts(d, 9, &a), (std::vector<unsigned>{2, 1, 1, 0, 1, 2}));
    // Animation 10 stops at its third step, frame 200, leaving only frames 0 and 1.
    EXPECT_EQ(tileCounts(d, 10), (std::vector<unsigned>{2, 1}));
    EXPECT_TRUE(tileCounts(d, 77).empty());
    EXPECT_EQ(SCAnimationDataConverter::getAnimationWithIdR(&d, 77), nullptr);

    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getGroupId(), 1);
    EXPECT_EQ(a->getIdInGroup(), 9);
    EXPECT_EQ(a->getAnimationData(), &d);
    auto frameAt = [&](unsigned i) {
        return static_cast<SCAnimationFrame*>(static_cast<SCFrameAndType*>(a->getFrames()->objectAtIndex(i))->getFrame());
    };
    auto* tile = static_cast<SCAnimationTile*>(frameAt(0)->getAnimationTiles()->getObjectAtIndex(1));
    // The second tile of frame 0 carries its entry's transform and offset and cuts the rectangle
    // of tile record 0, at (1,2) with size 30 by 20.
    EXPECT_EQ(tile->getPlace(), 0);
    EXPECT_EQ(tile->getTransform(), 3u);
    EXPECT_EQ(tile->getDrawAt().x, -4);
    EXPECT_EQ(tile->getDrawAt().y, 6);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(tile->getCutRect(), CCRect(1, 2, 30, 20)));
    // A frame named twice is built twice.
    EXPECT_NE(frameAt(5), frameAt(0));
    a->release();
}

TEST_F(AnimationDataTest, FilesShorterThanTheirCountsStillLoad)
{
    bundle.write("document/ani/img/7.pn", "");
    vqfixture::DatFile file;
    file.images = {7, 7};
    file.tiles = {{0, 1, 2, 3, 4}, {1, 5, 6, 7, 8}};
    file.frames = {{{0, 0, 1, 1}, {1, 2, 3, 3}}, {{1, 1, -1, -1}}};
    file.animations = {{3, {{0}, {1}}}, {4, {{1}, {0}, {1}}}};
    const std::string whole = vqfixture::datAnimationBytes(file);
    // Every prefix of the file, from zero bytes to the whole, must still load, and building each
    // animation it yields must not fail.
    for (size_t n = 0; n <= whole.size(); ++n) {
        SCAnimationData d;
        ASSERT_TRUE(load(d, whole.substr(0, n))) << n;
        EXPECT_EQ(d.getTiles().size(), n >= 4 ? 2u : 0u) << n;  // the low byte of the count is enough
        for (const auto& animation : d.getAnimations())
            tileCounts(d, animation.id);
    }
    SCAnimationData missing;
    // A file that does not exist makes load return false.
    EXPECT_FALSE(missing.load(2, "common/ani/dat/2.dat"));
}
