// Two messages through the item service's handlers, each against the plainest equivalent: the
// same tagged ints decoded into plain structs, and each row the handler reads looked up in the
// same table store and cut into std::string fields. The bag list (1006, 50 items) reads one
// item-type row per item; the torpedo list (1008, 20 torpedoes) reads a torpedo row, a level
// row and a skill row per torpedo into the player model.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCFileUtils.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "SCPath.h"
#include "TableParser.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

// Item types run from kFirstType, so the bag uses keys 150001-150050 and the torpedo list reuses
// 150001-150020 as keys into the torpedo table.
constexpr int kItems = 50;
constexpr int kFirstType = 150001;
constexpr int kTorpedoes = 20;
constexpr int kFirstSkill = 31;

// An item table of kItems full rows in a temporary bundle, loaded once.
class ItemTable {
public:
    // Writes every table into a fresh temporary directory, points the file utilities at it, then
    // purges SCPath and parses the tables, in that order so that both see the temporary bundle.
    ItemTable()
    {
        char name[] = "/tmp/vqbench-items-XXXXXX";
        // mkdtemp replaces the XXXXXX in name in place, so name holds the directory that was made.
        root = mkdtemp(name) ? name : "";
        const std::filesystem::path file = root + "/bundle/common/table/itemtype.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kItems; ++i)
            out << kFirstType + i << "|1500|Torpedo " << i << "|" << 77 + i
                << "|a torpedo that runs fast and straight|torpedo_ani|300|40|5|6|7|8|201301|10|2\r\n";
        out.close();
        // Torpedo type t has level type 3 and skill kFirstSkill + i; its level rows are 3001-3009.
        std::ofstream bombs(root + "/bundle/common/table/s_bomb_type.txt", std::ios::binary);
        std::ofstream skills(root + "/bundle/common/table/magictype.txt", std::ios::binary);
        // Field 8 of each torpedo row is 3 and field 12 is kFirstSkill + i; the plain decoder
        // reads model[8] and model[12] at exactly these positions.
        for (int i = 0; i < kTorpedoes; ++i) {
            bombs << kFirstType + i << "|Torpedo " << i << "|0|torpedo_look_" << i << "|" << 61 + i
                  << "|a torpedo that runs fast|1|0|3|1|41|62|" << kFirstSkill + i
                  << "|250|10|0|1|120|0|blast|1|first line|second line|0|1\r\n";
            skills << kFirstSkill + i << "|skill_look|sort|5|6|7|8|9|10|blast|1|2|12|13|14|hit.mp3|fire.mp3"
                   << "|17|18|19|20|21|22|23|text24|text25|text26|text27\r\n";
        }
        std::ofstream levels(root + "/bundle/common/table/s_level_type.txt", std::ios::binary);
        // Keys 3000 + level are what a level type of 3 gives as 3 * 1000 + level, for example 3005
        // for level 5.
        for (int level = 1; level < 10; ++level)
            levels << 3000 + level << "|3|" << level << "|0|151|" << 10 * level
                   << "|21|5|0|0|0|0|0|0|1|2|3|4|5|6|60|100|0|0|0|0|0\r\n";
        bombs.close();
        skills.close();
        levels.close();
        core2d::CCFileUtils::setBundlePath(root + "/bundle");
        core2d::CCFileUtils::setDocumentsPath(root + "/data");
        VIZeridu::SCPath::purgeSingleton();
        TableParser::getSingleton()->initData();
    }
    // Runs at program exit for the static instance; the error_code overload keeps a failed removal
    // from throwing.
    ~ItemTable()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::string root;
};

// Each benchmark calls this first so the tables exist and are parsed before any handler or plain
// lookup reads them.
const ItemTable& table()
{
    static const ItemTable t;
    return t;
}

// Message 1006: a count, then four ints per item in the order realid (1000 + i), type, amount 3
// and position i, the same order PlainItem takes them.
WSTransData bagMessage()
{
    WSTransData data(1006);
    data.WriteInt(kItems);
    for (int i = 0; i < kItems; ++i) {
        data.WriteInt(1000 + i);
        data.WriteInt(kFirstType + i);
        data.WriteInt(3);
        data.WriteInt(i);
    }
    return data;
}

void BM_ItemProcessor_bagList(benchmark::State& state)
{
    table();
    const WSTransData message = bagMessage();
    ItemProcessor* items = ItemProcessor::getSingleton();
    for (auto _ : state) {
        // A fresh copy each round because reading consumes the message; the first int is read off
        // before the handler, matching the plain path skipping the id.
        WSTransData copy(message);
        copy.ReadInt();
        items->itemDataMessage(&copy);
        benchmark::DoNotOptimize(items->luaGetItem(kItems - 1));
    }
    // Shows how many items the handler holds after the run, so a run that filed fewer than 50 is
    // visible.
    state.counters["items"] = items->luaGetAllItemSize();
}

struct PlainItem {
    int realid, type, amount, pos;
    std::vector<std::string> fields;
};

