/*
 * Keeps the player's bag as a vector of heap-held items, plus a spare pool of emptied items that
 * later appends reuse. Every removal empties the item's script boxes, then moves the item to
 * spare, and appendItem takes from the back of spare. The processor is a singleton created on
 * first use, and it stays registered for two engine commands while it lives. Lookups scan the bag
 * in order by id, real id, place, position or type, and item-type records are filled column by
 * column from the item table.
 */
#include "ItemProcessor.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "CCScheduler.h"
#include "DragButton.h"
#include "GlobalFunctionResources.h"
#include "SCMessageCenter.h"
#include "ScriptBoxes.h"
#include "TableParser.h"
#include "TableRow.h"

using core2d::CCRect;
using VIZeridu::SCString;

ItemProcessor* ItemProcessor::singleton = nullptr;

ItemProcessor* ItemProcessor::getSingleton()
{
    // Created on first call; there is no locking, so first use must come from one thread.
    if (!singleton)
        singleton = new ItemProcessor();
    return singleton;
}

void ItemProcessor::purgeSingleton()
{
    if (singleton) {
        // A pending reward window holds the instance; it goes with it.
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(ItemProcessor::wincopyOpen),
                                                                    singleton);
        // The instance is released, not deleted, so anything still holding it keeps it alive.
        singleton->release();
    }
    singleton = nullptr;
}

ItemProcessor::ItemProcessor()
{
    VIZeridu::SCMessageCenter* centre = VIZeridu::SCMessageCenter::getSingleton();
    // Registration lasts until the destructor unregisters this target.
    centre->registCommand(kItemInfoCommand, this, callfuncO_selector(ItemProcessor::processItemInfo));
    centre->registCommand(kItemCommand, this, callfuncO_selector(ItemProcessor::processItem));
}

ItemProcessor::~ItemProcessor()
{
    VIZeridu::SCMessageCenter::getSingleton()->unregistCommandForTarget(this);
    // clearBag moves the items to spare, and spare's owners free them along with this object.
    clearBag();
}

// ---- the bag --------------------------------------------------------------------------------

ItemProcessor::Bag::iterator ItemProcessor::findById(unsigned int id)
{
    // Returns the first match, so a later item with the same id is never found here.
    return std::find_if(bag.begin(), bag.end(), [id](const std::unique_ptr<Item>& item) { return item->getID() == id; });
}

void ItemProcessor::appendItem(const ItemInfo& info)
{
    if (spare.empty()) {
        bag.push_back(std::make_unique<Item>(info));
        return;
    }
    // setData overwrites every field, so nothing lingers from the item's earlier use.
    spare.back()->setData(info);
    bag.push_back(std::move(spare.back()));
    spare.pop_back();
}

void ItemProcessor::eraseItem(Bag::iterator at)
{
    // Boxes are emptied before the item leaves, so no script keeps a handle to storage that will
    // hold another item; at is invalid afterwards.
    ScriptBoxes("Item").forget(at->get());
    spare.push_back(std::move(*at));
    bag.erase(at);
}

void ItemProcessor::clearBag()
{
    const ScriptBoxes boxes("Item");
    for (const std::unique_ptr<Item>& item : bag)
        boxes.forget(item.get());
    // Backwards, so that the next list, taking storage from the back, fills it in the order
    // the last one did.
    spare.insert(spare.end(), std::make_move_iterator(bag.rbegin()), std::make_move_iterator(bag.rend()));
    bag.clear();
}

Item* ItemProcessor::getItem(unsigned int id)
{
    // Id 0 always gives null, even if an item has that id.
    if (id == 0)
        return nullptr;
    auto it = findById(id);
    return it == bag.end() ? nullptr : it->get();
}

void ItemProcessor::addItem(const ItemInfo& info)
{
    const int32_t realid = info.realid;
    // Replacement is keyed by real id, not type id. The old entry goes to spare and the new one
    // ends the list, so the bag's order changes.
    auto held = std::find_if(bag.begin(), bag.end(),
                             [realid](const std::unique_ptr<Item>& item) { return item->getrealID() == realid; });
    if (held != bag.end())
        eraseItem(held);
    appendItem(info);
}

void ItemProcessor::deleteItem(unsigned int id)
{
    auto it = findById(id);
    if (it != bag.end())
        eraseItem(it);
}

Item* ItemProcessor::getItemByPlace(int place)
{
    // Only items with position class 0, the bag proper, match a place.
    for (const std::unique_ptr<Item>& item : bag)
        if (item->getPlace() == place && item->getPostion() == 0)
            return item.get();
    return nullptr;
}

Item* ItemProcessor::getItemByPosition(int pos)
{
    for (const std::unique_ptr<Item>& item : bag)
        if (item->getPostion() == pos)
            return item.get();
    return nullptr;
}

Item* ItemProcessor::getItemByTypeID(unsigned int idType)
{
    for (const std::unique_ptr<Item>& item : bag)
        if (item->getIdType() == idType)
            return item.get();
    return nullptr;
}

int ItemProcessor::getTempItemByTypeID(unsigned int idType)
{
    tempList.clear();
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i]->getIdType() == idType)
            tempList.push_back(i);
    return static_cast<int>(tempList.size());
}

Item* ItemProcessor::getTempItemTypeObj(int n)
{
    // Indexes saved by getTempItemByTypeID can outlast a shrinking bag, so each is checked against
    // the current size.
    if (n < 0 || static_cast<size_t>(n) >= tempList.size() || tempList[static_cast<size_t>(n)] >= bag.size())
        return nullptr;
    return bag[tempList[static_cast<size_t>(n)]].get();
}

Item* ItemProcessor::luaGetItem(int n)
{
    if (n < 0 || static_cast<size_t>(n) >= bag.size())
        return nullptr;
    return bag[static_cast<size_t>(n)].get();
}

