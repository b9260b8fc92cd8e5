// The game module's entries of the world map, its interface and the script actions that are
// not one native call with the script's arguments: the game scene handed out as the scene class
// scripts know, the launch with no background picture, the scripts' tap (which reaches the
// battle only on the map), the fixed values some natives take beside the scripts' own, the tag
// of a script call action, and the sequence and spawn makers.
#pragma once

#include "lua_scriptexport_widgets.h"

class CFighter;
class CMapMgr;
class SCProgressTimer;

namespace core2d {
class CCFiniteTimeAction;
class CCLuaCallFus;
}  // namespace core2d

namespace VIZeridu {
class SCAnimation;
class SCBaseScene;
class SCNode;
}  // namespace VIZeridu

// Type names of factories that exist for scripts only: the objects they make are plain engine
// sequences and spawns.
class CCLuaSequenceFus;
class CCLuaSpawnFus;

namespace CMapMgrScript {
VIZeridu::SCBaseScene* getGameScene(CMapMgr* manager);
// The fifth value, the background picture, is always 0 (none); true when the launch was made.
bool lualaunchMap(CMapMgr* manager, unsigned int mapId, unsigned int mapFile, const char* mapName,
                  unsigned int param4);
// A tap outside the map, or with no map scene, does nothing.
void luaOnTouchAtMap(CMapMgr* manager, unsigned int x, unsigned int y, const char* text);
}  // namespace CMapMgrScript

namespace QzLookfaceParserScript {
// Foot-anchored.
VIZeridu::SCAnimation* getAnimationByIndex(unsigned int group, unsigned int index);
// Of the action 1.
VIZeridu::SCAnimation* getAnimationByLookfaceAndIndex(unsigned int lookface, int direction);
}  // namespace QzLookfaceParserScript

namespace SCProgressTimerScript {
// The flag reaches the native's last value as 1 or 0.
void PlayActions(SCProgressTimer* timer, const char* image, float first, float percent, bool whole);
}  // namespace SCProgressTimerScript

namespace CFighterScript {
// No mode, text or extra value.
void setCurBattleAttackSkill(CFighter* fighter, int skill, int kind);
}  // namespace CFighterScript

namespace CCLuaCallFusScript {
// The node's tag; no node keeps the tag there is.
void setluaTag(core2d::CCLuaCallFus* action, VIZeridu::SCNode* node);
void setluaTag(core2d::CCLuaCallFus* action, int tag);
}  // namespace CCLuaCallFusScript

namespace CCLuaSequenceFusScript {
// Up to the first null; the first alone when it is alone, null when it is null.
core2d::CCFiniteTimeAction* create(core2d::CCFiniteTimeAction* a1, core2d::CCFiniteTimeAction* a2,
                                   core2d::CCFiniteTimeAction* a3, core2d::CCFiniteTimeAction* a4,
                                   core2d::CCFiniteTimeAction* a5, core2d::CCFiniteTimeAction* a6);
}  // namespace CCLuaSequenceFusScript

namespace CCLuaSpawnFusScript {
core2d::CCFiniteTimeAction* create(core2d::CCFiniteTimeAction* a1, core2d::CCFiniteTimeAction* a2,
                                   core2d::CCFiniteTimeAction* a3, core2d::CCFiniteTimeAction* a4,
                                   core2d::CCFiniteTimeAction* a5, core2d::CCFiniteTimeAction* a6);
}  // namespace CCLuaSpawnFusScript

// The two actions that the native hands over with their one reference: the script's box takes
// it and gives it back when scripts drop the box (a node running the action, or a sequence
// holding it, keeps its own).
#define toluafix_guard_CCLuaCallFus_create(handler) scriptexport::CollectResult collectAction(tolua_S)
#define toluafix_guard_CCImgeRect_create(duration, image, mode) scriptexport::CollectResult collectAction(tolua_S)
