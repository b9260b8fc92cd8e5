// What the Core2d entries of armatures need beside the engine: the type behind the opaque
// "CCDictionary" box of the bone dictionary, the process base's four-number play (hidden in
// C++ by the controller's own play), and a test that an armature made with new has been
// initialised before entries that walk its bones, which it has none of until then.
#pragma once

#include <string>

#include "CCArmature.h"
#include "CCMutableDictionary.h"

// The bone dictionary reaches scripts under the engine's type name.
using CCDictionary = core2d::CCMutableDictionary<std::string, core2d::CCBone*>;

namespace core2d_script {

void playProcess(core2d::CCArmatureAnimation* animation, int durationTo, int durationTween, int loop,
                 int tweenEasing);

void checkInitialised(const char* entry, core2d::CCArmature* armature);

// Entries whose other arguments do not change what must hold.
template <class... Rest>
void checkInitialised(const char* entry, core2d::CCArmature* armature, const Rest&...)
{
    checkInitialised(entry, armature);
}

}  // namespace core2d_script

#define toluafix_guard_CCArmature_addBone(...) core2d_script::checkInitialised("addBone", __VA_ARGS__)
#define toluafix_guard_CCArmature_getBone(...) core2d_script::checkInitialised("getBone", __VA_ARGS__)
#define toluafix_guard_CCArmature_changeBoneParent(...) core2d_script::checkInitialised("changeBoneParent", __VA_ARGS__)
#define toluafix_guard_CCArmature_removeBone(...) core2d_script::checkInitialised("removeBone", __VA_ARGS__)
#define toluafix_guard_CCArmature_boundingBox(...) core2d_script::checkInitialised("boundingBox", __VA_ARGS__)
#define toluafix_guard_CCArmature_getBoneAtPoint(...) core2d_script::checkInitialised("getBoneAtPoint", __VA_ARGS__)
#define toluafix_guard_CCArmature_visit(...) core2d_script::checkInitialised("visit", __VA_ARGS__)
#define toluafix_guard_CCArmature_update(...) core2d_script::checkInitialised("update", __VA_ARGS__)
#define toluafix_guard_CCArmature_draw(...) core2d_script::checkInitialised("draw", __VA_ARGS__)
#define toluafix_guard_CCArmature_updateOffsetPoint(...) core2d_script::checkInitialised("updateOffsetPoint", __VA_ARGS__)
#define toluafix_guard_CCArmature_getTexureAtlasWithTexture(...) \
    core2d_script::checkInitialised("getTexureAtlasWithTexture", __VA_ARGS__)
#define toluafix_guard_CCArmature_setParentBone(...) core2d_script::checkInitialised("setParentBone", __VA_ARGS__)
