// The PvP manager's set-up: rooms, match participants, the prepared items, what the local unit sends and the queries of the result windows and scripts.
#include "PVPBattle.h"

#include <algorithm>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "CCCommon.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "LuaReCall.h"
#include "PVPBattleBody.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"
#include "WSTransData.h"

using core2d::CCPoint;

namespace {

// getRoomPlayData counts the read players whose flag equals this value; the update script runs
// only while at least one read player lacks it.
constexpr int kRoomOwnFlag = 9;  // a room player who is ready

// The value of the first entry of the unit, taken out of the list; 0 when there is none.
int takeHurt(std::vector<hurtInfo>& list, int unitId)
{
    // A linear search that removes only the first entry with the id, so a second hurt for the same
    // unit stays for the next call. The erase is followed at once by the return, so the
    // invalidated iterator is never used again.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->id == unitId) {
            const int value = it->value;
            list.erase(it);
            return value;
        }
    return 0;
}

}  // namespace

// The models are looked up by their ids cast to unsigned. With ParticipantIcon::None the function
// returns before poto_icon and submodedata are touched. Fetter takes the fetter photo, and All
// takes the all-icon.
void takeParticipantModels(battleFighterInfo& r, int subModel, int torpedoModel, ParticipantIcon icon)
{
    ItemProcessor* items = ItemProcessor::getSingleton();
    const BombinfoModeData torpedo = items->getBombinfoModeDataInfo(static_cast<unsigned>(torpedoModel));
    r.bomblook = torpedo.lookface;
    r.magicid = torpedo.SkillId;
    items->getBombSkilldata(torpedo.SkillId, r.skillInfo);
    const SubModeData sub = items->getSubModeDataInfo(static_cast<unsigned>(subModel));
    r.nLookface = sub.face_photo_id;
    if (icon == ParticipantIcon::None)
        return;
    r.poto_icon = icon == ParticipantIcon::Fetter ? sub.fetter_photo : sub.allicon;
    r.submodedata = sub;
}


PVPBattle* PVPBattle::getSingleton()
{
    // The manager belongs to the running BattleContext; this only hands out its pointer.
    return BattleContext::running().pvp();
}

void PVPBattle::purgeSingleton()
{
    // takePvp removes the manager from the context first. Its timers are then cancelled before
    // release, so the scheduler holds no selector of it once it is released.
    PVPBattle* old = BattleContext::running().takePvp();
    if (old) {
        old->unscheduleAll();
        old->release();
    }
}

PVPBattle::~PVPBattle()
{
    // Unscheduling here as well covers a manager released by any path other than purgeSingleton.
    unscheduleAll();
}

