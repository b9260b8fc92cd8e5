// The game's item service: the player's bag, the item-type records of the item table, the
// battle preparation, and the handlers of the item messages of the game protocol and of the
// engine's item commands. One instance per process, made on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BattleRecords.h"
#include "CCGeometry.h"
#include "CCObject.h"
#include "Item.h"
#include "LevelRecords.h"
#include "RealidSet.h"
#include "SCString.h"
#include "StageRecords.h"

class DragButton;
class TableParser;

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
    // The items the lookups return stay where they are while the bag grows and other items
    // come and go; an item that leaves the bag empties its script boxes.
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

    // ---- submarine and torpedo models ----
    // Fill a record from its type's row; a type without a row leaves the record as it was (the
    // second forms give the default record then).
    void getSubModeDataInfo(unsigned int typeId, SubModeData& model);
    SubModeData getSubModeDataInfo(unsigned int typeId);
    void getBombinfoModeDataInfo(unsigned int typeId, BombinfoModeData& model);
    BombinfoModeData getBombinfoModeDataInfo(unsigned int typeId);
    // False, the record left as it was, when the skill has no row.
    bool getBombSkilldata(int skillId, BombSkillInfo& skill);
    // The five addition pairs of a level row, in order, each through setPropertyTypeData.
    void setplayBattleFighter_data(battleFighterInfo& fighter, const LevelType& row);
    // Mode 1 sets the property (1 attack, 2 defence, 3 luck, 4 life, 5 own attack bonus) to the
    // value; any other mode or property changes nothing.
    void setPropertyTypeData(int property, int mode, int value, battleFighterInfo& fighter);

    // ---- preparation ----
    stprepareInfo getstprepareInfo() const { return prepare; }
    // The battle applies the items the server used for the player before the battle, in
    // order, and forgets them.
    void _UseItemInfo();
    const std::vector<int32_t>& getBattleUseItems() const { return battleUseItems; }

    // ---- game messages ----
    // 1006: the whole bag.
    void itemDataMessage(HttpDataTrans::WSTransData* data);
    // 1040: one item changed or gone.
    void UpdateAllItem(HttpDataTrans::WSTransData* data);
    // 1011: the whole preparation; opens the preparation window and asks for the force of a
    // chosen submarine and torpedo.
    void prepareInfoMessage(HttpDataTrans::WSTransData* data);
    // 1012, 1017, 1018: the preparation after a change; refreshes the windows.
    void Update_uninstallprepareItemMessage(HttpDataTrans::WSTransData* data);
    // 2007: the preparation alone.
    void Update_prepareInfo(HttpDataTrans::WSTransData* data);
    // 1036: the items the server used in battle.
    void getBattle_UseItemInfo(HttpDataTrans::WSTransData* data);
    // 1039: an item used; the kill skill fires when it is the prepared one.
    void useItemCallBack(HttpDataTrans::WSTransData* data);
    // 1007: the player's submarines; 1038: one submarine changed or added.
    void SubDataMessage(HttpDataTrans::WSTransData* data);
    void UpdateAllSub(HttpDataTrans::WSTransData* data);
    // 1008: the player's torpedoes (then the shop's offers are built again); 1042: one torpedo
    // changed or added.
    void BombinfoInfoMessage(HttpDataTrans::WSTransData* data);
    void UpdateAllBomb(HttpDataTrans::WSTransData* data);
    // 1014: the three tools.
    void Update_changeprepareItemMessage(HttpDataTrans::WSTransData* data);
    // 1019: the force value.
    void Update_Forcedata(HttpDataTrans::WSTransData* data);

    // ---- stages ----
    // 1022: the stage list, each stage with its template and map row; a list of 51 stages or
    // more is ignored. Opens the stage list window.
    void copyListCallBack(HttpDataTrans::WSTransData* data);
    // Fill a template (with its flow groups) or a map row from the tables; a stage or map
    // without a row leaves the record as it was.
    void getcopyListMapData(int copyId, __mapTemp__& temp);
    void getMapData(int mapId, __mapDatainfo__& map);
    const __copyListInfo__& getcopyList() const { return copyList; }
    // The list by index; outside it 0, -1 or "" as each says.
    int getcopygamenum() const { return static_cast<int>(copyList.templates.size()); }
    int getcopyListid(int i) const;             // 0 outside
    int getcopyListMapLevel(int i) const;       // -1 outside
    // The stars of every stage: the levels above 0, except 9.
    int getAllcopyListMapLevel() const;
    // The texts of the stage's template, valid until the list next changes.
    const char* getcopyListName(int i) const;
    const char* getcopyListdes(int i) const;
    int getcopyListConst(int i) const;          // the stage's cost; 0 outside
    int getMapIcon(int i) const;                // 0 outside
    int getcopyListMapid(int i) const;          // -1 outside
    int getcopylistConst() const { return copyList.listConst; }
    // Money, experience and the item a stage drops at a difficulty (3, 2, anything else).
    stDropItemInfo getMapDropItemInfo(unsigned int copyId, int difficulty);

    // ---- battle rewards ----
    // 1023 (kind 1), 1016 (kind 2), 1051 (kind 3): the reward of a finished battle. Leaves the
    // battle; kind 1 opens the settlement at once, kinds 2-4 their window 0.2 s later.
    void copyRewardCallBack(HttpDataTrans::WSTransData* data, int kind);
    // 2101: the reward of a treasure battle (kind 4).
    void profitbattleEarnings(HttpDataTrans::WSTransData* data);
    // The delayed reward window: tears the map's battle down, then opens the window of the kind.
    void wincopyOpen(float dt);
    const __copyRewardInfo__& getcopyReward() const { return copyReward; }
    int getcopyRewardinfoSize() const { return copyReward.rewardCount; }
    int getcopyRewardIteminfoSize() const { return copyReward.itemCount; }
    // Item entry i for i in 0..2, else 0.
    int getcopyRewardIteminfo(int i) const;
    int getcopyRewardIteminfoNum(int i) const;
    // Item entry i for i below the item count, else -1.
    int getCopyReawardItemIndexData(int i) const;
    int getCopyReawardItemIndexNum(int i) const;
    // Entry i (0..2) as which 1 value, 2 type, 3 amount; else 0.
    int getcopyRewardTypeinfo(int which, int i) const;
    // The amount of the first of entries 0..2 of that type; 0 when none.
    int getCopyRewardTypeData(int type) const;
    int getwincopyStatnum() const { return winStars; }

    // ---- battle ----
    // Whether the battle sends energy bubbles when the player is hit and when the attack skill
    // empties the energy; starts off.
    bool getEnergyBubbles() const { return energyBubbles; }
    void setEnergyBubbles(bool on) { energyBubbles = on; }

    // ---- display rows ----
    // A VIP level with its items; the item text stops at the first item type without a row.
    VIPShow getVIPShow(unsigned int level);
    // An achievement (a missing key is looked up among the system unlocks).
    AchievemenType getChievemenDataInfo(unsigned int id);

    // ---- engine commands ----
    // 1008: one item overwritten or added.
    void processItemInfo(core2d::CCObject* stream);
    // 1009: sub-coded item changes.
    void processItem(core2d::CCObject* stream);

