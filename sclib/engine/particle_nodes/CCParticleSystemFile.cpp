// Reading a particle file: a property list of decimal texts under fixed keys, with the
// texture named beside the file or embedded as gzip-compressed image bytes in Base64.
// Particle files come with the resources, but a damaged one must only cost its effect: every
// fault gives false, never a stop.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCParticleSystem.h"
#include "CCPointExtension.h"
#include "CCString.h"
#include "CCTextureCache.h"
#include "ZipUtils.h"
#include "base64.h"

namespace core2d {

namespace {

using Dictionary = CCMutableDictionary<std::string, CCObject*>;

// The text under key; a missing key, a value of another kind or no dictionary read as "".
std::string textFor(Dictionary* dictionary, const char* key)
{
    if (!dictionary)
        return std::string();
    const CCString* text = dynamic_cast<CCString*>(dictionary->objectForKey(key));
    return text ? text->m_sString : std::string();
}

// Read as atoi reads, except that values beyond the int range saturate.
int intFor(Dictionary* dictionary, const char* key)
{
    const long long value = std::strtoll(textFor(dictionary, key).c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Read as atof reads; values beyond the float range become infinities.
float floatFor(Dictionary* dictionary, const char* key)
{
    const double value = std::strtod(textFor(dictionary, key).c_str(), nullptr);
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

ccColor4F colorFor(Dictionary* dictionary, const std::string& prefix)
{
    return ccColor4F{floatFor(dictionary, (prefix + "Red").c_str()), floatFor(dictionary, (prefix + "Green").c_str()),
                     floatFor(dictionary, (prefix + "Blue").c_str()), floatFor(dictionary, (prefix + "Alpha").c_str())};
}

// Base64 text of gzip or zlib data holding a PNG or JPEG; null with a log line when any
// layer is broken.
std::unique_ptr<CCImage> decodeEmbeddedImage(const std::string& text)
{
    if (text.size() > UINT32_MAX) {
        CCLog("Particle file: embedded image text too long");
        return nullptr;
    }
    unsigned char* decoded = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<unsigned int>(text.size()), &decoded);
    std::unique_ptr<unsigned char[]> decodedOwner(decoded);
    if (decodedLength <= 0 || !decoded) {
        CCLog("Particle file: embedded image is not Base64");
        return nullptr;
    }
    unsigned char* inflated = nullptr;
    const int inflatedLength =
        ZipUtils::ccInflateMemory(decoded, static_cast<unsigned int>(decodedLength), &inflated);
    std::unique_ptr<unsigned char[]> inflatedOwner(inflated);
    if (inflatedLength <= 0 || !inflated) {
        CCLog("Particle file: embedded image is not compressed data");
        return nullptr;
    }
    auto image = std::make_unique<CCImage>();
    if (!image->initWithImageData(inflated, inflatedLength, kCCImageFormatJPG)) {
        CCLog("Particle file: embedded image cannot be decoded");
        return nullptr;
    }
    return image;
}

}  // namespace

bool CCParticleSystem::initWithFile(const char* file)
{
    if (!file || !*file) {
        CCLog("Particle file: no file name");
        return false;
    }
    const char* resolved = CCFileUtils::fullPathFromRelativePath(file);
    m_sPlistFile = resolved ? resolved : file;
    auto dictionary = CCRefPtr<Dictionary>::adopt(CCFileUtils::dictionaryWithContentsOfFileThreadSafe(m_sPlistFile.c_str()));
    // A missing file, or one that is no dictionary list, reads as an empty dictionary.
    if (!dictionary || dictionary->count() == 0) {
        CCLog("Particle file: %s cannot be read as a particle list", m_sPlistFile.c_str());
        return false;
    }
    return initWithDictionary(dictionary);
}

bool CCParticleSystem::initWithDictionary(Dictionary* dictionary)
{
    if (readDictionary(dictionary))
        return true;
    unscheduleUpdate();
    return false;
}

bool CCParticleSystem::readDictionary(Dictionary* dictionary)
{
    const int maxParticles = intFor(dictionary, "maxParticles");
    if (maxParticles < 0) {
        CCLog("Particle file: negative particle count %d", maxParticles);
        return false;
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles)))
        return false;

