// Particle files: every key into its setting, textures named beside the file or embedded in
// it, and damaged files refused without stopping the program.
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCMessageBox.h"
#include "CCParticleSystemPoint.h"
#include "CCParticleSystemQuad.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "DirectorFixture.h"
#include "ParticleTestFiles.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;
using vqtest::ParticleKeys;

namespace {

// Counts the message boxes shown while the hook is set, so each test can check whether loading
// raised an alert.
int g_messageBoxes = 0;
void countMessageBox(const char*, const char*, const char*) { ++g_messageBoxes; }

class ParticleFileTest : public vqtest::DirectorFixture {
protected:
    void SetUp() override
    {
        vqtest::DirectorFixture::SetUp();
        // Each test starts with a running scene and a zeroed counter, and every message box goes
        // to countMessageBox from here until TearDown.
        director()->runWithScene(CCScene::node());
        g_messageBoxes = 0;
        CCSetMessageBoxHook(countMessageBox);
    }
    void TearDown() override
    {
        // The hook is unset and the texture cache purged so that no alert counting or cached
        // image, such as the straight "plain.png" added below, carries into the next test.
        CCSetMessageBoxHook(nullptr);
        CCTextureCache::purgeSharedTextureCache();
        vqtest::DirectorFixture::TearDown();
    }
    // Writes the particle file (and "fire.png" as a 32 x 32 image) and returns its path.
    std::string write(const ParticleKeys& keys, const std::string& name = "effect.plist")
    {
        // The base keys name "fire.png", so it is written again on each call; 32 x 32 keeps it
        // apart from the sizes of the embedded images.
        dir.write(ccShippedImageName("fire.png"), vqtest::solidPng(32, 32, 255, 255, 255, 255));
        return dir.write(name, vqtest::particlePlist(keys));
    }

    vqtest::TestDir dir;
};

}  // namespace

