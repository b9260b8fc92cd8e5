// The item service's submarine and torpedo data: the model, bomb-skill and level readers, the
// level bonuses, and the messages that deliver the player's submarines and torpedoes.
#include "CCCommon.h"
#include "Hero.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
#include "TableParser.h"
#include "TableRow.h"
#include "WSTransData.h"
#include "shopProcessor.h"

using HttpDataTrans::WSTransData;

using namespace itemmessages;

namespace {

// The four values that carry one submarine or torpedo of the player.
struct UnitValues {
    // Filled in this order from the message, which is also the order the four integers arrive in.
    int idRole, type, level, order;
};

UnitValues readUnit(WSTransData* data)
{
    // The four ReadInt calls are separate statements, so the fields are read in wire order;
    // swapping two lines swaps their meaning.
    UnitValues v;
    v.idRole = data->ReadInt();
    v.type = data->ReadInt();
    v.level = data->ReadInt();
    v.order = data->ReadInt();
    return v;
}

battleFighterInfo fighterOf(const UnitValues& v)
{
    battleFighterInfo fighter;
    fighter.idRole = static_cast<uint32_t>(v.idRole);
    fighter.type_id = v.type;
    // The level is narrowed to 16 bits, so for example 65537 becomes 1.
    fighter.usLevel = static_cast<uint16_t>(v.level);
    fighter.order_level = v.order;
    return fighter;
}

// An addition code's tens digit names the property, its units digit the mode.
bool isAttackBonusCode(int code)
{
    // For example, 51 and 151 both give property 5 in mode 1 and match, while 52 or 41 do not.
    // This is the same decoding setPropertyTypeData uses, where property 5 in mode 1 sets myuAtk.
    return (code / 10) % 10 == 5 && code % 10 == 1;
}

}  // namespace

// ---- readers -------------------------------------------------------------------------------------

void ItemProcessor::getSubModeDataInfo(unsigned int typeId, SubModeData& model)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(static_cast<int>(typeId), TABLE_SUBMARINE_TYPE));
    // valueOfTable gives "" rather than null for a missing row, so this catches it and leaves
    // every field of model as the caller passed it.
    if (row.empty())
        return;
    // `fetter_photo` has no column.
    using M = SubModeData;
    // Each listed member takes the next column of the submarine-type row, so inserting or removing
    // one shifts every later column.
    row.fill(model, &M::id, &M::name, &M::unlock_rule, &M::face_photo_id, &M::icon, &M::des, &M::grid1_lev,
             &M::grid2_lev, &M::grid3_lev, &M::fetter_bomb, &M::fetter_magic, &M::level_type, &M::star_type,
             &M::ticon, &M::durability, &M::fix_time, &M::fix_money, &M::allicon, &M::mp, &M::sp, &M::limit,
             &M::skill_light, &M::max_level, &M::sell_diamon, &M::show_photo, &M::showdescription1,
             &M::showdescription2, &M::point_max, &M::need_money, &M::unlock_des, &M::base_defense, &M::base_hp,
             &M::base_x_distance, &M::base_y_distance, &M::point_group, &M::base_star);
}

// A type without a row gives a default-constructed model.
SubModeData ItemProcessor::getSubModeDataInfo(unsigned int typeId)
{
    SubModeData model;
    getSubModeDataInfo(typeId, model);
    return model;
}

void ItemProcessor::getBombinfoModeDataInfo(unsigned int typeId, BombinfoModeData& model)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(static_cast<int>(typeId), TABLE_BOMB_TYPE));
    if (row.empty())
        return;
    // `order_level`, `type` and `usLevel` belong to the player's torpedo, not to the table.
    using M = BombinfoModeData;
    // Members take the bomb-type row's columns in this order.
    row.fill(model, &M::id, &M::name, &M::unlock_rule, &M::lookface, &M::icon, &M::des, &M::fire_type, &M::itemid,
             &M::level_type, &M::star_type, &M::fetter_magic, &M::sicon, &M::SkillId, &M::ndistance, &M::max_level,
             &M::sell_diamon, &M::show_photo, &M::Ydistance, &M::fatter_photo, &M::hurt_effect,
             &M::hurt_effect_index, &M::showdescription1, &M::showdescription2, &M::fatter_sub, &M::base_star);
}

