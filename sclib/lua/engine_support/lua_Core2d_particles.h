// Preconditions of the Core2d entries of particle systems, parallax nodes, progress timers and
// render textures that scripts can break. The engine stops the program on some (a property of
// the other emitter mode, a parallax child without ratio, saving a texture that is not
// RGBA8888) and frees memory twice on others (an array handed to another parallax node). The
// entries test them first and raise a Lua error; the factories give nil and saveBuffer false.
#pragma once

#include "CCParallaxNode.h"
#include "CCParticleSystem.h"
#include "CCProgressTimer.h"
#include "CCRenderTexture.h"
#include "CCTexturePixelFormat.h"
#include "lua_Core2d_guards.h"
#include "tolua_entry.h"

namespace core2d {
// The particle record as scripts name it; no entry makes one.
typedef sCCParticle tCCParticle;
}  // namespace core2d

namespace core2d_script {

void checkGravityMode(const char* entry, core2d::CCParticleSystem* system);
void checkRadiusMode(const char* entry, core2d::CCParticleSystem* system);
// Particle records live inside their system: a box of one never comes from a script, so an
// entry that takes one always fails on its argument.
[[noreturn]] void refuseParticleBox(lua_State* L, const char* message);
void checkOwnParallaxArray(core2d::CCParallaxNode* node, const void* array);
[[noreturn]] void refuseParallaxTag();
void checkProgressType(int type);

template <class... Rest>
void checkGravityMode(const char* entry, core2d::CCParticleSystem* system, Rest...)
{
    checkGravityMode(entry, system);
}
template <class... Rest>
void checkRadiusMode(const char* entry, core2d::CCParticleSystem* system, Rest...)
{
    checkRadiusMode(entry, system);
}

}  // namespace core2d_script

namespace CCProgressTimerScript {
// nil for a nil file name (the texture cache stops on one).
core2d::CCProgressTimer* progressWithFile(const char* filename);
}  // namespace CCProgressTimerScript

namespace CCRenderTextureScript {
// end(true): drawing returns to the screen.
void endToLua(core2d::CCRenderTexture* texture);
// The whole texture, or from x to the right edge; false for a nil name, an area outside the
// texture, a texture not made in RGBA8888 or a file that cannot be written.
bool saveBuffer(core2d::CCRenderTexture* texture, const char* name);
bool saveBuffer(core2d::CCRenderTexture* texture, const char* name, int x);
// nil for a format that is not one of the pixel formats, besides what the engine refuses.
core2d::CCRenderTexture* create(int w, int h, int format);
}  // namespace CCRenderTextureScript

#define toluafix_guard_CCParticleSystem_getGravity(...) core2d_script::checkGravityMode("getGravity", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setGravity(...) core2d_script::checkGravityMode("setGravity", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getSpeed(...) core2d_script::checkGravityMode("getSpeed", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setSpeed(...) core2d_script::checkGravityMode("setSpeed", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getSpeedVar(...) core2d_script::checkGravityMode("getSpeedVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setSpeedVar(...) core2d_script::checkGravityMode("setSpeedVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getTangentialAccel(...) core2d_script::checkGravityMode("getTangentialAccel", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setTangentialAccel(...) core2d_script::checkGravityMode("setTangentialAccel", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getTangentialAccelVar(...) core2d_script::checkGravityMode("getTangentialAccelVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setTangentialAccelVar(...) core2d_script::checkGravityMode("setTangentialAccelVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getRadialAccel(...) core2d_script::checkGravityMode("getRadialAccel", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setRadialAccel(...) core2d_script::checkGravityMode("setRadialAccel", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getRadialAccelVar(...) core2d_script::checkGravityMode("getRadialAccelVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setRadialAccelVar(...) core2d_script::checkGravityMode("setRadialAccelVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getStartRadius(...) core2d_script::checkRadiusMode("getStartRadius", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setStartRadius(...) core2d_script::checkRadiusMode("setStartRadius", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getStartRadiusVar(...) core2d_script::checkRadiusMode("getStartRadiusVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setStartRadiusVar(...) core2d_script::checkRadiusMode("setStartRadiusVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getEndRadius(...) core2d_script::checkRadiusMode("getEndRadius", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setEndRadius(...) core2d_script::checkRadiusMode("setEndRadius", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getEndRadiusVar(...) core2d_script::checkRadiusMode("getEndRadiusVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setEndRadiusVar(...) core2d_script::checkRadiusMode("setEndRadiusVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getRotatePerSecond(...) core2d_script::checkRadiusMode("getRotatePerSecond", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setRotatePerSecond(...) core2d_script::checkRadiusMode("setRotatePerSecond", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_getRotatePerSecondVar(...) core2d_script::checkRadiusMode("getRotatePerSecondVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_setRotatePerSecondVar(...) core2d_script::checkRadiusMode("setRotatePerSecondVar", __VA_ARGS__)
#define toluafix_guard_CCParticleSystem_initParticle(...) \
    core2d_script::refuseParticleBox(tolua_S, "#ferror in function 'initParticle'.")
#define toluafix_guard_CCParticleSystem_updateQuadWithParticle(...) \
    core2d_script::refuseParticleBox(tolua_S, "#ferror in function 'updateQuadWithParticle'.")
#define toluafix_guard_CCParallaxNode_setParallaxArray(node, array) core2d_script::checkOwnParallaxArray(node, array)
// Variant 00 (ratio and offset) adds through the node's own addChild; variant 01 (a tag) has
// no ratio to place the child by.
#define toluafix_guard_CCParallaxNode_addChild(...) core2d_script::checkParallaxChild(__VA_ARGS__)
#define toluafix_guard_CCProgressTimer_setType(timer, type) core2d_script::checkProgressType(static_cast<int>(type))

namespace core2d_script {
inline void checkParallaxChild(core2d::CCParallaxNode* node, core2d::CCNode* child, unsigned int,
                               const core2d::CCPoint&, const core2d::CCPoint&)
{
    checkChildToAdd("addChild", node, child);
}
inline void checkParallaxChild(core2d::CCParallaxNode*, core2d::CCNode*, unsigned int, int)
{
    refuseParallaxTag();
}
}  // namespace core2d_script
