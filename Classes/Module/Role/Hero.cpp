/*
 * Keeps the player's server record, owns it once it is set, and answers lookups over its submarine
 * and torpedo lists. Each index, id and type lookup remembers its last hit in a member, so a miss
 * returns the previous result rather than an empty record. The submarine index lookup stores into
 * a shared record that shareSubInfo can hand out. A submarine's battle values come from the
 * level-type table through ItemProcessor and then from skillData. Level unlocks are read once into
 * levelUnlocks, keyed by level, and checked by up_Levalunlock when the level rises.
 */
#include "Hero.h"

#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "LuaReCall.h"
#include "ScriptBoxes.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "TableRow.h"
#include "triggerEffect.h"

using VIZeridu::SCString;

Hero* Hero::s_singleton = nullptr;

namespace {

// Field 2 of a level's row in the level table, when the row has at least three fields.
bool experienceCapOf(int level, int32_t& cap)
{
    // A row with fewer than three fields leaves cap as it was, so callers keep their fallback
    // value.
    const TableRow row(TableParser::getSingleton()->valueOfTable(level, TABLE_LEVEL_EXP));
    if (row.size() < 3)
        return false;
    cap = row.intAt(2);
    return true;
}

// An amount as the windows show it, taken as a signed 32-bit number.
SCString moneyText(uint32_t amount)
{
    // For example, 9999 prints as "9999", 123456 as "12" followed by the str0285 text, and
    // 250000000 as "2" followed by the str0284 text. An amount above the signed range becomes
    // negative and takes the first branch.
    const int32_t n = static_cast<int32_t>(amount);
    if (n < 10000)
        return SCString(std::to_string(n));
    if (n > 99999999)
        return SCString(std::to_string(n / 100000000) + LanguageTextParser::getSingleton()->valueOfKey("str0284"));
    return SCString(std::to_string(n / 10000) + LanguageTextParser::getSingleton()->valueOfKey("str0285"));
}

// The entry at index; null when the index is outside the list or there is none.
template <typename Record>
const Record* entryAt(const std::vector<Record>* list, int index)
{
    // A negative index is rejected before the cast to size_t, so -1 cannot wrap to a huge index.
    if (list && index >= 0 && static_cast<size_t>(index) < list->size())
        return &(*list)[static_cast<size_t>(index)];
    return nullptr;
}

// The entry at index, remembered in `last`; `last` again when the index is outside the list.
template <typename Record>
const Record& pickByIndex(const std::vector<Record>* list, int index, Record& last)
{
    if (const Record* found = entryAt(list, index))
        last = *found;
    return last;
}

// The first entry that matches, remembered in `last`; `last` again when none does.
template <typename Record, typename Match>
Record pickFirst(const std::vector<Record>* list, Match match, Record& last)
{
    // The break keeps the first match, even when later entries match too.
    if (list)
        for (const Record& entry : *list)
            if (match(entry)) {
                last = entry;
                break;
            }
    return last;
}

// Four values of entry index; an index outside the list is ignored.
template <typename Record>
void overwriteEntry(std::vector<Record>& list, int index, int32_t Record::*typeField, int order, int idRole, int typeId,
                    int level)
{
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return;
    Record& entry = list[static_cast<size_t>(index)];
    entry.order_level = order;
    // The id is stored unsigned; -1 becomes 4294967295.
    entry.idRole = static_cast<uint32_t>(idRole);
    entry.*typeField = typeId;
    // The level keeps only its low 16 bits.
    entry.usLevel = static_cast<uint16_t>(level);
}

// The fields a submarine takes from its model.
void takeModel(battleFighterInfo& fighter, const SubModeData& model)
{
    fighter.szName = model.name;
    fighter.nLookface = model.face_photo_id;
    fighter.fetter_bomb = model.fetter_bomb;
    fighter.fetter_magic = model.fetter_magic;
    fighter.icon = model.icon;
    fighter.ticon = model.ticon;
    fighter.poto_icon = model.allicon;
    // setSubLevelData later reads level_type from this copy of the model.
    fighter.submodedata = model;
}

}  // namespace

Hero* Hero::getSingleton()
{
    if (!s_singleton)
        s_singleton = new Hero();
    return s_singleton;
}

