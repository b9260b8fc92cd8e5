// The process-wide store of the game's data tables: every row kept as its raw "|"-separated
// text under the integer of its first field, one map per table code. Readers split rows
// themselves. The same store keeps the small local state files (account, server, version,
// game settings) under the writable "common/" folder.
#pragma once

#include <map>
#include <string>

#include "CCObject.h"
#include "SCString.h"
#include "TableRecords.h"

// Table codes. Codes without a name are never filled.
enum TABLE : int {
    TABLE_FORMULA_TYPE = 5,
    TABLE_MONSTERTYPE = 14,
    TABLE_MONSTERGEN = 15,
    TABLE_S_MONSTERTYPE = 16,
    TABLE_MONSTER_SUB = 17,
    TABLE_MONSTER_BOMB = 18,
    TABLE_MONSTER_ITEM = 19,
    TABLE_WHOLE = 20,  // whole-table code, never filled
    TABLE_MAGICTYPE = 21,
    TABLE_MAPOBJDATA = 22,
    TABLE_MAPALLOBJINFO = 23,
    TABLE_SUB_SOUND = 24,
    TABLE_ITEMTYPE = 25,
    TABLE_MAPGOLDENINFO = 26,
    TABLE_MONSTER_AI = 27,
    TABLE_PLAYPOSDATA = 28,
    TABLE_ZIPCONIF = 29,
    TABLE_INSTANCE_TEMPLATE = 31,
    TABLE_MAP = 32,
    TABLE_GOLD_ITEM = 33,
    TABLE_SPECIAL_OBJECTS = 34,
    TABLE_WATER_RUN = 35,
    TABLE_SUBMARINE_TYPE = 36,
    TABLE_BOMB_TYPE = 37,
    TABLE_SELL_ITEMS = 38,
    TABLE_SHOP = 39,
    TABLE_TASK = 40,
    TABLE_LEVEL_EXP = 41,
    TABLE_LEVEL_TYPE = 42,
    TABLE_BOMB_TYPE_COPY = 43,
    TABLE_STAR_TYPE = 44,
    TABLE_OBJ_TYPE = 45,
    TABLE_DAILY_TASK = 46,
    TABLE_POINT_PROPERTY = 47,
    TABLE_ACHIEVEMENT = 48,
    TABLE_VIP = 49,
    TABLE_BATTLE_PLIST = 50,
    TABLE_SYS_UNLOCK = 51,
};

class TableParser : public core2d::CCObject {
public:
    using Rows = std::map<int, std::string>;

    // Created empty on first call; nothing is loaded until initData.
    static TableParser* getSingleton();
    // Destroys the instance; the next getSingleton makes a fresh, empty one.
    static void purgeSingleton();

    // Loads every table at once, adding to (and overriding) rows already there.
    void initData();
    // Each empties its own table and reads its file again.
    void initCachePlistdata();
    void inituserMapitem();
    void initFlowGroupData();
    void initmapobjtypedata();

    // The row text of key, or "" (never null). Codes 10, 20, 30, 50 and codes outside 1-51
    // always give ""; a key missing from the achievements (48) is looked up in table 51. Valid
    // until the row is replaced or the store is destroyed.
    const char* valueOfTable(int key, TABLE code) const;
    // A copy of the whole table for codes 19, 20, 35, 38, 50 and 51; empty for the others.
    Rows indexTable(TABLE code) const;
    // The row count for codes 19, 20 and 38; 0 for the others.
    int indexDataLen(TABLE code) const;
    int Get_Max_Submarine_Type() const;

    // Read the file at an already resolved path into `into` without emptying it. Lines are
    // read whole, however long; lines of fewer than two fields are skipped; the last of equal
    // keys wins.
    static void parse(const char* path, Rows& into);
    static void parse2(const char* path, Rows& into);
    // Reads every line, one-field lines included, into the cave-parameter rows.
    void parseToLua(const char* path);

    // ---- typed records for scripts: a missing row gives the default record, except where said
    Shop_info getshopInfoByKey(unsigned int key) const;
    stuTask gettaskInfoByKey(unsigned int key) const;
    stuDialyTask getdailytaskInfoByKey(unsigned int key) const;
    stuPointProperty getpointPropertyDataByKey(unsigned int key) const;
    // Reads the second copy of the bomb-type table column by column into a submarine record.
    // A key without a row gives the last record found (all zero before the first).
    SsubmarineData getsubmaInfo(int key);
    // A key without a row gives the last record found (all zero before the first).
    sturelolev getlevelInfoByKey(unsigned int key);
    int getFormulaTypeCounts() const;
    // The argument is a row key, not a position.
    stuFormulaType getFormulaTypeByIndex(unsigned int key) const;
    // Reads the file at path (resolved by the caller) into the cave-parameter rows, adding to
    // and overriding earlier files' rows, then gives the row of key. Every call reads again.
    CavePara_INFO getCaveParaInfo(unsigned int key, const char* path);
    // No table is laid out this way: always the default record.
    stuItemtype getItemInfoByKey(unsigned int key) const;

    // Local state files (the account's password is stored as typed, as the game always has).
    // A text longer than the 65533 bytes a state file holds is not saved (the file keeps what
    // it held), with a log line.
    void getUidAndPassword(int& uid, std::string& password);
    void setUidAndPassword(int uid, std::string password);
    void SevecurServerinfo(VIZeridu::SCString name);
    VIZeridu::SCString getcurServerinfo();
    void setCurVersionDetail(VIZeridu::SCString version);
    VIZeridu::SCString getCurVersionDetail();
    void setGameSetting(VIZeridu::SCString text);
    VIZeridu::SCString getGameSetting();
    // Line n (from 1) of a text resource, whole, blank lines not counted; "" when the name does
    // not resolve, n is below 1 or the file is shorter.
    VIZeridu::SCString getTableData(const char* name, int n);

    static constexpr int kCodes = 51;

private:
    TableParser() = default;

    // Empties table `code` when asked, then reads its file if it resolves.
    void load(TABLE code, const char* file, bool emptyFirst);

    static TableParser* _singleton;
    Rows m_tables[kCodes + 1];  // indexed by code; 0 unused
    Rows m_caveRows;            // filled only by parseToLua
    SsubmarineData m_lastSubmarine;  // the last record getsubmaInfo found
    sturelolev m_lastLevel;          // the last record getlevelInfoByKey found
};