BombinfoModeData ItemProcessor::getBombinfoModeDataInfo(unsigned int typeId)
{
    BombinfoModeData model;
    getBombinfoModeDataInfo(typeId, model);
    return model;
}

// Returns false and leaves skill untouched when the magic-type table has no row for skillId.
bool ItemProcessor::getBombSkilldata(int skillId, BombSkillInfo& skill)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(skillId, TABLE_MAGICTYPE));
    if (row.empty())
        return false;
    using S = BombSkillInfo;
    // These 23 members take columns 0 to 22; the four text fields below resume at column 24.
    row.fill(skill, &S::id, &S::name, &S::sortText, &S::lookface, &S::power, &S::attackRange, &S::attackW,
             &S::Particleid, &S::attackStyle, &S::hurtEffect, &S::hurtEffect_type, &S::hurtEffect_index,
             &S::hurtTargetAction, &S::hurtblastAction, &S::nNumber, &S::nSound, &S::nattackSound, &S::bufBegin,
             &S::bufEnd, &S::StateType, &S::StateNum, &S::Staterounds, &S::column22);
    // Column 23 is not read.
    row.fillFrom(24, skill, &S::text24, &S::text25, &S::text26, &S::text27);
    return true;
}

// ---- level bonuses -------------------------------------------------------------------------------

void ItemProcessor::setplayBattleFighter_data(battleFighterInfo& fighter, const LevelType& row)
{
    // Five (code, param) pairs in slot order. For code 21 with param 300, the tens digit 2 and
    // units digit 1 set nDef to 300; a later slot with the same property overwrites an earlier
    // one.
    const int32_t pairs[][2] = {
        {row.addition_type_1, row.addition_param_1}, {row.addition_type_2, row.addition_param_2},
        {row.addition_type_3, row.addition_param_3}, {row.addition_type_4, row.addition_param_4},
        {row.addition_type_5, row.addition_param_5},
    };
    for (const auto& [code, param] : pairs)
        setPropertyTypeData((code / 10) % 10, code % 10, param, fighter);
}

void ItemProcessor::setPropertyTypeData(int property, int mode, int value, battleFighterInfo& fighter)
{
    // Only mode 1 writes a value; any other units digit leaves the fighter unchanged.
    if (mode != 1)
        return;
    switch (property) {
    case 1: fighter.nAtk = value; break;
    case 2: fighter.nDef = value; break;
    case 3: fighter.Lucky = value; break;
    // Life sets both current and maximum, so the unit starts at full life.
    case 4: fighter.nCurrLife = fighter.nMaxLife = value; break;
    case 5: fighter.myuAtk = value; break;
    default: break;
    }
}

// ---- the player's submarines ---------------------------------------------------------------------

void ItemProcessor::SubDataMessage(WSTransData* data)
{
    Hero* hero = Hero::getSingleton();
    // The list is cleared before the null check, so even a null message empties the submarines, as
    // long as hero info exists.
    if (SRV_USER_INFO* info = hero->getHeroInfo())
        info->subData.clear();
    if (!data)
        return;
    const int n = data->ReadInt();
    // A negative count reads nothing, and the loop stops early when the body runs out.
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        battleFighterInfo fighter = fighterOf(readUnit(data));
        core2d::CCLog("SubDataMessage===_order_level  == %d", fighter.order_level);
        // A type missing from the table gives a default model, so fetter_magic takes the default
        // value.
        SubModeData model = getSubModeDataInfo(static_cast<uint32_t>(fighter.type_id));
        fighter.fetter_magic = model.fetter_magic;
        hero->addSubDatainfo(fighter, model);
    }
}

