/*
 * Checks that script entries run before the engine call: each one either returns or throws
 * toluafix::ScriptError with a message naming the entry. refuseParticleBox is the exception and
 * reports through toluafix_error. The script wrappers filter their inputs so that bad ones give
 * nil or false and never reach the engine.
 */
#include "lua_Core2d_particles.h"

#include <string>

#include "CCImage.h"

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

}  // namespace

// Every gravity-mode getter and setter in the header's guard macros comes here, so a system in
// radius mode raises before the property is read or written.
void checkGravityMode(const char* entry, core2d::CCParticleSystem* system)
{
    if (system->getEmitterMode() != core2d::kCCParticleModeGravity)
        refuse(entry, "a gravity-mode property of a system in radius mode");
}

void checkRadiusMode(const char* entry, core2d::CCParticleSystem* system)
{
    if (system->getEmitterMode() != core2d::kCCParticleModeRadius)
        refuse(entry, "a radius-mode property of a system in gravity mode");
}

void refuseParticleBox(lua_State* L, const char* message)
{
    // The record names argument 2 as a tCCParticle, so the reported error points at the particle
    // box the script passed.
    tolua_Error record{};
    record.index = 2;
    record.array = 0;
    record.type = "tCCParticle";
    toluafix_error(L, message, &record);
}

// The node frees its array when it goes: another node's array (freed twice), a script's
// stand-in or nil (lost, then read) must not become it. Its own array changes nothing.
void checkOwnParallaxArray(core2d::CCParallaxNode* node, const void* array)
{
    // Both nil and any array other than the node's current one raise. Handing the node its current
    // array back passes.
    if (!array || array != node->getParallaxArray())
        refuse("setParallaxArray", "only the node's own array can be set");
}

void refuseParallaxTag()
{
    refuse("addChild", "a parallax child needs a ratio and an offset: use addChild(child, z, ratio, offset)");
}

void checkProgressType(int type)
{
    // Only integers from kCCProgressTimerTypeRadialCCW through kCCProgressTimerTypeVerticalBarTB
    // pass; anything below or above raises before setType runs.
    if (type < core2d::kCCProgressTimerTypeRadialCCW || type > core2d::kCCProgressTimerTypeVerticalBarTB)
        refuse("setType", "unknown progress type");
}

}  // namespace core2d_script

namespace CCProgressTimerScript {

core2d::CCProgressTimer* progressWithFile(const char* filename)
{
    return filename ? core2d::CCProgressTimer::progressWithFile(filename) : nullptr;
}

}  // namespace CCProgressTimerScript

namespace CCRenderTextureScript {

void endToLua(core2d::CCRenderTexture* texture)
{
    texture->end(true);
}

bool saveBuffer(core2d::CCRenderTexture* texture, const char* name, int x)
{
    // Only 32-bit pixels can be read back into an image.
    if (!name || texture->getPixelFormat() != core2d::kCCTexture2DPixelFormat_RGBA8888)
        return false;
    return texture->saveBuffer(name, x, 0, 0, 0);
}

bool saveBuffer(core2d::CCRenderTexture* texture, const char* name)
{
    // With x = 0, the same name and pixel-format checks apply.
    return saveBuffer(texture, name, 0);
}

core2d::CCRenderTexture* create(int w, int h, int format)
{
    // The cast happens only after the range check, so the engine never receives an integer outside
    // Automatic through PVRTC2.
    if (format < core2d::kCCTexture2DPixelFormat_Automatic || format > core2d::kCCTexture2DPixelFormat_PVRTC2)
        return nullptr;
    return core2d::CCRenderTexture::renderTextureWithWidthAndHeight(
        w, h, static_cast<core2d::CCTexture2DPixelFormat>(format));
}

}  // namespace CCRenderTextureScript
