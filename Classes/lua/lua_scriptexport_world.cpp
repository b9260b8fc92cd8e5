/*
 * Adapts map, animation, progress, fighter and action calls for scripts by casting unsigned script
 * numbers to the int the natives take and filling in fixed trailing arguments. The sequence and
 * spawn builders pass up to six actions to the engine's null-terminated lists. ownTopBox ties a
 * reference to an engine object to a hidden userdata anchored to a box on the stack, so the
 * reference is released when that keeper is collected.
 */
#include "lua_scriptexport_world.h"

#include <limits>

#include "CCActionComposite.h"
#include "CCLuaCallFus.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "QzLookfaceParser.h"
#include "SCNode.h"
#include "SCProgressTimer.h"
#include "tolua_boxes.h"

namespace CMapMgrScript {

VIZeridu::SCBaseScene* getGameScene(CMapMgr* manager)
{
    return manager->getGameScene();
}

bool lualaunchMap(CMapMgr* manager, unsigned int mapId, unsigned int mapFile, const char* mapName,
                  unsigned int param4)
{
    // The native returns an integer, and any nonzero value reaches scripts as true. The trailing 0
    // is an argument scripts cannot give.
    return manager->lualaunchMap(static_cast<int>(mapId), static_cast<int>(mapFile), mapName,
                                 static_cast<int>(param4), 0) != 0;
}

void luaOnTouchAtMap(CMapMgr* manager, unsigned int x, unsigned int y, const char* text)
{
    // Above INT_MAX the int cast would give a negative coordinate, so such a touch returns early.
    // The touch is also dropped without a main scene, or when isMapSizePos answers true for the
    // point.
    constexpr unsigned int kMax = static_cast<unsigned int>(std::numeric_limits<int>::max());
    if (x > kMax || y > kMax || !manager->getMainScene() ||
        manager->isMapSizePos(static_cast<float>(x), static_cast<float>(y)))
        return;
    manager->luaOnTouchAtMap(static_cast<int>(x), static_cast<int>(y), text);
}

}  // namespace CMapMgrScript

namespace QzLookfaceParserScript {

VIZeridu::SCAnimation* getAnimationByIndex(unsigned int group, unsigned int index)
{
    return QzLookfaceParser::getAnimationByIndex(static_cast<int>(group), index, VIZeridu::EnumFrameAnchorFoot);
}

VIZeridu::SCAnimation* getAnimationByLookfaceAndIndex(unsigned int lookface, int direction)
{
    return QzLookfaceParser::getAnimationByLookfaceAndIndex(static_cast<int>(lookface), direction, 1);
}

}  // namespace QzLookfaceParserScript

namespace SCProgressTimerScript {

void PlayActions(SCProgressTimer* timer, const char* image, float first, float percent, bool whole)
{
    // The script's bool becomes the native's float: true gives 1.0, false 0.0.
    timer->PlayActions(image, first, percent, whole ? 1.0f : 0.0f);
}

}  // namespace SCProgressTimerScript

namespace CFighterScript {

void setCurBattleAttackSkill(CFighter* fighter, int skill, int kind)
{
    fighter->setCurBattleAttackSkill(skill, kind, 0, nullptr, 0);
}

}  // namespace CFighterScript

namespace CCLuaCallFusScript {

void setluaTag(core2d::CCLuaCallFus* action, VIZeridu::SCNode* node)
{
    // A nil node leaves the action's data as it was.
    if (node)
        action->setData(node->getTag());
}

void setluaTag(core2d::CCLuaCallFus* action, int tag)
{
    action->setData(tag);
}

}  // namespace CCLuaCallFusScript

namespace {

using Combiner = core2d::CCFiniteTimeAction* (*)(core2d::CCFiniteTimeAction*, ...);

// The engine's list ends at the first null, which scripts give as nil.
core2d::CCFiniteTimeAction* combine(Combiner how, core2d::CCFiniteTimeAction* a1, core2d::CCFiniteTimeAction* a2,
                                    core2d::CCFiniteTimeAction* a3, core2d::CCFiniteTimeAction* a4,
                                    core2d::CCFiniteTimeAction* a5, core2d::CCFiniteTimeAction* a6)
{
    // The trailing null ends the list even when all six are given. A nil among them ends it at
    // that place, so (a, nil, c) passes only a.
    return how(a1, a2, a3, a4, a5, a6, nullptr);
}

}  // namespace

namespace CCLuaSequenceFusScript {

core2d::CCFiniteTimeAction* create(core2d::CCFiniteTimeAction* a1, core2d::CCFiniteTimeAction* a2,
                                   core2d::CCFiniteTimeAction* a3, core2d::CCFiniteTimeAction* a4,
                                   core2d::CCFiniteTimeAction* a5, core2d::CCFiniteTimeAction* a6)
{
    return combine(&core2d::CCSequence::actions, a1, a2, a3, a4, a5, a6);
}

}  // namespace CCLuaSequenceFusScript

namespace CCLuaSpawnFusScript {

core2d::CCFiniteTimeAction* create(core2d::CCFiniteTimeAction* a1, core2d::CCFiniteTimeAction* a2,
                                   core2d::CCFiniteTimeAction* a3, core2d::CCFiniteTimeAction* a4,
                                   core2d::CCFiniteTimeAction* a5, core2d::CCFiniteTimeAction* a6)
{
    return combine(&core2d::CCSpawn::actions, a1, a2, a3, a4, a5, a6);
}

}  // namespace CCLuaSpawnFusScript

namespace scriptexport {

namespace {

const char kKeeper[] = "scriptexport.keptReference";

int releaseKept(lua_State* L)
{
    auto* slot = static_cast<core2d::CCObject**>(lua_touserdata(L, 1));
    // The slot is cleared before release, so a second call on the same keeper releases nothing.
    if (slot && *slot) {
        core2d::CCObject* object = *slot;
        *slot = nullptr;
        object->release();
    }
    return 0;
}

}  // namespace

void ownTopBox(lua_State* L, core2d::CCObject* object)
{
    // The box's index is taken before the keeper is pushed above it.
    const int box = lua_gettop(L);
    *static_cast<core2d::CCObject**>(lua_newuserdata(L, sizeof(core2d::CCObject*))) = object;
    // The metatable is made once per state under kKeeper; later calls reuse it, so __gc is set
    // only the first time.
    if (luaL_newmetatable(L, kKeeper)) {
        lua_pushcfunction(L, releaseKept);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    // The keeper, now on top, is anchored to the box, and settop then drops it from the stack,
    // leaving the box on top as it was.
    toluafix::anchorOwner(L, box, -1);
    lua_settop(L, box);
}

}  // namespace scriptexport
