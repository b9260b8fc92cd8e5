// Look-face lookups over small animation groups written for the test: which group, id or
// index each look-face and action asks the factory for, the stand-in animation, mirroring, and
// look-faces too large for the numbering.
#include <map>
#include <string>
#include <vector>

#include "../../viZeridu/gl/AnimationFixture.h"
#include "DatAnimationWriter.h"
#include "LookfaceParser.h"
#include "PlistAnimationWriter.h"
#include "QzLookfaceParser.h"
#include "SCAnimation.h"

using VIZeridu::SCAnimation;

namespace {

class LookfaceLookup : public vqtest::AnimationFixture {
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        // Tile group 12 (look-faces 1200-1299) holds the ids 3 and 50 and the stand id 10.
        vqfixture::DatFile dat;
        dat.animations = {{3, {}}, {50, {}}, {10, {}}};
        bundle.write("common/ani/dat/12.dat", vqfixture::datAnimationBytes(dat));
        sheet(1100, 1118);
        sheet(2001, 2005);
        sheet(2001, 2003);
        sheet(1300106, 1300106);  // direction 1 is column 0
        // One line per group: a later line of the same group would replace the earlier.
        std::map<int, std::vector<unsigned>> byGroup;
        for (const auto& s : sheets)
            byGroup[s.first].push_back(s.second);
        bundle.write("common/ani/animationInfo.ini", vqfixture::animationInfoIni({byGroup.begin(), byGroup.end()}));
    }
    // One listed sheet animation of a single 4 x 4 frame.
    void sheet(int group, unsigned index)
    {
        vqfixture::PlistAnimationFile file;
        file.textureFileName = std::to_string(group) + ".png";
        for (const auto& s : sheets)
            if (s.first == group) {  // a second animation of a group already written
                vqfixture::PlistAnimationFrame f;
                f.name = std::to_string(s.second * 100 + 1);
                f.width = f.height = 4;
                file.frames.push_back(f);
            }
        vqfixture::PlistAnimationFrame f;
        f.name = std::to_string(uint64_t(index) * 100 + 1);
        f.width = f.height = 4;
        file.frames.push_back(f);
        bundle.write("common/ani/plist/" + std::to_string(group) + ".plist", vqfixture::plistAnimationText(file));
        image("common/ani/img/" + std::to_string(group) + ".png", 4, 4, 0, 0, 255);
        sheets.push_back({group, index});
    }

    std::vector<std::pair<int, unsigned>> sheets;
};

struct Found {
    int group;
    int id;
    bool mirrored;
};

void expectFound(SCAnimation* animation, const Found& want, const std::string& what)
{
    if (want.group == 0) {
        EXPECT_EQ(animation, nullptr) << what;
        return;
    }
    ASSERT_NE(animation, nullptr) << what;
    EXPECT_EQ(animation->getGroupId(), want.group) << what;
    EXPECT_EQ(animation->getIdInGroup(), want.id) << what;
    EXPECT_EQ(animation->getTransMirror(), want.mirrored) << what;
}

TEST_F(LookfaceLookup, LookFacesAskTheirGroupsForTheActionsAnimation)
{
    LookfaceParser* parser = LookfaceParser::getSingleton();
    const struct {
        int lookface, action;
        bool useDefault;
        Found want;
    } cases[] = {
        {1234, 7, false, {12, 50, false}},  {1234, 3, false, {12, 3, false}},
        {1234, 0, false, {12, 10, false}},  {1234, 5, false, {12, 10, false}},
        {1234, 8, false, {0, 0, false}},    {1234, 8, true, {1100, 1118, false}},
        {9999, 3, true, {1100, 1118, false}},
    };
    for (const auto& c : cases)
        expectFound(parser->getAnimationByLookFaceAndIndex(c.lookface, c.action, c.useDefault), c.want,
                    std::to_string(c.lookface) + "/" + std::to_string(c.action));

    expectFound(parser->getStandAnimation(1234, 77, 88, 1), {12, 10, true}, "stand");
    expectFound(parser->getMoveAnimation(1234, 0, 0, 0, true), {1100, 1118, false}, "move");
    SCAnimation* slow = parser->getAnimationWithFPS(12, 2, 8);  // no sheet 12: tile position 2
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->getIdInGroup(), 10);
    EXPECT_EQ(slow->getFPS(), 8);
}

TEST_F(LookfaceLookup, QzLookFacesComputeGroupIndexAndMirror)
{
    const struct {
        int lookface, direction, action;
        Found want;
    } cases[] = {
        {20, 0, 1, {2001, 2005, false}},
        {20, 2, 1, {2001, 2003, true}},
        {1300, 1, 106, {1300106, 1300106, false}},
        {20, 3, 1, {2001, 2003, false}},  // the same column as 2, facing the other way
        {21, 0, 1, {0, 0, false}},
        {2147483647, 0, 111, {0, 0, false}},  // beyond any numbering: nothing, not a wrapped id
    };
    for (const auto& c : cases) {
        SCAnimation* a = QzLookfaceParser::getAnimationByLookfaceAndIndex(c.lookface, c.direction, c.action);
        const std::string what = std::to_string(c.lookface) + "/" + std::to_string(c.direction);
        expectFound(a, c.want, what);
        if (a) {
            EXPECT_EQ(a->getFPS(), 24) << what;
            EXPECT_EQ(a->getFrameAnchor(), VIZeridu::EnumFrameAnchorFoot) << what;
        }
    }
    // No tile fallback for the Qz lookup.
    EXPECT_EQ(QzLookfaceParser::getAnimationByIndex(12, 0, VIZeridu::EnumFrameAnchorFoot), nullptr);
}

TEST(QzLookfaceNumbers, GroupsIndexesAndColumnsFollowTheTable)
{
    const int columns[] = {4, 0, 2, 2, 3, 3, 1, 1};
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(QzLookfaceParser::alterDir(d), columns[d]);
    EXPECT_EQ(QzLookfaceParser::alterDir(9), 9);
    EXPECT_EQ(QzLookfaceParser::alterDir(-1), -1);

    const struct {
        int lookface, action;
        int64_t group;
    } groups[] = {
        {1400, 46, 140001},   {1300, 36, 130011},   {1400, 121, 1400106}, {1300, 126, 130061},
        {1400, 136, 140026},  {1300, 2, 130000},    {20, 16, 2011},       {20, 106, 20106},
        {20, 111, 20111},     {20, 41, 2001},
    };
    for (const auto& g : groups)
        EXPECT_EQ(QzLookfaceParser::groupOf(g.lookface, g.action), g.group) << g.lookface << "/" << g.action;
    EXPECT_EQ(QzLookfaceParser::indexOf(20, 1, 106), 20106);
    // Large look-faces are computed without wrapping and give nothing rather than another
    // group's animation.
    EXPECT_EQ(QzLookfaceParser::groupOf(3000000, 106), int64_t(3000000) * 1000 + 106);
    EXPECT_EQ(QzLookfaceParser::indexOf(2147483647, 0, 111), int64_t(2147483647) * 1000 + 115);
}

}  // namespace
