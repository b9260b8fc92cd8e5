// The table store's typed readers: a row found by key, cut at "|" and read column by column
// into the fields of its record in declared order.
#include "TableParser.h"
#include "TableRow.h"

namespace {

int keyOf(unsigned int key)
{
    // Reinterprets the bits, so 4294967295 becomes -1, matching rows whose leading number the
    // store read as -1.
    return static_cast<int32_t>(key);
}

}  // namespace

Shop_info TableParser::getshopInfoByKey(unsigned int key) const
{
    // When the row is missing, valueOfTable gives "" and the record keeps its default values.
    Shop_info r;
    // The name sits in column 3, before the item type.
    TableRow(valueOfTable(keyOf(key), TABLE_SHOP))
        .fill(r, &Shop_info::id, &Shop_info::_type, &Shop_info::itemlist, &Shop_info::this_name,
              &Shop_info::itemtype, &Shop_info::position, &Shop_info::random_num, &Shop_info::random_lev,
              &Shop_info::cost_type, &Shop_info::cost_num, &Shop_info::special_sell_num,
              &Shop_info::special_explain, &Shop_info::special_icon);
    return r;
}

stuTask TableParser::gettaskInfoByKey(unsigned int key) const
{
    stuTask r;
    TableRow(valueOfTable(keyOf(key), TABLE_TASK))
        .fill(r, &stuTask::id, &stuTask::name, &stuTask::stricon, &stuTask::explain, &stuTask::condition_01,
              &stuTask::condition01_data, &stuTask::condition01_param, &stuTask::condition01_map,
              &stuTask::system_id, &stuTask::money, &stuTask::diamond, &stuTask::item_id, &stuTask::item_num);
    return r;
}

stuDialyTask TableParser::getdailytaskInfoByKey(unsigned int key) const
{
    stuDialyTask r;
    TableRow(valueOfTable(keyOf(key), TABLE_DAILY_TASK))
        .fill(r, &stuDialyTask::id, &stuDialyTask::name, &stuDialyTask::describe, &stuDialyTask::photo,
              &stuDialyTask::need_times, &stuDialyTask::award_money, &stuDialyTask::award_diamond,
              &stuDialyTask::award_active, &stuDialyTask::difficulty);
    return r;
}

stuPointProperty TableParser::getpointPropertyDataByKey(unsigned int key) const
{
    stuPointProperty r;
    TableRow(valueOfTable(keyOf(key), TABLE_POINT_PROPERTY))
        .fill(r, &stuPointProperty::id, &stuPointProperty::ngroup, &stuPointProperty::point, &stuPointProperty::hp,
              &stuPointProperty::defense, &stuPointProperty::x_distance, &stuPointProperty::y_distance);
    return r;
}

SsubmarineData TableParser::getsubmaInfo(int key)
{
    // Reads the bomb-type copy table, not the submarine-type table, into the submarine record.
    const TableRow row(valueOfTable(key, TABLE_BOMB_TYPE_COPY));
    if (!row.empty()) {
        SsubmarineData r;
        row.fill(r, &SsubmarineData::id, &SsubmarineData::name, &SsubmarineData::unlock_rule,
                 &SsubmarineData::face_photo_id, &SsubmarineData::icon, &SsubmarineData::des,
                 &SsubmarineData::grid1_lev, &SsubmarineData::grid2_lev, &SsubmarineData::grid3_lev,
                 &SsubmarineData::fetter_bomb, &SsubmarineData::fetter_magic, &SsubmarineData::level_type,
                 &SsubmarineData::star_type, &SsubmarineData::ticon);
        m_lastSubmarine = r;
    }
    // A missing key returns whichever record was found last, for any key: a hit on 5 followed by a
    // miss on 999 returns record 5 again.
    return m_lastSubmarine;
}

sturelolev TableParser::getlevelInfoByKey(unsigned int key)
{
    const TableRow row(valueOfTable(keyOf(key), TABLE_LEVEL_EXP));
    if (!row.empty()) {
        sturelolev r;
        row.fill(r, &sturelolev::id, &sturelolev::level, &sturelolev::level_exp);
        m_lastLevel = r;
    }
    // A miss returns the last level record found, just as getsubmaInfo does.
    return m_lastLevel;
}

int TableParser::getFormulaTypeCounts() const
{
    // A row count; because getFormulaTypeByIndex takes a row key, counting from 0 reaches each row
    // only when the keys run 0, 1, 2 and so on.
    return static_cast<int>(m_tables[TABLE_FORMULA_TYPE].size());
}

stuFormulaType TableParser::getFormulaTypeByIndex(unsigned int key) const
{
    stuFormulaType r;
    TableRow(valueOfTable(keyOf(key), TABLE_FORMULA_TYPE))
        .fill(r, &stuFormulaType::id, &stuFormulaType::type, &stuFormulaType::name, &stuFormulaType::product_id,
              &stuFormulaType::product_num, &stuFormulaType::material_id1, &stuFormulaType::material_num1,
              &stuFormulaType::material_id2, &stuFormulaType::material_num2, &stuFormulaType::material_id3,
              &stuFormulaType::material_num3);
    return r;
}

CavePara_INFO TableParser::getCaveParaInfo(unsigned int key, const char* path)
{
    CavePara_INFO r;
    // With a null path nothing is read, and the lookup sees only rows from earlier calls.
    if (path)
        parseToLua(path);
    const auto it = m_caveRows.find(keyOf(key));
    if (it == m_caveRows.end())
        return r;
    // The first four columns, so itemIdType is also the row's key.
    TableRow(it->second.c_str())
        .fill(r, &CavePara_INFO::itemIdType, &CavePara_INFO::uIcon, &CavePara_INFO::itemName, &CavePara_INFO::descrip);
    return r;
}

stuItemtype TableParser::getItemInfoByKey(unsigned int) const
{
    // The key is not used.
    return stuItemtype();
}
