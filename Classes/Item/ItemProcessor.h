// The game's item service: the player's bag, the item-type records of the item table, the
// battle preparation, and the handlers of the item messages of the game protocol and of the
// engine's item commands. One instance per process, made on first use.
#pragma once

#include <cstdint>
#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "Item.h"
#include "LevelRecords.h"
#include "SCString.h"

class DragButton;

namespace HttpDataTrans {
class WSTransData;
}  // namespace HttpDataTrans

// The chosen submarine, torpedo and tools for the next battle.
struct stprepareInfo {
    int32_t submarineid = 0;
    int32_t bombid = 0;
    int32_t tool1id = 0;
    int32_t tool2id = 0;
    int32_t tool3id = 0;
    int32_t unique_skill = 0;
    int32_t rorcenum = 0;
};

class ItemProcessor : public core2d::CCObject {
public:
    // Engine commands of the item service.
    static constexpr unsigned short kItemInfoCommand = 1008;
    static constexpr unsigned short kItemCommand = 1009;
    // What the place and position readers of a drag button give without an item.
    static constexpr int kNoItemValue = 1024;

    // Made on first use; registers the two engine commands.
    static ItemProcessor* getSingleton();
    // Deletes the instance; the next getSingleton makes a fresh, empty one.
    static void purgeSingleton();

    ItemProcessor();
    ~ItemProcessor() override;

    // ---- the bag ----
    // The first item of that type id; null for 0 or when none.
    Item* getItem(unsigned int id);
    // An item of the same realid leaves first, so the new one ends the bag.
    void addItem(const ItemInfo& info);
    // The first item of that type id.
    void deleteItem(unsigned int id);
    Item* getItemByPlace(int place);
    Item* getItemByPosition(int pos);
    Item* getItemByTypeID(unsigned int idType);
    // Collects every item of the type class; the list holds until the bag next changes.
    int getTempItemByTypeID(unsigned int idType);
    Item* getTempItemTypeObj(int n);
    Item* luaGetItem(int n);
    int luaGetAllItemSize() const { return static_cast<int>(bag.size()); }
    // The item, place or position a drag button carries; null or 1024 without one.
    Item* getItemByNode(DragButton* button);
    int getItemPlace(DragButton* button);
    int getItemPos(DragButton* button);
    // The position class of the bag item of that type id (200 when none held).
    int getItemPostionType(int id);
    int getItemPostionTypeByTypeID(int idType);
    static int positionClassOf(int idType);
    static int changeItemTypeToItemUsedType(unsigned int typeId);
    // Uses one unit of the first item of that type id: the amount left, 0 when the last went
    // (the item with it), -1 when none is held.
    int useitems(int id);
    // Copies of the torpedoes in the bag (type ids 150000-199999).
    std::vector<ItemInfo> getTorpedoItem();
    void tempAddItem(int) {}
    int getBagSelectItem_id() const { return bagSelectItemId; }

    // ---- item types ----
    // Fills the record from the type's row of the item table; a type without a row leaves it.
    void getItemTypeInfo(unsigned int typeId, ItemInfo& info);
    // A default record filled from the item table.
    ItemInfo getSkillItem(int typeId);
    // The resolved "item/<icon>.png", else the resolved placeholder "img/ItemTemp.png", else
    // ""; rect becomes (0, 0, 32, 32).
    VIZeridu::SCString getItemImagePath(int iconId, core2d::CCRect& rect);

    // ---- submarine and torpedo upgrades ----
    // Level rows are keyed type x 1000 + level. The first form reads all 27 columns; the second
    // only the first 22 (through money) into a record the caller has zeroed.
    LevelType getLeveltypeData(int key);
    void getLeveltypeData(int key, LevelType& row);
    starType getstartypeData(int key);
    int getMaxSubmarineType();

    // ---- preparation ----
    stprepareInfo getstprepareInfo() const { return prepare; }

    // ---- game messages ----
    // 1006: the whole bag.
    void itemDataMessage(HttpDataTrans::WSTransData* data);
    // 1040: one item changed or gone.
    void UpdateAllItem(HttpDataTrans::WSTransData* data);
    // 1014: the three tools.
    void Update_changeprepareItemMessage(HttpDataTrans::WSTransData* data);
    // 1019: the force value.
    void Update_Forcedata(HttpDataTrans::WSTransData* data);

    // ---- engine commands ----
    // 1008: one item overwritten or added.
    void processItemInfo(core2d::CCObject* stream);
    // 1009: sub-coded item changes.
    void processItem(core2d::CCObject* stream);

private:
    // A record of the type filled from the item table with the message's amount, realid and
    // position; typeId is the second of the message's four ints.
    ItemInfo recordFromMessage(int realid, int typeId, int amount, int pos);
    std::vector<Item>::iterator findById(unsigned int id);

    static ItemProcessor* singleton;

    std::vector<Item> bag;        // in arrival order
    std::vector<size_t> tempList; // indices into bag from the last getTempItemByTypeID
    int32_t bagSelectItemId = 0;
    stprepareInfo prepare;
};
