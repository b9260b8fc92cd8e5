// One armature written in each of the three forms plays the same: its bones reach the same
// world transforms, within float rounding, at every frame of a movement.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArmatureCsbWriter.h"
#include "ArmatureJsonWriter.h"
#include "ArmatureXmlWriter.h"
#include "CCArmature.h"
#include "CCArmatureDataManager.h"
#include "CCAutoreleasePool.h"
#include "CCDataReaderHelper.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// Builds a key frame lasting `duration`, at (x, y), turned by `turn` and scaled evenly on both
// axes by `scale`.
ArmatureFrame pose(int32_t duration, float x, float y, float turn, float scale = 1)
{
    ArmatureFrame frame;
    frame.duration = duration;
    frame.x = x;
    frame.y = y;
    // Equal and opposite skews: a turn.
    frame.kX = turn;
    frame.kY = -turn;
    frame.cX = frame.cY = scale;
    return frame;
}

// A chain of three bones, body > arm > hand, whose movement "swing" moves and turns each of
// them on key frames of differing lengths. Version 0.2: frame lengths are given, as in XML.
ArmatureFile chain(const std::string& name)
{
    ArmatureFile file;
    // At version 0.2, frame starts come from the running sum of durations. Each track's lengths
    // add up to the movement's 12 frames: 4+4+4, 3+5+4 and 6+6.
    ArmatureSkeleton skeleton{name, 0.2f, {}};
    for (const char* bone : {"body", "arm", "hand"}) {
        ArmatureBone b;
        b.name = bone;
        // Each bone's parent is the one pushed before it, so body has none, arm hangs from body
        // and hand from arm.
        b.parent = skeleton.bones.empty() ? "" : skeleton.bones.back().name;
        skeleton.bones.push_back(b);
    }
    file.armatures.push_back(skeleton);
    ArmatureMovement swing;
    swing.name = "swing";
    swing.duration = 12;
    swing.tracks = {
        ArmatureTrack{"body", 0, {pose(4, 0, 0, 0), pose(4, 10, 5, 0.5f), pose(4, 0, -3, -0.3f)}},
        ArmatureTrack{"arm", 0, {pose(3, 20, 0, 0.2f), pose(5, 22, 3, -0.4f, 1.25f), pose(4, 18, -2, 0.1f)}},
        ArmatureTrack{"hand", 0, {pose(6, 8, 1, -0.6f, 0.8f), pose(6, 9, -1, 0.3f)}},
    };
    // The animation carries the armature's name so that CCArmature::create(name) finds both.
    file.animations.push_back(ArmatureAnimation{name, {swing}});
    return file;
}

// Holds the armatures retained by the test; TearDown releases them before popping the pool and
// purging the data.
class ArmatureFormatsTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (CCArmature* armature : armatures)
            armature->release();
        CCPoolManager::getInstance()->pop();
        CCArmatureDataManager::purge();
    }

    std::vector<CCArmature*> armatures;
};

TEST_F(ArmatureFormatsTest, BonesReachTheSameWorldTransformsInEveryForm)
{
    // Each format has its own config file, and the names j, b and x keep the three armatures apart
    // within the one data manager.
    _DataInfo json, csb, xml;
    json.configFile = "pack/j.ExportJson";
    csb.configFile = "pack/b.csb";
    xml.configFile = "pack/x.xml";
    const std::string jsonText = armatureJson(chain("j"));
    const std::string csbBytes = armatureCsb(chain("b"), true);
    const std::string xmlText = armatureXml(chain("x"));
    CCDataReaderHelper::addDataFromJsonCache(jsonText.c_str(), &json);
    CCDataReaderHelper::addDataFromBinaryCache(csbBytes.data(), csbBytes.size(), &csb);
    CCDataReaderHelper::addDataFromCache(xmlText.c_str(), &xml);

    for (const char* name : {"j", "b", "x"}) {
        CCArmature* armature = CCArmature::create(name);
        ASSERT_NE(armature, nullptr) << name;
        // Retained only after the null check, and recorded so TearDown releases it.
        armature->retain();
        armatures.push_back(armature);
        armature->getAnimation()->play("swing");
    }
    // Fourteen steps of 1/60 s each, with all three armatures advanced before any bone is
    // compared.
    for (int frame = 1; frame <= 14; ++frame) {
        for (CCArmature* armature : armatures)
            armature->update(1.0f / 60);
        for (const char* bone : {"body", "arm", "hand"}) {
            // The JSON armature serves as the reference, and each other form is compared with it
            // at the same step.
            const CCAffineTransform expected = armatures[0]->getBone(bone)->nodeToArmatureTransform();
            for (size_t i = 1; i < armatures.size(); ++i) {
                SCOPED_TRACE(std::string(bone) + " of " + armatures[i]->getName() + " at frame " + std::to_string(frame));
                const CCAffineTransform t = armatures[i]->getBone(bone)->nodeToArmatureTransform();
                EXPECT_NEAR(t.a, expected.a, 1e-4);
                EXPECT_NEAR(t.b, expected.b, 1e-4);
                EXPECT_NEAR(t.c, expected.c, 1e-4);
                EXPECT_NEAR(t.d, expected.d, 1e-4);
                // Translations get a looser bound than the matrix terms.
                EXPECT_NEAR(t.tx, expected.tx, 1e-3);
                EXPECT_NEAR(t.ty, expected.ty, 1e-3);
            }
        }
    }
    // The movement does move the bones.
    EXPECT_NE(armatures[0]->getBone("hand")->nodeToArmatureTransform().tx, 0);
}

}  // namespace