private:
    // A record of the type filled from the item table with the message's amount, realid and
    // position; typeId is the second of the message's four ints.
    ItemInfo recordFromMessage(int realid, int typeId, int amount, int pos);
    // getItemTypeInfo with the tables at hand (a bag list looks them up once, not per item).
    static void fillFromTypeRow(const TableParser& tables, unsigned int typeId, ItemInfo& info);
    // The fields of an item type row (not empty) into info.
    static void fillFromRow(const char* row, ItemInfo& info);
    // An item appended to the bag for a bag list longer than the bag, its storage that of an
    // item that left earlier when there is; its record is the caller's to reset.
    Item& appendedSlot();
    using Bag = std::vector<std::unique_ptr<Item>>;
    Bag::iterator findById(unsigned int id);
    // Appends a copy of the record, in the storage of an item that left earlier when there is.
    void appendItem(const ItemInfo& info);
    // Takes items out of the bag; their script boxes are emptied first and their storage is
    // kept for the next items (a new bag list refills the same storage).
    void eraseItem(Bag::iterator at);
    void clearBag();
    // A torpedo of the player assembled from its four values, its model (left in `model`),
    // its level row and its skill.
    TorpedoInfo torpedoOf(int idRole, int type, int level, int order, BombinfoModeData& model);
    // The six preparation values of 1011 and its kin; the submarine's model gives the face.
    void readPreparation(HttpDataTrans::WSTransData* data);
    // Asks for the force of the prepared submarine and torpedo when both are chosen.
    void askForceOfPreparation();

    static ItemProcessor* singleton;

    Bag bag;                      // in arrival order, each item in storage of its own
    Bag spare;                    // storage of items that left the bag, no longer seen
    std::vector<size_t> tempList; // indices into bag from the last getTempItemByTypeID
    RealidSet seenRealids;        // the ids of the bag list being read
    int32_t bagSelectItemId = 0;
    stprepareInfo prepare;
    std::vector<int32_t> battleUseItems;  // item type ids from 1036, until the battle uses them
    __copyListInfo__ copyList;
    __copyRewardInfo__ copyReward;
    int32_t winStars = 0;  // the trailing value of the last reward
    bool energyBubbles = false;
};
