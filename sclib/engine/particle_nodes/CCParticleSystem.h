// A node that emits particles and moves them every frame: each particle is born around the
// emitter's settings, changes linearly in colour, size and spin over its life, and moves
// under gravity with radial and tangential acceleration or on a spiral around the emitter.
// Settings come from a particle file or the setters. This class draws nothing: every step it
// hands each living particle, at its final position, to updateQuadWithParticle, which the
// renderers override.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CCMutableDictionary.h"
#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTextureProtocol.h"
#include "ccTypes.h"

namespace core2d {

class CCTexture2D;

// One particle; positions, sizes and radii in pixels.
struct sCCParticle {
    CCPoint pos;       // relative to the emitter
    CCPoint startPos;  // the emitter's position at birth (position types free and relative)
    ccColor4F color;
    ccColor4F deltaColor;  // per second
    float size;
    float deltaSize;
    float rotation;  // degrees
    float deltaRotation;
    float timeToLive;  // seconds
    // gravity mode
    CCPoint dir;  // velocity, pixels per second
    float radialAccel;
    float tangentialAccel;
    // radius mode
    float angle;  // radians
    float rotationSpeed;  // radians per second
    float radius;
    float deltaRadius;
};

// Where living particles stay when the emitter or its parents move.
enum tCCPositionType {
    kCCPositionTypeFree = 0,      // where they were born in the world
    kCCPositionTypeRelative = 1,  // where they were born relative to the emitter's parent
    kCCPositionTypeGrouped = 2,   // with the emitter
};

enum {
    kCCParticleModeGravity = 0,
    kCCParticleModeRadius = 1,
};

// A colour channel (0 to 1) as a byte: times 255, truncated, held within 0 to 255.
uint8_t ccParticleColorByte(float channel);

// An end size that keeps the start size; an end radius that keeps the start radius.
constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;
constexpr float kCCParticleStartRadiusEqualToEndRadius = -1.0f;
// A duration that never runs out.
constexpr float kCCParticleDurationInfinity = -1.0f;

class CCParticleSystem : public CCNode, public CCTextureProtocol {
public:
    // Totals above this are refused: no effect needs them, and a damaged file must not be
    // able to ask for gigabytes.
    static constexpr uint32_t kMaxTotalParticles = 1u << 20;

    CCParticleSystem();
    ~CCParticleSystem() override;

    // Autoreleased, or null when the file cannot be read or gives no usable system.
    static CCParticleSystem* particleWithFile(const char* file);

    // Fixes the sequence of random numbers that shapes newly born particles: it reseeds the
    // engine's visual random stream, which particles draw from.
    static void setRandomSeed(uint32_t seed);

    virtual bool getIsActive() { return m_bIsActive; }
    virtual unsigned int getParticleCount() { return m_uParticleCount; }
    virtual float getDuration() { return m_fDuration; }
    virtual void setDuration(float duration) { m_fDuration = duration; }
    virtual const CCPoint& getSourcePosition() { return m_tSourcePosition; }
    virtual void setSourcePosition(const CCPoint& position) { m_tSourcePosition = position; }
    virtual const CCPoint& getPosVar() { return m_tPosVar; }
    virtual void setPosVar(const CCPoint& posVar) { m_tPosVar = posVar; }
    virtual float getLife() { return m_fLife; }
    virtual void setLife(float life) { m_fLife = life; }
    virtual float getLifeVar() { return m_fLifeVar; }
    virtual void setLifeVar(float lifeVar) { m_fLifeVar = lifeVar; }
    virtual float getAngle() { return m_fAngle; }
    virtual void setAngle(float angle) { m_fAngle = angle; }
    virtual float getAngleVar() { return m_fAngleVar; }
    virtual void setAngleVar(float angleVar) { m_fAngleVar = angleVar; }

    // Gravity mode only.
    virtual const CCPoint& getGravity();
    virtual void setGravity(const CCPoint& gravity);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual float getSpeedVar();
    virtual void setSpeedVar(float speedVar);
    virtual float getTangentialAccel();
    virtual void setTangentialAccel(float accel);
    virtual float getTangentialAccelVar();
    virtual void setTangentialAccelVar(float accelVar);
    virtual float getRadialAccel();
    virtual void setRadialAccel(float accel);
    virtual float getRadialAccelVar();
    virtual void setRadialAccelVar(float accelVar);
    // Radius mode only.
    virtual float getStartRadius();
    virtual void setStartRadius(float radius);
    virtual float getStartRadiusVar();
    virtual void setStartRadiusVar(float radiusVar);
    virtual float getEndRadius();
    virtual void setEndRadius(float radius);
    virtual float getEndRadiusVar();
    virtual void setEndRadiusVar(float radiusVar);
    virtual float getRotatePerSecond();
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar();
    virtual void setRotatePerSecondVar(float degrees);

