// The entries of CCArmature, CCArmatureAnimation and CCArmatureDataManager as scripts use them.
#include <string>

#include "ArmatureJsonWriter.h"
#include "BindingFixture.h"
#include "CCArmature.h"
#include "CCArmatureDataManager.h"
#include "CCDataReaderHelper.h"

using namespace core2d;
using namespace vqfixture;

namespace {

// The armature "unit": bones "body" and "arm" (under body), no displays; the movements "stand"
// (looping, blend-in 6) and "attack" (once, blend-in 2, easing 5).
ArmatureFile unit()
{
    ArmatureFile file;
    ArmatureSkeleton skeleton{"unit", 1.6f, {}};
    ArmatureBone body;
    body.name = "body";
    ArmatureBone arm;
    arm.name = "arm";
    arm.parent = "body";
    skeleton.bones = {body, arm};
    file.armatures = {skeleton};
    // Each key frame turns by kX on one axis and -kX on the other, so a tween between frames
    // changes the bone's skew.
    auto turn = [](int32_t index, float kX) {
        ArmatureFrame frame;
        frame.frameIndex = index;
        frame.kX = kX;
        frame.kY = -kX;
        return frame;
    };
    ArmatureMovement stand;
    stand.name = "stand";
    stand.duration = 20;
    stand.durationTo = 6;
    // The body turns 0 to 0.5 and back to 0 over frames 0, 10 and 20. The attack below turns the
    // arm from 0 to 1 over frames 0 to 10.
    stand.tracks = {ArmatureTrack{"body", 0, {turn(0, 0), turn(10, 0.5f), turn(20, 0)}}};
    ArmatureMovement attack;
    attack.name = "attack";
    attack.duration = 10;
    attack.durationTo = 2;
    attack.loop = false;
    attack.tweenEasing = 5;
    attack.tracks = {ArmatureTrack{"arm", 0, {turn(0, 0), turn(10, 1)}}};
    file.animations = {ArmatureAnimation{"unit", {stand, attack}}};
    return file;
}

class ArmatureBindingTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        // The data is read from JSON text in memory under the configuration name
        // "pack/unit.ExportJson". The data-manager test removes it by that name.
        const std::string text = armatureJson(unit());
        _DataInfo dataInfo;
        dataInfo.configFile = "pack/unit.ExportJson";
        CCDataReaderHelper::addDataFromJsonCache(text.c_str(), &dataInfo);
    }
    void TearDown() override
    {
        // The stack is emptied and the frame ended before the data manager is purged, so each test
        // starts again from the data SetUp loads.
        lua_settop(L, 0);
        endFrame();
        CCArmatureDataManager::purge();
        BindingFixture::TearDown();
    }

};

TEST_F(ArmatureBindingTest, ClassesHoldTheirEntries)
{
    // count adds one for each listed name whose class entry is a function. Any other name is
    // appended to the global missing, which stays nil only when every name was found.
    ok(R"(
        local function count(class, names)
            local n = 0
            for name in string.gmatch(names, "%S+") do
                if type(class[name]) == "function" then n = n + 1 else missing = (missing or "") .. name .. " " end
            end
            return n
        end
        armature = count(CCArmature, [[create new new_local delete init addBone getBone changeBoneParent
            removeBone getBoneDic boundingBox getBoneAtPoint visit update draw nodeToParentTransform
            updateOffsetPoint setBlendFunc getBlendFunc setAnimation getAnimation getTexureAtlasWithTexture
            getArmatureData setArmatureData getBatchNode setBatchNode getName setName getTextureAtlas
            setTextureAtlas getParentBone setParentBone getVersion setVersion getArmatureTransformDirty]])
        animation = count(CCArmatureAnimation, [[create new new_local delete init setSpeedScale
            getSpeedScale play playWithIndex gotoAndPlay gotoAndPause pause resume stop getMovementCount
            update getCurrentMovementID getUserObject setUserObject getAnimationData setAnimationData]])
        manager = count(CCArmatureDataManager, [[sharedArmatureDataManager purge init addArmatureFileInfo
            removeArmatureFileInfo addSpriteFrameFromFile isAutoLoadSpriteFile]])
        -- An armature box reaches none of CCNode's entries.
        nodeEntry = CCArmature:create("unit").setPosition
        blend = CCArmature:create("unit").__CCBlendProtocol__ ~= nil
    )");
    EXPECT_EQ(global("missing"), "nil");
    // 35, 21 and 7 are the number of names in the three lists.
    EXPECT_EQ(global("armature"), "35");
    EXPECT_EQ(global("animation"), "21");
    EXPECT_EQ(global("manager"), "7");
    // The armature box does not reach CCNode's setPosition, but it does carry the blend protocol
    // part.
    EXPECT_EQ(global("nodeEntry"), "nil");
    EXPECT_EQ(global("blend"), "true");
}

