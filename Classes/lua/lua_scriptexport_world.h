// The game module's entries of the world map, its interface and the script actions that are
// not one native call with the script's arguments: the game scene handed out as the scene class
// scripts know, the launch with no background picture, the scripts' tap (which reaches the
// battle only on the map), the fixed values some natives take beside the scripts' own, the tag
// of a script call action, and the sequence and spawn makers.
#pragma once

#include "tolua_entry.h"

class CFighter;
class CMapMgr;
class SCProgressTimer;

namespace core2d {
class CCFiniteTimeAction;
class CCImgeRect;
class CCLuaCallFus;
class CCObject;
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

namespace scriptexport {

// Gives the box at the top of the stack the object's one reference: the box keeps a small
// keeper that releases the object when the box has been collected. (The class itself has no
// collector for tolua++ to run.)
void ownTopBox(lua_State* L, core2d::CCObject* object);

// Lives through the rest of an entry that makes an action whose one reference the native hands
// to the caller: the result's box takes it (a node running the action, or a sequence holding
// it, keeps its own).
template <class T>
class OwnResult {
public:
    explicit OwnResult(lua_State* L) : state(L), top(lua_gettop(L)) {}
    ~OwnResult()
    {
        if (lua_gettop(state) == top + 1 && lua_isuserdata(state, -1))
            if (T* object = static_cast<T*>(tolua_tousertype(state, -1, nullptr)))
                ownTopBox(state, object);
    }
    OwnResult(const OwnResult&) = delete;
    OwnResult& operator=(const OwnResult&) = delete;

private:
    lua_State* state;
    int top;
};

}  // namespace scriptexport

#define toluafix_guard_CCLuaCallFus_create(handler) scriptexport::OwnResult<core2d::CCLuaCallFus> ownAction(tolua_S)
#define toluafix_guard_CCImgeRect_create(duration, image, mode) \
    scriptexport::OwnResult<core2d::CCImgeRect> ownAction(tolua_S)
