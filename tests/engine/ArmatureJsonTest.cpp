/*
 * Checks the JSON reader: text, made by armatureJson from fixtures or written inline, is read
 * through addDataFromJsonCache as "pack/file.ExportJson". The shared data manager is then queried
 * for armatures, animations, textures and the record of what the file added. The cases cover a
 * whole sample, content scale, the version rules for frame timing, rotation and colour, display
 * kinds and folder checks, values of the wrong type, and broken or hostile text. LogCapture
 * gathers the reader's messages, and TearDown purges the manager.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureJsonWriter.h"
#include "ArmatureSamples.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"
#include "LogCapture.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// A float approximation of pi for the expected skews.
constexpr float kJsonPi = 3.14159265f;

class ArmatureJsonTest : public testing::Test {
protected:
    void TearDown() override { CCArmatureDataManager::purge(); }

    static CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    // Reads text as the file "pack/file.ExportJson" on the synchronous path.
    static void load(const std::string& text)
    {
        // configFile is the key getRelativeData answers to; baseDir is the folder that particle
        // plist names are joined to, which gives "pack/fx/spark.plist".
        _DataInfo dataInfo;
        dataInfo.configFile = "pack/file.ExportJson";
        dataInfo.baseDir = "pack/";
        CCDataReaderHelper::addDataFromJsonCache(text.c_str(), &dataInfo);
    }

    // Each lookup step returns null when the step before it found nothing, so a missing animation
    // or movement fails the test's ASSERT instead of crashing.
    static CCMovementBoneData* track(const char* animation, const char* movement, const char* bone)
    {
        CCAnimationData* a = manager()->getAnimationData(animation);
        CCMovementData* m = a ? a->getMovement(movement) : nullptr;
        return m ? m->getMovementBoneData(bone) : nullptr;
    }

    static CCFrameData* frame(CCMovementBoneData* t, int i) { return t ? t->getFrameData(i) : nullptr; }

    // Gathers the reader's log messages for the tests that check them.
    vqtest::LogCapture log;
};

// An armature "a" of the given version (none: the key is left out) with one coloured bone
// "bone", unless armature is false, and an animation "a" whose movement "m" animates the bone
// with the frames given.
ArmatureFile oneTrack(std::optional<float> version, const std::vector<ArmatureFrame>& frames, bool armature = true)
{
    // The bone's colour (r 10) tells whether this version reads bone colour at all.
    ArmatureFile file;
    if (armature) {
        ArmatureSkeleton skeleton{"a", version, {}};
        ArmatureBone bone;
        bone.name = "bone";
        bone.x = 3;
        bone.hasColor = true;
        bone.r = 10;
        skeleton.bones.push_back(bone);
        file.armatures.push_back(skeleton);
    }
    ArmatureMovement movement;
    movement.name = "m";
    movement.duration = 10;
    movement.tracks.push_back(ArmatureTrack{"bone", 0, frames});
    file.animations.push_back(ArmatureAnimation{"a", {movement}});
    return file;
}

ArmatureFrame frameAt(int32_t index, int32_t duration, float skew)
{
    // Both skews share one value, and green 20 with the flag set shows whether frame colour was
    // read.
    ArmatureFrame f;
    f.frameIndex = index;
    f.duration = duration;
    f.kX = f.kY = skew;
    f.hasColor = true;
    f.g = 20;
    return f;
}

}  // namespace

TEST_F(ArmatureJsonTest, SampleReadsBackWhole)
{
    load(armatureJson(unitA()));

    CCArmatureData* armature = manager()->getArmatureData("unit_a");
    ASSERT_NE(armature, nullptr);
    // Version 1.6 lies past every version threshold checked in this file.
    EXPECT_FLOAT_EQ(armature->dataVersion, 1.6f);
    ASSERT_EQ(armature->bones.count(), 2u);
    CCBoneData* arm = armature->getBoneData("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parentName, "body");
    EXPECT_EQ(arm->x, 10);
    EXPECT_EQ(arm->y, 40);
    EXPECT_EQ(arm->zOrder, 1);
    ASSERT_EQ(arm->displays.count(), 2u);
    // Display 0 of "arm" in the sample is a sprite, so the cast is sound here.
    auto* display = static_cast<CCSpriteDisplayData*>(arm->displays.objectAtIndex(0));
    EXPECT_EQ(display->displayType, kCCDisplaySprite);
    EXPECT_EQ(display->displayName, "unit_a_arm.png");
    EXPECT_EQ(display->skinTransform.x, 12);
    EXPECT_EQ(armature->getBoneData("body")->parentName, "");

    CCAnimationData* animation = manager()->getAnimationData("unit_a");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"stand", "attack"}));
    CCMovementData* attack = animation->getMovement("attack");
    EXPECT_FALSE(attack->loop);
    EXPECT_EQ(attack->duration, 10);
    EXPECT_EQ(attack->durationTo, 2);
    CCFrameData* swing = frame(track("unit_a", "attack", "arm"), 0);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->tweenEasing, -1);
    ASSERT_EQ(swing->easingParamCount, 8);
    EXPECT_FLOAT_EQ(swing->easingParams[2], 0.3f);
    CCFrameData* hit = frame(track("unit_a", "attack", "arm"), 1);
    // From version 0.3 on, frameIndex is taken as written.
    EXPECT_EQ(hit->frameIndex, 5);
    EXPECT_EQ(hit->displayIndex, 1);
    EXPECT_EQ(hit->eventName, "hit");
    EXPECT_TRUE(hit->hasColor);
    EXPECT_EQ(hit->g, 128);
    EXPECT_FLOAT_EQ(hit->skewX, 1.2f);
    EXPECT_EQ(hit->blendFunc, (ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    // From version 0.3 on tracks get no closing frame and no duration of their own.
    EXPECT_EQ(track("unit_a", "attack", "arm")->frames.count(), 3u);
    EXPECT_EQ(track("unit_a", "attack", "arm")->duration, 0);

    CCTextureData* body = manager()->getTextureData("unit_a_body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width, 32);
    EXPECT_EQ(body->height, 64);
    EXPECT_EQ(body->pivotX, 0.5f);
    EXPECT_EQ(body->pivotY, 0);
    ASSERT_EQ(body->contours.count(), 1u);
    CCArray& outline = static_cast<CCContourData*>(body->contours.objectAtIndex(0))->vertices;
    ASSERT_EQ(outline.count(), 4u);
    EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(1))->x, 16);
    EXPECT_EQ(static_cast<CCContourVertex2*>(outline.objectAtIndex(2))->y, 64);

    // Everything is recorded under the file.
    CCRelativeData* relative = manager()->getRelativeData("pack/file.ExportJson");
    EXPECT_EQ(relative->armatures, (std::vector<std::string>{"unit_a"}));
    EXPECT_EQ(relative->animations, (std::vector<std::string>{"unit_a"}));
    EXPECT_EQ(relative->textures, (std::vector<std::string>{"unit_a_body", "unit_a_arm"}));
    EXPECT_TRUE(relative->plistFiles.empty());  // the manager's flag is off: no sheets
}

TEST_F(ArmatureJsonTest, ContentScaleDoublesBoneFrameAndSkinPositionsOnly)
{
    ArmatureFile file = unitA();
    // Scale 2 doubles bone, frame and skin positions: x 10 becomes 20, y 40 becomes 80, and skin x
    // 12 becomes 24.
    file.contentScale = 2;
    load(armatureJson(file));

    CCBoneData* arm = manager()->getArmatureData("unit_a")->getBoneData("arm");
    EXPECT_EQ(arm->x, 20);
    EXPECT_EQ(arm->y, 80);
    EXPECT_EQ(arm->scaleX, 1);
    EXPECT_EQ(static_cast<CCSpriteDisplayData*>(arm->displays.objectAtIndex(0))->skinTransform.x, 24);
    EXPECT_EQ(frame(track("unit_a", "stand", "body"), 1)->y, 4);
    CCTextureData* body = manager()->getTextureData("unit_a_body");
    // Texture sizes, pivots, bone scale and contour vertices keep the values written.
    EXPECT_EQ(body->width, 32);
    EXPECT_EQ(body->pivotX, 0.5f);
    EXPECT_EQ(static_cast<CCContourVertex2*>(
                  static_cast<CCContourData*>(body->contours.objectAtIndex(0))->vertices.objectAtIndex(1))
                  ->x,
              16);
}

TEST_F(ArmatureJsonTest, FileWithoutVersionReadsAsTheOldestFormat)
{
    // Durations 2, 3, 1; the second frame lies more than half a turn from its neighbours.
    load(armatureJson(oneTrack(std::nullopt, {frameAt(50, 2, 3.0f), frameAt(50, 3, -3.0f), frameAt(50, 1, 3.0f)})));

    // With no version key, the armature reads as 0.1.
    EXPECT_FLOAT_EQ(manager()->getArmatureData("a")->dataVersion, 0.1f);
    CCMovementBoneData* t = track("a", "m", "bone");
    ASSERT_NE(t, nullptr);
    // Every frame gives index 50, but starts are summed from durations: 0, 2 and 5, with a closing
    // frame at 6, so the track lasts 6.
    ASSERT_EQ(t->frames.count(), 4u);
    EXPECT_EQ(t->duration, 6);
    const int32_t starts[] = {0, 2, 5, 6};
    // Before 1.0, the middle frame, 6 away from both neighbours, is moved a full turn up, to about
    // 3.28; the first and third keep 3.
    const float skews[] = {3.0f, -3.0f + 2 * kJsonPi, 3.0f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame(t, i)->frameIndex, starts[i]) << i;
        EXPECT_NEAR(frame(t, i)->skewX, skews[i], 1e-5) << i;
        EXPECT_NEAR(frame(t, i)->skewY, skews[i], 1e-5) << i;
    }
    // The closing frame copies the last one.
    EXPECT_EQ(frame(t, 3)->duration, 1);
    // Colour is read only from version 1.1 on.
    EXPECT_FALSE(frame(t, 0)->hasColor);
    // The bone's colour is skipped as well.
    EXPECT_FALSE(manager()->getArmatureData("a")->getBoneData("bone")->hasColor);
}

TEST_F(ArmatureJsonTest, VersionDecidesTimingRotationAndColour)
{
    const struct Case {
        const char* what;
        std::optional<float> version;
        bool armature;
        // Two frames given, plus the closing frame added below 0.3.
        size_t frames;       // with a closing frame below 0.3
        // Below 0.3 the second start comes from the first duration, 4; from 0.3 on it is
        // frameIndex 8.
        int32_t secondStart;
        bool continuous;     // below 1.0
        bool colour;         // from 1.1
    } cases[] = {
        {"no armature: version 0", std::nullopt, false, 3, 4, true, false},
        {"0.29", 0.29f, true, 3, 4, true, false},
        {"0.3", 0.3f, true, 2, 8, true, false},
        {"0.99", 0.99f, true, 2, 8, true, false},
        {"1.0", 1.0f, true, 2, 8, false, false},
        {"1.1", 1.1f, true, 2, 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(armatureJson(oneTrack(c.version, {frameAt(0, 4, 3.0f), frameAt(8, 2, -3.0f)}, c.armature)));
        CCMovementBoneData* t = track("a", "m", "bone");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->frames.count(), c.frames);
        EXPECT_EQ(frame(t, 1)->frameIndex, c.secondStart);
        // Before 1.0 the first frame's skew of 3 reads as 3 - 2π, about -3.28; from 1.0 it is kept
        // as 3.
        EXPECT_NEAR(frame(t, 0)->skewX, c.continuous ? 3.0f - 2 * kJsonPi : 3.0f, 1e-5);
        EXPECT_EQ(frame(t, 0)->hasColor, c.colour);
        if (c.colour) {
            EXPECT_EQ(frame(t, 0)->g, 20);
        }
        if (c.armature) {
            EXPECT_EQ(manager()->getArmatureData("a")->getBoneData("bone")->hasColor, c.colour);
        }
        // Every case uses the names "a", "m" and "bone", so the data is purged before the next
        // case loads.
        CCArmatureDataManager::purge();
    }
}

TEST_F(ArmatureJsonTest, MovementScaleNeedsADuration)
{
    load(R"({"animation_data":[{"name":"a","mov_data":[{"name":"free","sc":2},{"name":"timed","dr":5,"sc":2}]}]})");
    CCAnimationData* animation = manager()->getAnimationData("a");
    ASSERT_NE(animation, nullptr);
    // sc is read only when dr is present, so "free" keeps a scale of 1 despite sc 2.
    EXPECT_EQ(animation->getMovement("free")->scale, 1);
    EXPECT_EQ(animation->getMovement("timed")->scale, 2);
    EXPECT_EQ(animation->getMovement("timed")->duration, 5);
    // With no lp key a movement loops.
    EXPECT_TRUE(animation->getMovement("free")->loop);
}

TEST_F(ArmatureJsonTest, EasingParametersAsGiven)
{
    ArmatureFrame plain = frameAt(0, 1, 0);
    ArmatureFrame four = frameAt(5, 1, 0);
    four.easingParams = {0.1f, 0.2f, 0.3f, 0.4f};
    load(armatureJson(oneTrack(1.6f, {plain, four})));
    CCMovementBoneData* t = track("a", "m", "bone");
    // A frame without twEP gets no parameter array.
    EXPECT_EQ(frame(t, 0)->easingParamCount, 0);
    EXPECT_EQ(frame(t, 0)->easingParams, nullptr);
    ASSERT_EQ(frame(t, 1)->easingParamCount, 4);
    EXPECT_FLOAT_EQ(frame(t, 1)->easingParams[3], 0.4f);
}

TEST_F(ArmatureJsonTest, ContourVerticesComeLastFirst)
{
    // The third vertex has no y.
    load(R"({"texture_data":[{"name":"t","contour_data":[{"vertex":[{"x":1,"y":10},{"x":2,"y":20},{"x":3}]}]}]})");
    CCTextureData* texture = manager()->getTextureData("t");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pivotX, 0);  // absent pivots read as 0 in this format
    CCArray& vertices = static_cast<CCContourData*>(texture->contours.objectAtIndex(0))->vertices;
    ASSERT_EQ(vertices.count(), 3u);
    // Vertices are stored in reverse, and the missing y reads as 0: (3, 0), (2, 20), (1, 10).
    const float xs[] = {3, 2, 1}, ys[] = {0, 20, 10};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<CCContourVertex2*>(vertices.objectAtIndex(i))->x, xs[i]);
        EXPECT_EQ(static_cast<CCContourVertex2*>(vertices.objectAtIndex(i))->y, ys[i]);
    }
}

TEST_F(ArmatureJsonTest, DisplayKinds)
{
    load(R"({"armature_data":[{"name":"a","bone_data":[{"name":"b","display_data":[
        {"displayType":5,"name":"ignored.png"},
        {"displayType":1,"name":"child"},
        {"displayType":2,"plist":"fx/spark.plist"},
        {"displayType":2,"plist":"../../up.plist"},
        {"displayType":2,"plist":"/etc/abs.plist"},
        {"name":"plain.png"}]}]}]})");
    CCBoneData* bone = manager()->getArmatureData("a")->getBoneData("b");
    ASSERT_EQ(bone->displays.count(), 6u);
    auto at = [&](unsigned int i) { return static_cast<CCDisplayData*>(bone->displays.objectAtIndex(i)); };
    // Unknown type 5 still makes sprite data that keeps the number 5, but its name is not read.
    EXPECT_NE(dynamic_cast<CCSpriteDisplayData*>(at(0)), nullptr);
    EXPECT_EQ(at(0)->displayType, 5);
    EXPECT_EQ(at(0)->displayName, "");
    EXPECT_NE(dynamic_cast<CCArmatureDisplayData*>(at(1)), nullptr);
    EXPECT_EQ(at(1)->displayName, "child");
    // Particle names are joined to the base folder "pack/".
    EXPECT_NE(dynamic_cast<CCParticleDisplayData*>(at(2)), nullptr);
    EXPECT_EQ(at(2)->displayName, "pack/fx/spark.plist");
    // Names that reach outside the file's folder are refused; the display keeps its place.
    EXPECT_EQ(at(3)->displayType, kCCDisplayParticle);
    EXPECT_EQ(at(3)->displayName, "");
    EXPECT_EQ(at(4)->displayName, "");
    EXPECT_TRUE(log.contains("\"../../up.plist\" outside its folder"));
    EXPECT_TRUE(log.contains("\"/etc/abs.plist\" outside its folder"));
    // An entry without displayType reads as a sprite.
    EXPECT_EQ(at(5)->displayType, kCCDisplaySprite);
    EXPECT_EQ(at(5)->displayName, "plain.png");
}

TEST_F(ArmatureJsonTest, ValuesOfTheWrongTypeReadAsAbsent)
{
    // Each file holds one damaged part; the rest of the file still reads.
    load(R"({"content_scale":"2","armature_data":[{"name":5,"version":"1.6","bone_data":[
        {"name":"b","x":"7","y":2,"z":1.5,"cX":null,"kX":true,"display_data":{"name":"x"}},
        {"name":"c","z":3000000000,"color":[1,2],"display_data":[
            {"displayType":0.5,"name":"s.png","skin_data":[]},
            {"name":"t.png","skin_data":[5,{"x":9}]},
            {"name":"u.png","skin_data":{"x":9}},
            7]}]}],
        "animation_data":[{"name":"m","mov_data":[{"name":"go","lp":1,"dr":"5","sc":3,"twE":2.0,"mov_bone_data":[
            {"name":"b","dl":"1","frame_data":[{"fi":2.5,"dI":"1","twE":[1],"evt":3,"tweenFrame":"no",
                                                "twEP":[1,"x",null,{}],"bd_src":-1.0}, 12, "frame"]},
            {"name":"c","frame_data":{"fi":1}}]}]}],
        "texture_data":[{"name":"t","width":"10","contour_data":[{"vertex":[{"x":1},7,"v",{"y":2}]},{"vertex":5}]}],
        "config_file_path":7})");

    // Name 5 is not a string, so the armature is registered under "", and the string "1.6" leaves
    // the version at 0.1.
    CCArmatureData* armature = manager()->getArmatureData("");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.1f);
    CCBoneData* b = armature->getBoneData("b");
    ASSERT_NE(b, nullptr);
    // "7" reads as 0. y is 2 because the string "2" leaves the content scale at 1.
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 2);  // content scale 1
    // The fractional z of 1.5 reads as 0, the null cX as scale 1, and kX true as skew 0.
    EXPECT_EQ(b->zOrder, 0);
    EXPECT_EQ(b->scaleX, 1);
    EXPECT_EQ(b->skewX, 0);
    // display_data given as an object, not an array, yields no displays.
    EXPECT_EQ(b->displays.count(), 0u);
    CCBoneData* c = armature->getBoneData("c");
    // 3000000000 is out of the integer range and reads as 0.
    EXPECT_EQ(c->zOrder, 0);
    // All four entries give sprite displays, even the bare 7 and the fractional type 0.5.
    ASSERT_EQ(c->displays.count(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        auto* sprite = dynamic_cast<CCSpriteDisplayData*>(c->displays.objectAtIndex(i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->displayType, kCCDisplaySprite);
        EXPECT_EQ(sprite->skinTransform.x, 0) << i;  // only an object in place 0 is a skin
    }

    CCMovementData* go = manager()->getAnimationData("m")->getMovement("go");
    // lp 1 is a number, not a flag, so the default loop stays.
    EXPECT_TRUE(go->loop);
    EXPECT_EQ(go->duration, 0);
    EXPECT_EQ(go->scale, 3);  // "dr" is there, though unusable
    // The easing value 2.0 is not taken and reads as 0.
    EXPECT_EQ(go->tweenEasing, 0);
    CCMovementBoneData* t = go->getMovementBoneData("b");
    // The string "1" reads as a delay of 0.
    EXPECT_EQ(t->delay, 0);
    // Version 0.1 adds a closing frame to the one frame object.
    ASSERT_EQ(t->frames.count(), 2u);
    CCFrameData* f = t->getFrameData(0);
    // Frame values of the wrong type fall back: "1" to 0, [1] to 0, 3 to no event name, and "no"
    // to the tween flag staying true.
    EXPECT_EQ(f->displayIndex, 0);
    EXPECT_EQ(f->tweenEasing, 0);
    EXPECT_EQ(f->eventName, "");
    EXPECT_TRUE(f->isTweenFrame);
    // -1.0 leaves the source blend at its default.
    EXPECT_EQ(f->blendFunc.src, static_cast<GLenum>(GL_ONE));
    // All four easing entries keep their places, and those that are not numbers read as 0.
    ASSERT_EQ(f->easingParamCount, 4);
    EXPECT_EQ(f->easingParams[0], 1);
    EXPECT_EQ(f->easingParams[1] + f->easingParams[2] + f->easingParams[3], 0);
    // frame_data given as an object yields no frames.
    EXPECT_EQ(go->getMovementBoneData("c")->frames.count(), 0u);

    CCTextureData* texture = manager()->getTextureData("t");
    // The width "10" reads as 0.
    EXPECT_EQ(texture->width, 0);
    ASSERT_EQ(texture->contours.count(), 2u);
    // Of four vertex entries only the two objects count; a vertex value that is not an array still
    // adds an empty contour.
    EXPECT_EQ(static_cast<CCContourData*>(texture->contours.objectAtIndex(0))->vertices.count(), 2u);
    EXPECT_EQ(static_cast<CCContourData*>(texture->contours.objectAtIndex(1))->vertices.count(), 0u);
}

TEST_F(ArmatureJsonTest, TextThatIsNotWholeJsonRegistersNothing)
{
    const std::string whole = armatureJson(unitA());
    // Cuts every 41 characters, from the empty string on, so each load gets an incomplete
    // document.
    for (size_t cut = 0; cut < whole.size() - 2; cut += 41) {
        load(whole.substr(0, cut));
        ASSERT_EQ(manager()->getArmatureData("unit_a"), nullptr) << cut;
        ASSERT_EQ(manager()->getTextureData("unit_a_body"), nullptr) << cut;
    }
    // A cut document logs that the file is not JSON.
    EXPECT_TRUE(log.contains("pack/file.ExportJson is not JSON"));
    // Nesting far deeper than any stack, and other roots than an object.
    load(std::string(200000, '[') + std::string(200000, ']'));
    // Unclosed nesting that is deep, then roots that are not objects, and an armature list holding
    // only arrays.
    load(std::string(100000, '['));
    for (const char* text : {"[]", "null", "7", "\"text\"", "{\"armature_data\":[[[{}]]]}"})
        load(text);
    // After all these loads, the file's record still lists no armature.
    EXPECT_EQ(manager()->getRelativeData("pack/file.ExportJson")->armatures.size(), 0u);
}

TEST_F(ArmatureJsonTest, NamelessDataIsRegisteredUnderTheEmptyName)
{
    // Entries without a name are still registered, each under the empty name.
    load(R"({"armature_data":[{}],"animation_data":[{}],"texture_data":[{}]})");
    EXPECT_NE(manager()->getArmatureData(""), nullptr);
    EXPECT_NE(manager()->getAnimationData(""), nullptr);
    EXPECT_NE(manager()->getTextureData(""), nullptr);
}