TEST_F(ParticleFileTest, GravityFileSetsEveryKey)
{
    ParticleKeys keys = vqtest::baseParticleKeys();
    const ParticleKeys extra = {
        {"angle", "90"}, {"angleVariance", "10"}, {"duration", "3.5"}, {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"}, {"startColorRed", "0.25"}, {"startColorVarianceAlpha", "0.5"},
        {"finishColorGreen", "0.75"}, {"finishColorVarianceBlue", "0.125"}, {"startParticleSizeVariance", "2"},
        {"finishParticleSize", "8"}, {"finishParticleSizeVariance", "3"}, {"sourcePositionx", "160"},
        {"sourcePositiony", "240"}, {"sourcePositionVariancex", "7"}, {"sourcePositionVariancey", "9"},
        {"rotationStart", "15"}, {"rotationStartVariance", "5"}, {"rotationEnd", "45"},
        {"rotationEndVariance", "6"}, {"gravityx", "1.5"}, {"gravityy", "-20"}, {"speed", "100"},
        {"speedVariance", "11"}, {"radialAcceleration", "-4"}, {"radialAccelVariance", "2"},
        {"tangentialAcceleration", "12"}, {"tangentialAccelVariance", "3"}, {"particleLifespanVariance", "0.5"},
        {"maxRadius", "99"},  // a radius-mode key, ignored in gravity mode
    };
    for (const auto& [key, value] : extra)
        keys[key] = value;
    // The merged keys are written as one property list; numbers go in as reals and the two texture
    // keys as strings.
    const std::string path = write(keys);

    CCParticleSystemQuad* system = CCParticleSystemQuad::particleWithFile(path.c_str());
    ASSERT_NE(system, nullptr);
    // The system remembers the path exactly as it was passed in.
    EXPECT_EQ(system->getParticleFile(), path);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    // The file has no rate key: 50 particles over a life of 2 seconds gives 25 per second.
    EXPECT_EQ(system->getEmissionRate(), 25);  // total / life
    EXPECT_EQ(system->getAngle(), 90);
    EXPECT_EQ(system->getAngleVar(), 10);
    EXPECT_EQ(system->getDuration(), 3.5f);
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE));
    EXPECT_TRUE(system->getIsBlendAdditive());
    EXPECT_EQ(system->getStartColor().r, 0.25f);
    // Only startColorRed was changed, so green keeps the base value of 1.
    EXPECT_EQ(system->getStartColor().g, 1);
    EXPECT_EQ(system->getStartColorVar().a, 0.5f);
    EXPECT_EQ(system->getEndColor().g, 0.75f);
    EXPECT_EQ(system->getEndColorVar().b, 0.125f);
    EXPECT_EQ(system->getStartSize(), 16);
    EXPECT_EQ(system->getStartSizeVar(), 2);
    EXPECT_EQ(system->getEndSize(), 8);
    EXPECT_EQ(system->getEndSizeVar(), 3);
    // sourcePositionx and sourcePositiony move the node itself, while the emitter's source
    // position stays at the origin.
    EXPECT_EQ(system->getPosition().x, 160);  // the node's position, not the source position
    EXPECT_EQ(system->getPosition().y, 240);
    EXPECT_EQ(system->getSourcePosition().x, 0);
    EXPECT_EQ(system->getPosVar().x, 7);
    EXPECT_EQ(system->getPosVar().y, 9);
    EXPECT_EQ(system->getStartSpin(), 15);
    EXPECT_EQ(system->getStartSpinVar(), 5);
    EXPECT_EQ(system->getEndSpin(), 45);
    EXPECT_EQ(system->getEndSpinVar(), 6);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeGravity);
    EXPECT_EQ(system->getGravity().x, 1.5f);
    EXPECT_EQ(system->getGravity().y, -20);
    EXPECT_EQ(system->getSpeed(), 100);
    EXPECT_EQ(system->getSpeedVar(), 11);
    EXPECT_EQ(system->getRadialAccel(), -4);
    EXPECT_EQ(system->getRadialAccelVar(), 2);
    EXPECT_EQ(system->getTangentialAccel(), 12);
    EXPECT_EQ(system->getTangentialAccelVar(), 3);
    // Life and size come from the base keys: particleLifespan 2 and startParticleSize 16.
    EXPECT_EQ(system->getLife(), 2);
    EXPECT_EQ(system->getLifeVar(), 0.5f);
    EXPECT_EQ(system->getPositionType(), kCCPositionTypeFree);
    EXPECT_FALSE(system->getIsAutoRemoveOnFinish());

    // The texture came from beside the file, and the quads use all of it.
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 32u);
    // Quad 49 is the last of the 50, so every quad got coordinates. The insets are half a texel of
    // the 32-pixel image: 0.5 / 32 = 1/64 and 31.5 / 32 = 63/64.
    const ccV2F_C4B_T2F_Quad& quad = system->getQuads()[49];
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, 1.0f / 64);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.v, 63.0f / 64);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, 63.0f / 64);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.v, 1.0f / 64);
    EXPECT_EQ(g_messageBoxes, 0);
}

TEST_F(ParticleFileTest, RadiusFileSetsTheRadiusKeys)
{
    ParticleKeys keys = vqtest::baseParticleKeys();
    keys["emitterType"] = "1";
    keys["maxRadius"] = "120";
    keys["maxRadiusVariance"] = "4";
    keys["minRadius"] = "-1";
    keys["rotatePerSecond"] = "180";
    keys["rotatePerSecondVariance"] = "30";
    // The point renderer reads the same file keys; emitterType 1 selects radius mode.
    keys["speed"] = "100";  // a gravity-mode key, ignored in radius mode
    CCParticleSystemPoint* system = CCParticleSystemPoint::particleWithFile(write(keys).c_str());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeRadius);
    EXPECT_EQ(system->getStartRadius(), 120);
    EXPECT_EQ(system->getStartRadiusVar(), 4);
    // A minRadius of -1 comes back as kCCParticleStartRadiusEqualToEndRadius, and its variance
    // stays 0.
    EXPECT_EQ(system->getEndRadius(), kCCParticleStartRadiusEqualToEndRadius);
    EXPECT_EQ(system->getEndRadiusVar(), 0);
    EXPECT_EQ(system->getRotatePerSecond(), 180);
    EXPECT_EQ(system->getRotatePerSecondVar(), 30);
}

