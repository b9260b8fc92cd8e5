// The shop's offers from a sale table and an item table written into a temporary bundle.
#include <string>

#include <gtest/gtest.h>

#include "GameRoots.h"
#include "ItemProcessor.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "shopProcessor.h"

namespace {

// SetUp purges the table parser, writes an item table and a sale table into the bundle and parses
// them before the shop singleton is taken.
class ShopProcessorTest : public testing::Test {
protected:
    void SetUp() override
    {
        TableParser::purgeSingleton();
        // Item 150001 is Eel with icon 77; item type 0 also has a row, named Nothing.
        roots.inBundle("common/table/itemtype.txt", "150001|1500|Eel|77\n0|9|Nothing\n");
        // Keys out of order, a three-column row and a full one with a column too many.
        roots.inBundle("common/table/sell_items.txt",
                       "30|1|2|150001|4|5|6|7|8|9\r\n"
                       "10|11|12\r\n"
                       "20|21|22|150001|24|25|26|27|28|29|extra\r\n");
        TableParser::getSingleton()->initData();
        shop = shopProcessor::getSingleton();
    }
    void TearDown() override
    {
        shopProcessor::purgeSingleton();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }

    vqtest::GameRoots roots;
    shopProcessor* shop = nullptr;
};

TEST_F(ShopProcessorTest, OffersFollowTheSaleRowsInKeyOrderWithTheirItemRecords)
{
    // getShopItem builds the offers from the parsed sale table; the file lists key 30 first, yet
    // offers come out as 10, 20, 30.
    shop->getShopItem();
    ASSERT_EQ(shop->getSellItmeLen(), 3);
    const ShopItemInfo three = shop->getSellItem(0);
    EXPECT_EQ(three.id, 10);
    EXPECT_EQ(three._type, 11);
    EXPECT_EQ(three.itemlist, 12);
    // The three-column row leaves every later column 0, and item type 0 finds the Nothing row.
    EXPECT_EQ(three.itemtype, 0);
    EXPECT_EQ(three.cost_num, 0);
    EXPECT_STREQ(three.iteminfo.strName.getData(), "Nothing");

    const ShopItemInfo full = shop->getSellItem(1);
    // Member pointers in file column order let expected[i] stand for column i; the eleventh column
    // of row 20 is ignored.
    const int32_t ShopItemInfo::*columns[] = {
        &ShopItemInfo::id,       &ShopItemInfo::_type,      &ShopItemInfo::itemlist,   &ShopItemInfo::itemtype,
        &ShopItemInfo::position, &ShopItemInfo::random_num, &ShopItemInfo::random_lev, &ShopItemInfo::cost_type,
        &ShopItemInfo::cost_num, &ShopItemInfo::special_sell_num,
    };
    const int expected[] = {20, 21, 22, 150001, 24, 25, 26, 27, 28, 29};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(full.*columns[i], expected[i]) << "column " << i;
    EXPECT_STREQ(full.iteminfo.strName.getData(), "Eel");
    EXPECT_EQ(full.iteminfo.uIcon, 77);
    EXPECT_EQ(shop->getSellItem(2).id, 30);
}

TEST_F(ShopProcessorTest, RebuildingReplacesTheOffersAndOutsideIndicesGiveDefaults)
{
    shop->getShopItem();
    // A second build gives 3 offers again, not 6, so it replaces what the first one built.
    shop->getShopItem();
    EXPECT_EQ(shop->getSellItmeLen(), 3);
    // -1 and the length, 3, are the indices just outside each end; both give a default offer with
    // the default item effect.
    for (int n : {-1, shop->getSellItmeLen()}) {
        const ShopItemInfo none = shop->getSellItem(n);
        EXPECT_EQ(none.id, 0) << n;
        EXPECT_EQ(none.itemtype, 0) << n;
        EXPECT_EQ(none.iteminfo.exeffect, ItemInfo::kDefaultEffect) << n;
    }
}

}  // namespace
