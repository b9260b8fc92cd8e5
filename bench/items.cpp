// The bag list message (50 items) through the item service's handler, against the plainest
// equivalent: the same tagged ints decoded into plain structs, and each item's type row looked
// up in the same table store and cut into std::string fields.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCFileUtils.h"
#include "ItemProcessor.h"
#include "SCPath.h"
#include "TableParser.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

constexpr int kItems = 50;
constexpr int kFirstType = 150001;

// An item table of kItems full rows in a temporary bundle, loaded once.
class ItemTable {
public:
    ItemTable()
    {
        char name[] = "/tmp/vqbench-items-XXXXXX";
        root = mkdtemp(name) ? name : "";
        const std::filesystem::path file = root + "/bundle/common/table/itemtype.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kItems; ++i)
            out << kFirstType + i << "|1500|Torpedo " << i << "|" << 77 + i
                << "|a torpedo that runs fast and straight|torpedo_ani|300|40|5|6|7|8|201301|10|2\r\n";
        out.close();
        core2d::CCFileUtils::setBundlePath(root + "/bundle");
        core2d::CCFileUtils::setDocumentsPath(root + "/data");
        VIZeridu::SCPath::purgeSingleton();
        TableParser::getSingleton()->initData();
    }
    ~ItemTable()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

private:
    std::string root;
};

const ItemTable& table()
{
    static const ItemTable t;
    return t;
}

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
        WSTransData copy(message);
        copy.ReadInt();
        items->itemDataMessage(&copy);
        benchmark::DoNotOptimize(items->luaGetItem(kItems - 1));
    }
    state.counters["items"] = items->luaGetAllItemSize();
}

struct PlainItem {
    int realid, type, amount, pos;
    std::vector<std::string> fields;
};

// A tag (1, 2 or 3) then 1, 2 or 4 little-endian bytes.
int plainInt(const unsigned char*& at, const unsigned char* end)
{
    const int width = end - at < 1 ? 0 : *at == 1 ? 1 : *at == 2 ? 2 : *at == 3 ? 4 : 0;
    if (!width || end - at < 1 + width)
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint32_t(at[1 + i]) << (8 * i);
    at += 1 + width;
    return static_cast<int>(value);
}

void BM_PlainDecode_and_string_split(benchmark::State& state)
{
    table();
    const WSTransData message = bagMessage();
    std::vector<PlainItem> bag;
    for (auto _ : state) {
        WSTransData copy(message);
        const unsigned char* at = copy.getBuffer() + 2;
        const unsigned char* end = copy.getBuffer() + copy.getLength();
        plainInt(at, end);  // the id
        bag.clear();
        const int n = plainInt(at, end);
        for (int i = 0; i < n; ++i) {
            PlainItem item{plainInt(at, end), plainInt(at, end), plainInt(at, end), plainInt(at, end), {}};
            const std::string row = TableParser::getSingleton()->valueOfTable(item.type, TABLE_ITEMTYPE);
            size_t start = 0;
            for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
                item.fields.push_back(row.substr(start, bar - start));
            item.fields.push_back(row.substr(start));
            for (const std::string& field : item.fields)
                benchmark::DoNotOptimize(std::atoi(field.c_str()));
            bag.push_back(std::move(item));
        }
        benchmark::DoNotOptimize(bag.data());
    }
    state.counters["items"] = static_cast<double>(bag.size());
}

}  // namespace

BENCHMARK(BM_ItemProcessor_bagList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDecode_and_string_split)->Unit(benchmark::kMicrosecond);
