// The local player's model: the server's user record received at login, the player's
// submarines and torpedoes, the battle values of the stage being entered, the level unlocks,
// and what the battle counts for the player. One instance per process.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "SCString.h"
#include "SharedFighterRecord.h"
#include "battleSubData.h"

namespace VIZeridu {
class SCDataTransStream;
}  // namespace VIZeridu

// The server's user record (scripts: SRV_USER_INFO). Fields that no native code fills are
// kept for the scripts, which may write them.
struct SRV_USER_INFO {
    int32_t nID = 0;        // player id
    int32_t nGameId = 0;
    int32_t dwLookFace = 0;
    int32_t nServerID = 0;
    int32_t nHeadImg = 0;   // face icon id, set by the preparation messages
    VIZeridu::SCString strName;
    uint8_t ucLevel = 0;
    uint16_t usGridLevel = 0;
    uint32_t dwMoney = 0;
    uint32_t dwEMoney = 0;  // premium currency
    uint8_t ucVipLevel = 0;
    uint32_t dwExp = 0;     // experience in the current level
    int32_t maxExp = 0;     // experience cap of the current level, from the level table
    uint16_t usStorageAmount = 0;
    uint8_t ucEudPackSize = 0;
    uint8_t ucHorsePackSize = 0;
    uint32_t dwGodExp = 0;  // second experience value
    uint32_t dwHonour = 0;
    std::vector<battleFighterInfo> subData;  // the player's submarines
    std::vector<TorpedoInfo> torpedoinfo;    // the player's torpedoes
    VIZeridu::SCString sessionID;
    int32_t pipeid = 0;
    int32_t guide = 0;      // tutorial progress
    int32_t worldMap = 0;   // world-map progress
};

// One row of the system-unlock table: what opens at a player level.
struct __hero_unlock_type__ {
    int32_t id = 0;
    int32_t level = 0;
    VIZeridu::SCString name;
    int32_t unlockType = 0;
};

class Hero : public core2d::CCObject {
public:
    // Made on first use; purgeSingleton deletes it and the next call makes a fresh one.
    static Hero* getSingleton();
    static void purgeSingleton();

    ~Hero() override;

    // ---- client flags ----
    virtual bool getCanMove() { return canMove; }
    virtual void setCanMove(bool can) { canMove = can; }
    virtual int getDir() { return dir; }
    virtual void setDir(int direction) { dir = direction; }
    // The record's look-face id; 0 without a record.
    virtual int getLookFace();
    virtual void onKeepEffectChange() {}

    // ---- the server record ----
    // Installs a record, which the model then owns (the one held before is deleted), and takes
    // its experience cap from the level table; a missing or short row leaves the cap as it is.
    void setHeroInfo(SRV_USER_INFO* info);
    SRV_USER_INFO* getHeroInfo() const { return heroInfo; }
    // Drops the record; the stream is not read.
    void updateWithServerInfo(VIZeridu::SCDataTransStream& stream);

    // Each getter answers -1, "" or 0 while there is no record.
    int getID() const { return heroInfo ? heroInfo->nID : -1; }
    VIZeridu::SCString getName() const;
    int getLeval() const { return heroInfo ? heroInfo->ucLevel : 0; }
    int getVipLevel() const { return heroInfo ? heroInfo->ucVipLevel : 0; }
    unsigned int getMoney() const { return heroInfo ? heroInfo->dwMoney : 0; }
    unsigned int getEmoney() const { return heroInfo ? heroInfo->dwEMoney : 0; }
    // The amounts as shown: below 10000 the digits, else in ten-thousands or hundred-millions
    // with the unit's text.
    VIZeridu::SCString getStrMoney() const;
    VIZeridu::SCString getStrEMoney() const;
    unsigned int getcurExp() const { return heroInfo ? heroInfo->dwExp : 0; }
    int getMaxExp() const { return heroInfo ? heroInfo->maxExp : 0; }
    // The cap of the current level read again from the level table; the stored cap when the
    // row is missing or short.
    int getnextMaxExp() const;
    unsigned int getExperience() const { return heroInfo ? heroInfo->dwGodExp : 0; }
    int getFaceIconID() const { return heroInfo ? heroInfo->nHeadImg : 0; }
    void setFaceIconID(int id);
    void setGuide(int guide);
    int getWorldMap() const { return heroInfo ? heroInfo->worldMap : 0; }
    int getMapFlag() const { return mapFlag; }

    // Switching on shows the automatic-work effect over the window's centre, switching off
    // removes it; setting the current state again does nothing.
    void setAutoWork(bool on);
    bool getAutoWork() const { return autoWork; }
    bool isAutoWorking() const { return autoWork; }

