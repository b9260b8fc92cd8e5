/*
 * Gives scripts the process base's four-number play through an explicit upcast, and refuses
 * armatures not yet initialised.
 */
#include "lua_Core2d_armature.h"

#include "CCArmatureAnimation.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

void playProcess(CCArmatureAnimation* animation, int durationTo, int durationTween, int loop, int tweenEasing)
{
    static_cast<CCProcessBase*>(animation)->play(durationTo, durationTween, loop, tweenEasing);
}

void checkInitialised(const char* entry, CCArmature* armature)
{
    // A null bone dictionary marks an armature made with new but never initialised.
    if (!armature->getBoneDic())
        throw toluafix::ScriptError(std::string("error in function '") + entry + "': the armature is not initialised");
}

}  // namespace core2d_script
