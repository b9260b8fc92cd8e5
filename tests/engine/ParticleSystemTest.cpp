// The particle emitter without drawing: emission over fixed frame times, duration, stop and
// reset, auto-remove, position types, the motion of both emitter modes and the mode checks of
// the settings.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCParticleSystem.h"
#include "CCParticleSystemPoint.h"
#include "CCPointExtension.h"

using namespace core2d;

namespace {

// Records where each step put the particles instead of drawing them.
class RecordingSystem : public CCParticleSystem {
public:
    void updateQuadWithParticle(sCCParticle*, const CCPoint& position) override { drawn.push_back(position); }
    void postStep() override { ++postSteps; }
    sCCParticle& particle(unsigned int i) { return m_pParticles[i]; }
    // One step, keeping only this step's drawn positions.
    void step(float dt)
    {
        drawn.clear();
        update(dt);
    }

    std::vector<CCPoint> drawn;
    int postSteps = 0;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { CCParticleSystem::setRandomSeed(7); }
    void TearDown() override
    {
        for (CCNode* node : owned) {
            node->cleanup();  // the step is scheduled from initialisation on
            node->release();
        }
    }

    // An emitter with no randomness: long-lived particles of size 4 born at the emitter.
    RecordingSystem* emitter(unsigned int total, float rate)
    {
        auto* system = new RecordingSystem();
        owned.push_back(system);
        EXPECT_TRUE(system->initWithTotalParticles(total));
        system->setEmissionRate(rate);
        system->setLife(10);
        system->setDuration(kCCParticleDurationInfinity);
        system->setStartColor(ccc4f(1, 1, 1, 1));
        system->setEndColor(ccc4f(1, 1, 1, 1));
        system->setStartSize(4);
        system->setEndSize(kCCParticleStartSizeEqualToEndSize);
        return system;
    }
    CCNode* node()
    {
        CCNode* n = new CCNode();
        owned.insert(owned.begin(), n);
        return n;
    }

    std::vector<CCNode*> owned;
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsOneParticlePerPeriodOnceTheCounterPassesIt)
{
    // A period of 1/32 s and frames of 1/64 s: the counter passes the period strictly only
    // on every second frame from the third on.
    RecordingSystem* system = emitter(50, 32);
    const int expected[] = {0, 0, 1, 1, 2, 2, 3};
    for (int count : expected) {
        system->step(1.0f / 64);
        EXPECT_EQ(system->getParticleCount(), unsigned(count));
        EXPECT_EQ(system->drawn.size(), size_t(count));
    }
    for (int i = 0; i < 57; ++i)
        system->step(1.0f / 64);
    EXPECT_EQ(system->getParticleCount(), 31u);
    EXPECT_EQ(system->postSteps, 64);

    // A long frame emits only up to the total, and everything dies within it.
    system->step(100);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->drawn.size(), 0u);
    RecordingSystem* small = emitter(3, 1000);
    small->step(1);
    EXPECT_TRUE(small->isFull());
    EXPECT_FALSE(small->addParticle());
}

