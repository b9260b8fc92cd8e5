// Two rows that scripts show as they are: a VIP level with the items it gives, and an
// achievement.
#include <string>

#include "ItemProcessor.h"
#include "TableParser.h"
#include "TableRow.h"

VIPShow ItemProcessor::getVIPShow(unsigned int level)
{
    VIPShow vip;
    TableParser* tables = TableParser::getSingleton();
    const TableRow row(tables->valueOfTable(static_cast<int32_t>(level), TABLE_VIP));
    row.fill(vip, &VIPShow::nLevel, &VIPShow::nDiamond, &VIPShow::nLineNum, &VIPShow::description,
             &VIPShow::nOrg_diamond, &VIPShow::nReal_diamond, &VIPShow::nItemtype_num);
    if (vip.nItemtype_num == 0)
        return vip;
    // Item k is the pair of columns 7 + 2k (type) and 8 + 2k (count). The row's own columns
    // bound the walk: the stated number of items is not trusted, and read as unsigned a
    // negative one would walk on for billions of pairs.
    std::string items;
    const uint32_t stated = static_cast<uint32_t>(vip.nItemtype_num);
    for (uint32_t k = 0; k < stated; ++k) {
        const size_t typeColumn = 7 + 2 * static_cast<size_t>(k);
        if (typeColumn >= row.size())
            break;
        const TableRow item(tables->valueOfTable(row.intAt(typeColumn), TABLE_ITEMTYPE));
        if (item.empty())
            break;
        items += std::to_string(item.intAt(0)) + "|" + item.textAt(2) + "|" + std::to_string(item.intAt(3)) + "|" +
                 std::to_string(row.intAt(typeColumn + 1)) + "|" + item.textAt(4) + "_";
    }
    vip.itemstring = VIZeridu::SCString(items);
    return vip;
}

AchievemenType ItemProcessor::getChievemenDataInfo(unsigned int id)
{
    AchievemenType a;
    TableRow(TableParser::getSingleton()->valueOfTable(static_cast<int32_t>(id), TABLE_ACHIEVEMENT))
        .fill(a, &AchievemenType::id, &AchievemenType::name, &AchievemenType::title, &AchievemenType::description,
              &AchievemenType::point, &AchievemenType::money, &AchievemenType::diamond, &AchievemenType::toNum);
    return a;
}
