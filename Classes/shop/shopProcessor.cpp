/*
 * Builds the shop's offer list from the sale table. Each non-empty row becomes a ShopItemInfo
 * whose ten numbers are filled column by column through a table of member pointers, and then the
 * item-type record for itemtype is looked up. Each rebuild replaces the whole list, and
 * getSellItem hands out copies by index.
 */
#include "shopProcessor.h"

#include <iterator>

#include "ItemProcessor.h"
#include "TableParser.h"
#include "TableRow.h"

namespace {

using OfferField = int32_t ShopItemInfo::*;
// Column i of a sale row goes to the member at position i, so this order is the column order;
// swapping two entries swaps those fields in every offer.
const OfferField kOfferColumns[] = {
    &ShopItemInfo::id,         &ShopItemInfo::_type,      &ShopItemInfo::itemlist,  &ShopItemInfo::itemtype,
    &ShopItemInfo::position,   &ShopItemInfo::random_num, &ShopItemInfo::random_lev, &ShopItemInfo::cost_type,
    &ShopItemInfo::cost_num,   &ShopItemInfo::special_sell_num,
};

}  // namespace

shopProcessor* shopProcessor::_singleton = nullptr;

shopProcessor* shopProcessor::getSingleton()
{
    if (!_singleton)
        _singleton = new shopProcessor();
    return _singleton;
}

void shopProcessor::purgeSingleton()
{
    if (_singleton)
        _singleton->release();
    // Clearing the pointer after release lets the next getSingleton build a new instance instead
    // of reusing this one.
    _singleton = nullptr;
}

void shopProcessor::getShopItem()
{
    getShopItemDataInfo();
}

void shopProcessor::getShopItemDataInfo()
{
    // Each torpedo list rebuilds the offers; appending again would repeat every offer.
    offers.clear();
    const TableParser::Rows rows = TableParser::getSingleton()->indexTable(TABLE_SELL_ITEMS);
    for (const auto& entry : rows) {
        if (entry.second.empty())
            continue;
        const TableRow row(entry.second.c_str());
        ShopItemInfo offer;
        for (size_t i = 0; i < std::size(kOfferColumns); ++i)
            offer.*kOfferColumns[i] = row.intAt(i);
        ItemProcessor::getSingleton()->getItemTypeInfo(static_cast<uint32_t>(offer.itemtype), offer.iteminfo);
        offers.push_back(offer);
    }
}

ShopItemInfo shopProcessor::getSellItem(int n) const
{
    // The negative test runs before the cast, so -1 returns a default offer instead of wrapping to
    // a huge size_t.
    if (n < 0 || static_cast<size_t>(n) >= offers.size())
        return ShopItemInfo();
    return offers[static_cast<size_t>(n)];
}