TEST_F(ParticleFileTest, FileWithoutDurationStopsAfterItsFirstStep)
{
    ParticleKeys keys = vqtest::baseParticleKeys();
    // With no duration key the duration is 0, which differs from the base value of -1.
    keys.erase("duration");
    CCParticleSystem* system = CCParticleSystemQuad::particleWithFile(write(keys).c_str());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getDuration(), 0);
    // At 25 per second one particle is due every 0.04 s, so a step of 0.03 s emits none; the
    // elapsed 0.03 s already passes the duration of 0, so the system stops.
    system->update(0.03f);  // below the period of 1/25 s: nothing yet, but the time is up
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FALSE(system->getIsActive());
}

TEST_F(ParticleFileTest, EmbeddedImageStandsInForAMissingFileWithoutAnAlert)
{
    ParticleKeys keys = vqtest::baseParticleKeys();
    // The named file does not exist, so the 8 x 16 embedded image supplies the texture; its height
    // of 16 tells it apart from any other image.
    keys["textureFileName"] = "missing.png";
    keys["textureImageData"] = vqtest::embeddedImage(vqtest::solidPng(8, 16, 255, 0, 0, 255));
    CCParticleSystemQuad* system = CCParticleSystemQuad::particleWithFile(write(keys).c_str());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 16u);
    EXPECT_EQ(g_messageBoxes, 0);
}

TEST_F(ParticleFileTest, EmbeddedImagesWithoutNamesStayApart)
{
    // Two files in one folder, each with only its own embedded image.
    ParticleKeys keys = vqtest::baseParticleKeys();
    // Neither file names a texture, so each can only use its own embedded image; widths of 8 and
    // 16 show which image each system got.
    keys.erase("textureFileName");
    keys["textureImageData"] = vqtest::embeddedImage(vqtest::solidPng(8, 8, 255, 0, 0, 255));
    const std::string first = write(keys, "first.plist");
    keys["textureImageData"] = vqtest::embeddedImage(vqtest::solidPng(16, 16, 0, 255, 0, 255));
    const std::string second = write(keys, "second.plist");

    CCParticleSystem* a = CCParticleSystemQuad::particleWithFile(first.c_str());
    CCParticleSystem* b = CCParticleSystemQuad::particleWithFile(second.c_str());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 8u);
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 16u);
}