// A tag (1, 2 or 3) then 1, 2 or 4 little-endian bytes.
int plainInt(const unsigned char*& at, const unsigned char* end)
{
    // Tag 1 means 1 byte, 2 means 2 and 3 means 4; any other tag, or no input left, gives width 0.
    // For example 02 EA 03 reads as 0x03EA = 1002 and moves at on by 3.
    const int width = end - at < 1 ? 0 : *at == 1 ? 1 : *at == 2 ? 2 : *at == 3 ? 4 : 0;
    // An unknown tag or a value cut off by end returns 0 and leaves at where it was.
    if (!width || end - at < 1 + width)
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint32_t(at[1 + i]) << (8 * i);
    at += 1 + width;
    return static_cast<int>(value);
}

// The row of key cut at every "|" into std::string fields, each then read as a number.
std::vector<std::string> plainRow(int key, TABLE code)
{
    std::vector<std::string> fields;
    // Split at each '|', with the text after the last bar as the final field, so a row with k bars
    // gives k + 1 fields and an empty row gives one empty field.
    const std::string row = TableParser::getSingleton()->valueOfTable(key, code);
    size_t start = 0;
    for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(row.substr(start, bar - start));
    fields.push_back(row.substr(start));
    // Each field is also parsed as a number, with the result discarded, so the reference pays for
    // the same number reads as the handler.
    for (const std::string& field : fields)
        benchmark::DoNotOptimize(std::atoi(field.c_str()));
    return fields;
}

void BM_PlainDecode_and_string_split(benchmark::State& state)
{
    table();
    const WSTransData message = bagMessage();
    // Kept outside the loop and cleared each round, so its capacity is reused and the timing is
    // not mostly allocation.
    std::vector<PlainItem> bag;
    for (auto _ : state) {
        WSTransData copy(message);
        // The first two bytes of the buffer are skipped; the tagged ints start after them.
        const unsigned char* at = copy.getBuffer() + 2;
        const unsigned char* end = copy.getBuffer() + copy.getLength();
        plainInt(at, end);  // the id
        bag.clear();
        const int n = plainInt(at, end);
        for (int i = 0; i < n; ++i) {
            // A braced initialiser list evaluates its elements left to right, so the four reads
            // fill realid, type, amount and pos in wire order.
            PlainItem item{plainInt(at, end), plainInt(at, end), plainInt(at, end), plainInt(at, end), {}};
            item.fields = plainRow(item.type, TABLE_ITEMTYPE);
            bag.push_back(std::move(item));
        }
        benchmark::DoNotOptimize(bag.data());
    }
    state.counters["items"] = static_cast<double>(bag.size());
}

WSTransData torpedoMessage()
{
    WSTransData data(1008);
    data.WriteInt(kTorpedoes);
    for (int i = 0; i < kTorpedoes; ++i) {
        data.WriteInt(2000 + i);
        data.WriteInt(kFirstType + i);
        // 1 + i % 9 keeps the level in 1-9, the only level rows written; for example i = 10 gives
        // level 2.
        data.WriteInt(1 + i % 9);
        data.WriteInt(i);
    }
    return data;
}

void BM_ItemProcessor_torpedoList(benchmark::State& state)
{
    table();
    const WSTransData message = torpedoMessage();
    // The player model gets an info record before the handler fills its torpedo list.
    Hero::getSingleton()->setHeroInfo(new SRV_USER_INFO());
    ItemProcessor* items = ItemProcessor::getSingleton();
    for (auto _ : state) {
        WSTransData copy(message);
        copy.ReadInt();
        items->BombinfoInfoMessage(&copy);
        benchmark::DoNotOptimize(Hero::getSingleton()->getHeroInfo()->torpedoinfo.data());
    }
    // Shows how many torpedoes the player model holds after the run.
    state.counters["torpedoes"] = Hero::getSingleton()->getTorpedoinfolen();
}

struct PlainTorpedo {
    int idRole, type, level, order;
    std::vector<std::string> model, levelRow, skill;
};

void BM_PlainTorpedoDecode_and_string_split(benchmark::State& state)
{
    table();
    const WSTransData message = torpedoMessage();
    std::vector<PlainTorpedo> torpedoes;
    for (auto _ : state) {
        WSTransData copy(message);
        const unsigned char* at = copy.getBuffer() + 2;
        const unsigned char* end = copy.getBuffer() + copy.getLength();
        plainInt(at, end);  // the id
        torpedoes.clear();
        const int n = plainInt(at, end);
        for (int i = 0; i < n; ++i) {
            PlainTorpedo t{plainInt(at, end), plainInt(at, end), plainInt(at, end), plainInt(at, end), {}, {}, {}};
            t.model = plainRow(t.type, TABLE_BOMB_TYPE);
            // model[8] is the level type, so a torpedo at level 5 looks up 3 * 1000 + 5 = 3005;
            // model[12] is the key of its skill row.
            t.levelRow = plainRow(std::atoi(t.model[8].c_str()) * 1000 + t.level, TABLE_LEVEL_TYPE);
            t.skill = plainRow(std::atoi(t.model[12].c_str()), TABLE_MAGICTYPE);
            torpedoes.push_back(std::move(t));
        }
        benchmark::DoNotOptimize(torpedoes.data());
    }
    state.counters["torpedoes"] = static_cast<double>(torpedoes.size());
}

}  // namespace

BENCHMARK(BM_ItemProcessor_bagList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDecode_and_string_split)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemProcessor_torpedoList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTorpedoDecode_and_string_split)->Unit(benchmark::kMicrosecond);