TEST_F(ArmatureBindingTest, CreateVariantsAndBones)
{
    // A second argument that is a layer rather than a bone yields an armature named new_armature,
    // as does create with no name. An unknown name gives nil, and setName(nil) leaves the empty
    // string.
    ok(R"(
        named = CCArmature:create("unit")
        nested = CCArmature:create("unit", testLayer())   -- not a bone: the empty armature
        empty = CCArmature:create()
        unknown = CCArmature:create("nobody")
        name, nestedName, emptyName = named:getName(), nested:getName(), empty:getName()
        hasBody = named:getBone("body") ~= nil
        noBone = named:getBone("tail")
        sameBox = named:getAnimation() == named:getAnimation()
        count = named:getAnimation():getMovementCount()
        named:setName(nil)
        cleared = named:getName()
        ok1 = named:init("unit")
        ok2 = empty:init("nobody")
        blend = named:getBlendFunc() ~= nil
    )");
    EXPECT_EQ(global("name"), "unit");
    EXPECT_EQ(global("nestedName"), "new_armature");
    EXPECT_EQ(global("emptyName"), "new_armature");
    EXPECT_EQ(global("unknown"), "nil");
    EXPECT_EQ(global("hasBody"), "true");
    EXPECT_EQ(global("noBone"), "nil");
    EXPECT_EQ(global("sameBox"), "true");
    EXPECT_EQ(global("count"), "2");
    EXPECT_EQ(global("cleared"), "");
    EXPECT_EQ(global("ok1"), "true");
    EXPECT_EQ(global("ok2"), "false");
    EXPECT_EQ(global("blend"), "true");
}

