// The stage's monster list (message 1031) of 100 monsters, each of its own type, read by
// CMonsterMgr::copyMonsterInfo with its three tables (100 look-face rows, 20 behaviour rows of
// 31 columns, 200 attack rows); against the plainest reading of the same: the three files read
// with std::getline into maps, the same 1,700 tagged ints decoded straight from the bytes into
// structs, and the same row look-ups and splits done with std::string_view.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCFileUtils.h"
#include "CMonsterMgr.h"
#include "SCPath.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

constexpr int kMonsters = 100;
constexpr int kAiRows = 20;
constexpr int kAttackRows = 200;
// The number of ints both readers decode for each monster, taken from the manager so the two stay
// in step.
constexpr int kValues = CMonsterMgr::kValuesPerMonster;

// The order fixes the table indices used by path(t) and tables[t]: 0 is the behaviour table, 1 the
// attacks, 2 the look-faces.
const char* const kTables[] = {"table/s_ai.txt", "table/s_ai_attack.txt", "table/s_monster_lookface.txt"};

// A bundle holding the three tables, made once per run.
class MonsterBundle {
public:
    // mkdtemp fills in the XXXXXX in place; if it fails, m_root stays empty and the paths below
    // start at "/bundle".
    MonsterBundle()
    {
        char name[] = "/tmp/vqbench-monsters-XXXXXX";
        m_root = mkdtemp(name) ? name : "";
        std::string ai, attacks, faces;
        // Behaviour row a holds a, a % 5, 1, 2, a (column 4, the id that attack rows name), then
        // columns 5 to 30 as c * 10 + a, 31 columns in all; for a = 3 it begins "3|3|1|2|3|53|63".
        for (int a = 1; a <= kAiRows; ++a) {
            ai += std::to_string(a) + "|" + std::to_string(a % 5) + "|1|2|" + std::to_string(a);
            for (int c = 5; c <= 30; ++c)
                ai += "|" + std::to_string(c * 10 + a);
            ai += "\r\n";
        }
        // Attack row r has id 1000 + r, then in column 1 the behaviour it belongs to, r % 20 + 1,
        // then 12 more columns, 14 in all; the 200 rows give each of the 20 behaviours 10 attacks.
        for (int r = 1; r <= kAttackRows; ++r) {
            attacks += std::to_string(1000 + r) + "|" + std::to_string(r % kAiRows + 1);
            for (int c = 2; c < 14; ++c)
                attacks += "|" + std::to_string(c + r);
            attacks += "\r\n";
        }
        // Look-face rows are keyed 501 to 600, matching values[1] = 501 + m in the message; column
        // 2 names the behaviour, t % 20 + 1.
        for (int t = 1; t <= kMonsters; ++t)
            faces += std::to_string(500 + t) + "|monster " + std::to_string(t) + "|" + std::to_string(t % kAiRows + 1) +
                     "|" + std::to_string(t % 3) + "|unit_" + std::to_string(t) + "|3|-4|torpedo_" + std::to_string(t) +
                     "|x|0|face_" + std::to_string(t) + "\r\n";
        const std::string texts[] = {ai, attacks, faces};
        for (int i = 0; i < 3; ++i) {
            const std::filesystem::path path = m_root + "/bundle/common/" + kTables[i];
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << texts[i];
        }
        // The engine's file lookup is pointed at the new folder, and SCPath is purged so that its
        // singleton is not kept from before the paths changed.
        core2d::CCFileUtils::setBundlePath(m_root + "/bundle");
        core2d::CCFileUtils::setDocumentsPath(m_root + "/data");
        VIZeridu::SCPath::purgeSingleton();
    }
    ~MonsterBundle()
    {
        // Uses the error_code overload, so a failed removal cannot throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string path(int table) const { return m_root + "/bundle/common/" + kTables[table]; }

private:
    std::string m_root;
};

const MonsterBundle& bundle()
{
    static const MonsterBundle b;
    return b;
}

// The list as the dispatcher hands it over: the id read, the count, 17 values a monster.
WSTransData monsterList()
{
    // Each monster gets its own look-face row through values[1]; values 13 to 16 are what the
    // reference copies into each behaviour's server fields.
    WSTransData msg(1031);
    msg.WriteInt(kMonsters);
    for (int m = 0; m < kMonsters; ++m) {
        const int values[kValues] = {100 + m, 501 + m, m % 30, m % 20, 10, 5, 3, 1000, 20, 300, 50, 100, 0, 7, 8, 9, 1};
        for (int v : values)
            msg.WriteInt(v);
    }
    // Consumes the message id, so readers start at the count; the reference begins at getReadPos
    // for this reason.
    msg.readCode();
    return msg;
}

void BM_CMonsterMgr_copyMonsterInfo(benchmark::State& state)
{
    // Makes the tables and sets the paths before anything is read, outside the timed loop.
    bundle();
    const WSTransData list = monsterList();
    CMonsterMgr* monsters = CMonsterMgr::getSingleton();
    for (auto _ : state) {
        // A copy of the prepared list for each iteration, because reading advances its position.
        WSTransData msg(list);
        monsters->copyMonsterInfo(&msg);
        benchmark::DoNotOptimize(monsters->getPendingInfos().data());
    }
    // Checked once, after timing: all 100 monsters are pending, and the eighth behaviour has its
    // attacks.
    if (monsters->getPendingInfos().size() != kMonsters || monsters->getPendingAI()[7].attacks.empty())
        state.SkipWithError("the list was not read whole");
    CMonsterMgr::purgeSingleton();
}

// ---- the reference ----

using Rows = std::map<int, std::string>;

// Rows are keyed by the integer that leads each line (atoi stops at the first bar). The CR of each
// CRLF is dropped, lines without a bar are skipped, and a repeated key keeps the later line.
void readRows(const std::string& path, Rows& rows)
{
    rows.clear();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('|') != std::string::npos)
            rows[std::atoi(line.c_str())] = line;
    }
}

