/*
 * Tests SCPlistData, which loads an animation property list produced by the fixture writer into a
 * map of frame records keyed by frame number. Each load writes the file to the same bundle path
 * and calls load for animation 1. SetUp puts the sheet image in the bundle, so texture name
 * 203501.png resolves. The cases cover renumbering of frames by their times counts, the
 * differences between formats 0 to 3, and the files that load refuses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "LogCapture.h"
#include "PlistAnimationWriter.h"
#include "SCPath.h"
#include "SCPlistData.h"
#include "TestDir.h"

using namespace core2d;
using VIZeridu::SCPlistData;
using VIZeridu::SCPlistFrameData;
using vqfixture::PlistAnimationFile;
using vqfixture::PlistAnimationFrame;

namespace {

class PlistDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        CCFileUtils::setBundlePath(bundle.path());
        CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
        // The sheet image is stored one byte short of its .png name, which is the form the path
        // lookup finds; no file exists for 203599, which the missing-image cases rely on.
        bundle.write("common/ani/img/203501.pn", "");
    }
    void TearDown() override { VIZeridu::SCPath::purgeSingleton(); }

    bool load(SCPlistData& d, const PlistAnimationFile& file)
    {
        // Every load overwrites the same file, so a reused SCPlistData always reads the newest
        // contents.
        bundle.write("common/ani/plist/1.plist", vqfixture::plistAnimationText(file));
        return d.load(1, "common/ani/plist/1.plist");
    }
    // A format-2 file of frames named by number, each with its own x and the given times.
    static PlistAnimationFile named(const std::vector<std::pair<std::string, std::string>>& frames)
    {
        PlistAnimationFile file;
        file.textureFileName = "203501.png";
        for (const auto& f : frames) {
            PlistAnimationFrame frame;
            frame.name = f.first;
            // x is the name modulo 100000, so records() shows which source frame each record came
            // from; for 99999999999 this gives 99999.
            frame.x = static_cast<float>(std::stoll(f.first) % 100000);
            frame.width = 4;
            frame.height = 4;
            frame.times = f.second;
            file.frames.push_back(frame);
        }
        return file;
    }
    // Each record as "number:x".
    static std::vector<std::string> records(SCPlistData& d)
    {
        std::vector<std::string> out;
        for (const auto& r : d.getFramesData())
            out.push_back(std::to_string(r.first) + ":" + std::to_string(static_cast<int>(r.second.rect.origin.x)));
        return out;
    }

    vqtest::TestDir bundle, data;
};

typedef std::vector<std::string> Records;

}  // namespace

TEST_F(PlistDataTest, FramesAreRenumberedDenselyPerAnimation)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> frames;
        Records expected;
    };
    // Each case lists name and times pairs with the expected number:x records. In the first case,
    // frame 102 with times 2 fills numbers 102 and 103, which pushes frame 103 to 104. Empty times
    // counts as one. Times 0 or negative drops the frame, as the fourth case shows with 101 and
    // 103 gone. Numbering starts at the lowest name in the group, even one that was dropped: case
    // four starts at 101, case three at 102.
    const std::vector<Case> cases = {
        {{{"101", "1"}, {"102", "2"}, {"103", "1"}}, {"101:101", "102:102", "103:102", "104:103"}},
        {{{"101", ""}, {"103", ""}}, {"101:101", "102:103"}},
        {{{"102", ""}, {"103", ""}}, {"102:102", "103:103"}},
        {{{"101", "0"}, {"102", ""}, {"103", "-4"}, {"104", ""}}, {"101:102", "102:104"}},
        // Animations 1 and 10 keep their own numbering whatever the order of the names.
        {{{"1002", ""}, {"102", ""}, {"1001", ""}, {"101", "2"}}, {"101:101", "102:101", "103:102", "1001:1001", "1002:1002"}},
        // Names and times beyond the int range neither overflow nor fill the memory.
        {{{"99999999999", "3"}}, {"2147483647:99999"}},
        {{{"7", "99999999999"}}, {}},
    };
    // For the oversized name, the number is held at 2147483647 while x still comes from the full
    // name.
    for (const Case& c : cases) {
        SCPlistData d;
        ASSERT_TRUE(load(d, named(c.frames)));
        // The huge times case is checked on its own: 99 copies starting at number 7 end at 7 + 98
        // = 105.
        if (c.frames[0].first == "7") {
            EXPECT_EQ(d.getFramesData().size(), 99u);  // times is held at 99
            EXPECT_EQ(d.getFramesData().rbegin()->first, 105);
            continue;
        }
        EXPECT_EQ(records(d), c.expected) << c.frames[0].first;
    }
}

TEST_F(PlistDataTest, EveryFormatGivesTheSameFrame)
{
    // Formats 0 to 3 encode the same frame differently, and each must load to the same record.
    for (int format = 0; format <= 3; ++format) {
        PlistAnimationFile file;
        file.format = format;
        file.textureFileName = "203501.png";
        PlistAnimationFrame f;
        f.name = "101";
        f.x = 2, f.y = 4, f.width = 30, f.height = 50;
        f.offsetX = 3, f.offsetY = -5;
        f.sourceWidth = 40, f.sourceHeight = format == 0 ? -60 : 60;  // format 0 takes the size's magnitude
        f.times = "2";  // read by formats 1 and 2 only
        file.frames = {f};
        SCPlistData d;
        ASSERT_TRUE(load(d, file)) << format;
        // Formats 1 and 2 read times 2 and so produce two records; formats 0 and 3 produce one.
        EXPECT_EQ(d.getFramesData().size(), format == 1 || format == 2 ? 2u : 1u) << format;
        const SCPlistFrameData& r = d.getFramesData().at(101);
        EXPECT_EQ(r.imageId, 203501);
        EXPECT_TRUE(CCRect::CCRectEqualToRect(r.rect, CCRect(2, 4, 30, 50))) << format;
        EXPECT_FALSE(r.rotated);
        EXPECT_TRUE(CCPoint::CCPointEqualToPoint(r.offset, CCPoint(3, -5))) << format;
        EXPECT_TRUE(CCSize::CCSizeEqualToSize(r.sourceSize, CCSize(40, 60))) << format;

        // Rotated sprites lie in the sheet with their sides exchanged; format 0 has none.
        file.frames[0].rotated = true;
        // Reloading into the same object replaces its earlier records.
        ASSERT_TRUE(load(d, file));
        const SCPlistFrameData& turned = d.getFramesData().at(101);
        const bool turns = format >= 2;
        EXPECT_EQ(turned.rotated, turns) << format;
        // For a rotated frame, formats 2 and 3 swap the sides, so 30x50 becomes 50x30; formats 0
        // and 1 keep 30x50 and report rotated false.
        EXPECT_TRUE(CCRect::CCRectEqualToRect(turned.rect, turns ? CCRect(2, 4, 50, 30) : CCRect(2, 4, 30, 50)));
    }
}

TEST_F(PlistDataTest, BrokenFilesAreRefused)
{
    SCPlistData d;
    // A missing file and text that does not parse both make load return false.
    EXPECT_FALSE(d.load(1, "common/ani/plist/none.plist"));
    bundle.write("common/ani/plist/1.plist", "not a property list");
    EXPECT_FALSE(d.load(1, "common/ani/plist/1.plist"));

    PlistAnimationFile file = named({{"101", ""}});
    // Format 4 lies beyond the formats that load accepts.
    file.format = 4;
    EXPECT_FALSE(load(d, file));
    file.format = 2;
    file.textureFileName = "203599.png";  // no such sheet image
    EXPECT_FALSE(load(d, file));
    file.textureFileName = "203501.png";

    // A rectangle with a negative side (format 0 reads it as plain numbers) refuses the file.
    file.format = 0;
    // Width and then height is made negative through a member pointer, each time on a copy so that
    // file stays valid.
    for (float PlistAnimationFrame::*side : {&PlistAnimationFrame::width, &PlistAnimationFrame::height}) {
        PlistAnimationFile bad = file;
        bad.frames[0].*side = -4;
        vqtest::LogCapture log;
        EXPECT_FALSE(load(d, bad));
        // The refusal is logged with "negative side" and leaves no records from the partly read
        // file.
        EXPECT_TRUE(log.contains("negative side"));
        EXPECT_TRUE(d.getFramesData().empty());
    }
    file.format = 2;
    file.textureFileName = "203599.png";

    // Without metadata there is no image to look for; without frames there are none.
    file.metadata = false;
    // With metadata off, the texture name is never looked up, so the missing 203599 sheet does not
    // fail the load and imageId stays 0.
    ASSERT_TRUE(load(d, file));
    EXPECT_EQ(d.getFramesData().at(101).imageId, 0);
    file.metadata = true;
    file.textureFileName = "203501.png";
    file.frames.clear();
    // An empty frame list still loads, and it clears what the previous load left.
    EXPECT_TRUE(load(d, file));
    EXPECT_TRUE(d.getFramesData().empty());
    // valueForKey gives an empty string, not null, when its second argument is null.
    EXPECT_STREQ(SCPlistData::valueForKey("x", nullptr), "");
}
