// The shop's offers: one per row of the sale table, each with the record of the item type it
// sells. Built after every delivery of the player's torpedo list; scripts read the offers.
#pragma once

#include <cstdint>
#include <vector>

#include "CCObject.h"
#include "ItemInfo.h"

// One offer (scripts: `ShopItem_info`); the ten numbers are the sale row's columns 0-9.
struct ShopItemInfo {
    int32_t id = 0;
    int32_t _type = 0;
    int32_t itemlist = 0;
    int32_t itemtype = 0;  // the item type sold
    int32_t position = 0;
    int32_t random_num = 0;
    int32_t random_lev = 0;
    int32_t cost_type = 0;
    int32_t cost_num = 0;
    int32_t special_sell_num = 0;
    ItemInfo iteminfo;  // the item-type record of itemtype
};

class shopProcessor : public core2d::CCObject {
public:
    static shopProcessor* getSingleton();
    // Deletes the instance; the next getSingleton makes a fresh, empty one.
    static void purgeSingleton();

    // Rebuilds the offers from the sale table.
    void getShopItem();
    int getSellItmeLen() const { return static_cast<int>(offers.size()); }
    // A copy of offer n; a default offer outside 0 .. length - 1.
    ShopItemInfo getSellItem(int n) const;

private:
    // The work of getShopItem: every non-empty sale row in ascending key order.
    void getShopItemDataInfo();

    static shopProcessor* _singleton;

    std::vector<ShopItemInfo> offers;
};