    m_fAngle = floatFor(dictionary, "angle");
    m_fAngleVar = floatFor(dictionary, "angleVariance");
    m_fDuration = floatFor(dictionary, "duration");
    m_tBlendFunc.src = static_cast<GLenum>(intFor(dictionary, "blendFuncSource"));
    m_tBlendFunc.dst = static_cast<GLenum>(intFor(dictionary, "blendFuncDestination"));
    m_tStartColor = colorFor(dictionary, "startColor");
    m_tStartColorVar = colorFor(dictionary, "startColorVariance");
    m_tEndColor = colorFor(dictionary, "finishColor");
    m_tEndColorVar = colorFor(dictionary, "finishColorVariance");
    m_fStartSize = floatFor(dictionary, "startParticleSize");
    m_fStartSizeVar = floatFor(dictionary, "startParticleSizeVariance");
    m_fEndSize = floatFor(dictionary, "finishParticleSize");
    m_fEndSizeVar = floatFor(dictionary, "finishParticleSizeVariance");
    setPosition(ccp(floatFor(dictionary, "sourcePositionx"), floatFor(dictionary, "sourcePositiony")));
    m_tPosVar = ccp(floatFor(dictionary, "sourcePositionVariancex"), floatFor(dictionary, "sourcePositionVariancey"));
    m_fStartSpin = floatFor(dictionary, "rotationStart");
    m_fStartSpinVar = floatFor(dictionary, "rotationStartVariance");
    m_fEndSpin = floatFor(dictionary, "rotationEnd");
    m_fEndSpinVar = floatFor(dictionary, "rotationEndVariance");

    m_nEmitterMode = intFor(dictionary, "emitterType");
    if (m_nEmitterMode == kCCParticleModeGravity) {
        m_tGravity = ccp(floatFor(dictionary, "gravityx"), floatFor(dictionary, "gravityy"));
        m_fSpeed = floatFor(dictionary, "speed");
        m_fSpeedVar = floatFor(dictionary, "speedVariance");
        m_fRadialAccel = floatFor(dictionary, "radialAcceleration");
        m_fRadialAccelVar = floatFor(dictionary, "radialAccelVariance");
        m_fTangentialAccel = floatFor(dictionary, "tangentialAcceleration");
        m_fTangentialAccelVar = floatFor(dictionary, "tangentialAccelVariance");
    } else if (m_nEmitterMode == kCCParticleModeRadius) {
        m_fStartRadius = floatFor(dictionary, "maxRadius");
        m_fStartRadiusVar = floatFor(dictionary, "maxRadiusVariance");
        m_fEndRadius = floatFor(dictionary, "minRadius");
        m_fEndRadiusVar = 0;
        m_fRotatePerSecond = floatFor(dictionary, "rotatePerSecond");
        m_fRotatePerSecondVar = floatFor(dictionary, "rotatePerSecondVariance");
    } else {
        CCLog("Particle file: unknown emitter type %d", m_nEmitterMode);
        return false;
    }

    m_fLife = floatFor(dictionary, "particleLifespan");
    m_fLifeVar = floatFor(dictionary, "particleLifespanVariance");
    m_fEmissionRate = static_cast<float>(m_uTotalParticles) / m_fLife;

    return loadTexture(dictionary);
}

bool CCParticleSystem::loadTexture(Dictionary* dictionary)
{
    const std::string name = textFor(dictionary, "textureFileName");
    const std::string fullPath = CCFileUtils::fullPathFromRelativeFile(name.c_str(), m_sPlistFile.c_str());
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();

    CCTexture2D* texture = nullptr;
    bool owned = false;  // a texture made without a cache key comes with our reference
    if (!name.empty()) {
        // A missing image is fine when the file embeds it, so no alert for it.
        const bool popup = CCFileUtils::getIsPopupNotify();
        CCFileUtils::setIsPopupNotify(false);
        texture = cache->addImage(fullPath.c_str(), 0);
        CCFileUtils::setIsPopupNotify(popup);
    }
    if (!texture) {
        const std::string data = textFor(dictionary, "textureImageData");
        if (!data.empty()) {
            std::unique_ptr<CCImage> image = decodeEmbeddedImage(data);
            if (!image)
                return false;
            // Without a name the folder alone would be shared by every such file beside it.
            const std::string key = name.empty() ? m_sPlistFile : fullPath;
            texture = cache->addUIImage(image.get(), key.empty() ? nullptr : key.c_str());
            owned = key.empty();
            if (!texture) {
                CCLog("Particle file: %s: embedded image cannot be made a texture", m_sPlistFile.c_str());
                return false;
            }
        }
    }
    if (!texture) {
        CCLog("Particle file: %s names no texture that can be loaded", m_sPlistFile.c_str());
        return false;
    }
    // Stored as it is: the blend function of the file stays, whatever the texture's alpha.
    if (owned)
        m_pTexture = CCRefPtr<CCTexture2D>::adopt(texture);
    else
        m_pTexture = texture;
    textureLoadedFromFile();
    return true;
}

}  // namespace core2d