TEST_F(ParticleSystemTest, DurationDecidesWhenEmissionStops)
{
    struct Case {
        float duration;
        float activeAfter;  // total time of the frames run
        bool active;
    };
    const Case cases[] = {
        {0, 0.25f, false},                          // stops after its first step
        {kCCParticleDurationInfinity, 100, true},   // never
        {1, 1, true},                               // not before the elapsed time passes it
        {1, 1.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        RecordingSystem* system = emitter(1000, 8);
        system->setDuration(c.duration);
        for (float t = 0; t < c.activeAfter; t += 0.25f)
            system->step(0.25f);
        EXPECT_EQ(system->getIsActive(), c.active);
    }
}

TEST_F(ParticleSystemTest, StopKeepsLivingParticlesAndResetKillsThem)
{
    RecordingSystem* system = emitter(10, 4);
    system->step(1);
    const unsigned int living = system->getParticleCount();
    ASSERT_EQ(living, 3u);

    system->stopSystem();
    system->step(1);
    EXPECT_FALSE(system->getIsActive());
    EXPECT_EQ(system->getParticleCount(), living);  // no new ones, the old ones live on

    system->resetSystem();
    EXPECT_TRUE(system->getIsActive());
    system->step(0.25f);  // the old ones die; emission starts from a zero counter again
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->step(0.25f);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, DeadParticleIsReplacedByTheLastLivingOne)
{
    RecordingSystem* system = emitter(3, 1000);
    system->setPositionType(kCCPositionTypeGrouped);
    system->step(0.001f * 3.5f);
    ASSERT_EQ(system->getParticleCount(), 3u);
    system->particle(0).timeToLive = 0.5f;
    system->particle(0).pos = ccp(1, 0);
    system->particle(2).pos = ccp(3, 0);

    system->step(1);  // the first dies; the third moves into its slot and is still drawn
    EXPECT_EQ(system->getParticleCount(), 2u);
    ASSERT_EQ(system->drawn.size(), 2u);
    EXPECT_EQ(system->drawn[0].x, 3);
}

TEST_F(ParticleSystemTest, AutoRemoveLeavesTheParentWhenTheLastParticleDies)
{
    CCNode* parent = node();
    RecordingSystem* system = emitter(2, 1000);
    system->setDuration(0.001f);
    system->setLife(1);
    system->setIsAutoRemoveOnFinish(true);
    parent->addChild(system);

    system->step(0.5f);  // emits both, then stops
    EXPECT_FALSE(system->getIsActive());
    system->step(0.25f);
    EXPECT_EQ(system->getParent(), parent);
    const int postSteps = system->postSteps;

    system->step(0.5f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(system->postSteps, postSteps);  // the removing step ends at once
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatLivingParticlesFollow)
{
    struct Case {
        tCCPositionType type;
        bool moveParent;  // else the emitter itself moves
        CCPoint drawnShift;
    };
    const Case cases[] = {
        {kCCPositionTypeFree, false, ccp(-20, -10)},
        {kCCPositionTypeFree, true, ccp(-20, -10)},
        {kCCPositionTypeRelative, false, ccp(-20, -10)},
        {kCCPositionTypeRelative, true, ccp(0, 0)},
        {kCCPositionTypeGrouped, false, ccp(0, 0)},
        {kCCPositionTypeGrouped, true, ccp(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.moveParent ? " parent" : " emitter"));
        CCNode* parent = node();
        parent->setPosition(ccp(100, 100));
        RecordingSystem* system = emitter(1, 1000);
        system->setPositionType(c.type);
        system->setPosition(ccp(5, 5));
        parent->addChild(system);

        system->step(0.01f);
        ASSERT_EQ(system->drawn.size(), 1u);
        const CCPoint before = system->drawn[0];

        CCNode* moved = c.moveParent ? parent : system;
        moved->setPosition(ccpAdd(moved->getPosition(), ccp(20, 10)));
        system->step(0.01f);
        ASSERT_EQ(system->drawn.size(), 1u);
        EXPECT_FLOAT_EQ(system->drawn[0].x - before.x, c.drawnShift.x);
        EXPECT_FLOAT_EQ(system->drawn[0].y - before.y, c.drawnShift.y);
    }
}

TEST_F(ParticleSystemTest, GravityModeAcceleratesRadiallyAndTangentially)
{
    RecordingSystem* system = emitter(1, 1000);
    system->setPositionType(kCCPositionTypeGrouped);
    system->setSourcePosition(ccp(10, 0));
    system->setAngle(90);
    system->setSpeed(3);
    system->setRadialAccel(4);
    system->setTangentialAccel(2);
    system->setGravity(ccp(0, -2));

    // Born at (10, 0) moving up at 3; radial (1, 0) x 4, tangential (0, 1) x 2, gravity.
    system->step(1);
    ASSERT_EQ(system->drawn.size(), 1u);
    EXPECT_NEAR(system->drawn[0].x, 14, 1e-4);
    EXPECT_NEAR(system->drawn[0].y, 3, 1e-4);
}

TEST_F(ParticleSystemTest, RadiusModeSpiralsAroundTheEmitter)
{
    RecordingSystem* system = emitter(2, 3);  // one particle in the first half second
    system->setPositionType(kCCPositionTypeGrouped);
    system->setEmitterMode(kCCParticleModeRadius);
    system->setLife(1);
    system->setStartRadius(10);
    system->setEndRadius(20);
    system->setRotatePerSecond(90);

    system->step(0.5f);  // a quarter of the way round at 45 degrees, radius 15
    ASSERT_EQ(system->drawn.size(), 1u);
    EXPECT_NEAR(system->drawn[0].x, -15 * std::cos(M_PI / 4), 1e-3);
    EXPECT_NEAR(system->drawn[0].y, -15 * std::sin(M_PI / 4), 1e-3);

    system->setEndRadius(kCCParticleStartRadiusEqualToEndRadius);
    system->addParticle();
    EXPECT_EQ(system->particle(1).deltaRadius, 0);
}

TEST_F(ParticleSystemTest, BirthDrawsAroundTheSettingsAndColoursChangeOverLife)
{
    RecordingSystem* system = emitter(200, 1);
    system->setStartColor(ccc4f(0.5f, 0.5f, 0.5f, 1));
    system->setStartColorVar(ccc4f(1, 0, 0, 0));
    system->setEndColor(ccc4f(0, 0, 0, 0));
    system->setStartSizeVar(2);
    system->setLifeVar(1);
    bool below = false, above = false;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(system->addParticle());
        const sCCParticle& p = system->particle(i);
        EXPECT_GE(p.color.r, 0);  // clamped to 0..1
        EXPECT_LE(p.color.r, 1);
        EXPECT_EQ(p.color.g, 0.5f);
        EXPECT_GE(p.size, 2);
        EXPECT_LE(p.size, 6);
        EXPECT_EQ(p.deltaSize, 0);  // end size -1 keeps the start size
        EXPECT_NEAR(p.deltaColor.a, -1 / p.timeToLive, 1e-5);
        below |= p.timeToLive < 10;
        above |= p.timeToLive > 10;
    }
    EXPECT_TRUE(below && above);
}

TEST_F(ParticleSystemTest, TooManyParticlesAreRefused)
{
    auto* system = new RecordingSystem();
    EXPECT_FALSE(system->initWithTotalParticles(CCParticleSystem::kMaxTotalParticles + 1));
    EXPECT_FALSE(system->initWithTotalParticles(4294967295u));
    system->release();  // nothing was scheduled
}

using ParticleSystemDeathTest = ParticleSystemTest;

TEST_F(ParticleSystemDeathTest, SettingsOfTheOtherModeStopTheProgram)
{
    RecordingSystem* system = emitter(1, 1);
    EXPECT_CC_ASSERT(system->setStartRadius(1), "m_nEmitterMode == kCCParticleModeRadius");
    system->setEmitterMode(kCCParticleModeRadius);
    EXPECT_CC_ASSERT(system->setGravity(ccp(0, 1)), "m_nEmitterMode == kCCParticleModeGravity");
}

TEST_F(ParticleSystemDeathTest, PointSystemRefusesSizesAndSpinsItCannotDraw)
{
    auto* system = new CCParticleSystemPoint();
    system->setStartSize(64);
    system->setEndSize(kCCParticleStartSizeEqualToEndSize);
    system->setStartSpin(0);
    EXPECT_CC_ASSERT(system->setStartSize(65), "size >= 0 && size <= 64");
    EXPECT_CC_ASSERT(system->setEndSize(-2), "(size == kCCParticleStartSizeEqualToEndSize) || ( size >= 0 && size <= 64)");
    EXPECT_CC_ASSERT(system->setStartSpin(1), "var == 0");
    EXPECT_CC_ASSERT(system->setEndSpinVar(1), "var == 0");
    system->release();
}