void Hero::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a scheduled selector, a
    // pending action) keeps it alive until it lets go.
    core2d::CCObject* old = s_singleton;
    s_singleton = nullptr;
    if (old) {
        // Selectors are unscheduled before the release, so none of them fires on a manager that is
        // no longer the singleton.
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

Hero::~Hero()
{
    dropHeroInfo();
}

void Hero::dropHeroInfo()
{
    // Scripts may still hold the record (getHeroInfo) or its fields: their boxes go with it.
    ScriptBoxes("SRV_USER_INFO").forget(heroInfo);
    delete heroInfo;
    heroInfo = nullptr;
    SharedFighterRecord::dropSpares();
}

int Hero::getLookFace()
{
    return heroInfo ? heroInfo->dwLookFace : 0;
}

// ---- the server record ------------------------------------------------------------------------

void Hero::setHeroInfo(SRV_USER_INFO* info)
{
    // Passing the current pointer again keeps it and only refreshes maxExp. Any other pointer,
    // null included, deletes the old record first, and the manager then owns what was passed in.
    if (info != heroInfo) {
        dropHeroInfo();
        heroInfo = info;
    }
    if (heroInfo)
        experienceCapOf(heroInfo->ucLevel, heroInfo->maxExp);
}

void Hero::updateWithServerInfo(VIZeridu::SCDataTransStream&)
{
    // The stream is not read; the record is only dropped.
    dropHeroInfo();
}

SCString Hero::getName() const
{
    return heroInfo ? heroInfo->strName : SCString("");
}

SCString Hero::getStrMoney() const
{
    return heroInfo ? moneyText(heroInfo->dwMoney) : SCString("");
}

SCString Hero::getStrEMoney() const
{
    return heroInfo ? moneyText(heroInfo->dwEMoney) : SCString("");
}

int Hero::getnextMaxExp() const
{
    // The stored maximum is the fallback when the level table has no usable row.
    int32_t cap = getMaxExp();
    experienceCapOf(getLeval(), cap);
    return cap;
}

void Hero::setFaceIconID(int id)
{
    if (heroInfo)
        heroInfo->nHeadImg = id;
}

void Hero::setGuide(int guide)
{
    if (heroInfo)
        heroInfo->guide = guide;
}

void Hero::setAutoWork(bool on)
{
    // A repeated request does nothing, so a second effect is never started.
    if (on == autoWork)
        return;
    if (on) {
        const core2d::CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
        const core2d::CCPoint centre(window.width / 2, window.height / 2);
        // Both the start and the stop pass getID(), which is how the stop call reaches this
        // effect. autoWork is set even when no effect was made.
        if (triggerEffect* effect = triggerEffect::createShowedEffect(kAutoWorkEffectA, kAutoWorkEffectB, getID(), centre))
            effect->setFrameVisibled(false);
    } else {
        triggerEffect::stopShowedEffect(getID());
    }
    autoWork = on;
}

// ---- submarines and torpedoes -------------------------------------------------------------------

int Hero::getsubDatalen() const
{
    return heroInfo ? static_cast<int>(heroInfo->subData.size()) : 0;
}

int Hero::getTorpedoinfolen() const
{
    return heroInfo ? static_cast<int>(heroInfo->torpedoinfo.size()) : 0;
}

const battleFighterInfo& Hero::getSubInfo(int index)
{
    // A miss leaves lastSubByIndex holding the previous hit.
    if (const battleFighterInfo* found = entryAt(heroInfo ? &heroInfo->subData : nullptr, index))
        lastSubByIndex.assign(*found);
    return lastSubByIndex.get();
}

SharedFighterRecord::Copy Hero::shareSubInfo(int index)
{
    // This is called for its side effect of refreshing lastSubByIndex.
    getSubInfo(index);
    return lastSubByIndex.handOut();
}

TorpedoInfo Hero::getTorpedoInfo(int index)
{
    return pickByIndex(heroInfo ? &heroInfo->torpedoinfo : nullptr, index, lastTorpedoByIndex);
}

battleFighterInfo Hero::getIDSubInfo(int idRole)
{
    return pickFirst(
        heroInfo ? &heroInfo->subData : nullptr,
        [idRole](const battleFighterInfo& s) { return s.idRole == static_cast<uint32_t>(idRole); }, lastSubById);
}

TorpedoInfo Hero::getIDTorpedoInfo(int idRole)
{
    return pickFirst(
        heroInfo ? &heroInfo->torpedoinfo : nullptr,
        [idRole](const TorpedoInfo& t) { return t.idRole == static_cast<uint32_t>(idRole); }, lastTorpedoById);
}

battleFighterInfo Hero::getTypeIDSubInfo(int typeId)
{
    return pickFirst(
        heroInfo ? &heroInfo->subData : nullptr, [typeId](const battleFighterInfo& s) { return s.type_id == typeId; },
        lastSubByType);
}

TorpedoInfo Hero::getTypeIDTorpedoInfo(int typeId)
{
    return pickFirst(
        heroInfo ? &heroInfo->torpedoinfo : nullptr, [typeId](const TorpedoInfo& t) { return t.type == typeId; },
        lastTorpedoByType);
}

void Hero::addSubDatainfo(battleFighterInfo& fighter, SubModeData& model)
{
    // The caller's fighter takes the model fields even when there is no record to append it to.
    takeModel(fighter, model);
    if (heroInfo)
        heroInfo->subData.push_back(fighter);
}

battleFighterInfo Hero::getSubInfo_uopdate(int mode, SubModeData& model, battleFighterInfo& fighter)
{
    // Without a record, lastBuiltSub is returned as it was left by the last call.
    if (heroInfo) {
        lastBuiltSub.idRole = fighter.idRole;
        lastBuiltSub.type_id = fighter.type_id;
        lastBuiltSub.usLevel = fighter.usLevel;
        lastBuiltSub.order_level = fighter.order_level;
        takeModel(lastBuiltSub, model);
        // Mode 1 builds the record without appending it.
        if (mode != 1)
            heroInfo->subData.push_back(lastBuiltSub);
    }
    return lastBuiltSub;
}

void Hero::setHero_sub(int order, int idRole, int typeId, int level, int index)
{
    if (heroInfo)
        overwriteEntry(heroInfo->subData, index, &battleFighterInfo::type_id, order, idRole, typeId, level);
}

void Hero::setHero_Bomb(int order, int idRole, int typeId, int level, int index)
{
    if (heroInfo)
        overwriteEntry(heroInfo->torpedoinfo, index, &TorpedoInfo::type, order, idRole, typeId, level);
}

void Hero::addBombDatainfo(TorpedoInfo& torpedo, BombinfoModeData& model)
{
    torpedo.modeData = model;
    torpedo.bombYdistance = model.Ydistance;
    if (heroInfo)
        heroInfo->torpedoinfo.push_back(torpedo);
}

// ---- battle values ------------------------------------------------------------------------------

void Hero::setSubLevelData(battleFighterInfo& fighter)
{
    ItemProcessor* items = ItemProcessor::getSingleton();
    LevelType row;
    // The level-type key is level_type * 1000 + level; for example, type 3 at level 12 gives 3012.
    items->getLeveltypeData(fighter.submodedata.level_type * 1000 + fighter.usLevel, row);
    items->setplayBattleFighter_data(fighter, row);

    // Mana is fixed at 100. The life, attack, defence, luck and distance values below come from
    // skillData after the table step.
    fighter.nCurrMana = fighter.nMaxMana = 100;
    fighter.nCurrLife = fighter.nMaxLife = skillData.nLife;
    fighter.nAtk = skillData.nAtk;
    fighter.nDef = skillData.nDef;
    fighter.Lucky = skillData.lucky;
    fighter.attackDistance = skillData.distance;
    fighter.attackDistanceY = skillData.yDistance;
    fighter.skilldata = skillData;
    // The stage's torpedo value is the base damage of the unit's shots, which the damage reads
    // from powerExtra (as it does for monsters and opponents). A stage that gives none leaves
    // the torpedo record's own.
    if (skillData.torpedoBonus != 0)
        fighter.battleTorpedoinfo.powerExtra = skillData.torpedoBonus;
    // bonusAtk is set even when the stage value is 0.
    fighter.battleTorpedoinfo.bonusAtk = skillData.torpedoBonus;
}

// ---- level unlocks ------------------------------------------------------------------------------

void Hero::init_Levalunlock()
{
    for (const auto& [key, text] : TableParser::getSingleton()->indexTable(TABLE_SYS_UNLOCK)) {
        const TableRow row(text.c_str());
        // A row needs at least four fields, since column 3 holds the level.
        if (row.size() <= 3)
            continue;
        __hero_unlock_type__ unlock;
        unlock.id = row.intAt(0);
        unlock.name = row.stringAt(1);
        unlock.unlockType = row.intAt(2);
        unlock.level = row.intAt(3);
        // A later row for the same level replaces an earlier one.
        levelUnlocks[unlock.level] = unlock;
    }
}

void Hero::up_Levalunlock(int newLevel)
{
    // Only a rise above the stored level is checked; an equal or lower level does nothing.
    if (!heroInfo || heroInfo->ucLevel >= newLevel)
        return;
    const auto found = levelUnlocks.find(newLevel);
    // A level with no entry yields a default record, and the test below decides whether anything
    // fires.
    const __hero_unlock_type__ unlock = found != levelUnlocks.end() ? found->second : __hero_unlock_type__();
    if (unlock.unlockType >= 1 && unlock.level == newLevel) {
        // nID carries the unlock type to the script, so it is set before the call.
        LuaReCall::getSingleton()->nID = unlock.unlockType;
        callScriptGlobal("hero_unlock");
    }
}
