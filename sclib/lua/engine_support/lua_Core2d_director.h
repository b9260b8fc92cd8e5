// What the Core2d entries of the director, the application, logging, alerts and the draw
// functions need beside the engine: the operations whose script form differs from the engine's
// (the log takes its text literally, the point-list draws have one point) and the engine
// preconditions that scripts can break, tested first so that a Lua error is raised instead of
// the program stopping (tolua_hook.lua calls toluafix_guard_<Class>_<entry> when defined).
#pragma once

#include "CCApplicationProtocol.h"
#include "CCGeometry.h"

namespace core2d {
class CCDirector;
class CCScene;
}  // namespace core2d

// Scripts know the application as CCApplication; above the platform layer it is reached
// through the protocol every platform's application implements.
using CCApplication = core2d::CCApplicationProtocol;

namespace core2d_script {

// The application object; a Lua error when none exists.
CCApplication& sharedApplication();
// Logs the text as it stands ("%" included); nil logs an empty line.
void luaLog(const char* text);
// A script hands one point box: at most that one point is drawn, whatever the count says.
void drawPoints(const core2d::CCPoint* point, unsigned int count);
void drawPoly(const core2d::CCPoint* point, int count, bool closePolygon);

// Curves are drawn from one allocation of segments + 1 points: a script's count is bounded.
constexpr int kMaxDrawSegments = 65536;
void checkSegments(const char* entry, int segments);

void checkSceneToRun(core2d::CCDirector* director, core2d::CCScene* scene);
void checkSceneGiven(const char* entry, core2d::CCScene* scene);
void checkSceneToPop(core2d::CCDirector* director);

}  // namespace core2d_script

#define toluafix_guard_ccDrawCircle(center, radius, angle, segments, line) \
    core2d_script::checkSegments("ccDrawCircle", segments)
#define toluafix_guard_ccDrawQuadBezier(origin, control, destination, segments) \
    core2d_script::checkSegments("ccDrawQuadBezier", segments)
#define toluafix_guard_ccDrawCubicBezier(origin, control1, control2, destination, segments) \
    core2d_script::checkSegments("ccDrawCubicBezier", segments)
#define toluafix_guard_CCDirector_runWithScene(director, scene) core2d_script::checkSceneToRun(director, scene)
#define toluafix_guard_CCDirector_pushScene(director, scene) core2d_script::checkSceneGiven("pushScene", scene)
#define toluafix_guard_CCDirector_replaceScene(director, scene) core2d_script::checkSceneGiven("replaceScene", scene)
#define toluafix_guard_CCDirector_popScene(director) core2d_script::checkSceneToPop(director)