void ItemProcessor::UpdateAllSub(WSTransData* data)
{
    if (!data)
        return;
    const UnitValues v = readUnit(data);
    Hero* hero = Hero::getSingleton();
    // The first submarine whose type matches is updated in place by index and nothing is added;
    // only an unknown type goes on to be added below.
    if (const SRV_USER_INFO* info = hero->getHeroInfo())
        for (size_t i = 0; i < info->subData.size(); ++i)
            if (info->subData[i].type_id == v.type) {
                hero->setHero_sub(v.order, v.idRole, v.type, v.level, static_cast<int>(i));
                return;
            }
    battleFighterInfo fighter = fighterOf(v);
    SubModeData model = getSubModeDataInfo(static_cast<uint32_t>(v.type));
    fighter.fetter_magic = model.fetter_magic;
    hero->getSubInfo_uopdate(2, model, fighter);
}

// ---- the player's torpedoes ----------------------------------------------------------------------

TorpedoInfo ItemProcessor::torpedoOf(int idRole, int type, int level, int order, BombinfoModeData& model)
{
    TorpedoInfo torpedo;
    torpedo.idRole = static_cast<uint32_t>(idRole);
    torpedo.type = type;
    torpedo.usLevel = static_cast<uint16_t>(level);
    torpedo.order_level = order;

    // The model is not reset first, so on a missing row it keeps the caller's values; both callers
    // pass a freshly made one and then hand it on to the hero with the torpedo.
    getBombinfoModeDataInfo(static_cast<uint32_t>(type), model);
    torpedo.nLookface = model.lookface;
    torpedo.szName = model.name;
    torpedo.fetter_magic = model.fetter_magic;
    torpedo.icon = model.icon;
    torpedo.Distance = model.ndistance;
    torpedo.Slayicon = model.sicon;

    // The level row key is level_type times 1000 plus the level: level_type 3 and level 12 give
    // 3012. Only the first addition slot is checked for the attack bonus.
    const LevelType row = getLeveltypeData(model.level_type * 1000 + torpedo.usLevel);
    if (isAttackBonusCode(row.addition_type_1))
        torpedo.bonusAtk = row.addition_param_1;

    // The projectile takes the torpedo's look.
    getBombSkilldata(model.SkillId, torpedo.skillInfo);
    // Set after the skill row is read, so it overrides the table's name column.
    torpedo.skillInfo.name = torpedo.nLookface;
    return torpedo;
}

void ItemProcessor::BombinfoInfoMessage(WSTransData* data)
{
    Hero* hero = Hero::getSingleton();
    if (SRV_USER_INFO* info = hero->getHeroInfo())
        info->torpedoinfo.clear();
    // A null message yields a count of 0, so the loop never calls bodyLeft with null, yet the list
    // is still cleared and the shop still refreshed.
    const int n = data ? data->ReadInt() : 0;
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        const UnitValues v = readUnit(data);
        BombinfoModeData model;
        TorpedoInfo torpedo = torpedoOf(v.idRole, v.type, v.level, v.order, model);
        hero->addBombDatainfo(torpedo, model);
    }
    // Runs after every torpedo list, even an empty one.
    shopProcessor::getSingleton()->getShopItem();
}

void ItemProcessor::UpdateAllBomb(WSTransData* data)
{
    if (!data)
        return;
    const UnitValues v = readUnit(data);
    Hero* hero = Hero::getSingleton();
    if (const SRV_USER_INFO* info = hero->getHeroInfo())
        for (size_t i = 0; i < info->torpedoinfo.size(); ++i)
            if (info->torpedoinfo[i].type == v.type) {
                hero->setHero_Bomb(v.order, v.idRole, v.type, v.level, static_cast<int>(i));
                return;
            }
    BombinfoModeData model;
    TorpedoInfo torpedo = torpedoOf(v.idRole, v.type, v.level, v.order, model);
    // Only a type the hero does not hold yet reaches this point.
    hero->addBombDatainfo_update(torpedo, model, 0);
}
