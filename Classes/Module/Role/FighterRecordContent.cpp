/*
 * Compares two battleFighterInfo records member by member, following every record nested inside
 * them. Each members overload exposes a record as a tuple of references through structured
 * bindings. The record form of same pairs up two such tuples and recurses into each pair: vectors
 * compare by size and then element by element, arithmetic values by ==, and SCString by length and
 * then by bytes. A member whose type matches none of these overloads leaves no usable same, so the
 * call does not compile.
 */
#include "FighterRecordContent.h"

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Each record's members in declaration order. The structured bindings name every member, so a
// member added to a record and not here stops the build instead of going uncompared.
auto members(const itemPropertyInfo& r)
{
    // The tuple holds references into r, so building it copies no member.
    const auto& [type, value] = r;
    return std::tie(type, value);
}

auto members(const battleSubData& r)
{
    const auto& [nAtk, nDef, nLife, lucky, torpedoBonus, distance, yDistance, spare] = r;
    return std::tie(nAtk, nDef, nLife, lucky, torpedoBonus, distance, yDistance, spare);
}

auto members(const SubModeData& r)
{
    // The names here are local labels only. Both records go through this same binding and are
    // compared by position, so names that differ from the record's own still compare correctly.
    // Only the member count must match the record.
    const auto& [id, name, unlock_rule, face_photo_id, icon, des, grid1_lev, grid2_lev,
                 grid3_lev, fetter_bomb, fetter_magic, level_type, star_type, ticon,
                 durability, fix_time, fix_money, allicon, mp, sp, limit, skill_light,
                 max_level, sell_diamon, show_photo, fetter_photo, showdescription1,
                 showdescription2, point_max, need_money, unlock_des, base_defense,
                 base_hp, base_x_distance, base_y_distance, point_group, base_star] = r;
    return std::tie(id, name, unlock_rule, face_photo_id, icon, des, grid1_lev, grid2_lev,
                    grid3_lev, fetter_bomb, fetter_magic, level_type, star_type, ticon,
                    durability, fix_time, fix_money, allicon, mp, sp, limit, skill_light,
                    max_level, sell_diamon, show_photo, fetter_photo, showdescription1,
                    showdescription2, point_max, need_money, unlock_des, base_defense, base_hp,
                    base_x_distance, base_y_distance, point_group, base_star);
}

auto members(const BombinfoModeData& r)
{
    const auto& [id, name, unlock_rule, lookface, icon, des, fire_type, itemid, level_type,
                 star_type, fetter_magic, sicon, SkillId, order_level, type, usLevel,
                 ndistance, max_level, sell_diamon, show_photo, Ydistance, fatter_photo,
                 hurt_effect, hurt_effect_index, showdescription1, showdescription2,
                 fatter_sub, base_star] = r;
    return std::tie(id, name, unlock_rule, lookface, icon, des, fire_type, itemid, level_type,
                    star_type, fetter_magic, sicon, SkillId, order_level, type, usLevel,
                    ndistance, max_level, sell_diamon, show_photo, Ydistance, fatter_photo,
                    hurt_effect, hurt_effect_index, showdescription1, showdescription2,
                    fatter_sub, base_star);
}

auto members(const BombSkillInfo& r)
{
    const auto& [headValue, id, level, name, sortText, lookface, power, stater_effectlookface,
                 end_effectlookface, hurtEffect, hurtEffect_type, hurtEffect_index,
                 attackW, attackRange, Distance, attackStyle, nTargetType, Particleid,
                 hurtTargetAction, hurtblastAction, nNumber, nSound, nattackSound,
                 bufBegin, bufEnd, StateType, StateNum, Staterounds, data1, fetter_magic,
                 Slayicon, column22, text24, column23, text25, text26, text27] = r;
    return std::tie(headValue, id, level, name, sortText, lookface, power,
                    stater_effectlookface, end_effectlookface, hurtEffect, hurtEffect_type,
                    hurtEffect_index, attackW, attackRange, Distance, attackStyle, nTargetType,
                    Particleid, hurtTargetAction, hurtblastAction, nNumber, nSound,
                    nattackSound, bufBegin, bufEnd, StateType, StateNum, Staterounds, data1,
                    fetter_magic, Slayicon, column22, text24, column23, text25, text26, text27);
}