    // ---- submarines and torpedoes ----
    int getsubDatalen() const;
    int getTorpedoinfolen() const;
    // Copies of a found entry. Each lookup remembers its last find: an index out of range or
    // an id that is not held gives that again (a default record before the first find).
    // getSubInfo hands out the remembered copy itself, valid until its next call (or until a
    // script changes a copy it shared).
    const battleFighterInfo& getSubInfo(int index);
    // getSubInfo for a script: the result is a new script copy that shares the remembered
    // record until either side would change (SharedFighterRecord); the script's collector lets
    // go of it.
    SharedFighterRecord::Copy shareSubInfo(int index);
    TorpedoInfo getTorpedoInfo(int index);
    battleFighterInfo getIDSubInfo(int idRole);
    TorpedoInfo getIDTorpedoInfo(int idRole);
    battleFighterInfo getTypeIDSubInfo(int typeId);
    TorpedoInfo getTypeIDTorpedoInfo(int typeId);
    // Completes a submarine from its model and appends it.
    void addSubDatainfo(battleFighterInfo& fighter, SubModeData& model);
    // Builds a submarine from the four values of a partial record and its model, appends it
    // unless mode is 1, and returns it.
    battleFighterInfo getSubInfo_uopdate(int mode, SubModeData& model, battleFighterInfo& fighter);
    // Overwrite four values of entry index; an index outside the list is ignored (scripts call
    // these with any number).
    void setHero_sub(int order, int idRole, int typeId, int level, int index);
    void setHero_Bomb(int order, int idRole, int typeId, int level, int index);
    // Completes a torpedo from its model and appends it; the two behave the same.
    void addBombDatainfo(TorpedoInfo& torpedo, BombinfoModeData& model);
    void addBombDatainfo_update(TorpedoInfo& torpedo, BombinfoModeData& model, int) { addBombDatainfo(torpedo, model); }

    // ---- battle values ----
    void setSkilldata(const battleSubData& data) { skillData = data; }
    const battleSubData& getSkillData() const { return skillData; }
    int getSubDist() const { return skillData.distance; }
    int getSubYDist() const { return skillData.yDistance; }
    // The player's submarine for the stage: the values the server sent replace those of the
    // level row, of which only the unit's own attack bonus remains.
    void setSubLevelData(battleFighterInfo& fighter);

    // ---- level unlocks ----
    // Adds or replaces the unlocks of the system-unlock table, keyed by level.
    void init_Levalunlock();
    // Before the new level is stored: an unlock for exactly that level, reached from below,
    // goes to the scripts ("hero_unlock", its type in the recall mailbox).
    void up_Levalunlock(int newLevel);
    const std::map<int, __hero_unlock_type__>& getLevelUnlocks() const { return levelUnlocks; }

    // ---- kept for the scripts; nothing here uses them ----
    void clearData() {}
    void releaseStatic() {}
    void setFragment(unsigned int) {}
    int iSATeamLeader() const { return 0; }
    int isATeamMember() const { return 0; }
    int isSocietyLeader() const { return 0; }
    int isSocietymember() const { return 0; }
    int getIdTribe() const { return 0; }
    int getRank() const { return 0; }
    int getTiredness() const { return 0; }
    int getTirednessAdd() const { return 0; }
    int getFragment() const { return 0; }
    int getWizardLevel() const { return 0; }
    int getProfessionID() const { return 0; }
    const char* getTitle() const { return ""; }

    // A value a battle against a recorded opponent brings for the player (kept, not read here).
    int32_t pvpPlayerValue = 0;
    // Attacks made by the player's battle unit, sent with the PvP reward; a battle against a
    // recorded opponent resets it.
    int32_t attackCount = 0;
    // The cell the player's unit starts a battle on; the map screens write it.
    core2d::CCPoint battleStartPos;
    // Torpedoes the current stage allows (0: no limit) and those fired so far.
    int32_t torpedoLimit = 0;
    int32_t torpedoesUsed = 0;

    // The tag of the automatic-work effect is the player's id; its effect ids.
    static constexpr unsigned kAutoWorkEffectA = 1101;
    static constexpr unsigned kAutoWorkEffectB = 1138;

private:
    Hero() = default;
    // Deletes the record, emptying the scripts' boxes of it and of its fields.
    void dropHeroInfo();

    static Hero* s_singleton;
    SRV_USER_INFO* heroInfo = nullptr;  // owned; null until the login answer
    bool canMove = false;
    int dir = 0;
    bool autoWork = false;
    int mapFlag = 0;  // nothing sets it
    battleSubData skillData;
    std::map<int, __hero_unlock_type__> levelUnlocks;  // by level

    // The last find of each lookup.
    SharedFighterRecord::Slot lastSubByIndex;
    battleFighterInfo lastSubById, lastSubByType, lastBuiltSub;
    TorpedoInfo lastTorpedoByIndex, lastTorpedoById, lastTorpedoByType;
};
