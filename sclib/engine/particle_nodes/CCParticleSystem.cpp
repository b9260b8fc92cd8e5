/*
 * Spawns, moves and retires the particles of a CCParticleSystem. Each frame update first emits new
 * particles at the emission rate into the slots after the living ones. It then ages every living
 * particle, moves it by the emitter mode and hands it to updateQuadWithParticle at its drawn
 * position. Dead particles are replaced by the last living one, so slots 0 to count-1 always hold
 * the living. initParticle draws every random value from the visual stream, in a fixed order, and
 * stores positions, sizes, speeds and radii in pixels by multiplying by the content scale.
 */
#include "CCParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCPointExtension.h"
#include "CCTexture2D.h"
#include "ccRandom.h"

namespace core2d {

namespace {

// π/180: an angle of 90 degrees becomes about 1.5708 radians.
constexpr float kRadiansPerDegree = 0.017453292f;

// A fresh number in [-1, 1), from 31 random bits of the engine's visual stream: particles are
// only seen, and must never move what the logic stream decides.
float randomMinus1To1()
{
    const uint32_t bits = static_cast<uint32_t>(ccVisualRandom());
    // Computed in double so the bits are not rounded before scaling: 0 gives -1, 2^30 gives 0, and
    // the largest 31-bit value gives just under 1.
    return static_cast<float>(bits * (2.0 / 2147483648.0) - 1.0);
}

// The factor from points to pixels; every setting in points is multiplied by it when a particle is
// born.
float contentScale()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

uint8_t ccParticleColorByte(float channel)
{
    // A colour may overshoot its end within a particle's last step; bytes saturate.
    const float value = channel * 255;
    // Written as not-greater so that negatives and NaN both give 0; for example 0.5 gives 127.5,
    // truncated to 127.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<uint8_t>(value);
}

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem() = default;

CCParticleSystem* CCParticleSystem::particleWithFile(const char* file)
{
    return createFromFile<CCParticleSystem>(file);
}

void CCParticleSystem::setRandomSeed(uint32_t seed)
{
    ccSeedVisualRandom(seed);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (numberOfParticles > kMaxTotalParticles) {
        CCLog("Particle system: %u particles asked for, at most %u allowed", numberOfParticles, kMaxTotalParticles);
        return false;
    }
    // Value-initialised, so every slot starts zeroed; zero particles is allowed and leaves the
    // system always full.
    sCCParticle* particles = new (std::nothrow) sCCParticle[numberOfParticles]();
    if (!particles) {
        CCLog("Particle system: no memory for %u particles", numberOfParticles);
        return false;
    }
    m_pParticles.reset(particles);
    m_uTotalParticles = numberOfParticles;
    // The living particles must fit the new array.
    m_uParticleCount = 0;
    m_uParticleIdx = 0;
    m_bIsActive = true;
    m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_ePositionType = kCCPositionTypeFree;
    m_nEmitterMode = kCCParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    // initWithDictionary unschedules this again if reading the file fails after this point.
    scheduleUpdateWithPriority(1);
    return true;
}

bool CCParticleSystem::addParticle()
{
    if (isFull())
        return false;
    // The new particle takes the first free slot right after the living ones, keeping them packed.
    initParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

// The order of the random draws below fixes what a given seed produces: adding, removing or
// reordering a draw changes every later particle.
void CCParticleSystem::initParticle(sCCParticle* particle)
{
    const float s = contentScale();

    // A negative lifespan from a large variance is held at zero.
    particle->timeToLive = std::max(0.0f, m_fLife + m_fLifeVar * randomMinus1To1());

    // Example: source x 10, variance 4 and a draw of 0.5 give 12 points, which is 24 pixels at a
    // scale of 2.
    particle->pos.x = (m_tSourcePosition.x + m_tPosVar.x * randomMinus1To1()) * s;
    particle->pos.y = (m_tSourcePosition.y + m_tPosVar.y * randomMinus1To1()) * s;

    // Each channel is varied and then held within 0 to 1.
    auto channel = [](float value, float variance) { return clampf(value + variance * randomMinus1To1(), 0, 1); };
    ccColor4F start;
    start.r = channel(m_tStartColor.r, m_tStartColorVar.r);
    start.g = channel(m_tStartColor.g, m_tStartColorVar.g);
    start.b = channel(m_tStartColor.b, m_tStartColorVar.b);
    start.a = channel(m_tStartColor.a, m_tStartColorVar.a);
    ccColor4F end;
    end.r = channel(m_tEndColor.r, m_tEndColorVar.r);
    end.g = channel(m_tEndColor.g, m_tEndColorVar.g);
    end.b = channel(m_tEndColor.b, m_tEndColorVar.b);
    end.a = channel(m_tEndColor.a, m_tEndColorVar.a);
    const float ttl = particle->timeToLive;
    particle->color = start;
    // Per-second steps that reach the end colour after the lifetime: alpha 1 to 0 over 2 seconds
    // gives -0.5 per second.
    particle->deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                            (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, m_fStartSize + m_fStartSizeVar * randomMinus1To1()) * s;
    particle->size = startSize;
    // With the sentinel end size no end-size variance is drawn, so the size stays constant.
    if (m_fEndSize == kCCParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, m_fEndSize + m_fEndSizeVar * randomMinus1To1()) * s;
        particle->deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = m_fStartSpin + m_fStartSpinVar * randomMinus1To1();
    const float endSpin = m_fEndSpin + m_fEndSpinVar * randomMinus1To1();
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / ttl;

    // Grouped particles keep whatever startPos the slot held; update never reads it for them.
    if (m_ePositionType == kCCPositionTypeFree)
        particle->startPos = ccpMult(convertToWorldSpace(CCPointZero), s);
    else if (m_ePositionType == kCCPositionTypeRelative)
        particle->startPos = ccpMult(m_tPosition, s);

    // In gravity mode this angle sets the velocity's direction; in radius mode it is the starting
    // angle around the emitter.
    const float a = (m_fAngle + m_fAngleVar * randomMinus1To1()) * kRadiansPerDegree;

    if (m_nEmitterMode == kCCParticleModeGravity) {
        const float speed = (m_fSpeed + m_fSpeedVar * randomMinus1To1()) * s;
        // Example: 90 degrees at speed 100 gives a velocity of about (0, 100) pixels per second.
        particle->dir = ccpMult(ccp(std::cos(a), std::sin(a)), speed);
        particle->radialAccel = (m_fRadialAccel + m_fRadialAccelVar * randomMinus1To1()) * s;
        particle->tangentialAccel = (m_fTangentialAccel + m_fTangentialAccelVar * randomMinus1To1()) * s;
    } else {
        particle->radius = (m_fStartRadius + m_fStartRadiusVar * randomMinus1To1()) * s;
        if (m_fEndRadius == kCCParticleStartRadiusEqualToEndRadius)
            particle->deltaRadius = 0;
        else
            particle->deltaRadius = ((m_fEndRadius + m_fEndRadiusVar * randomMinus1To1()) * s - particle->radius) / ttl;
        particle->angle = a;
        particle->rotationSpeed = (m_fRotatePerSecond + m_fRotatePerSecondVar * randomMinus1To1()) * kRadiansPerDegree;
    }
}

void CCParticleSystem::stopSystem()
{
    m_bIsActive = false;
    // Setting elapsed to the duration marks the run as used up; the inactive flag is what stops
    // emission in update.
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0;
}

void CCParticleSystem::resetSystem()
{
    m_bIsActive = true;
    m_fElapsed = 0;
    // A lifetime of zero makes each living particle fail the greater-than-zero test at the next
    // step and be removed.
    for (uint32_t i = 0; i < m_uParticleCount; ++i)
        m_pParticles[i].timeToLive = 0;
}

CCPoint CCParticleSystem::currentEmitterPosition()
{
    const float s = contentScale();
    // Free: the emitter's origin in world space. Relative: the node's position in its parent.
    // Grouped: zero, so particles follow the emitter.
    if (m_ePositionType == kCCPositionTypeFree)
        return ccpMult(convertToWorldSpace(CCPointZero), s);
    if (m_ePositionType == kCCPositionTypeRelative)
        return ccpMult(m_tPosition, s);
    return CCPointZero;
}

void CCParticleSystem::update(float dt)
{
    if (m_bIsActive && m_fEmissionRate != 0) {
        // Seconds per particle: at 10 per second this is 0.1, so a step of 0.25 seconds emits 2
        // particles and carries 0.05 to the next step.
        const float rate = 1.0f / m_fEmissionRate;
        m_fEmitCounter += dt;
        while (m_uParticleCount < m_uTotalParticles && m_fEmitCounter > rate) {
            addParticle();
            m_fEmitCounter -= rate;
        }
        m_fElapsed += dt;
        // The infinite sentinel never stops; any other duration stops the system once elapsed
        // exceeds it.
        if (m_fDuration != kCCParticleDurationInfinity && m_fDuration < m_fElapsed)
            stopSystem();
    }

    // Kept in step with the slot being processed, so updateQuadWithParticle can find where to
    // write.
    m_uParticleIdx = 0;
    const CCPoint currentPosition = currentEmitterPosition();

    while (m_uParticleIdx < m_uParticleCount) {
        sCCParticle* p = &m_pParticles[m_uParticleIdx];
        p->timeToLive -= dt;

        if (p->timeToLive > 0) {
            if (m_nEmitterMode == kCCParticleModeGravity) {
                CCPoint radial = CCPointZero;
                // A particle exactly at the emitter has no radial direction; normalising the zero
                // vector is avoided.
                if (p->pos.x != 0 || p->pos.y != 0)
                    radial = ccpNormalize(p->pos);
                // The radial direction turned 90 degrees counter-clockwise.
                const CCPoint tangential = ccp(-radial.y, radial.x);
                const CCPoint acceleration = ccpAdd(
                    ccpAdd(ccpMult(radial, p->radialAccel), ccpMult(tangential, p->tangentialAccel)), m_tGravity);
                // Velocity is advanced first and the position then moves with the new velocity.
                p->dir = ccpAdd(p->dir, ccpMult(acceleration, dt));
                p->pos = ccpAdd(p->pos, ccpMult(p->dir, dt));
            } else {
                p->angle += p->rotationSpeed * dt;
                p->radius += p->deltaRadius * dt;
                // Negated, so an angle of 0 places the particle at (-radius, 0) from the emitter.
                p->pos = ccp(-std::cos(p->angle) * p->radius, -std::sin(p->angle) * p->radius);
            }

            p->color.r += p->deltaColor.r * dt;
            p->color.g += p->deltaColor.g * dt;
            p->color.b += p->deltaColor.b * dt;
            p->color.a += p->deltaColor.a * dt;
            p->size = std::max(0.0f, p->size + p->deltaSize * dt);
            p->rotation += p->deltaRotation * dt;

            // Shifts by how far the emitter moved since birth: if it moved 10 pixels right, the
            // particle is drawn 10 pixels further left of it and so stays put.
            CCPoint drawn = p->pos;
            if (m_ePositionType != kCCPositionTypeGrouped)
                drawn = ccpSub(p->pos, ccpSub(currentPosition, p->startPos));

            updateQuadWithParticle(p, drawn);
            ++m_uParticleIdx;
        } else {
            // Keep the living particles packed: the last one takes the dead one's slot and is
            // processed next.
            if (m_uParticleIdx != m_uParticleCount - 1)
                m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
            --m_uParticleCount;

            if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                // Returns at once because removal may destroy this object; postStep is not run
                // then.
                unscheduleUpdate();
                if (m_pParent)
                    m_pParent->removeChild(this, true);  // may be the last reference
                return;
            }
        }
    }
    postStep();
}

// The base class writes no drawing data; renderers override this.
void CCParticleSystem::updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition)
{
    (void)particle;
    (void)newPosition;
}

// -- settings of one emitter mode --

#define CC_GRAVITY_ONLY CCAssert(m_nEmitterMode == kCCParticleModeGravity, "a gravity-mode setting")
// Each accessor below asserts the emitter mode, so set the mode before setting that mode's values.
#define CC_RADIUS_ONLY CCAssert(m_nEmitterMode == kCCParticleModeRadius, "a radius-mode setting")

const CCPoint& CCParticleSystem::getGravity() { CC_GRAVITY_ONLY; return m_tGravity; }
void CCParticleSystem::setGravity(const CCPoint& gravity) { CC_GRAVITY_ONLY; m_tGravity = gravity; }
float CCParticleSystem::getSpeed() { CC_GRAVITY_ONLY; return m_fSpeed; }
void CCParticleSystem::setSpeed(float speed) { CC_GRAVITY_ONLY; m_fSpeed = speed; }
float CCParticleSystem::getSpeedVar() { CC_GRAVITY_ONLY; return m_fSpeedVar; }
void CCParticleSystem::setSpeedVar(float speedVar) { CC_GRAVITY_ONLY; m_fSpeedVar = speedVar; }
float CCParticleSystem::getTangentialAccel() { CC_GRAVITY_ONLY; return m_fTangentialAccel; }
void CCParticleSystem::setTangentialAccel(float accel) { CC_GRAVITY_ONLY; m_fTangentialAccel = accel; }
float CCParticleSystem::getTangentialAccelVar() { CC_GRAVITY_ONLY; return m_fTangentialAccelVar; }
void CCParticleSystem::setTangentialAccelVar(float accelVar) { CC_GRAVITY_ONLY; m_fTangentialAccelVar = accelVar; }
float CCParticleSystem::getRadialAccel() { CC_GRAVITY_ONLY; return m_fRadialAccel; }
void CCParticleSystem::setRadialAccel(float accel) { CC_GRAVITY_ONLY; m_fRadialAccel = accel; }
float CCParticleSystem::getRadialAccelVar() { CC_GRAVITY_ONLY; return m_fRadialAccelVar; }
void CCParticleSystem::setRadialAccelVar(float accelVar) { CC_GRAVITY_ONLY; m_fRadialAccelVar = accelVar; }

float CCParticleSystem::getStartRadius() { CC_RADIUS_ONLY; return m_fStartRadius; }
void CCParticleSystem::setStartRadius(float radius) { CC_RADIUS_ONLY; m_fStartRadius = radius; }
float CCParticleSystem::getStartRadiusVar() { CC_RADIUS_ONLY; return m_fStartRadiusVar; }
void CCParticleSystem::setStartRadiusVar(float radiusVar) { CC_RADIUS_ONLY; m_fStartRadiusVar = radiusVar; }
float CCParticleSystem::getEndRadius() { CC_RADIUS_ONLY; return m_fEndRadius; }
void CCParticleSystem::setEndRadius(float radius) { CC_RADIUS_ONLY; m_fEndRadius = radius; }
float CCParticleSystem::getEndRadiusVar() { CC_RADIUS_ONLY; return m_fEndRadiusVar; }
void CCParticleSystem::setEndRadiusVar(float radiusVar) { CC_RADIUS_ONLY; m_fEndRadiusVar = radiusVar; }
float CCParticleSystem::getRotatePerSecond() { CC_RADIUS_ONLY; return m_fRotatePerSecond; }
void CCParticleSystem::setRotatePerSecond(float degrees) { CC_RADIUS_ONLY; m_fRotatePerSecond = degrees; }
float CCParticleSystem::getRotatePerSecondVar() { CC_RADIUS_ONLY; return m_fRotatePerSecondVar; }
void CCParticleSystem::setRotatePerSecondVar(float degrees) { CC_RADIUS_ONLY; m_fRotatePerSecondVar = degrees; }

#undef CC_GRAVITY_ONLY
#undef CC_RADIUS_ONLY

// -- texture and blending --

void CCParticleSystem::setTexture(CCTexture2D* texture)
{
    // Blending is switched to straight alpha only while it is still the default; a blend function
    // the caller set is left as it is.
    m_pTexture = texture;
    // Straight alpha needs the source's alpha applied when the default blending is in use.
    if (texture && !texture->getHasPremultipliedAlpha() && m_tBlendFunc == ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST})
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

bool CCParticleSystem::getIsBlendAdditive()
{
    // Additive means exactly source alpha with a destination of one; any other pair reads as
    // false.
    return m_tBlendFunc == ccBlendFunc{GL_SRC_ALPHA, GL_ONE};
}

void CCParticleSystem::setIsBlendAdditive(bool additive)
{
    // Turning additive off picks blending by the texture's alpha, and uses the default when there
    // is no texture.
    if (additive)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE};
    else if (m_pTexture && !m_pTexture->getHasPremultipliedAlpha())
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    else
        m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
}

}  // namespace core2d
