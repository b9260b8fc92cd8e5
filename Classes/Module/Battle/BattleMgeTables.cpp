// The battle manager's table readers, the placing of a map's objects and items, the map items
// the server grants and the collision questions of the units.
#include <algorithm>
#include <cmath>

#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleOccludedOBJMge.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "MapobjFighter.h"
#include "SCBaseScene.h"
#include "SCMainScene.h"
#include "SCNode.h"
#include "SCSortArray.h"
#include "ScriptGlobal.h"
#include "TableParser.h"
#include "TableRow.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

using battlescene::mapScene;
using battlescene::unitsOnMap;
using core2d::CCPoint;
using core2d::CCRect;

namespace {

// Reads battle rows from the table parser into info records, places a map's objects and items on
// the map scene, keeps the items the server grants for a battle, and answers which unit a
// rectangle or position touches. Single-record readers fill fields in the row's column order,
// while readGroups turns a row of id, count and repeated groups into the entry lists that
// createMapPlayobj walks. Granted items arrive as id and value pairs in useItemInfos through
// useMapitemSendData. crareUseMapitem turns them into units, each retained in useItemObjects until
// it is released or removed. The collision queries walk the scene's elements or unitsOnMap and
// return the first match.
constexpr int kItemIdBase = 60000000;
constexpr size_t kObjectGroup = 5;  // object id, x, y, extra value, kind key
constexpr size_t kItemGroup = 3;    // item id, x, y

const char* rowOf(int key, TABLE code)
{
    return TableParser::getSingleton()->valueOfTable(key, code);
}

// The number of whole groups a row holds after its id and count: the count it gives, but never
// more than its fields hold.
size_t wholeGroups(const TableRow& row, size_t groupSize)
{
    const int count = row.intAt(1);
    // A zero or negative count, or a row without both an id and a count, yields no groups at all.
    if (count <= 0 || row.size() < 2)
        return 0;
    // Example: a count of 3 in a row of 14 fields gives min(3, (14 - 2) / 5) = 2 object groups, so
    // a short row is never read past its end.
    return std::min(static_cast<size_t>(count), (row.size() - 2) / groupSize);
}

}  // namespace

// ---- tables ----

void BattleMge::getYuLeiInfo(unsigned int id, TorpedoInfo& torpedo)
{
    const TableRow row(rowOf(static_cast<int>(id), TABLE_MAGICTYPE));
    // An empty row leaves torpedo untouched; otherwise fill assigns the listed fields in column
    // order, and skillInfo is filled afterwards from the item processor for the same id.
    if (row.empty())
        return;
    using T = TorpedoInfo;
    row.fill(torpedo, &T::idRole, &T::szName, &T::nsort, &T::nLookface, &T::power, &T::attackRange, &T::attackW,
             &T::Particleid, &T::attackStyle, &T::hurtEffect, &T::hurtEffect_type, &T::hurtEffect_index,
             &T::hurtTargetAction, &T::hurtblastAction, &T::nNumber, &T::nSound, &T::nattackSound, &T::bufBegin,
             &T::bufEnd, &T::StateType, &T::StateNum, &T::Staterounds);
    ItemProcessor::getSingleton()->getBombSkilldata(static_cast<int>(id), torpedo.skillInfo);
}

bool BattleMge::getMapObjInfo(unsigned int key, MapObjInfo& info)
{
    const TableRow row(rowOf(static_cast<int>(key), TABLE_MAPOBJDATA));
    if (row.empty())
        return false;
    using M = MapObjInfo;
    row.fill(info, &M::id, &M::armature, &M::action, &M::name3, &M::hitAction, &M::occluder);
    return true;
}

bool BattleMge::getMapobjTypeData(int key, MapObjInfo& info)
{
    const TableRow row(rowOf(key, TABLE_OBJ_TYPE));
    // A missing row returns false and leaves info as it was.
    if (row.empty())
        return false;
    using M = MapObjInfo;
    // Only the kind and four parameters are set, so this can run on a record getMapObjInfo already
    // filled without overwriting its other fields.
    row.fill(info, &M::kind, &M::param1, &M::param2, &M::param3, &M::param4);
    return true;
}

bool BattleMge::getMapItemInfo(unsigned int id, MapGoldObjInfo& info)
{
    const TableRow row(rowOf(static_cast<int>(id), TABLE_GOLD_ITEM));
    if (row.empty())
        return false;
    using G = MapGoldObjInfo;
    row.fill(info, &G::value0, &G::value1, &G::value2, &G::collectRadius, &G::collectSound, &G::armature,
             &G::action, &G::text7);
    return true;
}

