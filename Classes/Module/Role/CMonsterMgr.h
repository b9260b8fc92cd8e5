// The keeper of a stage's monsters. It reads the three monster tables, turns the monster list
// the server sends when a stage is entered (message 1031) into unit and behaviour records that
// wait for the map, places the monster units on the map scene once the map has loaded, and
// answers the battle's questions about the living ones. One instance for the process, made on
// first use; the game's end lets go of its monsters and of it.
#pragma once

#include <map>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "MonsterRecords.h"
#include "TableParser.h"

class CFighter;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

namespace VIZeridu {
class SCMainScene;
}  // namespace VIZeridu

class CMonsterMgr : public core2d::CCObject {
public:
    // The tables of getAI_FileData.
    enum { kAiTable = 0, kAttackTable = 1, kLookfaceTable = 2 };
    // Values of one monster in the stage's monster list.
    static constexpr int kValuesPerMonster = 17;

    static CMonsterMgr* getSingleton();
    // Releases the monsters, then the manager; the next getSingleton makes a fresh one.
    static void purgeSingleton();
    ~CMonsterMgr() override;
    void init() {}

    // ---- tables ----
    // Empties the three tables and reads "table/s_ai.txt", "table/s_ai_attack.txt" and
    // "table/s_monster_lookface.txt" again; a file the resource lookup does not find leaves
    // its table empty.
    void getAiFile();
    // The row of the key in table kAiTable, kAttackTable or kLookfaceTable; "" when absent.
    // Valid until the tables are read again.
    const char* getAI_FileData(unsigned int key, int table) const;
    // Fills ai from the behaviour row of aiId (missing columns read 0) with the attack rows of
    // its group; nothing when the row is absent.
    void getplayAI_Info(unsigned int aiId, monster_AI& ai);
    // Appends the attack rows whose column 1 is the group, in ascending key order.
    void addAttack_ai_file_data(unsigned int group, monster_AI& ai);
    // The behaviour record kept for the AI id, or an all-zero one.
    monster_AI getAI_Data(int aiId) const;
    // Fills the unit record from the look-face row of the type, keeps the behaviour record of
    // its AI id (a later type naming the same id replaces it) and takes its base skill.
    void setmonsterBaseinfo(unsigned int typeId, battleFighterInfo& info);

    // ---- the stage's monsters ----
    // Reads the monster list of message 1031 into pending records (facing -x) and tells the
    // scripts ("EntercopyCallBack"). The list's count is the server's word only: reading stops
    // at the body's end, and a monster whose values the body cuts short is dropped.
    void copyMonsterInfo(HttpDataTrans::WSTransData* packet);
    // Places the monsters on the running map scene: those kept already, then one unit per
    // pending record (facing the player), and tells the scripts ("copyGameOpenGame"). Without
    // a map scene nothing happens and the records wait.
    void addMonster_MainScreen();
    // Keeps (retains) a unit; null is ignored.
    void addFighter(CFighter* unit);
    // Lets go of the first monster whose record has that id; false when there is none.
    bool remove_Monster(int id);
    void removeAllMonster();
    // Monsters with life left.
    int getMonstSize() const;
    // Among living monsters (unit type 2): the first for id -1, else the one of that id; null
    // when none.
    CFighter* getByattackobj(int id);
    // The first monster one of whose colliders meets the rectangle, or null.
    CFighter* getMonsteCollisionBone(const core2d::CCRect& rect);

    const std::vector<CFighter*>& getMonsters() const { return monsters; }
    const std::vector<battleFighterInfo>& getPendingInfos() const { return pendingInfos; }
    const std::vector<monster_AI>& getPendingAI() const { return pendingAI; }
    const core2d::CCPoint& getLastPosition() const { return lastPosition; }

private:
    CMonsterMgr() = default;
    // Places a unit the manager keeps already on the scene again.
    void placeAgain(VIZeridu::SCMainScene* scene, CFighter* unit);
    // Makes, places and keeps the monster of pending record i.
    void placeNew(VIZeridu::SCMainScene* scene, size_t i);

    static CMonsterMgr* s_singleton;
    std::vector<CFighter*> monsters;              // retained
    std::vector<battleFighterInfo> pendingInfos;  // waiting for the map
    std::vector<monster_AI> pendingAI;            // one per pending record, same order
    std::map<int, monster_AI> aiRecords;          // by AI id
    TableParser::Rows aiTable, attackTable, lookfaceTable;
    core2d::CCPoint lastPosition;                 // of the last monster placed
};

// The monster-position display: it keeps an empty list and shows nothing.
class MonsterPosFace {
public:
    static MonsterPosFace* GetInstance();
    // Destroys it; the next GetInstance makes a new one.
    static void DestroyObject();

    void showMonsterPosition() {}
    void unShowMonsterPosition() {}
    void moveMonsterPosition() {}
    const std::vector<MonsterPos>& positions() const { return m_positions; }

private:
    MonsterPosFace() = default;

    static MonsterPosFace* s_instance;
    std::vector<MonsterPos> m_positions;
};
