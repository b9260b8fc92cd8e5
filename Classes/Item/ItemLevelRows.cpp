// The item service's readers of the level and star tables.
#include <iterator>

#include "ItemProcessor.h"
#include "TableParser.h"
#include "TableRow.h"

namespace {

// The columns of each table, in order.
using LevelField = int32_t LevelType::*;
// Entry k is filled from column k of a level row, so the order must match the table, and inserting
// an entry shifts every later column. Entries 0 through 21 end at money, which
// kLevelColumnsThroughMoney relies on.
const LevelField kLevelColumns[] = {
    &LevelType::id,               &LevelType::type,             &LevelType::level,
    &LevelType::need_star,        &LevelType::addition_type_1,  &LevelType::addition_param_1,
    &LevelType::addition_type_2,  &LevelType::addition_param_2, &LevelType::addition_type_3,
    &LevelType::addition_param_3, &LevelType::addition_type_4,  &LevelType::addition_param_4,
    &LevelType::addition_type_5,  &LevelType::addition_param_5, &LevelType::material_type_1,
    &LevelType::material_num_1,   &LevelType::material_type_2,  &LevelType::material_num_2,
    &LevelType::material_type_3,  &LevelType::material_num_3,   &LevelType::time,
    &LevelType::money,            &LevelType::addition_type_6,  &LevelType::addition_param_6,
    &LevelType::diamond,          &LevelType::item_id,          &LevelType::item_num,
};
// The short form stops after money.
constexpr size_t kLevelColumnsThroughMoney = 22;

using StarField = int32_t starType::*;
// A star row reads 22 columns in this order, from id to diamond, and the array's length sets how
// many are read.
const StarField kStarColumns[] = {
    &starType::id,                  &starType::type,                &starType::star,
    &starType::need_level,          &starType::addition_type_1,     &starType::addition_multiple_1,
    &starType::addition_type_2,     &starType::addition_multiple_2, &starType::addition_type_3,
    &starType::addition_multiple_3, &starType::addition_type_4,     &starType::addition_multiple_4,
    &starType::addition_type_5,     &starType::addition_multiple_5, &starType::material_type_1,
    &starType::material_num_1,      &starType::material_type_2,     &starType::material_num_2,
    &starType::material_type_3,     &starType::material_num_3,      &starType::money,
    &starType::diamond,
};

// An empty row leaves the record as it was.
template <typename Record, typename Field>
void readColumns(const char* text, Record& record, const Field* columns, size_t count)
{
    // Null or empty text returns before any field is written, so a key with no row leaves the
    // record exactly as the caller passed it.
    if (!text || !*text)
        return;
    const TableRow row(text);
    // count must not exceed the length of columns, and nothing here checks it.
    for (size_t i = 0; i < count; ++i)
        record.*columns[i] = row.intAt(i);
}

}  // namespace

// A default record comes back when the key has no row; otherwise all 27 columns are filled.
LevelType ItemProcessor::getLeveltypeData(int key)
{
    LevelType row;
    readColumns(TableParser::getSingleton()->valueOfTable(key, TABLE_LEVEL_TYPE), row, kLevelColumns,
                std::size(kLevelColumns));
    return row;
}

// Only the first 22 columns, through money, are written into the caller's record. addition_type_6,
// addition_param_6, diamond, item_id and item_num keep their earlier values, as does every field
// when there is no row.
void ItemProcessor::getLeveltypeData(int key, LevelType& row)
{
    readColumns(TableParser::getSingleton()->valueOfTable(key, TABLE_LEVEL_TYPE), row, kLevelColumns,
                kLevelColumnsThroughMoney);
}

// Like the level reader: all 22 star columns, or a default record when the key has no row.
starType ItemProcessor::getstartypeData(int key)
{
    starType row;
    readColumns(TableParser::getSingleton()->valueOfTable(key, TABLE_STAR_TYPE), row, kStarColumns,
                std::size(kStarColumns));
    return row;
}

// Forwards the table parser's value unchanged.
int ItemProcessor::getMaxSubmarineType()
{
    return TableParser::getSingleton()->Get_Max_Submarine_Type();
}