namespace {

// Reads a row of id, count and groups of groupSize fields into the list's record: each whole
// group becomes one entry, made by `entry` from the group's first column and its index.
template <class List, class Entry, class Make>
void readGroups(const char* text, size_t groupSize, List& list, std::vector<Entry>& entries, Make entry)
{
    const TableRow row(text);
    if (row.empty())
        return;
    list.id = row.intAt(0);
    // count keeps the row's stated count even when fewer groups fit, so it can be larger than
    // entries.size().
    list.count = row.intAt(1);
    // Clearing makes a second read replace the entries rather than append to them; an empty row
    // returns before this and leaves the old entries in place.
    entries.clear();
    const size_t groups = wholeGroups(row, groupSize);
    for (size_t g = 0; g < groups; ++g)
        entries.push_back(entry(row, 2 + g * groupSize, g));
}

}  // namespace

void BattleMge::getAllMapObjInfo(unsigned int mapId, MapItemObjInfo& info)
{
    // Prepared before the groups are read, because each group's fifth field is looked up in the
    // object type table.
    TableParser::getSingleton()->initmapobjtypedata();
    readGroups(rowOf(static_cast<int>(mapId), TABLE_MAPALLOBJINFO), kObjectGroup, info, info.objects,
               [this](const TableRow& row, size_t at, size_t) {
                   MapObjInfo object;
                   // The result is not checked, so for an id without a row the record keeps its
                   // constructed fields, and the cell, link and type fields are still set.
                   getMapObjInfo(static_cast<unsigned>(row.intAt(at)), object);
                   object.cellX = row.intAt(at + 1);
                   object.cellY = row.intAt(at + 2);
                   object.link = row.intAt(at + 3);
                   getMapobjTypeData(row.intAt(at + 4), object);
                   return object;
               });
}

void BattleMge::getMapItemTemplate(unsigned int mapId, MapItemTemplate& info)
{
    readGroups(rowOf(static_cast<int>(mapId), TABLE_MAPGOLDENINFO), kItemGroup, info, info.items,
               [this](const TableRow& row, size_t at, size_t index) {
                   MapGoldObjInfo item;
                   getMapItemInfo(static_cast<unsigned>(row.intAt(at)), item);
                   // The table id only chooses which row fills the record; the record's own id is
                   // the group index added to kItemIdBase, so the third item gets 60000002.
                   item.id = kItemIdBase + static_cast<int32_t>(index);
                   item.cellX = row.intAt(at + 1);
                   item.cellY = row.intAt(at + 2);
                   return item;
               });
}

void BattleMge::getplaySound_Info(unsigned int id, playSound_Data& sounds)
{
    const TableRow row(rowOf(static_cast<int>(id), TABLE_SUB_SOUND));
    if (row.empty())
        return;
    sounds.id = row.intAt(0);
    // Sound names come from columns 1 to kSounds, after the id in column 0.
    for (int i = 0; i < playSound_Data::kSounds; ++i)
        sounds.sounds[i] = row.stringAt(static_cast<size_t>(i) + 1);
}

void BattleMge::getPlayPosDataInfo(unsigned int mapId, CFighter* unit)
{
    if (!unit)
        return;
    const TableRow row(rowOf(static_cast<int>(mapId), TABLE_PLAYPOSDATA));
    if (row.empty())
        return;
    // Columns 6 to 8 go to setAtk_Def, column 3 names the torpedo row, columns 1 and 2 are the
    // cell, column 5 is the current mana and column 9 is the look.
    unit->setAtk_Def(row.intAt(6), row.intAt(7), row.intAt(8));
    TorpedoInfo torpedo;
    getYuLeiInfo(static_cast<unsigned>(row.intAt(3)), torpedo);
    unit->addSkillinfo(unit->getId(), torpedo);
    if (VIZeridu::SCMainScene* scene = mapScene()) {
        const core2d::CCSize cell = scene->getCellSize();
        // The pixel position is the cell size times the column and row, cut to whole pixels: cells
        // of 32 by 24 at column 3, row 4 give (96, 96). Without a map scene the position stays as
        // it was.
        unit->setPosition(CCPoint(static_cast<float>(static_cast<int>(cell.width * static_cast<float>(row.intAt(1)))),
                                  static_cast<float>(static_cast<int>(static_cast<float>(row.intAt(2)) * cell.height))));
    }
    unit->getFighterInfo().nCurrMana = row.intAt(5);
    unit->initZoomPos();
    unit->getFighterInfo().nLookface = row.stringAt(9);
}

// ---- placing a map ----

