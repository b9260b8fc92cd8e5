/*
 * Holds every data table in memory as raw text rows, each under the integer at the start of the
 * row, with one map per table code. initData walks a fixed list of codes and files, resolves each
 * path and adds that file's rows to the code's map without emptying it; four other loaders each
 * empty one table and read its file again. Lookups go through valueOfTable, which refuses unread
 * codes and falls back from the achievements to the system-unlock table. indexTable and
 * indexDataLen expose whole tables only for a fixed set of codes.
 */
#include "TableParser.h"

#include <cstdlib>
#include <string_view>

#include "GlobalFunctionResources.h"
#include "TextFileLines.h"

using VIZeridu::SCString;

TableParser* TableParser::_singleton = nullptr;

namespace {

struct TableFile {
    TABLE code;
    const char* file;
};

// The order in which initData reads its tables.
constexpr TableFile kInitDataFiles[] = {
    {TABLE_MONSTERTYPE, "table/monstertype.txt"},
    {TABLE_MAGICTYPE, "table/magictype.txt"},
    {TABLE_MAPOBJDATA, "table/MapobjData.txt"},
    {TABLE_MAPALLOBJINFO, "table/MapAllobjinfo.txt"},
    {TABLE_ITEMTYPE, "table/itemtype.txt"},
    {TABLE_MAPGOLDENINFO, "table/Mapgoldeninfo.txt"},
    {TABLE_LEVEL_EXP, "table/s_level_exp.txt"},
    {TABLE_SUB_SOUND, "table/sub_sound.txt"},
    {TABLE_MONSTER_AI, "table/monster_ai.txt"},
    {TABLE_MONSTERGEN, "table/monstergen.txt"},
    {TABLE_PLAYPOSDATA, "table/playposdata.txt"},
    {TABLE_ZIPCONIF, "table/zipConif.txt"},
    {TABLE_INSTANCE_TEMPLATE, "table/instance_template.txt"},
    {TABLE_GOLD_ITEM, "table/gold_item.txt"},
    {TABLE_SUBMARINE_TYPE, "table/s_submarine_type.txt"},
    {TABLE_POINT_PROPERTY, "table/s_point_property.txt"},
    {TABLE_BOMB_TYPE_COPY, "table/s_bomb_type.txt"},
    {TABLE_BOMB_TYPE, "table/s_bomb_type.txt"},
    {TABLE_SELL_ITEMS, "table/sell_items.txt"},
    {TABLE_S_MONSTERTYPE, "table/s_monstertype.txt"},
    {TABLE_MONSTER_SUB, "table/s_monster_sub.txt"},
    {TABLE_MONSTER_BOMB, "table/s_monster_bomb.txt"},
    {TABLE_MONSTER_ITEM, "table/s_monster_item.txt"},
    {TABLE_MAP, "table/s_map.txt"},
    {TABLE_SHOP, "table/s_shop.txt"},
    {TABLE_STAR_TYPE, "table/s_star_type.txt"},
    {TABLE_LEVEL_TYPE, "table/s_level_type.txt"},
    {TABLE_TASK, "table/s_task.txt"},
    {TABLE_DAILY_TASK, "table/s_daily_task.txt"},
    {TABLE_FORMULA_TYPE, "table/s_formula_type.txt"},
    {TABLE_VIP, "table/s_vip.txt"},
    {TABLE_ACHIEVEMENT, "table/s_achievement.txt"},
    {TABLE_SYS_UNLOCK, "table/s_sys_unlock.txt"},
};

// Whether the line splits into at least two fields on "|", a run of "|" counting as one
// separator and a trailing one adding no field.
bool hasTwoFields(std::string_view line)
{
    // For example, "12|abc" and "|x" have two fields, while "12|", "12||" and "abc" do not.
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return false;
    const size_t after = line.find_first_not_of('|', bar);
    return after != std::string_view::npos;
}

// The leading decimal integer of the row (0 when there is none), the low 32 bits of what
// strtoll reads, which stops at the first "|".
int keyOf(const std::string& row)
{
    // strtoll skips leading spaces and stops at the first non-digit. "abc|x" gives 0.
    // "4294967297|x" gives 4294967297, whose low 32 bits are 1. An overflowing number clamps to
    // LLONG_MAX, whose low 32 bits make -1.
    const long long v = std::strtoll(row.c_str(), nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
}

void readRows(const char* path, TableParser::Rows& into, bool oneFieldRows)
{
    TextFileLines lines(path);
    // Asks the reader for each line whole, however long it is.
    lines.wholeLines();
    std::string_view line;
    while (lines.next(line)) {
        if (!oneFieldRows && !hasTwoFields(line))
            continue;
        std::string row(line);
        const int key = keyOf(row);
        // A later row with the same key replaces the earlier one, so all rows without a leading
        // number share key 0 and only the last of them is kept.
        into[key] = std::move(row);
    }
}

bool isUnreadCode(int code)
{
    // Code 50 is filled by initCachePlistdata but is refused here, so its rows are reachable only
    // through indexTable.
    return code < 1 || code > TableParser::kCodes || code == 10 || code == 20 || code == 30 || code == 50;
}

}  // namespace

TableParser* TableParser::getSingleton()
{
    if (!_singleton)
        _singleton = new TableParser();
    return _singleton;
}

void TableParser::purgeSingleton()
{
    CC_SAFE_RELEASE_NULL(_singleton);
}

void TableParser::load(TABLE code, const char* file, bool emptyFirst)
{
    // The code indexes the array directly and must lie in 0 to kCodes.
    Rows& rows = m_tables[code];
    if (emptyFirst)
        rows.clear();
    const SCString path = resPath(nullptr, file);
    // An unresolved path leaves the table as it was, or empty when emptyFirst was set.
    if (!path.isEmpty())
        parse(path.getData(), rows);
}

void TableParser::initData()
{
    for (const TableFile& t : kInitDataFiles)
        load(t.code, t.file, false);
    // Runs after the list, and empties the battle-plist table before reading it.
    initCachePlistdata();
}

void TableParser::initCachePlistdata() { load(TABLE_BATTLE_PLIST, "ani/battlePlist.ini", true); }
void TableParser::inituserMapitem() { load(TABLE_SPECIAL_OBJECTS, "table/s_instance_special_objects.txt", true); }
void TableParser::initFlowGroupData() { load(TABLE_WATER_RUN, "table/s_water_run.txt", true); }
void TableParser::initmapobjtypedata() { load(TABLE_OBJ_TYPE, "table/s_obj_type.txt", true); }

const char* TableParser::valueOfTable(int key, TABLE code) const
{
    if (isUnreadCode(code))
        return "";
    const Rows& rows = m_tables[code];
    const auto it = rows.find(key);
    if (it != rows.end())
        return it->second.c_str();
    if (code == TABLE_ACHIEVEMENT)
        return valueOfTable(key, TABLE_SYS_UNLOCK);
    return "";
}

TableParser::Rows TableParser::indexTable(TABLE code) const
{
    switch (code) {
    case TABLE_MONSTER_ITEM:
    case TABLE_WHOLE:
    case TABLE_WATER_RUN:
    case TABLE_SELL_ITEMS:
    case TABLE_BATTLE_PLIST:
    // Returns a copy of the map. TABLE_WHOLE is never loaded, so it always gives an empty map.
    case TABLE_SYS_UNLOCK: return m_tables[code];
    default: return Rows();
    }
}

int TableParser::indexDataLen(TABLE code) const
{
    switch (code) {
    case TABLE_MONSTER_ITEM:
    case TABLE_WHOLE:
    case TABLE_SELL_ITEMS: return static_cast<int>(m_tables[code].size());
    default: return 0;
    }
}

int TableParser::Get_Max_Submarine_Type() const
{
    // The number of rows, not the highest key.
    return static_cast<int>(m_tables[TABLE_SUBMARINE_TYPE].size());
}

void TableParser::parse(const char* path, Rows& into)
{
    readRows(path, into, false);
}

// Reads exactly as parse does.
void TableParser::parse2(const char* path, Rows& into)
{
    readRows(path, into, false);
}

void TableParser::parseToLua(const char* path)
{
    // Keeps one-field lines and adds to m_caveRows without clearing it, so rows from earlier files
    // stay unless a later file has the same key.
    readRows(path, m_caveRows, true);
}
