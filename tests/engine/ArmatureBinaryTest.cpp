/*
 * Tests the binary armature reader. Bytes are either built by hand or packed by packCsb from a
 * CsbValue tree, then passed through CsbLoader and CCDataReaderHelper::addDataFromBinaryCache, and
 * each test checks what the shared CCArmatureDataManager holds afterwards. Every load registers
 * its data under the config file "pack/file.csb" with "pack/" as the base directory, and TearDown
 * purges the manager so no test sees another's data. Damaged inputs are made by patching one
 * header field or node record of a valid file with setU32 or setI16. Each damaged input must leave
 * nothing registered and must log that the file is damaged.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureCsbHand.h"
#include "ArmatureCsbWriter.h"
#include "ArmatureSamples.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"
#include "CsbLoader.h"
#include "LogCapture.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// Where the hand-assembled file keeps its parts.
constexpr size_t kBody = 88;
// The node records begin 116 bytes into the body. The damage cases address the n-th record as
// kNodes + 16 * n.
constexpr size_t kNodes = kBody + 116;

// Writes v little-endian over four existing bytes at `at`, low byte first, so 0x01020304 becomes
// 04 03 02 01. Nothing is appended, so the string must already reach at + 3.
void setU32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Writes v as two little-endian bytes. The cast to uint16_t turns -1 into 0xFF 0xFF, which is how
// the root test marks a node as an array.
void setI16(std::string& bytes, size_t at, int16_t v)
{
    bytes[at] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
    bytes[at + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
}

class ArmatureBinaryTest : public testing::Test {
protected:
    // Purging after each test drops every registered armature, animation and texture, so a name
    // like "a" left by one test cannot satisfy a lookup in the next.
    void TearDown() override { CCArmatureDataManager::purge(); }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    // Feeds the bytes straight to the binary reader, with no file on disk. The config file name is
    // the key relative() later looks up. baseDir is prefixed to file references such as a
    // particle's plist, which turns "fire.plist" into "pack/fire.plist".
    static void load(const std::string& bytes)
    {
        _DataInfo dataInfo;
        dataInfo.configFile = "pack/file.csb";
        dataInfo.baseDir = "pack/";
        CCDataReaderHelper::addDataFromBinaryCache(bytes.data(), bytes.size(), &dataInfo);
    }

    // Returns the data registered for this one config file. The damage tests require its armatures
    // and animations lists to stay empty.
    static CCRelativeData* relative() { return manager()->getRelativeData("pack/file.csb"); }

    // A root holding the armature "a" (version as given) with the one bone given.
    static CsbValue withBone(float version, CsbValue bone)
    {
        CsbValue armature = CsbValue::object("armature");
        armature.add("type", CsbValue::string("armature")).add("version", CsbValue::number(version));
        armature.add("name", CsbValue::string("a")).add("bone_data", CsbValue::array().push(bone));
        CsbValue root = CsbValue::object("root");
        return root.add("armature_data", CsbValue::array().push(armature));
    }

    // Looks up a bone of the armature "a" that withBone builds. It dereferences the armature
    // without a check, so the load must have registered it.
    static CCBoneData* bone(const char* name) { return manager()->getArmatureData("a")->getBoneData(name); }

    // Captures log output during the test, so the damage cases can look for the reader's message.
    vqtest::LogCapture log;
};

TEST_F(ArmatureBinaryTest, HandAssembledFileMatchesTheWriterAndReads)
{
    const std::string hand = handAssembledCsb();
    ASSERT_EQ(hand.size(), 560u);
    // The hand-built bytes must equal what the writer produces from the matching tree, which ties
    // the offsets patched in the damage cases to the writer's layout.
    EXPECT_EQ(packCsb(handAssembledTree()), hand);

    // The reader neither copies a plain body nor writes into it, even for the "null" string.
    CsbLoader loader;
    ASSERT_TRUE(loader.ReadCsbBinBuff(hand.data(), hand.size()));
    // For a plain file the body pointer lies inside the caller's buffer at kBody, which shows no
    // copy was made.
    EXPECT_EQ(loader.body, hand.data() + kBody);
    const std::string before = hand;
    load(hand);
    EXPECT_EQ(hand, before);

    CCArmatureData* armature = manager()->getArmatureData("hand");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.5f);
    CCBoneData* b = armature->getBoneData("b");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->x, 10);  // 5 at content scale 2
    EXPECT_EQ(b->parentName, "");
}

TEST_F(ArmatureBinaryTest, NodeTypesAndNames)
{
    const std::string hand = handAssembledCsb();
    CsbLoader loader;
    ASSERT_TRUE(loader.ReadCsbBinBuff(hand.data(), hand.size()));
    stExpCsbNode* root = loader.root();
    EXPECT_EQ(root->GetType(&loader), kCsbObject);
    EXPECT_STREQ(root->GetName(&loader), "root");  // an object without a value is named by its class
    ASSERT_EQ(root->GetChildNum(), 3);
    stExpCsbNode* members = root->GetChildArray(&loader);
    EXPECT_STREQ(members[0].GetName(&loader), "content_scale");
    EXPECT_EQ(members[0].GetType(&loader), kCsbNumber);
    EXPECT_STREQ(members[0].GetValue(&loader), "2");
    EXPECT_EQ(members[1].GetType(&loader), kCsbArray);
    stExpCsbNode* leaf = members[2].GetChildArray(&loader);
    EXPECT_EQ(leaf->GetType(&loader), kCsbString);
    EXPECT_EQ(leaf->GetChildNum(), 0);
    EXPECT_STREQ(leaf->GetName(&loader), "");
    EXPECT_STREQ(leaf->GetValue(&loader), "hand0.png");
    // Walks from the second root member through its first child, that child's fourth member and
    // its first child, reaching a list of members. The second of these, the parent, reads back as
    // an empty string.
    stExpCsbNode* boneMembers = members[1].GetChildArray(&loader)->GetChildArray(&loader)[3].GetChildArray(&loader)
                                    ->GetChildArray(&loader);
    EXPECT_STREQ(boneMembers[1].GetName(&loader), "parent");
    EXPECT_STREQ(boneMembers[1].GetValue(&loader), "");
}

TEST_F(ArmatureBinaryTest, PlainAndCompressedFilesReadAlike)
{
    for (bool compressed : {false, true}) {
        // Labels failures with 0 or 1 so the plain and compressed passes can be told apart.
        SCOPED_TRACE(compressed);
        const std::string bytes = armatureCsb(unitA(), compressed);
        CsbLoader loader;
        ASSERT_TRUE(loader.ReadCsbBinBuff(bytes.data(), bytes.size()));
        // Only a compressed body is inflated into a buffer of its own.
        EXPECT_EQ(loader.body == bytes.data() + kBody, !compressed);
        load(bytes);

        CCArmatureData* armature = manager()->getArmatureData("unit_a");
        ASSERT_NE(armature, nullptr);
        EXPECT_FLOAT_EQ(armature->dataVersion, 1.6f);
        CCBoneData* arm = armature->getBoneData("arm");
        EXPECT_EQ(arm->parentName, "body");
        EXPECT_EQ(arm->x, 10);
        EXPECT_EQ(arm->zOrder, 1);
        ASSERT_EQ(arm->displays.count(), 2u);
        auto* display = static_cast<CCSpriteDisplayData*>(arm->displays.objectAtIndex(0));
        EXPECT_EQ(display->displayName, "unit_a_arm.png");
        EXPECT_EQ(display->skinTransform.x, 12);
        CCMovementData* attack = manager()->getAnimationData("unit_a")->getMovement("attack");
        EXPECT_FALSE(attack->loop);
        EXPECT_EQ(attack->duration, 10);
        CCFrameData* swing = attack->getMovementBoneData("arm")->getFrameData(0);
        // Eight easing parameters are read for this frame, and index 2 carries 0.3 from the sample
        // data.
        ASSERT_EQ(swing->easingParamCount, 8);
        EXPECT_FLOAT_EQ(swing->easingParams[2], 0.3f);
        CCFrameData* hit = attack->getMovementBoneData("arm")->getFrameData(1);
        EXPECT_EQ(hit->frameIndex, 5);
        EXPECT_EQ(hit->eventName, "hit");
        EXPECT_TRUE(hit->hasColor);
        EXPECT_EQ(hit->g, 128);
        CCTextureData* body = manager()->getTextureData("unit_a_body");
        EXPECT_EQ(body->height, 64);
        ASSERT_EQ(body->contours.count(), 1u);
        CCArray& outline = static_cast<CCContourData*>(body->contours.objectAtIndex(0))->vertices;
        ASSERT_EQ(outline.count(), 4u);
        EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(0))->x, -16);
        EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(2))->y, 64);
        // Purged inside the loop, so the compressed pass registers "unit_a" afresh instead of
        // finding the plain pass's data.
        CCArmatureDataManager::purge();
    }
}

TEST_F(ArmatureBinaryTest, ScaleReachesOnlyWhatFollowsIt)
{
    CsbValue b = CsbValue::object("bone");
    b.add("name", CsbValue::string("b")).add("x", CsbValue::number(3));
    CsbValue root = withBone(1.6f, b);
    // content_scale is added after armature_data, so the bone read before it keeps x = 3 unscaled.
    // In the hand-assembled file content_scale comes first, and 5 becomes 10.
    root.add("content_scale", CsbValue::number(2));
    load(packCsb(root));
    EXPECT_FLOAT_EQ(bone("b")->x, 3);
}

TEST_F(ArmatureBinaryTest, DisplaysByPosition)
{
    // Builds a display whose first member is its name and whose second is the type under the given
    // key. Only the key "displayType" makes an entry count as a display.
    auto display = [](CsbValue first, const char* typeKey, const char* type) {
        CsbValue d = CsbValue::object("display");
        d.add("name", first).add(typeKey, CsbValue::string(type));
        return d;
    };
    CsbValue b = CsbValue::object("bone");
    CsbValue displays = CsbValue::array();
    displays.push(display(CsbValue::string("gun"), "displayType", "1"));
    displays.push(display(CsbValue::string("x.png"), "kind", "0"));  // not a display: dropped
    CsbValue sprite = display(CsbValue::string("s.png"), "displayType", "0");
    displays.push(sprite);  // no skin list: the sprite sits on its bone
    CsbValue particle = display(CsbValue::string(""), "displayType", "2");
    displays.push(particle.add("plist", CsbValue::string("fire.plist")));
    displays.push(display(CsbValue::string("odd"), "displayType", "5"));
    b.add("name", CsbValue::string("b")).add("display_data", displays);
    load(packCsb(withBone(1.6f, b)));

    CCArray& list = bone("b")->displays;
    // Five entries go in and four come out. The entry keyed "kind" is dropped, while the unknown
    // type 5 is kept with an empty name.
    ASSERT_EQ(list.count(), 4u);
    const struct {
        int32_t type;
        const char* name;
    } expected[] = {{1, "gun"}, {0, "s.png"}, {2, "pack/fire.plist"}, {5, ""}};
    for (unsigned int i = 0; i < 4; ++i) {
        auto* d = static_cast<CCDisplayData*>(list.objectAtIndex(i));
        EXPECT_EQ(d->displayType, expected[i].type) << i;
        EXPECT_EQ(d->displayName, expected[i].name) << i;
    }
    // Type 1 yields an armature display object, checked with dynamic_cast through CCObject.
    EXPECT_NE(dynamic_cast<CCArmatureDisplayData*>(static_cast<CCObject*>(list.objectAtIndex(0))), nullptr);
    EXPECT_EQ(static_cast<CCSpriteDisplayData*>(list.objectAtIndex(1))->skinTransform.x, 0);
}

TEST_F(ArmatureBinaryTest, FlagsColoursContoursAndPivots)
{
    CsbValue frame = CsbValue::object("frame");
    frame.add("tweenFrame", CsbValue::string("true"));
    CsbValue track = CsbValue::object("track");
    track.add("name", CsbValue::string("b")).add("frame_data", CsbValue::array().push(frame));
    CsbValue movements = CsbValue::array();
    // Each movement is named by its own lp text, so the lookups below show which strings turn
    // looping on: only "1" does, and "true" does not.
    for (const char* lp : {"true", "1", "0"}) {
        CsbValue movement = CsbValue::object("movement");
        movement.add("name", CsbValue::string(lp)).add("lp", CsbValue::string(lp)).add("sc", CsbValue::number(2));
        movements.push(movement.add("mov_bone_data", CsbValue::array().push(track)));
    }
    CsbValue animation = CsbValue::object("animation");
    animation.add("name", CsbValue::string("a")).add("mov_data", movements);

    // At 1.6 a colour of three channels only sets the flag.
    CsbValue color = CsbValue::object("color");
    color.add("a", CsbValue::integer(1)).add("r", CsbValue::integer(2)).add("g", CsbValue::integer(3));
    CsbValue b = CsbValue::object("bone");
    b.add("name", CsbValue::string("b")).add("color", color);

    CsbValue vertices = CsbValue::array();
    // The vertices are pushed as (1,10), (2,20), (3,30).
    for (int i = 1; i <= 3; ++i) {
        CsbValue vertex = CsbValue::object("vertex");
        vertices.push(vertex.add("x", CsbValue::integer(i)).add("y", CsbValue::integer(10 * i)));
    }
    CsbValue contour = CsbValue::object("contour");
    CsbValue texture = CsbValue::object("texture");
    texture.add("name", CsbValue::string("t")).add("pY", CsbValue::number(0.25f));
    texture.add("contour_data", CsbValue::array().push(contour.add("vertex", vertices)));

    CsbValue root = withBone(1.6f, b);
    root.add("animation_data", CsbValue::array().push(animation));
    root.add("texture_data", CsbValue::array().push(texture));
    load(packCsb(root));

    CCAnimationData* a = manager()->getAnimationData("a");
    EXPECT_FALSE(a->getMovement("true")->loop);
    EXPECT_TRUE(a->getMovement("1")->loop);
    EXPECT_FALSE(a->getMovement("0")->loop);
    EXPECT_FLOAT_EQ(a->getMovement("1")->scale, 2);  // read without a duration
    // The frame's tweenFrame string "true" reads back as false, just as lp "true" did above.
    EXPECT_FALSE(a->getMovement("1")->getMovementBoneData("b")->getFrameData(0)->isTweenFrame);

    CCBoneData* boneData = bone("b");
    EXPECT_TRUE(boneData->hasColor);
    // At 1.6 the three written channels 1, 2 and 3 are not applied, and all four channels read
    // back as 255 with only the flag set.
    EXPECT_EQ(boneData->a, 255);
    EXPECT_EQ(boneData->r, 255);
    EXPECT_EQ(boneData->g, 255);
    EXPECT_EQ(boneData->b, 255);

    CCTextureData* t = manager()->getTextureData("t");
    // No pX member was written, so pivotX keeps 0.5 while pY sets pivotY to 0.25.
    EXPECT_FLOAT_EQ(t->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(t->pivotY, 0.25f);
    CCArray& outline = static_cast<CCContourData*>(t->contours.objectAtIndex(0))->vertices;
    ASSERT_EQ(outline.count(), 3u);
    // The contour comes back in reverse order: index i holds the vertex pushed at 2 - i, so i = 0
    // gives (3, 30) and i = 2 gives (1, 10).
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(i))->x, 3 - i) << i;
        EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(i))->y, 10 * (3 - i)) << i;
    }
}

TEST_F(ArmatureBinaryTest, OldVersionsTimeFramesAndTakeColourFromTheFirstChild)
{
    CsbValue channels = CsbValue::object("color");
    channels.add("a", CsbValue::integer(1)).add("r", CsbValue::integer(2));
    channels.add("g", CsbValue::integer(3)).add("b", CsbValue::integer(4));
    CsbValue b = CsbValue::object("bone");
    // At version 0.2 the colour is taken from the bone's first child, even though that member is
    // named "first" rather than "color".
    b.add("first", channels).add("name", CsbValue::string("b"));

    CsbValue frames = CsbValue::array();
    for (int dr : {2, 3, 1}) {
        CsbValue f = CsbValue::object("frame");
        // Each frame has a duration dr and an fi of 50, but 50 never appears among the frame
        // indices read back.
        frames.push(f.add("dr", CsbValue::integer(dr)).add("fi", CsbValue::integer(50)));
    }
    CsbValue track = CsbValue::object("track");
    track.add("name", CsbValue::string("b")).add("dl", CsbValue::number(1.5f)).add("frame_data", frames);
    CsbValue movement = CsbValue::object("movement");
    movement.add("name", CsbValue::string("m")).add("mov_bone_data", CsbValue::array().push(track));
    CsbValue animation = CsbValue::object("animation");
    animation.add("name", CsbValue::string("a")).add("mov_data", CsbValue::array().push(movement));
    CsbValue root = withBone(0.2f, b);
    load(packCsb(root.add("animation_data", CsbValue::array().push(animation))));

    CCBoneData* boneData = bone("b");
    EXPECT_TRUE(boneData->hasColor);
    EXPECT_EQ(boneData->r, 2);
    EXPECT_EQ(boneData->b, 4);
    CCMovementBoneData* t = manager()->getAnimationData("a")->getMovement("m")->getMovementBoneData("b");
    EXPECT_FLOAT_EQ(t->delay, 1.5f);
    ASSERT_EQ(t->frames.count(), 4u);
    EXPECT_FLOAT_EQ(t->duration, 6);
    // Frame starts are running sums of the durations: 0, then 0+2 = 2, 2+3 = 5 and 5+1 = 6. A
    // fourth frame at 6 closes the track, whose duration is that total of 6.
    const int32_t starts[] = {0, 2, 5, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->getFrameData(i)->frameIndex, starts[i]) << i;
}

TEST_F(ArmatureBinaryTest, DamagedFilesRegisterNothing)
{
    const std::string hand = handAssembledCsb();
    const std::string compressed = armatureCsb(unitA(), true);
    // The inflated body's size is the plain file's length less the kBody header. The case that
    // sets dataSize to one more than this value uses it.
    const uint32_t plainBody = uint32_t(armatureCsb(unitA()).size() - kBody);
    // Each case changes one thing in a valid file. It may cut the file, enlarge a size field, flip
    // two deflate bytes, move a string or node offset, put in a bad node index, or point a child
    // link past the nodes, between records or back up the tree.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header cut", hand.substr(0, 87)},
        {"body cut", hand.substr(0, hand.size() - 1)},
        {"dataSize past the file", [&] { auto b = hand; setU32(b, 64, 100000); return b; }()},
        {"compressedSize past the file", [&] { auto b = compressed; setU32(b, 68, uint32_t(b.size())); return b; }()},
        {"dataSize over the cap", [&] { auto b = compressed; setU32(b, 64, CsbLoader::kMaxDataSize + 1); return b; }()},
        {"dataSize below the inflated size", [&] { auto b = compressed; setU32(b, 64, 100); return b; }()},
        {"dataSize above the inflated size", [&] { auto b = compressed; setU32(b, 64, plainBody + 1); return b; }()},
        {"deflate stream damaged", [&] { auto b = compressed; b[kBody + 10] ^= 0x55; b[kBody + 11] ^= 0x55; return b; }()},
        {"string offset past the body", [&] { auto b = hand; setU32(b, 84, 473); return b; }()},
        {"node area on the strings", [&] { auto b = hand; setU32(b, 80, 340); return b; }()},
        {"object index out of range", [&] { auto b = hand; setI16(b, kNodes + 16 * 10, 3); return b; }()},
        {"attribute index out of range", [&] { auto b = hand; setI16(b, kNodes + 16 * 13 + 2, 7); return b; }()},
        {"class name past the strings", [&] { auto b = hand; setU32(b, kBody + 24 + 4, 132); return b; }()},
        {"attribute name past the strings", [&] { auto b = hand; setU32(b, kBody + 36 + 8 * 9 + 4, 500); return b; }()},
        {"value past the strings", [&] { auto b = hand; setU32(b, kNodes + 16 * 13 + 8, 132); return b; }()},
        {"leaf name past the strings", [&] { auto b = hand; setU32(b, kNodes + 16 * 5 + 12, 9999); return b; }()},
        {"string without its end", [&] { auto b = hand; b[b.size() - 1] = '5'; return b; }()},
        {"children past the nodes", [&] { auto b = hand; setU32(b, kNodes + 16 * 10 + 12, 16 * 12); return b; }()},
        {"children between nodes", [&] { auto b = hand; setU32(b, kNodes + 16 * 10 + 12, 177); return b; }()},
        {"children looping to the root", [&] { auto b = hand; setU32(b, kNodes + 16 * 10 + 12, 0); return b; }()},
        {"child is its own parent", [&] { auto b = hand; b[kNodes + 16 * 9 + 4] = 1; setU32(b, kNodes + 16 * 9 + 12, 16 * 9); return b; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        load(c.bytes);
        // A damaged file must register neither armatures nor animations, not even the parts read
        // before the damage.
        EXPECT_TRUE(relative()->armatures.empty());
        EXPECT_TRUE(relative()->animations.empty());
        // On failure the last captured log line is printed, to show what the reader logged
        // instead.
        EXPECT_TRUE(log.contains("pack/file.csb is damaged")) << (log.lines().empty() ? "" : log.lines().back());
        // Purged each round so that every case starts from an empty registry for the config file.
        CCArmatureDataManager::purge();
    }
    // The fields the readers do not read may hold anything.
    std::string loose = hand;
    // The load still succeeds after the first 64 bytes and the word at 72 are overwritten, so the
    // reader accepts any value there.
    std::memset(&loose[0], 0x7F, 64);
    setU32(loose, 72, 0xFFFFFFFF);
    load(loose);
    EXPECT_NE(manager()->getArmatureData("hand"), nullptr);
}

TEST_F(ArmatureBinaryTest, RootThatIsNotAnObjectRegistersNothing)
{
    std::string hand = handAssembledCsb();
    setI16(hand, kNodes, -1);  // the root becomes an array of the same members
    load(hand);
    EXPECT_TRUE(relative()->armatures.empty());
    // A zero-length buffer also leaves the armature list empty.
    load("");
    EXPECT_TRUE(relative()->armatures.empty());
}

}  // namespace