auto members(const TorpedoInfo& r)
{
    // modeData and skillInfo are records themselves and are compared through their own members
    // overloads.
    const auto& [headValue, idRole, type, icon, order_level, usLevel, nLookface, szName, nsort,
                 nAtk, nDef, power, powerExtra, stater_effectlookface, end_effectlookface,
                 hurtEffect, hurtEffect_type, hurtEffect_index, attackW, attackRange,
                 Distance, attackStyle, nTargetType, Particleid, hurtTargetAction,
                 hurtblastAction, lack, nNumber, nSound, nattackSound, bufBegin, bufEnd,
                 itemid, StateType, StateNum, Staterounds, data1, fetter_magic, Slayicon,
                 tailValue, bonusAtk, bombYdistance, modeData, skillInfo] = r;
    return std::tie(headValue, idRole, type, icon, order_level, usLevel, nLookface, szName,
                    nsort, nAtk, nDef, power, powerExtra, stater_effectlookface,
                    end_effectlookface, hurtEffect, hurtEffect_type, hurtEffect_index, attackW,
                    attackRange, Distance, attackStyle, nTargetType, Particleid,
                    hurtTargetAction, hurtblastAction, lack, nNumber, nSound, nattackSound,
                    bufBegin, bufEnd, itemid, StateType, StateNum, Staterounds, data1,
                    fetter_magic, Slayicon, tailValue, bonusAtk, bombYdistance, modeData,
                    skillInfo);
}

auto members(const battleFighterInfo& r)
{
    // battleTorpedoinfo, submodedata, skilldata and skillInfo recurse through their records'
    // overloads, so a difference deep inside any of them makes the whole records differ.
    const auto& [idRole, type_id, usLevel, nLookface, szName, order_level, fetter_bomb, icon,
                 usPosX, usPosY, ucDir, nCurrLife, nMaxLife, nCurrMana, nMaxMana, sp,
                 nAtk, nDef, attackDistance, attackDistanceY, Lucky, ucMagicAmount,
                 battleTorpedoinfo, ucCamp, isarnmater, nsort, Monster_ai, max_per_gen,
                 fetter_magic, strPosFace, ticon, myuAtk, item_group, submodedata,
                 skilldata, ai_id, attack_offsetX, attack_offsetY, FighterType, poto_icon,
                 bomblook, magicid, tail1, tail2, tail3, skillInfo] = r;
    return std::tie(idRole, type_id, usLevel, nLookface, szName, order_level, fetter_bomb, icon,
                    usPosX, usPosY, ucDir, nCurrLife, nMaxLife, nCurrMana, nMaxMana, sp, nAtk,
                    nDef, attackDistance, attackDistanceY, Lucky, ucMagicAmount,
                    battleTorpedoinfo, ucCamp, isarnmater, nsort, Monster_ai, max_per_gen,
                    fetter_magic, strPosFace, ticon, myuAtk, item_group, submodedata, skilldata,
                    ai_id, attack_offsetX, attack_offsetY, FighterType, poto_icon, bomblook,
                    magicid, tail1, tail2, tail3, skillInfo);
}

// Most texts of a record are empty: their lengths decide.
bool same(const VIZeridu::SCString& a, const VIZeridu::SCString& b)
{
    // For example, "ab" and "abc" fail on length alone. Two empty strings match without their data
    // being read.
    const int length = a.length();
    return length == b.length()
           && (length == 0 || std::memcmp(a.getData(), b.getData(), static_cast<size_t>(length)) == 0);
}

// The enable_if keeps records and vectors out of this overload, so plain values and records never
// compete. Floating values compare exactly with ==.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
bool same(T a, T b)
{
    return a == b;
}

// This is declared ahead so the vector overload can call it for vectors of records. The defaulted
// parameter removes it from overload resolution for any type without a members overload.
template <class Record, class = decltype(members(std::declval<const Record&>()))>
bool same(const Record& a, const Record& b);

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b)
{
    // A size mismatch ends the test before any element is read.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i]))
            return false;
    }
    return true;
}

template <class Tuple, size_t... I>
bool sameMembers(const Tuple& a, const Tuple& b, std::index_sequence<I...>)
{
    // The && fold goes left to right and stops at the first member pair that differs.
    return (same(std::get<I>(a), std::get<I>(b)) && ...);
}

template <class Record, class>
bool same(const Record& a, const Record& b)
{
    // ours is named so that its tuple type gives the member count for the index sequence.
    const auto ours = members(a);
    return sameMembers(ours, members(b), std::make_index_sequence<std::tuple_size_v<decltype(ours)>>());
}

}  // namespace

// Everything above inlined into one function: a lookup compares a whole record on every call.
[[gnu::flatten]] bool sameFighterContent(const battleFighterInfo& a, const battleFighterInfo& b)
{
    return same(a, b);
}
