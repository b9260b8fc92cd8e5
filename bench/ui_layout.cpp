// Reading a 200-record UI layout and linking its tree (records only: no widgets are made),
// 100 times an iteration, against the plainest decode of the same bytes: one flat struct per
// record filled straight from the buffer, with the same end checks and no tree.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SCInputStream.h"
#include "UICreater.h"
#include "UILayoutWriter.h"

namespace {

// Each benchmark iteration decodes the layout this many times, so reported times cover 100 loads.
const int kLoads = 100;

// 200 records of every type in turn, each under one of the records before it (four children
// a parent), listed with every fifth record ahead of its parent.
const std::string& layoutBytes()
{
    // Built once on first call and shared by both benchmarks.
    static const std::string bytes = [] {
        std::vector<vqfixture::UIRecord> records;
        for (int i = 1; i <= 200; ++i) {
            vqfixture::UIRecord r;
            r.id = i;
            // Types cycle through 2..17: record 1 gets type 3, record 16 gets type 2.
            r.type = uint8_t(2 + i % 16);
            // Integer division gives records 4..7 parent 2 and records 8..11 parent 3. Record 1 is
            // the root, with only records 2 and 3 under it.
            r.parentId = i == 1 ? 0 : i / 4 + 1;
            r.anchorX = "0.5", r.anchorY = "0.5";
            r.x = int16_t(i), r.y = int16_t(2 * i), r.width = 120, r.height = 40;
            r.normalImage = "btn0120.png", r.selectedImage = "btn0121.png", r.title = "title";
            r.fontName = "MarkerFelt-Wide", r.fontSize = 14, r.text = "some label text", r.describe = "check";
            r.content = "null", r.placeholder = "type here", r.image = "icon.png", r.rect = {0, 0, 8, 8};
            r.cellIds = {3, 4}, r.itemIds = {5, 6, 7}, r.pageIds = {8, 9}, r.titles = {"one", "two"};
            r.radioRows = {2}, r.radioColumns = {2}, r.radioRowWidths = {40}, r.radioColumnHeights = {20};
            r.describes = {"a", "b", "c", "d"};
            records.push_back(r);
        }
        // Each index that is a multiple of five trades places with the one before it. Ids 5 and 6
        // end up in the order 6, 5, and ids 10 and 11 in the order 11, 10.
        for (size_t i = 5; i < records.size(); i += 5)
            std::swap(records[i], records[i - 1]);
        return vqfixture::uiLayoutBytes(records);
    }();
    return bytes;
}

void BM_UICreater_read_and_link(benchmark::State& state)
{
    const std::string& bytes = layoutBytes();
    size_t linked = 0;
    for (auto _ : state) {
        for (int n = 0; n < kLoads; ++n) {
            VIZeridu::SCInputStream stream(bytes.data(), uint32_t(bytes.size()));
            UICreater creater;
            // Each load reads, builds the link order, then releases the records, so every pass
            // starts from a fresh reader and an empty creater. The order is used before
            // releaseData.
            creater.readFile(stream);
            const std::vector<UIBaseType*> order = creater.buildOrder();
            linked = order.size();
            benchmark::DoNotOptimize(order.data());
            creater.releaseData();
        }
    }
    // Reports the count from the last load only.
    state.counters["records linked"] = double(linked);
}

// -- the reference: a flat decode --

struct PlainRecord {
    // Common header fields, followed by typed vectors that collect the per-type fields in file
    // order.
    int32_t id = 0, parentId = 0, number32 = 0;
    uint8_t type = 0;
    std::string anchorX, anchorY, reserved3;
    int16_t x = 0, y = 0, width = 0, height = 0, reserved1 = 0, reserved2 = 0;
    std::vector<std::string> texts;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> shorts;
    std::vector<std::vector<int16_t>> lists;
    std::vector<std::vector<std::string>> textLists;
};

class PlainReader {
public:
    // Holds raw pointers into data, so the string must outlive the reader.
    PlainReader(const std::string& data) : p(reinterpret_cast<const uint8_t*>(data.data())), end(p + data.size()) {}
    bool ok = true;
    uint8_t u8() { return need(1) ? *p++ : 0; }
    int16_t i16()
    {
        if (!need(2))
            return 0;
        // Big-endian: bytes 0x01 0x02 give 258, and 0xFF 0xFE give -2.
        const int16_t v = int16_t(uint16_t(p[0] << 8 | p[1]));
        p += 2;
        return v;
    }
    int32_t i32()
    {
        if (!need(4))
            return 0;
        const int32_t v = int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
        p += 4;
        return v;
    }
    std::string text()
    {
        // The 16-bit length is read as unsigned, so strings of up to 65,535 bytes are possible.
        const uint16_t n = uint16_t(i16());
        if (!need(n))
            return std::string();
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    std::vector<int16_t> list()
    {
        // A count byte followed by that many int16 values. Once the reader has failed, the count
        // reads as 0 and the list is empty.
        std::vector<int16_t> v(u8());
        for (int16_t& x : v)
            x = i16();
        return v;
    }
    std::vector<std::string> texts()
    {
        std::vector<std::string> v(u8());
        for (std::string& s : v)
            s = text();
        return v;
    }

private:
    // The failure sticks: after one short read, ok stays false, and every later read returns zero
    // or empty without moving p.
    bool need(size_t n)
    {
        ok = ok && size_t(end - p) >= n;
        return ok;
    }
    const uint8_t* p;
    const uint8_t* end;
};

// The type fields in file order: t text, b byte, s int16, i int32, l int16 list, T text list.
const char* fieldsOf(uint8_t type)
{
    // Indexed by record type. Types 0 and 1 have no fields, and type 6 ("sssssl") reads five int16
    // values and then one list.
    static const char* const kFields[18] = {"",     "",  "ttbtitst", "tb", "bb",   "ttbssbis", "sssssl", "b",
                                            "tst",  "slls", "ib", "sl",  "ss",   "llllTss",  "i",      "tst",
                                            "tbl",  "bTl"};
    // Any type of 18 or above gets no extra fields.
    return type < 18 ? kFields[type] : "";
}

void BM_Plain_big_endian_decode(benchmark::State& state)
{
    const std::string& data = layoutBytes();
    size_t decoded = 0;
    for (auto _ : state) {
        for (int n = 0; n < kLoads; ++n) {
            PlainReader in(data);
            std::vector<PlainRecord> records;
            // The record count is a single byte, so at most 255 records; the 200 here fit.
            const unsigned count = in.u8();
            for (unsigned i = 0; i < count && in.ok; ++i) {
                const uint8_t recordType = in.u8();
                // Only types 2..17 are decoded; others are passed over.
                if (recordType < 2 || recordType > 17)
                    continue;
                PlainRecord r;
                r.id = in.i32();
                r.type = in.u8();
                r.anchorX = in.text();
                r.anchorY = in.text();
                r.x = in.i16(), r.y = in.i16(), r.width = in.i16(), r.height = in.i16();
                r.parentId = in.i32();
                r.reserved1 = in.i16(), r.reserved2 = in.i16();
                r.reserved3 = in.text();
                for (const char* f = fieldsOf(recordType); *f; ++f) {
                    switch (*f) {
                    case 't': r.texts.push_back(in.text()); break;
                    case 'b': r.bytes.push_back(in.u8()); break;
                    case 's': r.shorts.push_back(in.i16()); break;
                    case 'i': r.number32 = in.i32(); break;
                    case 'l': r.lists.push_back(in.list()); break;
                    case 'T': r.textLists.push_back(in.texts()); break;
                    }
                }
                // A record cut short by the end of the data is dropped, and the loop condition
                // then stops further reads.
                if (in.ok)
                    records.push_back(std::move(r));
            }
            decoded = records.size();
            benchmark::DoNotOptimize(records.data());
        }
    }
    state.counters["records decoded"] = double(decoded);
}

}  // namespace

BENCHMARK(BM_UICreater_read_and_link)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plain_big_endian_decode)->Unit(benchmark::kMicrosecond);