TEST_F(ArmatureBindingTest, PlayByNameTakesTheMovementsOwnValues)
{
    // A script play by name is compared with a native play given the arguments shown. It must end
    // up with the same easing and loop type. Explicit arguments, with 1 in the loop slot, give a
    // different loop type.
    ok(R"(
        byScript = CCArmature:create("unit")
        byScript:getAnimation():play("attack")
        explicit = CCArmature:create("unit")
        explicit:getAnimation():play("attack", 0, 0, 1, 0)
        base = CCArmature:create("unit")
        base:getAnimation():play(3, 4, 5, 7)   -- the process base's play: no movement
        movement = byScript:getAnimation():getCurrentMovementID()
        baseMovement = base:getAnimation():getCurrentMovementID()
    )");
    CCArmature* byScript = object<CCArmature>("byScript");
    CCArmature* native = CCArmature::create("unit");
    native->getAnimation()->play("attack", -1, -1, -1, 10000);
    EXPECT_EQ(global("movement"), "attack");
    EXPECT_EQ(byScript->getAnimation()->getTweenEasing(), native->getAnimation()->getTweenEasing());
    EXPECT_EQ(byScript->getAnimation()->getLoopType(), native->getAnimation()->getLoopType());
    EXPECT_NE(object<CCArmature>("explicit")->getAnimation()->getLoopType(), native->getAnimation()->getLoopType());
    // Five frames of 1/60 second on both armatures. The arm's skew tween must agree between them
    // and have moved off 0.
    for (int i = 0; i < 5; ++i) {
        byScript->update(1.0f / 60);
        native->update(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(byScript->getBone("arm")->getTweenData()->skewX, native->getBone("arm")->getTweenData()->skewX);
    EXPECT_NE(byScript->getBone("arm")->getTweenData()->skewX, 0);

    // play with four numbers runs the process base's play. It starts playing with tween easing 7
    // but sets no current movement, so the ID is the empty string.
    CCArmatureAnimation* base = object<CCArmature>("base")->getAnimation();
    EXPECT_EQ(global("baseMovement"), "");
    EXPECT_TRUE(base->getIsPlaying());
    EXPECT_EQ(base->getTweenEasing(), 7);
}

TEST_F(ArmatureBindingTest, CallerErrorsAreIgnoredOrRefused)
{
    // Each nil argument is ignored, so the armature keeps its animation, its data and its two
    // bones. An animation made on its own can be played, stopped, updated and deleted without
    // stopping the engine.
    ok(R"(
        armature = CCArmature:create("unit")
        animation = armature:getAnimation()
        armature:setAnimation(nil)
        armature:setArmatureData(nil)
        armature:addBone(nil, "body")
        armature:removeBone(nil, true)
        armature:changeBoneParent(nil, "body")
        armature:update(0.1)
        stillSame = armature:getAnimation() == animation
        loose = CCArmatureAnimation:new()
        loose:play("stand")
        loose:stop()
        loose:update(0.1)
        loose:delete()
        bare = CCArmature:new()
    )");
    EXPECT_EQ(global("stillSame"), "true");
    CCArmature* armature = object<CCArmature>("armature");
    EXPECT_NE(armature->getArmatureData(), nullptr);
    EXPECT_EQ(armature->getBoneDic()->count(), 2u);
    // An armature made with new has no bones until init.
    EXPECT_NE(run("bare:getBone('body')").find("the armature is not initialised"), std::string::npos);
    EXPECT_NE(run("bare:update(0.1)").find("the armature is not initialised"), std::string::npos);
    ok("bare:init('unit') found = bare:getBone('body') ~= nil bare:delete()");
    EXPECT_EQ(global("found"), "true");
}

TEST_F(ArmatureBindingTest, ParentsTakeArmaturesWithTheirOrderAndTag)
{
    // addChild accepts armatures with no order, with an order, and with an order and a tag, and
    // each one is kept.
    ok(R"(
        layer = testLayer()
        first = CCArmature:create("unit")
        second = CCArmature:create("unit")
        third = CCArmature:create("unit")
        layer:addChild(first)
        layer:addChild(second, 3)
        layer:addChild(third, 4, 77)
        children = layer:getChildrenCount()
    )");
    EXPECT_EQ(global("children"), "3");
    EXPECT_EQ(object<CCArmature>("second")->getZOrder(), 3);
    EXPECT_EQ(object<CCArmature>("third")->getZOrder(), 4);
    EXPECT_EQ(object<CCArmature>("third")->getTag(), 77);
}

TEST_F(ArmatureBindingTest, DataManagerEntries)
{
    ok(R"(
        manager = CCArmatureDataManager:sharedArmatureDataManager()
        manager:addSpriteFrameFromFile("pack/missing.plist", "pack/missing.png")
        manager:addSpriteFrameFromFile("pack/other.plist", "pack/other.png", "pack/unit.ExportJson")
        auto = manager:isAutoLoadSpriteFile()
        manager:removeArmatureFileInfo("pack/unit.ExportJson")
        gone = CCArmature:create("unit")
    )");
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    // Two strings: the sheet is recorded under the empty configuration file.
    EXPECT_EQ(manager->getRelativeData("")->plistFiles, std::vector<std::string>{"pack/missing.plist"});
    EXPECT_EQ(global("auto"), "false");
    EXPECT_EQ(global("gone"), "nil");
}

}  // namespace