void BattleMge::createMapPlayobj(int mapId)
{
    MapItemObjInfo objects;
    getAllMapObjInfo(static_cast<unsigned>(mapId), objects);
    // The reward record is reset for each map placed, even when there is no scene to place into.
    reward = battleItemRewardInfo();
    reward.mapid = mapId;

    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    CMapMgr* map = CMapMgr::getSingleton();
    for (size_t i = 0; i < objects.objects.size(); ++i) {
        const MapObjInfo& info = objects.objects[i];
        // Records with id 0, and cells for which isMapSizePos answers true, are skipped.
        if (info.id == 0 || map->isMapSizePos(static_cast<float>(info.cellX), static_cast<float>(info.cellY)))
            continue;
        MapobjFighter* object = MapobjFighter::createMapobj(info, battleContext());
        if (!object)
            continue;
        // Only objects whose occluder field is 0 are registered with the occlusion manager, keyed
        // by their index in the object list, so the key stays tied to table order even when
        // earlier objects were skipped.
        if (info.occluder == 0) {
            OccludedOBJPos entry;
            entry.id = static_cast<int32_t>(i);
            entry.pos = object->getPosition();
            entry.flag = info.occluder;
            BattleOccludedOBJMge::getSingleton()->addOccludedOBJInfo(entry);
        }
        object->setType(CFighter::kTypeMapObject);
        scene->addElement(object);
        object->setSortKeyOverride(info.sortKey);
        object->setPosition(object->getPosition());
    }

    MapItemTemplate items;
    getMapItemTemplate(static_cast<unsigned>(mapId), items);
    // itemsPlaced takes the template's full item count, set before any item is skipped below.
    itemsPlaced = static_cast<int>(items.items.size());
    for (const MapGoldObjInfo& info : items.items) {
        if (info.id == 0 || map->isMapSizePos(static_cast<float>(info.cellX), static_cast<float>(info.cellY)))
            continue;
        MapobjFighter* item = MapobjFighter::createItemobj(info, battleContext());
        if (!item)
            continue;
        // The gold type is what getGoldattackobj looks for when a unit collects items.
        item->setType(CFighter::kTypeGold);
        scene->addElement(item);
        item->setPosition(item->getPosition());
    }
}

// ---- granted map items ----

void BattleMge::releaseUseItemObjects()
{
    // Drops the reference each object got from retain in crareUseMapitem; the scene's own hold on
    // the object is not touched here.
    for (CFighter* object : useItemObjects)
        object->release();
    useItemObjects.clear();
}

void BattleMge::useMapitemSendData(HttpDataTrans::WSTransData* msg)
{
    useItemInfos.clear();
    // Old grants and their units are dropped first, so even a null message leaves both lists
    // empty.
    releaseUseItemObjects();
    if (!msg)
        return;
    Hero* hero = Hero::getSingleton();
    int32_t limit = 0, n = 0;
    readWholeInt(msg, limit);
    readWholeInt(msg, n);
    hero->torpedoLimit = limit;
    hero->torpedoesUsed = 0;
    // The count is the server's word only: the pairs end where the body does.
    for (int32_t i = 0; i < n; ++i) {
        Mapuseiteminfo pair;
        // If either half of a pair fails to read, the list ends there and the half-read pair is
        // not added.
        if (!readWholeInt(msg, pair.id) || !readWholeInt(msg, pair.value))
            break;
        useItemInfos.push_back(pair);
    }
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        ui->removeChildByTag(kTagUseItemPanel, true);
    callScriptGlobal("copyGameOpenGame");
}

void BattleMge::crareUseMapitem()
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    // Walks a copy because removeUseMapinfo erases from useItemInfos inside this loop.
    const std::vector<Mapuseiteminfo> granted = useItemInfos;
    for (const Mapuseiteminfo& pair : granted) {
        MapobjFighter* object = MapobjFighter::createUseMapItem(pair.id, pair.value, battleContext());
        if (!object)
            continue;
        // Retained so that useItemObjects holds its own reference, given back in
        // releaseUseItemObjects or removeUseMapitem.
        object->retain();
        useItemObjects.push_back(object);
        scene->addElement(object);
        const int state = object->getUseItem().moveMode;
        // Grants whose unit has move mode 0, 1 or 3 are dropped from useItemInfos once they are
        // made; grants in any other mode stay listed.
        if (state == 0 || state == 1 || state == 3)
            removeUseMapinfo(pair.id);
    }
    // Updates run over a copy of the list, so an update that changes useItemObjects does not
    // disturb the walk.
    for (CFighter* object : std::vector<CFighter*>(useItemObjects))
        if (auto* item = dynamic_cast<MapobjFighter*>(object))
            item->updateUseMapitem();
}

void BattleMge::removeAllUseMapitemOBJ()
{
    // Without a map scene the objects keep their references.
    if (mapScene())
        releaseUseItemObjects();
}

