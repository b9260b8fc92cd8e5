// The particle renderers: quad corners of rotated particles, colour bytes, and frames drawn by
// the director at content scale 1 and 2 with normal and additive blending and point sprites.
#include <cmath>
#include <string>

#include "CCParticleSystemPoint.h"
#include "CCParticleSystemQuad.h"
#include "CCPointExtension.h"
#include "CCTextureCache.h"
#include "NodeGLFixture.h"
#include "ParticleTestFiles.h"
#include "TestDir.h"
#include "TextureTestImages.h"

using namespace core2d;

namespace {

class ParticleQuadTest : public vqtest::DirectorFixture {};

class ParticleDrawTest : public vqtest::NodeGLFixture {
protected:
    void TearDown() override
    {
        CCTextureCache::purgeSharedTextureCache();
        vqtest::NodeGLFixture::TearDown();
    }
    // An emitter of two unmoving particles of 16 points in the given colour and blending,
    // at (x, y) points in the scene; a white texture.
    template <class System>
    System* addEmitter(float x, float y, float red, const char* blendSource, const char* blendDestination)
    {
        vqtest::ParticleKeys keys = vqtest::baseParticleKeys();
        keys["maxParticles"] = "2";
        keys["particleLifespan"] = "10";
        keys["startColorRed"] = keys["finishColorRed"] = std::to_string(red);
        keys["startColorGreen"] = keys["finishColorGreen"] = "0";
        keys["startColorBlue"] = keys["finishColorBlue"] = "0";
        keys["blendFuncSource"] = blendSource;
        keys["blendFuncDestination"] = blendDestination;
        dir.write(ccShippedImageName("fire.png"), vqtest::solidPng(16, 16, 255, 255, 255, 255));
        const std::string path = dir.write("effect" + std::to_string(++files) + ".plist", vqtest::particlePlist(keys));
        System* system = System::particleWithFile(path.c_str());
        EXPECT_NE(system, nullptr);
        if (!system)
            return nullptr;
        system->setEmissionRate(1000);
        system->setPosition(ccp(x, y));
        scene->addChild(system);
        return system;
    }

    vqtest::TestDir dir;
    int files = 0;
};

}  // namespace

TEST_F(ParticleQuadTest, RotationTurnsTheSquareClockwise)
{
    struct Case {
        float rotation;
        CCPoint bl, br, tl, tr;
    };
    const Case cases[] = {
        {0, ccp(45, 15), ccp(55, 15), ccp(45, 25), ccp(55, 25)},
        {90, ccp(45, 25), ccp(45, 15), ccp(55, 25), ccp(55, 15)},
        {180, ccp(55, 25), ccp(45, 25), ccp(55, 15), ccp(45, 15)},
    };
    auto* system = new CCParticleSystemQuad();
    ASSERT_TRUE(system->initWithTotalParticles(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        sCCParticle particle = {};
        particle.size = 10;
        particle.rotation = c.rotation;
        particle.color = ccc4f(0.5f, 1.25f, -0.25f, 1);
        system->updateQuadWithParticle(&particle, ccp(50, 20));
        const ccV2F_C4B_T2F_Quad& q = system->getQuads()[0];
        const std::pair<const ccV2F_C4B_T2F*, CCPoint> corners[] = {{&q.bl, c.bl}, {&q.br, c.br}, {&q.tl, c.tl},
                                                                   {&q.tr, c.tr}};
        for (const auto& [vertex, expected] : corners) {
            EXPECT_NEAR(vertex->vertices.x, expected.x, 1e-4);
            EXPECT_NEAR(vertex->vertices.y, expected.y, 1e-4);
        }
        // Truncated, and held within a byte when a colour overshoots.
        EXPECT_EQ(q.tr.colors.r, 127);
        EXPECT_EQ(q.tr.colors.g, 255);
        EXPECT_EQ(q.tr.colors.b, 0);
    }
    system->cleanup();
    system->release();
}

TEST_P(ParticleDrawTest, AdditiveBlendingAddsOverlappingParticles)
{
    CCParticleSystemQuad* additive = addEmitter<CCParticleSystemQuad>(100, 100, 0.4f, "770", "1");
    CCParticleSystemQuad* normal = addEmitter<CCParticleSystemQuad>(200, 100, 0.4f, "1", "771");
    ASSERT_TRUE(additive && normal);
    EXPECT_TRUE(additive->getIsBlendAdditive());
    frame();  // the first frame has no time, so nothing is emitted
    EXPECT_EQ(additive->getParticleCount(), 0u);
    captureFrame();
    EXPECT_EQ(additive->getParticleCount(), 2u);

    // Two particles of red 102 in the same place: 204 added, 102 over one another.
    EXPECT_EQ(at(100, 100), (vqtest::Rgba{204, 0, 0, 255}));
    EXPECT_EQ(at(200, 100), (vqtest::Rgba{102, 0, 0, 255}));
    EXPECT_EQ(at(107, 107), (vqtest::Rgba{204, 0, 0, 255}));  // 16 points wide
    EXPECT_EQ(at(109, 100), vqtest::kClear);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source, GL_ONE);  // restored after the draw
}

TEST_P(ParticleDrawTest, PointSpritesDrawParticlesAtTheirSize)
{
    CCParticleSystemPoint* points = addEmitter<CCParticleSystemPoint>(60, 60, 1, "1", "771");
    ASSERT_NE(points, nullptr);
    frame();
    captureFrame();
    EXPECT_EQ(at(60, 60), vqtest::kRed);
    EXPECT_EQ(at(53, 66), vqtest::kRed);
    EXPECT_EQ(at(70, 60), vqtest::kClear);
    EXPECT_EQ(at(60, 50), vqtest::kClear);
}

INSTANTIATE_TEST_SUITE_P(Scales, ParticleDrawTest, ::testing::Values(1.0f, 2.0f));
