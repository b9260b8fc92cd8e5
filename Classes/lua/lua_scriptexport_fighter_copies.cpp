#include "lua_scriptexport_fighter_copies.h"

#include "Hero.h"
#include "lua_scriptexport_numbers.h"
#include "tolua_boxes.h"

namespace {

int getSubInfo(lua_State* L)
{
    tolua_Error err;
    if (!toluafix_isself(L, 1, "Hero", 0, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        toluafix_error(L, "#ferror in function 'getSubInfo'.", &err);
    auto* self = static_cast<Hero*>(tolua_tousertype(L, 1, nullptr));
    const int index = scriptexport_tonumber<int>(L, 2, 0);
    if (!self)
        toluafix_error(L, "invalid 'self' in function 'getSubInfo'", nullptr);
    // No note of the box for emptying it on the record's death: the record dies only after
    // its one box has been collected.
    toluafix::pushRecordedBox(L, self->shareSubInfo(index), "battleFighterInfo");
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

}  // namespace

int tolua_scriptexport_Hero_getSubInfo00(lua_State* L)
{
    return toluafix_guarded<getSubInfo>(L);
}
