// The battle manager's table readers over arbitrary tables: the input is cut at its first seven
// zero bytes into "magictype", "MapobjData", "MapAllobjinfo", "sub_sound", "Mapgoldeninfo",
// "playposdata", "gold_item" and "s_obj_type" (the rest). Each key that leads a line of the
// map tables is read through the readers and placed with createMapPlayobj(int) (no map scene:
// the reading and the reward's reset). No list holds more entries than its row has whole groups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BattleMge.h"
#include "FuzzScratchBundle.h"
#include "ItemProcessor.h"
#include "TableParser.h"

namespace {

const char* const kTables[] = {"common/table/magictype.txt",   "common/table/MapobjData.txt",
                               "common/table/MapAllobjinfo.txt", "common/table/sub_sound.txt",
                               "common/table/Mapgoldeninfo.txt", "common/table/playposdata.txt",
                               "common/table/gold_item.txt",     "common/table/s_obj_type.txt"};

// The leading numbers of the first lines of a table's text.
std::vector<int> keysOf(const std::string& text)
{
    std::vector<int> keys;
    size_t at = 0;
    while (at < text.size() && keys.size() < 8) {
        keys.push_back(std::atoi(text.c_str() + at));
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return keys;
}

// The fields of the row (separators collapsing as the table reader has them): an upper bound.
size_t fieldsOf(const std::string& text)
{
    size_t bars = 0;
    for (char c : text)
        bars += c == '|';
    return bars + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchBundle bundle("battle_tables", {});
    if (!bundle.ready() || size > (1u << 16))
        return 0;
    const uint8_t* rest = data;
    size_t left = size;
    std::vector<std::string> texts;
    for (const char* table : kTables) {
        const bool last = table == kTables[7];
        const void* end = !last && left ? std::memchr(rest, 0, left) : nullptr;
        const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - rest) : left;
        if (!bundle.write(table, rest, length))
            return 0;
        texts.emplace_back(reinterpret_cast<const char*>(rest), length);
        rest += end ? length + 1 : length;
        left -= end ? length + 1 : length;
    }
    TableParser::getSingleton()->initData();
    BattleMge* battle = BattleMge::getSingleton();

    for (int key : keysOf(texts[2])) {
        MapItemObjInfo objects;
        battle->getAllMapObjInfo(static_cast<unsigned>(key), objects);
        if (objects.objects.size() > fieldsOf(texts[2]) / 5)
            __builtin_trap();
        battle->createMapPlayobj(key);
        if (battle->reward.mapid != key)
            __builtin_trap();
    }
    for (int key : keysOf(texts[4])) {
        MapItemTemplate items;
        battle->getMapItemTemplate(static_cast<unsigned>(key), items);
        if (items.items.size() > fieldsOf(texts[4]) / 3)
            __builtin_trap();
        for (size_t i = 0; i < items.items.size(); ++i)
            if (items.items[i].id != 60000000 + static_cast<int>(i))
                __builtin_trap();
    }
    for (int key : keysOf(texts[0])) {
        TorpedoInfo torpedo;
        battle->getYuLeiInfo(static_cast<unsigned>(key), torpedo);
    }
    for (int key : keysOf(texts[3])) {
        playSound_Data sounds;
        battle->getplaySound_Info(static_cast<unsigned>(key), sounds);
    }
    for (int key : keysOf(texts[5]))
        battle->getPlayPosDataInfo(static_cast<unsigned>(key), nullptr);
    BattleMge::purgeSingleton();
    ItemProcessor::purgeSingleton();
    TableParser::purgeSingleton();
    return 0;
}
