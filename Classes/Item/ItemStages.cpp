// The stage side of the item service: the stage list the server sends, each stage's template,
// flow groups and map row from the tables, the list's accessors and a stage's drops.
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
#include "TableParser.h"
#include "TableRow.h"

using HttpDataTrans::WSTransData;
using namespace itemmessages;

namespace {

// A list this long or longer is not taken.
constexpr int kMaxListedStages = 51;

// Entry i of a list, or null outside it.
template <class T>
const T* entryAt(const std::vector<T>& list, int i)
{
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

// Builds the new list in a local and swaps it in at the end. A count of 51 or more returns before
// that, so the previous list stays, the indicator stays open and no window opens.
void ItemProcessor::copyListCallBack(WSTransData* data)
{
    if (!data)
        return;
    __copyListInfo__ list;
    list.listConst = data->ReadInt();
    const int n = data->ReadInt();
    if (n >= kMaxListedStages)
        return;
    // The list holds only the stages the body still carries, so count comes from copies.size() and
    // not from n.
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        ___copydata__ stage;
        stage.copyId = data->ReadInt();
        stage.level = data->ReadInt();
        list.copies.push_back(stage);
        __mapTemp__ temp;
        // The map row is keyed by the template's mapId. A stage without a template row keeps mapId
        // 0, and the map lookup then runs with 0.
        getcopyListMapData(stage.copyId, temp);
        __mapDatainfo__ map;
        getMapData(temp.mapId, map);
        // All three lists grow together, so index i of each belongs to the same listed stage.
        list.templates.push_back(std::move(temp));
        list.maps.push_back(std::move(map));
    }
    list.count = static_cast<int32_t>(list.copies.size());
    // Moving over copyList destroys the old templates, so pointers from getcopyListName or
    // getcopyListdes into them are no longer valid.
    copyList = std::move(list);
    closeIndicator();
    callScriptGlobal("CopyGameListWnd");
}

void ItemProcessor::getcopyListMapData(int copyId, __mapTemp__& t)
{
    TableParser* tables = TableParser::getSingleton();
    const TableRow row(tables->valueOfTable(copyId, TABLE_INSTANCE_TEMPLATE));
    if (row.empty())
        return;
    using T = __mapTemp__;
    // fill assigns the row's columns to these members in the order given, so the order must match
    // the stage table's columns.
    row.fill(t, &T::id, &T::name, &T::mapId, &T::param3, &T::param4, &T::des, &T::costValue, &T::icon, &T::param8,
             &T::param9, &T::param10, &T::flowGroupId, &T::param12, &T::param13, &T::param14, &T::param15,
             &T::param16, &T::param17, &T::param18, &T::param19, &T::param20, &T::param21, &T::param22, &T::param23,
             &T::param24, &T::param25, &T::param26, &T::param27, &T::param28, &T::param29, &T::param30);

    // The water-run table is read afresh for every template.
    tables->initFlowGroupData();
    // Column 1 of a water-run row is its flow group id; rows shorter than two columns are skipped.
    // Groups keep the iteration order of indexTable.
    std::vector<__FLOW_GROUPINFO__> groups;
    for (const auto& entry : tables->indexTable(TABLE_WATER_RUN)) {
        const TableRow flow(entry.second.c_str());
        if (flow.size() < 2 || flow.intAt(1) != t.flowGroupId)
            continue;
        using F = __FLOW_GROUPINFO__;
        __FLOW_GROUPINFO__ group;
        flow.fill(group, &F::value0, &F::value1, &F::value2, &F::value3, &F::value4, &F::value5);
        groups.push_back(group);
    }
    // Replaces whatever groups t held before, even when no row matches.
    t.flowGroups = std::move(groups);
}

void ItemProcessor::getMapData(int mapId, __mapDatainfo__& m)
{
    const TableRow row(TableParser::getSingleton()->valueOfTable(mapId, TABLE_MAP));
    if (row.empty())
        return;
    using M = __mapDatainfo__;
    row.fill(m, &M::mapId, &M::text1, &M::text2, &M::value3, &M::value4, &M::music, &M::value6);
}

int ItemProcessor::getcopyListid(int i) const
{
    const ___copydata__* stage = entryAt(copyList.copies, i);
    return stage ? stage->copyId : 0;
}

int ItemProcessor::getcopyListMapLevel(int i) const
{
    const ___copydata__* stage = entryAt(copyList.copies, i);
    return stage ? stage->level : -1;
}

// Level 9 is left out of the sum. For levels 3, 9, 0 and 2 the result is 3 + 2 = 5.
int ItemProcessor::getAllcopyListMapLevel() const
{
    int sum = 0;
    for (const ___copydata__& stage : copyList.copies)
        if (stage.level > 0 && stage.level != 9)
            sum += stage.level;
    return sum;
}

const char* ItemProcessor::getcopyListName(int i) const
{
    const __mapTemp__* temp = entryAt(copyList.templates, i);
    return temp ? temp->name.getData() : "";
}

const char* ItemProcessor::getcopyListdes(int i) const
{
    const __mapTemp__* temp = entryAt(copyList.templates, i);
    return temp ? temp->des.getData() : "";
}

int ItemProcessor::getcopyListConst(int i) const
{
    const __mapTemp__* temp = entryAt(copyList.templates, i);
    return temp ? temp->costValue : 0;
}

int ItemProcessor::getMapIcon(int i) const
{
    const __mapTemp__* temp = entryAt(copyList.templates, i);
    return temp ? temp->icon : 0;
}

int ItemProcessor::getcopyListMapid(int i) const
{
    const __mapDatainfo__* map = entryAt(copyList.maps, i);
    return map ? map->mapId : -1;
}

stDropItemInfo ItemProcessor::getMapDropItemInfo(unsigned int copyId, int difficulty)
{
    stDropItemInfo drop;
    // An unknown copyId returns the default record with found false, so getTip gives null.
    const TableRow row(TableParser::getSingleton()->valueOfTable(static_cast<int32_t>(copyId), TABLE_INSTANCE_TEMPLATE));
    if (row.empty())
        return drop;
    drop.found = true;
    drop.mapid = row.intAt(0);
    // Four columns per difficulty: experience, money, item type, amount.
    const size_t first = difficulty == 3 ? 11 : difficulty == 2 ? 7 : 3;
    // first picks the four columns of the difficulty: 2 reads columns 7 to 10, 3 reads 11 to 14,
    // and any other value reads 3 to 6.
    drop.uExp = row.intAt(first);
    drop.umoney = row.intAt(first + 1);
    const int itemType = row.intAt(first + 2);
    drop.num = row.intAt(first + 3);
    // A type below 1 leaves info as the default record while found stays true.
    if (itemType >= 1)
        getItemTypeInfo(static_cast<uint32_t>(itemType), drop.info);
    return drop;
}