Item* ItemProcessor::getItemByNode(DragButton* button)
{
    int32_t id = 0, place = 0, position = 0;
    // A null button or empty content gives null without a lookup.
    if (!button || !button->getItemContent(id, place, position))
        return nullptr;
    return getItem(static_cast<uint32_t>(id));
}

int ItemProcessor::getItemPlace(DragButton* button)
{
    int32_t id = 0, place = 0, position = 0;
    // kNoItemValue tells a missing item apart from any real place.
    if (!button || !button->getItemContent(id, place, position))
        return kNoItemValue;
    return place;
}

int ItemProcessor::getItemPos(DragButton* button)
{
    int32_t id = 0, place = 0, position = 0;
    if (!button || !button->getItemContent(id, place, position))
        return kNoItemValue;
    return position;
}

int ItemProcessor::positionClassOf(int idType)
{
    struct Range {
        int from, to, positionClass;
    };
    static const Range ranges[] = {
        {1000000, 1999999, 102}, {2000000, 2999999, 103}, {1000, 1999, 100},
        {30000, 39999, 104},     {40000, 49999, 105},     {50000, 59999, 106},
    };
    // The first matching range wins and unmatched types give 200; for example 45000 falls in
    // 40000–49999 and gives 105.
    for (const Range& r : ranges)
        if (idType >= r.from && idType <= r.to)
            return r.positionClass;
    return 200;
}

int ItemProcessor::getItemPostionType(int id)
{
    const Item* item = getItem(static_cast<uint32_t>(id));
    // A missing item gives 200, the same as a type that matches no range.
    return item ? positionClassOf(static_cast<int>(item->getIdType())) : 200;
}

int ItemProcessor::getItemPostionTypeByTypeID(int idType)
{
    const Item* item = getItemByTypeID(static_cast<uint32_t>(idType));
    return item ? positionClassOf(static_cast<int>(item->getIdType())) : 200;
}

int ItemProcessor::changeItemTypeToItemUsedType(unsigned int typeId)
{
    struct Range {
        uint32_t from, to;
        int category;
    };
    static const Range ranges[] = {
        {100000000u, 1799999999u, 1},  {1800000000u, 1899000009u, 3}, {3000410101u, 3000410199u, 4},
        {3100410101u, 3101410084u, 5}, {3461000000u, 3461999999u, 7}, {3903000001u, 3903000001u, 8},
        {3402000001u, 3402000056u, 9}, {3450000000u, 3450009999u, 10}, {3401000000u, 3401009999u, 10},
    };
    // Bounds are inclusive and the first match wins: 3401000005 gives 10, and only 3903000001
    // itself gives 8.
    for (const Range& r : ranges)
        if (typeId >= r.from && typeId <= r.to)
            return r.category;
    return 0;
}

int ItemProcessor::useitems(int id)
{
    auto it = findById(static_cast<uint32_t>(id));
    if (it == bag.end())
        return -1;
    Item& item = **it;
    // An amount of 0 (the bag list may deliver one) counts as the last unit, not as 65536.
    if (item.getAmount() <= 1) {
        eraseItem(it);
        return 0;
    }
    // An amount of 5 becomes 4, and 4 is returned.
    item.setAmount(item.getAmount() - 1);
    return item.getAmount();
}

std::vector<ItemInfo> ItemProcessor::getTorpedoItem()
{
    std::vector<ItemInfo> torpedoes;
    for (const std::unique_ptr<Item>& item : bag)
        if (item->getData().id >= 150000 && item->getData().id <= 199999)
            torpedoes.push_back(item->getData());
    return torpedoes;
}

// ---- item types -------------------------------------------------------------------------------

void ItemProcessor::getItemTypeInfo(unsigned int typeId, ItemInfo& info)
{
    fillFromTypeRow(*TableParser::getSingleton(), typeId, info);
}

void ItemProcessor::fillFromTypeRow(const TableParser& tables, unsigned int typeId, ItemInfo& info)
{
    const char* text = tables.valueOfTable(static_cast<int>(typeId), TABLE_ITEMTYPE);
    // A missing or empty row leaves info untouched.
    if (text && *text)
        fillFromRow(text, info);
}

void ItemProcessor::fillFromRow(const char* text, ItemInfo& info)
{
    const TableRow row(text);
    // Columns 0 through 14 map to the record's fields in this fixed order.
    info.id = row.intAt(0);
    info.idType = row.intAt(1);
    info.strName = row.stringAt(2);
    info.uIcon = row.intAt(3);
    info.strTip = row.stringAt(4);
    info.stAniName = row.stringAt(5);
    info.dwPrice = row.intAt(6);
    info.umoney = row.intAt(7);
    info.data1 = row.intAt(8);
    info.param1 = row.intAt(9);
    info.param2 = row.intAt(10);
    info.param3 = row.intAt(11);
    // Column 12 replaces the default effect.
    info.exeffect = row.intAt(12);
    info.diamond = row.intAt(13);
    info.bagType = row.intAt(14);
}

ItemInfo ItemProcessor::getSkillItem(int typeId)
{
    ItemInfo info;
    getItemTypeInfo(static_cast<uint32_t>(typeId), info);
    return info;
}

SCString ItemProcessor::getItemImagePath(int iconId, CCRect& rect)
{
    // The rect is always the whole 32 by 32 icon at the origin, whichever file is found.
    rect = CCRect(0, 0, 32, 32);
    SCString path = resPath(nullptr, ("item/" + std::to_string(iconId) + ".png").c_str());
    // An icon with no file falls back to the template image.
    if (path.isEmpty())
        path = resPath(nullptr, "img/ItemTemp.png");
    return path;
}
