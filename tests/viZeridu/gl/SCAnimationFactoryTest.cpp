/*
 * Checks the process-wide animation factory against files written into the fixture's temporary
 * bundle. It covers how the animation list ini is parsed, how sprite-sheet (plist) and tile (dat)
 * groups are loaded and looked up in the static group tables, and how the factory's timed clearing
 * drops cached sheet animations that no copy still holds. Each test writes its files before asking
 * the factory and uses group ids of its own, because the group tables outlive the test and even
 * purgeSingleton. Ticks of the shared scheduler drive the clearing, and drainPool frees whatever
 * only the autorelease pool was keeping.
 */
#include <set>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "CCAutoreleasePool.h"
#include "DatAnimationWriter.h"
#include "PlistAnimationWriter.h"
#include "SCAnimationFactory.h"

using namespace core2d;
using VIZeridu::EnumFrameAnchorFoot;
using VIZeridu::SCAnimation;
using VIZeridu::SCAnimationFactory;

namespace {

class AnimationFactoryTest : public vqtest::AnimationFixture {
protected:
    // The factory reads this file when it is created, so write it before getSingleton, or purge
    // and recreate the factory afterwards.
    void ini(const std::string& text) { bundle.write("common/ani/animationInfo.ini", text); }
    // Sheet group g: frames 101 and 102 (animation 1) and 201 (animation 2).
    void writeSheetGroup(int g)
    {
        vqfixture::PlistAnimationFile file;
        file.textureFileName = std::to_string(g) + ".png";
        for (const char* name : {"101", "102", "201"}) {
            vqfixture::PlistAnimationFrame f;
            f.name = name;
            // The frames are 4 x 4 to match the 4 x 4 image written below.
            f.width = f.height = 4;
            file.frames.push_back(f);
        }
        bundle.write("common/ani/plist/" + std::to_string(g) + ".plist", vqfixture::plistAnimationText(file));
        image("common/ani/img/" + std::to_string(g) + ".png", 4, 4, 0, 0, 255);
    }
    // Empties the current autorelease pool so that animations handed out by the factory survive
    // only if something retained them; the clearing checks depend on this.
    static void drainPool() { CCPoolManager::getInstance()->getCurReleasePool()->clear(); }
    // Use only after group g has loaded, since a missing group has no entry to look up.
    static size_t cachedSheets(int g) { return SCAnimationFactory::plistGroups().at(g).animations.size(); }
};

// The shape of getAnimationInfo: each group id maps to the set of animation indexes listed for it.
typedef std::map<int, std::set<unsigned>> Info;

}  // namespace

TEST_F(AnimationFactoryTest, IniListsTheIndexesClosedByABar)
{
    // Only numbers closed by a bar count, so '4|401|402' keeps 401 alone and the x in '5|x|7|'
    // reads as 0. Lines with group 0, a negative group or no bar are dropped. The second '6' line
    // replaces the first. Both \r\n and \n end a line.
    ini("3|301|302|\r\n4|401|402\n0|5|\n-2|5|\nno bar here\n5|x|7|\n6|1|\n6|2|\n");
    EXPECT_EQ(SCAnimationFactory::getSingleton()->getAnimationInfo(),
              (Info{{3, {301, 302}}, {4, {401}}, {5, {0, 7}}, {6, {2}}}));
    SCAnimationFactory::purgeSingleton();
    // A fresh factory after the purge reads the now empty file and lists nothing.
    bundle.write("common/ani/animationInfo.ini", "");
    EXPECT_TRUE(SCAnimationFactory::getSingleton()->getAnimationInfo().empty());
}