// Empty fields are skipped (bar > from), so "1||2" gives two fields and the later indices shift. A
// trailing bar adds no field.
std::vector<std::string_view> split(std::string_view row)
{
    std::vector<std::string_view> fields;
    size_t from = 0;
    while (from < row.size()) {
        size_t bar = row.find('|', from);
        if (bar == std::string_view::npos)
            bar = row.size();
        if (bar > from)
            fields.push_back(row.substr(from, bar - from));
        from = bar + 1;
    }
    return fields;
}

int number(const std::vector<std::string_view>& fields, size_t i)
{
    // A field past the end reads as 0.
    return i < fields.size() ? std::atoi(std::string(fields[i]).c_str()) : 0;
}

struct PlainAttack {
    int values[14] = {};
};
struct PlainAi {
    int columns[31] = {};
    std::vector<PlainAttack> attacks;
    int server[4] = {};
};
struct PlainMonster {
    int values[kValues] = {};
    std::string name, look, torpedo, face;
    int ai = 0, kind = 0, offsetX = 0, offsetY = 0, magic = 0;
};

// Reads a tagged int at p (tag byte, little-endian value); false at the end or on another tag.
bool plainInt(const unsigned char* bytes, unsigned length, unsigned& p, int& out)
{
    if (p + 5 > length || bytes[p] != HttpDataTrans::WSTagInt)
        return false;
    // The top byte is cast to unsigned before the shift, so shifting it into bit 31 does not
    // overflow a signed int.
    out = static_cast<int>(bytes[p + 1] | bytes[p + 2] << 8 | bytes[p + 3] << 16 | static_cast<unsigned>(bytes[p + 4]) << 24);
    p += 5;
    return true;
}

void BM_Plain_decode_and_row_splits(benchmark::State& state)
{
    bundle();
    const WSTransData list = monsterList();
    Rows tables[3];
    std::vector<PlainMonster> monsters;
    std::vector<PlainAi> ais;
    std::map<int, PlainAi> kept;
    for (auto _ : state) {
        // The three files are read inside the timed loop, so file reading is part of the measured
        // cost.
        for (int t = 0; t < 3; ++t)
            readRows(bundle().path(t), tables[t]);
        WSTransData msg(list);
        const unsigned char* bytes = msg.getBuffer();
        unsigned p = msg.getReadPos();
        int count = 0;
        // The result is ignored; if no int is found, count stays 0 and no monster is read.
        plainInt(bytes, msg.getLength(), p, count);
        monsters.clear();
        ais.clear();
        for (int m = 0; m < count; ++m) {
            PlainMonster monster;
            for (int& v : monster.values)
                plainInt(bytes, msg.getLength(), p, v);
            auto face = tables[2].find(monster.values[1]);
            if (face != tables[2].end()) {
                const auto f = split(face->second);
                monster.name = std::string(f[1]);
                monster.ai = number(f, 2);
                monster.kind = number(f, 3);
                monster.look = std::string(f[4]);
                monster.offsetX = number(f, 5);
                monster.offsetY = number(f, 6);
                monster.torpedo = std::string(f[7]);
                monster.magic = number(f, 9);
                monster.face = std::string(f[10]);
                PlainAi ai;
                auto row = tables[0].find(monster.ai);
                if (row != tables[0].end()) {
                    const auto c = split(row->second);
                    for (size_t i = 0; i < 31; ++i)
                        ai.columns[i] = number(c, i);
                    // The needle "|id|" cheaply filters attack rows by text before any split. The
                    // column 1 check that follows is still needed: for id 3, row 1001 reads
                    // "1001|2|3|…" and contains "|3|", but it belongs to behaviour 2.
                    const std::string needle = "|" + std::to_string(ai.columns[4]) + "|";
                    for (const auto& [key, text] : tables[1]) {
                        if (text.find(needle) == std::string::npos)
                            continue;
                        const auto a = split(text);
                        if (number(a, 1) != ai.columns[4])
                            continue;
                        PlainAttack attack;
                        for (size_t i = 0; i < 14; ++i)
                            attack.values[i] = number(a, i);
                        ai.attacks.push_back(attack);
                    }
                }
                // kept is never cleared, so it lasts across iterations; each found face row
                // overwrites its behaviour's entry.
                kept[monster.ai] = ai;
            }
            // A copy, so one monster's server values do not change the kept entry. A monster with
            // no face row looks up behaviour 0, which inserts an empty entry.
            PlainAi ai = kept[monster.ai];
            for (int i = 0; i < 4; ++i)
                ai.server[i] = monster.values[13 + i];
            ais.push_back(std::move(ai));
            monsters.push_back(std::move(monster));
        }
        benchmark::DoNotOptimize(monsters.data());
        benchmark::DoNotOptimize(ais.data());
    }
    if (monsters.size() != kMonsters || ais[7].attacks.empty())
        state.SkipWithError("the list was not read whole");
}

}  // namespace

BENCHMARK(BM_CMonsterMgr_copyMonsterInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plain_decode_and_row_splits)->Unit(benchmark::kMicrosecond);