void PVPBattle::unscheduleAll()
{
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

void PVPBattle::takeStage(int copyId)
{
    ItemProcessor* items = ItemProcessor::getSingleton();
    // Both records are reset first, so fields the lookups do not fill hold defaults rather than
    // the previous stage's values.
    mapTemplate = __mapTemp__();
    mapRow = __mapDatainfo__();
    items->getcopyListMapData(copyId, mapTemplate);
    // The map row is found through the template's mapId, so the template lookup has to come first.
    items->getMapData(mapTemplate.mapId, mapRow);
}

// ---- rooms (2034) ----

void PVPBattle::getCreateRoomData(Msg* m)
{
    PvpBody body(m);
    roomId = body.num();
    // The id is handed to the script side through LuaReCall before the script function runs,
    // because the script reads it from there.
    LuaReCall::getSingleton()->setnID(roomId);
    callScriptGlobal("newpvpRoom_getRoomId");
}

void PVPBattle::getenterRoom(Msg* m)
{
    PvpBody body(m);
    roomId = body.num();
    LuaReCall::getSingleton()->setnID(roomId);
    callScriptGlobal("newpvpRoom_enterRoom");
}

void PVPBattle::getRoomPlayData(Msg* m)
{
    PvpBody body(m);
    body.num();  // not used
    // The body order is one ignored value, then the player count, then the stage template id, then
    // the records.
    const int32_t n = body.num();
    takeStage(body.num());
    // The record is reset, so places beyond the players read hold defaults.
    roomPlayInfo = RoomPlayInfo();
    int read = 0, ready = 0;
    // A negative count reads nothing. A body that goes bad stops the loop.
    for (int32_t i = 0; i < n && body.good(); ++i) {
        RoomPvpPlayInfo p;
        p.id = body.num();
        p.subid = body.num();
        p.bomid = body.num();
        p.flag = body.num();
        p.name = body.text().c_str();
        p.pvplevel = body.num();
        p.subleve = body.num();
        p.stage = body.num();
        // A record cut short is dropped and ends the loop, so roomPlayInfo keeps only complete
        // records.
        if (!body.good())
            break;
        ItemProcessor* items = ItemProcessor::getSingleton();
        p.subLook = items->getSubModeDataInfo(static_cast<unsigned>(p.subid)).face_photo_id;
        p.bomlook = items->getBombinfoModeDataInfo(static_cast<unsigned>(p.bomid)).lookface;
        // The room holds four places; further players are read so that nothing after them
        // is misread, and dropped.
        if (read < kRoomPlaces)
            roomPlayInfo.info[read] = p;
        ++read;
        // The comparison adds 1 for each ready player.
        ready += p.flag == kRoomOwnFlag;
    }
    // For example, 6 players read gives num 4; the last two are only counted in read and ready.
    roomPlayInfo.num = std::min(read, int(kRoomPlaces));
    // For example, 3 read and 3 ready gives no call. An empty room gives no call either.
    if (ready < read)
        callScriptGlobal("newpvpRoom_Updata");
}

// ---- match participants (2036/6, 1056) ----

namespace {

// A match participant record; false, the record unusable, when the body cuts it short.
bool readMatchRecord(PvpBody& body, battleFighterInfo& r)
{
    // The fields are read in the body's order. The submarine and torpedo models are resolved only
    // once the whole record has proved complete.
    r.idRole = static_cast<uint32_t>(body.num());
    const int32_t subModel = body.num();
    const int32_t torpedoModel = body.num();
    r.nAtk = body.num();
    r.nDef = body.num();
    r.Lucky = body.num();
    r.nCurrLife = r.nMaxLife = body.num();
    r.attackDistance = body.num();
    r.attackDistanceY = body.num();
    r.battleTorpedoinfo.powerExtra = body.num();
    r.tail1 = body.num();
    r.tail3 = body.num();
    r.ucCamp = body.num();
    const int32_t cell = body.num();
    r.szName = body.text().c_str();
    r.usLevel = static_cast<uint16_t>(body.num());
    r.tail2 = body.num();
    if (!body.good())
        return false;
    // The cell packs both coordinates: cell 1234 gives usPosX 12 and usPosY 34.
    r.usPosX = static_cast<uint16_t>(cell / 100);
    r.usPosY = static_cast<uint16_t>(cell % 100);
    r.nCurrMana = r.nMaxMana = PVPBattle::kFullMovePoints;
    takeParticipantModels(r, subModel, torpedoModel, ParticipantIcon::Fetter);
    return true;
}

}  // namespace

void PVPBattle::getpvp_1v1_playData(Msg* m)
{
    PvpBody body(m);
    const int32_t n = body.num();
    // The list is emptied before reading, so a body cut short leaves only the complete records
    // read before the cut.
    fighterInfos.clear();
    for (int32_t i = 0; i < n && body.good(); ++i) {
        battleFighterInfo r;
        if (!readMatchRecord(body, r))
            break;
        // The record of the local hero sets myId and tells the battle manager the current player.
        if (static_cast<int>(r.idRole) == Hero::getSingleton()->getID()) {
            myId = static_cast<int>(r.idRole);
            battleContext().battle()->setcurPlayID(myId);
        }
        // The room list names the players; beyond its places the message's name stays.
        if (i < kRoomPlaces)
            r.szName = roomPlayInfo.info[i].name;
        fighterInfos.push_back(std::move(r));
    }
    // The flag is set even when no record was read.
    isPvp1v1 = true;
    callScriptGlobal("newpvpRoomOpenPvPAttackMap");
}

void PVPBattle::pvp_1v1_CallBack(Msg* m)
{
    PvpBody body(m);
    // The 1056 body order is the room id, the stage template id, the count, and then the match
    // records.
    roomId = body.num();
    matchCopyId = body.num();
    takeStage(matchCopyId);
    fighterInfos.clear();
    const int32_t n = body.num();
    const int own = Hero::getSingleton()->getID();
    for (int32_t i = 0; i < n && body.good(); ++i) {
        battleFighterInfo r;
        if (!readMatchRecord(body, r))
            break;
        // Every record that is not the local player's overwrites opponentInfo, so with several
        // others the last one read is kept.
        if (static_cast<int>(r.idRole) == own) {
            myId = own;
            battleContext().battle()->setcurPlayID(myId);
        } else {
            opponentInfo = r;
        }
        // A record whose tail1 is 1 marks the unit that acts first.
        if (r.tail1 == 1)
            actingId = static_cast<int>(r.idRole);
        fighterInfos.push_back(std::move(r));
    }
    // A known acting unit opens the match info script. Otherwise the no-match message is shown.
    if (actingId != 0)
        callScriptGlobal("pvp1v1_pkbattleInfo");
    else
        showNoMatch();
}

void PVPBattle::addpvp_1v1_objInfo(const battleFighterInfo& info)
{
    // Only the first record with the id is removed. The new record then goes to the back, so
    // replacing a record also moves it to the end.
    for (auto it = fighterInfos.begin(); it != fighterInfos.end(); ++it)
        if (it->idRole == info.idRole) {
            fighterInfos.erase(it);
            break;
        }
    fighterInfos.push_back(info);
}

CFighter* PVPBattle::getpvpBattleobj()
{
    return battleContext().battle()->getcurBattlePlay(actingId);
}

// ---- prepared items ----

void PVPBattle::initPrepareinfo()
{
    // The seven values are copied in this order, so indices 2 to 4 hold tools 1 to 3.
    const stprepareInfo p = ItemProcessor::getSingleton()->getstprepareInfo();
    const int32_t values[7] = {p.submarineid, p.bombid, p.tool1id, p.tool2id, p.tool3id, p.unique_skill, p.rorcenum};
    std::copy(values, values + 7, preparedItems);
}

void PVPBattle::setPrepareinfo(int k, int value)
{
    // k maps to index k + 1: for example, setPrepareinfo(1, v) writes preparedItems[2], the tool1
    // slot.
    if (k >= 1 && k <= 3)
        preparedItems[k + 1] = value;
}

int PVPBattle::getPrepareinfo(int k) const
{
    // The same mapping as setPrepareinfo: getPrepareinfo(3) reads preparedItems[4].
    return k >= 1 && k <= 3 ? preparedItems[k + 1] : 0;
}

int PVPBattle::get_pvp_ct_battle_hurt(int unitId)
{
    return takeHurt(criticalHurts, unitId);
}

int PVPBattle::getpvp_skillBomHurt(int unitId)
{
    // A non-zero explosion hurt is recorded in shownHurts. The next 1053 list then drops one entry
    // with the same id and value instead of keeping it again. A hurt of 0 cannot be told apart
    // from none and is not recorded.
    const int value = takeHurt(keptHurts, unitId);
    if (value != 0)
        shownHurts.push_back({unitId, value, 0});
    return value;
}

// ---- queries ----

const battleFighterInfo* PVPBattle::firstOtherThan(int id) const
{
    // The first record in list order wins. In a two-player match this is the other player.
    for (const battleFighterInfo& r : fighterInfos)
        if (static_cast<int>(r.idRole) != id)
            return &r;
    return nullptr;
}

battleFighterInfo PVPBattle::getpvp_1v1_objInfo(int id) const
{
    // A copy of the record is returned, or a default-constructed record when the id is absent.
    for (const battleFighterInfo& r : fighterInfos)
        if (static_cast<int>(r.idRole) == id)
            return r;
    return battleFighterInfo();
}

int PVPBattle::getCampobjid(int id) const
{
    // The result is 0 when the list is empty or every record has this id.
    const battleFighterInfo* other = firstOtherThan(id);
    return other ? static_cast<int>(other->idRole) : 0;
}

VIZeridu::SCString PVPBattle::getCampobjName(int id) const
{
    // A default SCString is returned when no record has the id.
    for (const battleFighterInfo& r : fighterInfos)
        if (static_cast<int>(r.idRole) == id)
            return r.szName;
    return VIZeridu::SCString();
}

battleFighterInfo PVPBattle::getWin_objInfo() const
{
    // winnerId and loserId are set only in pvp_openAchievementWnd.
    return getpvp_1v1_objInfo(winnerId);
}

battleFighterInfo PVPBattle::getFailure_objInfo() const
{
    return getpvp_1v1_objInfo(loserId);
}

int PVPBattle::forceOf(int id) const
{
    const battleFighterInfo r = getpvp_1v1_objInfo(id);
    // The local player's myForce (at least 1) takes precedence over the record's tail2. Any other
    // player, or a myForce below 1, reports tail2.
    if (myForce >= 1 && static_cast<int>(r.idRole) == Hero::getSingleton()->getID())
        return myForce;
    return r.tail2;
}

int PVPBattle::getWinobj_Force() const
{
    return forceOf(winnerId);
}

int PVPBattle::getFailureobj_Force() const
{
    return forceOf(loserId);
}

namespace {

int campSize(const std::vector<battleFighterInfo>& list, int camp)
{
    // Camp 1 backs the Challenges getters, and camp 0 backs the ByChallenges ones.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [camp](const battleFighterInfo& r) { return r.ucCamp == camp; }));
}

int campIcon(const std::vector<battleFighterInfo>& list, int camp, int n)
{
    // n counts down only on records of the camp, so it is a zero-based index within that camp. For
    // example, with camps [1, 0, 1], camp 1 and n 1 give the third record's icon. Past the end the
    // result is 0.
    for (const battleFighterInfo& r : list)
        if (r.ucCamp == camp && n-- == 0)
            return r.poto_icon;
    return 0;
}

int campForce(const std::vector<battleFighterInfo>& list, int camp)
{
    // The sum is kept in 64 bits, so adding many 32-bit forces cannot overflow before the clamp.
    int64_t sum = 0;
    for (const battleFighterInfo& r : list)
        if (r.ucCamp == camp)
            sum += r.tail2;
    // Forces come from the server: a sum beyond the range is held to it.
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

int PVPBattle::getpvpCampChallengesSize() const
{
    return campSize(fighterInfos, 1);
}

int PVPBattle::getpvpCampByChallengesSize() const
{
    return campSize(fighterInfos, 0);
}

int PVPBattle::getpvpCampChallengesIcon(int n) const
{
    // A negative n gives 0 without scanning the list.
    return n < 0 ? 0 : campIcon(fighterInfos, 1, n);
}

int PVPBattle::getpvpCampByChallengesIcon(int n) const
{
    return n < 0 ? 0 : campIcon(fighterInfos, 0, n);
}

int PVPBattle::getpvpCampChallengesForce() const
{
    return campForce(fighterInfos, 1);
}

int PVPBattle::getpvpCampByChallengesForce() const
{
    return campForce(fighterInfos, 0);
}

int PVPBattle::getPvP_1v1_subicon() const
{
    // The submarine model id comes from opponentInfo.submodedata, which takeParticipantModels
    // fills when given an icon kind.
    return ItemProcessor::getSingleton()->getSubModeDataInfo(static_cast<unsigned>(opponentInfo.submodedata.id)).fetter_photo;
}

int PVPBattle::getPvP_1v1_herosubicon() const
{
    ItemProcessor* items = ItemProcessor::getSingleton();
    // The local submarine is read from the item processor's prepared info, not from preparedItems.
    return items->getSubModeDataInfo(static_cast<unsigned>(items->getstprepareInfo().submarineid)).fetter_photo;
}

// ---- 2011 ----

void PVPBattle::pvp_1v1_ai_behahaveObj(Msg* m)
{
    PvpBody body(m);
    // Both values are read and dropped.
    body.num();
    body.num();
}