TEST_F(ParticleFileTest, DamagedFilesGiveNoSystem)
{
    const std::string png = vqtest::solidPng(8, 8, 255, 255, 255, 255);
    struct Case {
        const char* what;
        // An empty key means the whole file text is replaced by the value.
        std::string key;  // empty: the file itself is replaced by value
        std::string value;
    };
    // 16385 quads need 65540 vertices, beyond the 65535 that 16-bit indices reach; the embedded
    // cases fail at the Base64, inflate and image-decoding steps in turn.
    const std::vector<Case> cases = {
        {"not a property list", "", "particles"},
        {"empty list", "", "<plist version=\"1.0\"><dict></dict></plist>"},
        {"unknown emitter type", "emitterType", "2"},
        {"negative particle count", "maxParticles", "-1"},
        {"more quads than 16-bit indices reach", "maxParticles", "16385"},
        {"particle count beyond int", "maxParticles", "99999999999"},
        {"embedded text not Base64", "textureImageData", "QQ"},
        {"embedded data not compressed", "textureImageData", vqtest::base64(png)},
        {"embedded data not an image", "textureImageData", vqtest::embeddedImage("not an image")},
        {"no texture at all", "textureImageData", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleKeys keys = vqtest::baseParticleKeys();
        // The named texture is absent, so only embedded data could supply an image.
        keys["textureFileName"] = "missing.png";
        if (!c.key.empty())
            keys[c.key] = c.value;
        std::string path = write(keys);
        // write has already put "fire.png" in place; only the particle file is then overwritten
        // with the raw text.
        if (c.key.empty())
            path = dir.write("effect.plist", c.value);
        EXPECT_EQ(CCParticleSystemQuad::particleWithFile(path.c_str()), nullptr);
    }
    // A path to no file and an empty path both give null as well.
    EXPECT_EQ(CCParticleSystemQuad::particleWithFile(dir.file("absent.plist").c_str()), nullptr);
    EXPECT_EQ(CCParticleSystemQuad::particleWithFile(""), nullptr);

    ParticleKeys many = vqtest::baseParticleKeys();
    many["maxParticles"] = "2000000";
    // The same limit holds through the base-class factory.
    EXPECT_EQ(CCParticleSystem::particleWithFile(write(many).c_str()), nullptr);
}

TEST_F(ParticleFileTest, TextureDecidesTheDefaultBlendingButAFileKeepsItsOwn)
{
    // Straight alpha: the default blending takes the source's alpha.
    auto* straight = new CCTexture2D();
    // Sixteen zero bytes fill the 2 x 2 texels of RGBA8888.
    const unsigned char pixels[4 * 4] = {};
    ASSERT_TRUE(straight->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, 2, 2, CCSize(2, 2)));
    ASSERT_FALSE(straight->getHasPremultipliedAlpha());

    auto* system = new CCParticleSystemQuad();
    ASSERT_TRUE(system->initWithTotalParticles(4));
    system->setTexture(straight);
    // Without premultiplied alpha the default source factor is GL_SRC_ALPHA.
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    system->setIsBlendAdditive(true);
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE));
    // Turning additive off restores GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA for this straight
    // texture.
    system->setIsBlendAdditive(false);
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(system->getBlendFunc().dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));

    // The same GL texture again only recomputes the coordinates.
    system->setBlendFunc({GL_ONE, GL_ONE});
    // The texture is the same one, so the hand-set GL_ONE stays. The rect is one texel of a
    // 2-texel texture: left (0 + 0.5) / 2 = 0.25, and right (1 - 0.5) / 2 is the same.
    system->setTextureWithRect(straight, CCRect(0, 0, 1, 2));
    EXPECT_EQ(system->getBlendFunc().src, GLenum(GL_ONE));
    EXPECT_FLOAT_EQ(system->getQuads()[3].br.texCoords.u, 0.25f);  // one texel wide: right = left
    // The system and the texture created with new are cleaned up and released here.
    system->cleanup();
    system->release();
    straight->release();

    // A file's blend factors stay whatever the texture's alpha. Decoded files are
    // premultiplied, so a straight image waits in the cache under the file's name.
    CCTextureCache::sharedTextureCache()->addUIImage(vqtest::solidImage(4, 4, 9, 9, 9, 255).get(),
                                                     dir.file(ccShippedImageName("plain.png")).c_str());
    ParticleKeys keys = vqtest::baseParticleKeys();
    keys["textureFileName"] = "plain.png";
    // The file keeps its blendFuncSource of 1 (GL_ONE) although its cached texture has straight
    // alpha.
    CCParticleSystem* fromFile = CCParticleSystemQuad::particleWithFile(write(keys).c_str());
    ASSERT_NE(fromFile, nullptr);
    ASSERT_FALSE(fromFile->getTexture()->getHasPremultipliedAlpha());
    EXPECT_EQ(fromFile->getBlendFunc().src, GLenum(GL_ONE));
}