TEST_F(AnimationFactoryTest, SheetAnimationsAreListedCachedSharedAndCleared)
{
    // Both groups are listed, but only 48201 gets files, so 48299 can never load.
    const int g = 48201;
    ini(std::to_string(g) + "|1|3|\n48299|1|\n");
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    tick(0);  // a timer's first tick only starts it
    EXPECT_EQ(factory->generateAnimationFormPlist(g, 1, EnumFrameAnchorFoot), nullptr);  // no file yet
    // A failed load leaves no entry in the group table.
    EXPECT_EQ(SCAnimationFactory::plistGroups().count(g), 0u);
    writeSheetGroup(g);

    // Two requests give distinct animation objects over one frame array, and each keeps its own
    // anchor.
    SCAnimation* first = factory->generateAnimationFormPlist(g, 1, EnumFrameAnchorFoot);
    SCAnimation* second = factory->generateAnimationFormPlist(g, 1, VIZeridu::EnumFrameAnchorCenter);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getFrames(), second->getFrames());
    EXPECT_EQ(first->getFrameCount(), 2u);
    EXPECT_EQ(first->getFrameAnchor(), EnumFrameAnchorFoot);
    EXPECT_EQ(first->getGroupId(), g);
    EXPECT_EQ(first->getIdInGroup(), 1);
    EXPECT_EQ(factory->generateAnimationFormPlist(g, 2, EnumFrameAnchorFoot), nullptr);  // not listed
    EXPECT_EQ(factory->generateAnimationFormPlist(g, 3, EnumFrameAnchorFoot), nullptr);  // no frames
    // Listed, but with no plist or image behind it.
    EXPECT_EQ(factory->generateAnimationFormPlist(48299, 1, EnumFrameAnchorFoot), nullptr);
    // Animation 1 is cached once, however many copies were handed out.
    EXPECT_EQ(cachedSheets(g), 1u);

    // While a copy lives the cached animation stays; once none does, the next clearing drops it.
    first->retain();
    // After the drain only the explicit retain keeps first alive.
    drainPool();
    // The clearing runs at 5 s while a copy is alive, so the entry stays.
    tick(5);
    EXPECT_EQ(cachedSheets(g), 1u);
    // Clearing runs every 5 s of scheduler time: after the run at 5 s, 4.9 s is not enough and the
    // extra 0.1 s reaches the next run, which drops the unheld entry.
    first->release();
    tick(4.9f);
    EXPECT_EQ(cachedSheets(g), 1u);
    tick(0.1f);
    EXPECT_EQ(cachedSheets(g), 0u);

    // A cleared animation is rebuilt from the loaded group data on the next request.
    SCAnimation* again = factory->generateAnimationFormPlist(g, 1, EnumFrameAnchorFoot);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getFrameCount(), 2u);
    EXPECT_EQ(cachedSheets(g), 1u);
}

TEST_F(AnimationFactoryTest, TileAnimationsByIdAndByPosition)
{
    const int g = 48202;
    // Tile groups are read from common/ani/dat/<g>.dat; before the file exists the lookup fails
    // and adds no group entry.
    EXPECT_EQ(SCAnimationFactory::getSingleton()->generateAnimationById(g, 11), nullptr);
    EXPECT_EQ(SCAnimationFactory::datGroups().count(g), 0u);

    vqfixture::DatFile file;
    // Three animations with ids 11, 22 and 33 and no steps; generateAnimationByIndex addresses
    // them by position 0 to 2.
    file.animations = {{11, {}}, {22, {}}, {33, {}}};
    bundle.write("common/ani/dat/" + std::to_string(g) + ".dat", vqfixture::datAnimationBytes(file));
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    // An unknown id fails, but the group loaded for the lookup stays in the table.
    EXPECT_EQ(factory->generateAnimationById(g, 44), nullptr);
    ASSERT_EQ(SCAnimationFactory::datGroups().count(g), 1u);  // the group stays
    // Index 3 is one past the last of the three.
    EXPECT_EQ(factory->generateAnimationByIndex(g, 3), nullptr);
    SCAnimation* last = factory->generateAnimationByIndex(g, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getIdInGroup(), 33);
    EXPECT_EQ(factory->generateAnimationById(g, 22)->getIdInGroup(), 22);
    // keep starts false, and donotReleaseAnimationGroup sets it for the whole group.
    EXPECT_FALSE(SCAnimationFactory::datGroups().at(g).keep);
    factory->donotReleaseAnimationGroup(g);
    EXPECT_TRUE(SCAnimationFactory::datGroups().at(g).keep);
}

TEST_F(AnimationFactoryTest, PurgeEndsTheClearingAndANewFactoryReadsTheIniAgain)
{
    const int g = 48203;
    writeSheetGroup(g);
    ini(std::to_string(g) + "|1|\n");
    ASSERT_NE(SCAnimationFactory::getSingleton()->generateAnimationFormPlist(g, 1, EnumFrameAnchorFoot), nullptr);
    // The tick after the purge checks that no clearing of the freed factory runs any more.
    SCAnimationFactory::purgeSingleton();
    tick(10);  // no clearing runs on the freed factory (ASan)

    // The replacement factory must read the changed list, which now has index 2 instead of 1.
    ini(std::to_string(g) + "|2|\n");
    SCAnimationFactory* factory = SCAnimationFactory::getSingleton();
    // This starts the new factory's clearing timer, so its first run comes 5 s later.
    tick(0);
    EXPECT_EQ(factory->getAnimationInfo(), (Info{{g, {2}}}));
    EXPECT_EQ(SCAnimationFactory::plistGroups().count(g), 1u);  // the group data was kept
    // With no copy alive, the new factory's first clearing drops the animation that the old
    // factory cached.
    drainPool();
    tick(5);  // the new factory clears
    EXPECT_EQ(cachedSheets(g), 0u);
}
