/*
 * Implements the script forms of the application, log and point-list draw calls, and the scene and
 * segment tests run before director and draw entries. Failures throw a ScriptError naming the
 * entry. DirectorView reads the director's protected scene stack, so that the run and pop tests
 * can look at it as well as at the running scene.
 */
#include "lua_Core2d_director.h"

#include <algorithm>
#include <string>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCScene.h"
#include "tolua_entry.h"

using namespace core2d;

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

// The director keeps its scene stack to itself; a derived class may count it.
struct DirectorView : CCDirector {
    static unsigned int stackedScenes(CCDirector* director)
    {
        CCMutableArray<CCScene*>* stack = director->*(&DirectorView::m_pobScenesStack);
        // A director without a stack counts as holding no scenes.
        return stack ? stack->count() : 0;
    }
};

}  // namespace

CCApplication& sharedApplication()
{
    CCApplication* application = CCApplication::sharedApplicationIfAny();
    if (!application)
        refuse("sharedApplication", "no application object exists");
    return *application;
}

void luaLog(const char* text)
{
    CCLog("%s", text ? text : "");
}

void drawPoints(const CCPoint* point, unsigned int count)
{
    if (point)
        ccDrawPoints(point, std::min(count, 1u));
}

void drawPoly(const CCPoint* point, int count, bool closePolygon)
{
    if (point)
        ccDrawPoly(point, std::clamp(count, 0, 1), closePolygon);
}

void checkSegments(const char* entry, int segments)
{
    // Only the upper bound is tested: 65536 passes, 65537 is refused.
    if (segments > kMaxDrawSegments)
        refuse(entry, "too many segments (at most 65536)");
}

void checkSceneToRun(CCDirector* director, CCScene* scene)
{
    checkSceneGiven("runWithScene", scene);
    // A scene pushed before the first frame is not running yet but already on the stack.
    if (director->getRunningScene() || DirectorView::stackedScenes(director) > 0)
        refuse("runWithScene", "a scene is already running");
}

void checkSceneGiven(const char* entry, CCScene* scene)
{
    if (!scene)
        refuse(entry, "the scene should not be null");
}

void checkSceneToPop(CCDirector* director)
{
    if (!director->getRunningScene() || DirectorView::stackedScenes(director) == 0)
        refuse("popScene", "no scene to pop");
}

}  // namespace core2d_script