void BattleMge::removeUseMapinfo(int id)
{
    // Only the first pair with this id is removed; any duplicates stay.
    auto it = std::find_if(useItemInfos.begin(), useItemInfos.end(), [id](const Mapuseiteminfo& p) { return p.id == id; });
    if (it != useItemInfos.end())
        useItemInfos.erase(it);
}

void BattleMge::removeUseMapitem(CFighter* item, int id)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene || !item)
        return;
    auto it = std::find(useItemObjects.begin(), useItemObjects.end(), item);
    // held tells whether the list owned a reference that has to be given back after the removal.
    const bool held = it != useItemObjects.end();
    if (held)
        useItemObjects.erase(it);
    // An id of 0 or less leaves useItemInfos as it is.
    if (id > 0)
        removeUseMapinfo(id);
    // The scene may hold the last other reference: keep the unit until it has left.
    item->retain();
    scene->removeElement(item);
    if (held)
        item->release();
    // The list's reference is released first, if it had one, then the one taken above, so an item
    // the list never held ends with its count unchanged.
    item->release();
}

void BattleMge::removeAllUseMapitem()
{
    // Unlike removeAllUseMapitemOBJ, this runs without a scene and also clears the granted pairs.
    releaseUseItemObjects();
    useItemInfos.clear();
}

// ---- collisions ----

namespace {

// The map scene's elements, walked in place: the two questions a flying shot asks every frame
// change nothing in the scene before they answer, so no copy of the list is needed.
const std::vector<VIZeridu::SCSortObject*>* elementsOnMap()
{
    VIZeridu::SCMainScene* scene = battlescene::mapScene();
    VIZeridu::SCSortArray* elements = scene ? scene->arrayOfElement() : nullptr;
    // Null when there is no map scene or it has no element array.
    return elements ? &elements->getVector() : nullptr;
}

}  // namespace

CFighter* BattleMge::getCollisionBoneMapobj(const CCRect& rect)
{
    const std::vector<VIZeridu::SCSortObject*>* elements = elementsOnMap();
    if (!elements)
        return nullptr;
    // Returns the first map object or used item, in scene order, whose collision bone meets rect.
    for (VIZeridu::SCSortObject* element : *elements) {
        auto* unit = dynamic_cast<CFighter*>(element);
        if (!unit)
            continue;
        const int type = unit->getType();
        if (type != CFighter::kTypeMapObject && type != CFighter::kTypeUsedItem)
            continue;
        core2d::CCBone* bone = unit->getCurCollisionBone(rect);
        // Each MapobjFighter checked records its bone, or null on a miss. Objects before the hit
        // are therefore cleared, and those after it keep their last bone.
        if (auto* object = dynamic_cast<MapobjFighter*>(unit))
            object->setHitBone(bone);
        if (bone)
            return unit;
    }
    return nullptr;
}

CFighter* BattleMge::getpvp_attack_CollisionBoneobj(const CCRect& rect, CFighter* walker)
{
    // Matches only opponents, and never the walker itself.
    for (CFighter* unit : unitsOnMap())
        if (unit != walker && unit->getType() == CFighter::kTypeOpponent && unit->getCurCollisionBone(rect))
            return unit;
    return nullptr;
}

CFighter* BattleMge::getMonsteCollisionBone(const CCRect& rect)
{
    return CMonsterMgr::getSingleton()->getMonsteCollisionBone(rect);
}

void BattleMge::getGoldattackobj(CFighter* unit)
{
    const std::vector<VIZeridu::SCSortObject*>* elements = unit ? elementsOnMap() : nullptr;
    // A null unit or a missing scene ends the search.
    if (!elements)
        return;
    const CCPoint at = unit->getPosition();
    for (VIZeridu::SCSortObject* element : *elements) {
        auto* item = dynamic_cast<MapobjFighter*>(element);
        if (!item || item->getType() != CFighter::kTypeGold)
            continue;
        const CCPoint p = item->getPosition();
        const float dx = std::fabs(p.x - at.x), dy = std::fabs(p.y - at.y);
        const int radius = item->getGoldInfo().collectRadius;
        // A whole distance of at most radius is below radius + 1 on each axis as well.
        if (dx >= static_cast<float>(radius) + 1 || dy >= static_cast<float>(radius) + 1)
            continue;
        // Example: with radius 10, dx 10.9 and dy 0 pass the axis test, and hypot 10.9 cuts to 10,
        // which is collected; dx 11 fails at once. Only the first item in range is collected.
        const int distance = static_cast<int>(std::hypot(p.x - at.x, p.y - at.y));
        if (distance <= radius) {
            item->EatupItemObj();  // may change the scene: nothing is walked after it
            return;
        }
    }
}
