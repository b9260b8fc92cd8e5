// The look-face parser as scripts call it: the defaults of its entries, and the anchor taken
// as a number, over a tile group and sprite-sheet animations written for the test.
#include <string>

#include "../../viZeridu/gl/AnimationFixture.h"
#include "DatAnimationWriter.h"
#include "LookfaceParser.h"
#include "PlistAnimationWriter.h"
#include "lua_scriptexport.h"

namespace {

class ScriptExportLookface : public vqtest::AnimationFixture {
protected:
    void SetUp() override
    {
        AnimationFixture::SetUp();
        tolua_scriptexport_open(L);
        // Tile group 31 (look-faces 3100-3199) holds the stand id 10 and the id 3.
        vqfixture::DatFile dat;
        dat.animations = {{10, {}}, {3, {}}};
        bundle.write("common/ani/dat/31.dat", vqfixture::datAnimationBytes(dat));
        sheet(1100, 1118);  // the stand-in
        sheet(3201, 3205);
        bundle.write("common/ani/animationInfo.ini", vqfixture::animationInfoIni({{1100, {1118}}, {3201, {3205}}}));
    }
    void TearDown() override
    {
        run("parser = nil");
        LookfaceParser::purgeSingleton();
        AnimationFixture::TearDown();
    }
    void sheet(int group, unsigned index)
    {
        vqfixture::PlistAnimationFile file;
        file.textureFileName = std::to_string(group) + ".png";
        vqfixture::PlistAnimationFrame f;
        f.name = std::to_string(index * 100 + 1);
        f.width = f.height = 4;
        file.frames.push_back(f);
        bundle.write("common/ani/plist/" + std::to_string(group) + ".plist", vqfixture::plistAnimationText(file));
        image("common/ani/img/" + std::to_string(group) + ".png", 4, 4, 0, 0, 255);
    }
    // "group/id/anchor" of the animation the expression gives, or "nil".
    std::string found(const std::string& expression)
    {
        run("local a = " + expression + "\n" +
            "found = a and (a:getGroupId() .. '/' .. a:getIdInGroup() .. '/' .. a:getFrameAnchor()) or 'nil'");
        return global("found");
    }
};

TEST_F(ScriptExportLookface, EntriesTakeTheirDefaultsAndTheAnchorAsANumber)
{
    ASSERT_EQ(run("parser = LookfaceParser:getSingleton()"), "");
    EXPECT_EQ(found("parser:getAnimationByIndex(3201, 3205)"), "3201/3205/0");
    EXPECT_EQ(found("parser:getAnimationByIndex(3201, 3205, 0)"), "3201/3205/0");
    EXPECT_EQ(found("parser:getAnimationByIndex(3201, 3205, EnumFrameAnchorFoot)"), "3201/3205/1");
    // No third anchor: anything but the foot is the centre.
    EXPECT_EQ(found("parser:getAnimationByIndex(3201, 3205, 7)"), "3201/3205/0");
    EXPECT_EQ(found("parser:getAnimationByIndex(3201, 3205, -1)"), "3201/3205/0");

    // A look-face alone asks for action 0 (the stand id 10) with the stand-in allowed.
    EXPECT_EQ(found("parser:getAnimationByLookFaceAndIndex(3150)"), found("parser:getAnimationByLookFaceAndIndex(3150, 0, true)"));
    EXPECT_EQ(found("parser:getAnimationByLookFaceAndIndex(3150)"), "31/10/0");
    EXPECT_EQ(found("parser:getAnimationByLookFaceAndIndex(3150, 3)"), "31/3/0");
    EXPECT_EQ(found("parser:getAnimationByLookFaceAndIndex(9950)"), "1100/1118/1");
    EXPECT_EQ(found("parser:getAnimationByLookFaceAndIndex(9950, 0, false)"), "nil");
    EXPECT_EQ(found("parser:getAnimationWithFPS(3201, 3205, 12)"), "3201/3205/0");
    EXPECT_EQ(found("parser:getStandAnimation(3150, 0, 0, 1)"), "31/10/0");
}

}  // namespace