    virtual float getStartSize() { return m_fStartSize; }
    virtual void setStartSize(float size) { m_fStartSize = size; }
    virtual float getStartSizeVar() { return m_fStartSizeVar; }
    virtual void setStartSizeVar(float sizeVar) { m_fStartSizeVar = sizeVar; }
    virtual float getEndSize() { return m_fEndSize; }
    virtual void setEndSize(float size) { m_fEndSize = size; }
    virtual float getEndSizeVar() { return m_fEndSizeVar; }
    virtual void setEndSizeVar(float sizeVar) { m_fEndSizeVar = sizeVar; }
    virtual const ccColor4F& getStartColor() { return m_tStartColor; }
    virtual void setStartColor(const ccColor4F& color) { m_tStartColor = color; }
    virtual const ccColor4F& getStartColorVar() { return m_tStartColorVar; }
    virtual void setStartColorVar(const ccColor4F& color) { m_tStartColorVar = color; }
    virtual const ccColor4F& getEndColor() { return m_tEndColor; }
    virtual void setEndColor(const ccColor4F& color) { m_tEndColor = color; }
    virtual const ccColor4F& getEndColorVar() { return m_tEndColorVar; }
    virtual void setEndColorVar(const ccColor4F& color) { m_tEndColorVar = color; }
    virtual float getStartSpin() { return m_fStartSpin; }
    virtual void setStartSpin(float spin) { m_fStartSpin = spin; }
    virtual float getStartSpinVar() { return m_fStartSpinVar; }
    virtual void setStartSpinVar(float spinVar) { m_fStartSpinVar = spinVar; }
    virtual float getEndSpin() { return m_fEndSpin; }
    virtual void setEndSpin(float spin) { m_fEndSpin = spin; }
    virtual float getEndSpinVar() { return m_fEndSpinVar; }
    virtual void setEndSpinVar(float spinVar) { m_fEndSpinVar = spinVar; }
    virtual float getEmissionRate() { return m_fEmissionRate; }
    virtual void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    virtual unsigned int getTotalParticles() { return m_uTotalParticles; }
    virtual void setTotalParticles(unsigned int total) { m_uTotalParticles = total; }

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    virtual bool getIsBlendAdditive();
    virtual void setIsBlendAdditive(bool additive);
    virtual tCCPositionType getPositionType() { return m_ePositionType; }
    virtual void setPositionType(tCCPositionType type) { m_ePositionType = type; }
    virtual bool getIsAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
    virtual void setIsAutoRemoveOnFinish(bool autoRemove) { m_bIsAutoRemoveOnFinish = autoRemove; }
    virtual int getEmitterMode() { return m_nEmitterMode; }
    virtual void setEmitterMode(int mode) { m_nEmitterMode = mode; }

    // Room for n particles, active, default blending, free positions, gravity mode; schedules
    // the per-frame step. False when n particles cannot be had (nothing is scheduled then).
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);
    // Writes the drawing data of the particle at the current particle index.
    virtual void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition);
    // Runs once after every step that kept particles alive.
    virtual void postStep() {}
    void update(float dt) override;

    // False (with a log line) for a file that is not a readable particle list, an unknown
    // emitter type, embedded image data that cannot be decoded, no texture at all, or more
    // particles than can be had. A failed system is unscheduled again: release it.
    bool initWithFile(const char* file);
    bool initWithDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary);

    bool addParticle();
    bool isFull() { return m_uParticleCount == m_uTotalParticles; }
    void initParticle(sCCParticle* particle);
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Emits again from the start; every living particle dies at the next step.
    void resetSystem();

    const std::string& getParticleFile() const { return m_sPlistFile; }

protected:
    // The reader stored a texture from the file; renderers take the whole texture.
    virtual void textureLoadedFromFile() {}
    // A new autoreleased system made by create(), or null: shared by the renderers' creators.
    template <class System>
    static System* createFromFile(const char* file)
    {
        System* system = new System();
        if (system->initWithFile(file)) {
            system->autorelease();
            return system;
        }
        system->release();  // the factory's own reference: the object never leaves it
        return nullptr;
    }
    // The emitter's position in pixels that particle positions are measured against.
    CCPoint currentEmitterPosition();

    std::string m_sPlistFile;
    float m_fElapsed = 0;

    // gravity mode
    CCPoint m_tGravity;
    float m_fSpeed = 0;
    float m_fSpeedVar = 0;
    float m_fTangentialAccel = 0;
    float m_fTangentialAccelVar = 0;
    float m_fRadialAccel = 0;
    float m_fRadialAccelVar = 0;
    // radius mode
    float m_fStartRadius = 0;
    float m_fStartRadiusVar = 0;
    float m_fEndRadius = 0;
    float m_fEndRadiusVar = 0;
    float m_fRotatePerSecond = 0;
    float m_fRotatePerSecondVar = 0;

    std::unique_ptr<sCCParticle[]> m_pParticles;  // total-particles slots, the living first
    float m_fEmitCounter = 0;
    uint32_t m_uParticleIdx = 0;
    bool m_bIsActive = true;
    uint32_t m_uParticleCount = 0;
    float m_fDuration = 0;
    CCPoint m_tSourcePosition;
    CCPoint m_tPosVar;
    float m_fLife = 0;
    float m_fLifeVar = 0;
    float m_fAngle = 0;
    float m_fAngleVar = 0;
    float m_fStartSize = 0;
    float m_fStartSizeVar = 0;
    float m_fEndSize = 0;
    float m_fEndSizeVar = 0;
    ccColor4F m_tStartColor = {0, 0, 0, 0};
    ccColor4F m_tStartColorVar = {0, 0, 0, 0};
    ccColor4F m_tEndColor = {0, 0, 0, 0};
    ccColor4F m_tEndColorVar = {0, 0, 0, 0};
    float m_fStartSpin = 0;
    float m_fStartSpinVar = 0;
    float m_fEndSpin = 0;
    float m_fEndSpinVar = 0;
    float m_fEmissionRate = 0;
    uint32_t m_uTotalParticles = 0;
    CCRefPtr<CCTexture2D> m_pTexture;
    ccBlendFunc m_tBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    tCCPositionType m_ePositionType = kCCPositionTypeFree;
    bool m_bIsAutoRemoveOnFinish = false;
    int m_nEmitterMode = kCCParticleModeGravity;

private:
    bool readDictionary(CCMutableDictionary<std::string, CCObject*>* dictionary);
    bool loadTexture(CCMutableDictionary<std::string, CCObject*>* dictionary);
};

}  // namespace core2d
