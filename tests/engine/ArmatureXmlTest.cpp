/*
 * Feeds XML armature text straight into CCDataReaderHelper::addDataFromCache under one fixed
 * config path, then checks what the shared CCArmatureDataManager holds. The tests cover how the
 * version picks attribute names, how frame attributes convert (y flipped, degrees to radians), the
 * easing, delay and blend mappings, frame start indices, colour transforms, texture pivots and
 * contours, bones and displays, child tracks moved into their parent's space, and damaged input.
 * file() and oneTrack() build minimal documents, and movement(), track() and frame() reach into
 * armature and animation "a", movement "m". Purges in TearDown and inside the loops give each load
 * an empty manager.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureSamples.h"
#include "ArmatureXmlWriter.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"
#include "LogCapture.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// Ninety degrees in radians: the skew expected from kX or kY of 90.
constexpr float kHalfPi = 1.5707963f;

class ArmatureXmlTest : public testing::Test {
protected:
    void TearDown() override { CCArmatureDataManager::purge(); }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    // The reader gets the text itself rather than a file; configFile is the key that
    // getRelativeData looks the load up by in the damaged-file test.
    static void load(const std::string& text)
    {
        _DataInfo dataInfo;
        dataInfo.configFile = "pack/file.xml";
        dataInfo.baseDir = "pack/";
        CCDataReaderHelper::addDataFromCache(text.c_str(), &dataInfo);
    }

    // A file of armature "a" with the bones given ("b" elements), whose animation "a" has one
    // movement "m" made of the tracks given; version is the root's attribute text, if any.
    static std::string file(const std::string& bones, const std::string& tracks, const std::string& version = "",
                            const std::string& movAttributes = "", const std::string& atlas = "")
    {
        // An empty version leaves the attribute off, which the version test expects to read the
        // same as "1.5".
        const std::string root = version.empty() ? "<skeleton>" : "<skeleton version=\"" + version + "\">";
        // movAttributes goes inside the mov tag and atlas inside TextureAtlas, so each test fills
        // in only the parts it checks.
        return root + "<armatures><armature name=\"a\">" + bones + "</armature></armatures>" +
               "<animations><animation name=\"a\"><mov name=\"m\" " + movAttributes + ">" + tracks +
               "</mov></animation></animations><TextureAtlas>" + atlas + "</TextureAtlas></skeleton>";
    }

    // The bone "bone" and one track of it with the frames given.
    static std::string oneTrack(const std::string& frames, const std::string& trackAttributes = "",
                                const std::string& version = "")
    {
        // trackAttributes go on the track's b element inside the movement, not on the bone in the
        // armature.
        return file("<b name=\"bone\"/>", "<b name=\"bone\" " + trackAttributes + ">" + frames + "</b>", version);
    }

    // These chain through the manager without null checks, so they assume the load registered
    // animation "a" with movement "m".
    static CCMovementData* movement() { return manager()->getAnimationData("a")->getMovement("m"); }
    static CCMovementBoneData* track(const char* bone = "bone") { return movement()->getMovementBoneData(bone); }
    static CCFrameData* frame(int i, const char* bone = "bone") { return track(bone)->getFrameData(i); }

    vqtest::LogCapture log;
};

TEST_F(ArmatureXmlTest, VersionTwoSelectsTheEngineNames)
{
    // Each element carries both the plain and the core2d_ names, so the version alone decides
    // which pair is read.
    const std::string frames = "<f x=\"1\" y=\"2\" core2d_x=\"3\" core2d_y=\"4\"/>";
    const std::string atlas =
        "<SubTexture name=\"t\" width=\"10\" height=\"10\" pX=\"2\" pY=\"4\" core2d_pX=\"5\" core2d_pY=\"5\"/>";
    const struct {
        const char* version;
        // Pivots are pX / width and 1 - pY / height: 2 / 10 = 0.2 and 1 - 4 / 10 = 0.6 from the
        // plain names, 5 / 10 = 0.5 from the core2d_ ones; y is negated either way.
        float x, y, pivotX, pivotY;
    } cases[] = {
        {"", 1, -2, 0.2f, 0.6f},
        {"1.5", 1, -2, 0.2f, 0.6f},
        {"2.0", 3, -4, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        load(file("<b name=\"bone\"/>", "<b name=\"bone\">" + frames + "</b>", c.version, "", atlas));
        EXPECT_FLOAT_EQ(frame(0)->x, c.x);
        EXPECT_FLOAT_EQ(frame(0)->y, c.y);
        EXPECT_FLOAT_EQ(manager()->getTextureData("t")->pivotX, c.pivotX);
        EXPECT_FLOAT_EQ(manager()->getTextureData("t")->pivotY, c.pivotY);
        // Purged inside the loop so each version starts from an empty manager.
        CCArmatureDataManager::purge();
    }
}

TEST_F(ArmatureXmlTest, FrameTurnsIntoTheEngineConventions)
{
    load(oneTrack("<f x=\"10\" y=\"20\" kX=\"90\" kY=\"90\" cX=\"2\" cY=\"3\" z=\"4\" dI=\"-1\" twR=\"1\" "
                  "evt=\"hit\" mov=\"next\" sd=\"s.mp3\" sdE=\"e.mp3\" tweenFrame=\"false\"/>"));
    // y is negated (20 to -20), and skews turn from degrees into radians with skewY negated, so kX
    // 90 gives +pi/2 and kY 90 gives -pi/2.
    CCFrameData* f = frame(0);
    EXPECT_FLOAT_EQ(f->x, 10);
    EXPECT_FLOAT_EQ(f->y, -20);
    EXPECT_NEAR(f->skewX, kHalfPi, 1e-6);
    EXPECT_NEAR(f->skewY, -kHalfPi, 1e-6);
    EXPECT_FLOAT_EQ(f->scaleX, 2);
    EXPECT_FLOAT_EQ(f->scaleY, 3);
    EXPECT_EQ(f->zOrder, 4);
    EXPECT_EQ(f->displayIndex, -1);
    EXPECT_FLOAT_EQ(f->tweenRotate, 1);
    EXPECT_EQ(f->eventName, "hit");
    EXPECT_EQ(f->movementName, "next");
    EXPECT_EQ(f->soundName, "s.mp3");
    EXPECT_EQ(f->soundEffectName, "e.mp3");
    EXPECT_FALSE(f->isTweenFrame);
    // XML files predate the data versions: the armature keeps the oldest.
    EXPECT_FLOAT_EQ(manager()->getArmatureData("a")->dataVersion, 0.1f);
}

TEST_F(ArmatureXmlTest, EasingDelayAndBlendTables)
{
    const struct {
        const char* twE;
        // The same twE text sets both the movement and the frame: non-numbers give 0, "2" gives 3,
        // and "5" and "-1" are kept.
        int32_t easing;
    } easings[] = {{"NaN", 0}, {"2", 3}, {"5", 5}, {"-1", -1}, {"fast", 0}};
    for (const auto& e : easings) {
        SCOPED_TRACE(e.twE);
        const std::string twE = std::string("twE=\"") + e.twE + "\"";
        load(file("<b name=\"bone\"/>", "<b name=\"bone\"><f " + twE + "/></b>", "", twE));
        EXPECT_EQ(movement()->tweenEasing, e.easing);
        EXPECT_EQ(frame(0)->tweenEasing, e.easing);
        CCArmatureDataManager::purge();
    }

    const struct {
        const char* dl;
        float delay;
    } delays[] = {{"1.5", 0.5f}, {"-0.5", -0.5f}, {"0", 0}, {"nan", 0}};
    for (const auto& d : delays) {
        SCOPED_TRACE(d.dl);
        load(oneTrack("<f/>", std::string("dl=\"") + d.dl + "\""));
        EXPECT_FLOAT_EQ(track()->delay, d.delay);
        CCArmatureDataManager::purge();
    }

    const struct {
        const char* bd;
        ccBlendFunc blend;
    } blends[] = {{"8", {770, 1}}, {"4", {1, 771}}, {"3", {774, 771}}, {"5", {1, 769}}, {"", {1, 771}}};
    for (const auto& b : blends) {
        SCOPED_TRACE(b.bd);
        load(oneTrack(*b.bd ? std::string("<f bd=\"") + b.bd + "\"/>" : "<f/>"));
        EXPECT_EQ(frame(0)->blendFunc, b.blend);
        CCArmatureDataManager::purge();
    }
}

TEST_F(ArmatureXmlTest, DurationsGiveStartsAndAClosingFrame)
{
    // Durations 2, 3 and 1 give a track duration of 6, and sc sets the track's scale.
    load(oneTrack("<f dr=\"2\" kX=\"170\"/><f dr=\"3\" kX=\"-170\"/><f dr=\"1\" kX=\"170\"/>", "sc=\"2\""));
    CCMovementBoneData* t = track();
    // Three frames read plus one closing frame.
    ASSERT_EQ(t->frames.count(), 4u);
    EXPECT_FLOAT_EQ(t->duration, 6);
    EXPECT_FLOAT_EQ(t->scale, 2);
    // Each start is the running sum of earlier durations: 0, 0 + 2, 2 + 3, and 5 + 1 = 6 for the
    // closing frame.
    const int32_t starts[] = {0, 2, 5, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frame(i)->frameIndex, starts[i]) << i;
    // Rotations are made continuous: the middle frame lies a whole turn from its neighbours.
    EXPECT_NEAR(frame(1)->skewX - frame(0)->skewX, 20 * 0.017453292f, 1e-5);
    // The closing frame repeats the last read frame's pose, with a duration of 1.
    EXPECT_EQ(frame(3)->duration, 1);
    EXPECT_FLOAT_EQ(frame(3)->skewX, frame(2)->skewX);
}

TEST_F(ArmatureXmlTest, ColorTransformChannels)
{
    const struct {
        const char* attributes;
        // a, r and g come out as offset + multiplier × 2.55, truncated: rM 50 gives 127 from
        // 127.5. Huge values stop at INT32_MAX rather than wrapping.
        int32_t a, r, g, b;
    } cases[] = {
        // 100 x 2.55 is just below 255 in double precision.
        {"a=\"0\" aM=\"100\" r=\"0\" rM=\"50\" g=\"0\" gM=\"0\"", 254, 127, 0, 100},
        {"a=\"10\" aM=\"0\" r=\"20\" rM=\"0\" g=\"30\" gM=\"0\" b=\"40\" bM=\"0\"", 10, 20, 30, 40},
        // Missing channels keep the colour: offset 0, multiplier 100.
        {"", 254, 254, 254, 100},
        {"rM=\"2000000000\" r=\"2000000000\"", 254, INT32_MAX, 254, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        load(oneTrack(std::string("<f><colorTransform ") + c.attributes + "/></f>"));
        CCFrameData* f = frame(0);
        EXPECT_TRUE(f->hasColor);
        EXPECT_EQ(f->a, c.a);
        EXPECT_EQ(f->r, c.r);
        EXPECT_EQ(f->g, c.g);
        EXPECT_EQ(f->b, c.b);
        CCArmatureDataManager::purge();
    }
    // A frame without a colorTransform child has no colour.
    load(oneTrack("<f/>"));
    EXPECT_FALSE(frame(0)->hasColor);
}

TEST_F(ArmatureXmlTest, SubTexturePivotsAndContours)
{
    const struct {
        const char* attributes;
        // A missing or zero dimension, or a non-finite pivot, leaves that axis at 0.5: with height
        // missing, pX 16 / 64 gives 0.25 while pivotY stays 0.5.
        float pivotX, pivotY;
    } cases[] = {
        {"pX=\"32\" pY=\"16\" width=\"64\" height=\"64\"", 0.5f, 0.75f},
        {"pX=\"16\" pY=\"16\" width=\"64\"", 0.25f, 0.5f},  // height defaults to 0
        {"width=\"64\" height=\"64\"", 0.5f, 0.5f},
        {"pX=\"16\" pY=\"16\"", 0.5f, 0.5f},
        {"pX=\"16\" pY=\"16\" width=\"0\" height=\"0\"", 0.5f, 0.5f},
        {"pX=\"inf\" pY=\"nan\" width=\"64\" height=\"64\"", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        load(file("", "", "", "", std::string("<SubTexture name=\"t\" ") + c.attributes + "/>"));
        CCTextureData* t = manager()->getTextureData("t");
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->pivotX, c.pivotX);
        EXPECT_FLOAT_EQ(t->pivotY, c.pivotY);
        // width and height are used only for the pivot; the stored texture size stays 0 in every
        // case.
        EXPECT_EQ(t->width, 0);
        EXPECT_EQ(t->height, 0);
        CCArmatureDataManager::purge();
    }

    // Contour vertices have y negated (4 to -4, -6 to 6), and the empty con still counts as a
    // second contour.
    load(file("", "", "", "",
              "<SubTexture name=\"t\"><con><con_vt x=\"3\" y=\"4\"/><con_vt x=\"5\" y=\"-6\"/></con><con/></SubTexture>"));
    CCTextureData* t = manager()->getTextureData("t");
    ASSERT_EQ(t->contours.count(), 2u);
    CCArray& vertices = static_cast<CCContourData*>(t->contours.objectAtIndex(0))->vertices;
    ASSERT_EQ(vertices.count(), 2u);
    EXPECT_EQ(static_cast<CCContourVertex2*>(vertices.objectAtIndex(0))->x, 3);
    EXPECT_EQ(static_cast<CCContourVertex2*>(vertices.objectAtIndex(0))->y, -4);
    EXPECT_EQ(static_cast<CCContourVertex2*>(vertices.objectAtIndex(1))->y, 6);
}

TEST_F(ArmatureXmlTest, BonesAndDisplays)
{
    // The second "body" is dropped; only isArmature "1" makes an armature display, so "yes" stays
    // a sprite.
    load(file("<b name=\"body\" z=\"2\"><d name=\"body.png\"/><d name=\"gun\" isArmature=\"1\"/>"
              "<d name=\"x.png\" isArmature=\"yes\"/></b><b name=\"arm\" parent=\"body\"/><b name=\"body\" z=\"9\"/>",
              ""));
    CCArmatureData* armature = manager()->getArmatureData("a");
    ASSERT_EQ(armature->bones.count(), 2u);
    CCBoneData* body = armature->getBoneData("body");
    EXPECT_EQ(body->zOrder, 2);  // the first bone of a name stays
    EXPECT_EQ(body->x, 0);       // the bind pose keeps its defaults
    ASSERT_EQ(body->displays.count(), 3u);
    const int32_t types[] = {kCCDisplaySprite, kCCDisplayArmature, kCCDisplaySprite};
    const char* names[] = {"body.png", "gun", "x.png"};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* display = static_cast<CCDisplayData*>(body->displays.objectAtIndex(i));
        EXPECT_EQ(display->displayType, types[i]) << i;
        EXPECT_EQ(display->displayName, names[i]) << i;
    }
    EXPECT_EQ(armature->getBoneData("arm")->parentName, "body");
}

TEST_F(ArmatureXmlTest, ChildTrackTurnsIntoItsParentsSpace)
{
    // The parent turns a quarter clockwise at (10, 0) for two frames, then stands unturned at
    // (20, 0); the child's frames are stored in the armature's space, y down.
    const std::string bones = "<b name=\"arm\" parent=\"body\"/><b name=\"body\"/>";
    const std::string tracks =
        "<b name=\"arm\"><f x=\"10\" y=\"5\" kX=\"90\" kY=\"90\"/><f x=\"10\" y=\"6\" kX=\"90\" kY=\"90\"/>"
        "<f x=\"25\" y=\"0\"/><f x=\"26\" y=\"0\"/></b>"
        "<b name=\"body\"><f dr=\"2\" x=\"10\" kX=\"90\" kY=\"90\"/><f dr=\"2\" x=\"20\"/></b>";
    // The last two child frames meet the parent's unturned pose at (20, 0), so (25, 0) and (26, 0)
    // become (5, 0) and (6, 0).
    load(file(bones, tracks));
    const struct {
        float x, y, skew;
    } expected[] = {{5, 0, 0}, {6, 0, 0}, {5, 0, 0}, {6, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CCFrameData* f = frame(i, "arm");
        EXPECT_NEAR(f->x, expected[i].x, 1e-4);
        EXPECT_NEAR(f->y, expected[i].y, 1e-4);
        EXPECT_NEAR(f->skewX, expected[i].skew, 1e-5);
        EXPECT_NEAR(f->skewY, expected[i].skew, 1e-5);
        EXPECT_NEAR(f->scaleX, 1, 1e-5);
    }
    // The parent's own frames stay as read.
    EXPECT_NEAR(frame(0, "body")->skewX, kHalfPi, 1e-6);

    // A parent pose whose axes are parallel has no inverse: the child's frame stays as read.
    CCArmatureDataManager::purge();
    // kX 90 with kY 0 makes both axes parallel; the child's frame keeps only the y flip, giving
    // (3, -4).
    load(file(bones, "<b name=\"arm\"><f x=\"3\" y=\"4\"/></b><b name=\"body\"><f kX=\"90\" kY=\"0\"/></b>"));
    EXPECT_FLOAT_EQ(frame(0, "arm")->x, 3);
    EXPECT_FLOAT_EQ(frame(0, "arm")->y, -4);
}

TEST_F(ArmatureXmlTest, SecondTrackOfABoneTakesTheNextElementOfAnyName)
{
    // The repeated bone track is followed by an element named x rather than b, which still
    // supplies the track of "other"; "bone" keeps its first track, whose duration is 1.
    load(file("<b name=\"bone\"/><b name=\"other\"/>",
              "<b name=\"bone\"><f dr=\"1\"/></b><b name=\"bone\"><f dr=\"2\"/></b>"
              "<x name=\"other\"><f dr=\"3\"/></x>"));
    ASSERT_NE(track("other"), nullptr);
    EXPECT_EQ(frame(0, "other")->duration, 3);
    EXPECT_EQ(frame(0)->duration, 1);
}

TEST_F(ArmatureXmlTest, DamagedFilesNeitherCrashNorRegisterWhatTheyLack)
{
    // Empty text, non-XML text, a declaration alone and mismatched tags must all leave the file's
    // armature list empty.
    const char* unreadable[] = {"", "not xml", "<?xml version=\"1.0\"?>", "<a><b></a>"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        load(text);
        EXPECT_TRUE(manager()->getRelativeData("pack/file.xml")->armatures.empty());
    }

    // Nameless armatures, bones, animations, movements and tracks are skipped, an animation with
    // no armature and a track for an unknown bone are logged and skipped, and non-finite
    // coordinates are read as 0.
    load("<skeleton><armatures><armature><b name=\"x\"/></armature><armature name=\"a\"><b/><b name=\"bone\"/>"
         "</armature></armatures><animations><animation name=\"ghost\"><mov name=\"m\"/></animation>"
         "<animation><mov name=\"m\"/></animation><animation name=\"a\"><mov><b name=\"bone\"/></mov>"
         "<mov name=\"m\"><b><f/></b><b name=\"nobody\"><f/></b><b name=\"bone\"><f x=\"nan\" y=\"inf\"/></b></mov>"
         "</animation></animations></skeleton>");
    CCRelativeData* relative = manager()->getRelativeData("pack/file.xml");
    EXPECT_EQ(relative->armatures, std::vector<std::string>{"a"});
    EXPECT_EQ(relative->animations, std::vector<std::string>{"a"});
    EXPECT_EQ(manager()->getArmatureData("a")->bones.count(), 1u);
    EXPECT_EQ(manager()->getAnimationData("a")->movementNames, std::vector<std::string>{"m"});
    EXPECT_EQ(movement()->movementBones.count(), 1u);
    EXPECT_EQ(frame(0)->x, 0);
    EXPECT_EQ(frame(0)->y, 0);
    EXPECT_TRUE(log.contains("unknown armature \"ghost\""));
    EXPECT_TRUE(log.contains("unknown bone \"nobody\""));
}

TEST_F(ArmatureXmlTest, SampleReadsBackThroughTheWriter)
{
    // Writes the shared sample to XML with the test writer and reads it back, so the writer and
    // the reader must agree on every field checked here.
    load(armatureXml(unitA()));
    CCArmatureData* armature = manager()->getArmatureData("unit_a");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getBoneData("arm")->parentName, "body");
    EXPECT_EQ(armature->getBoneData("arm")->zOrder, 1);
    CCMovementData* attack = manager()->getAnimationData("unit_a")->getMovement("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->loop);
    EXPECT_EQ(attack->duration, 10);
    CCFrameData* hit = attack->getMovementBoneData("arm")->getFrameData(1);
    EXPECT_EQ(hit->eventName, "hit");
    EXPECT_EQ(hit->g, 128);
    EXPECT_NEAR(hit->skewX, 1.2f, 1e-5);  // the parent does not move in this movement
    CCTextureData* body = manager()->getTextureData("unit_a_body");
    EXPECT_FLOAT_EQ(body->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(body->pivotY, 0);
}

}  // namespace
