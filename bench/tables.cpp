// Loading every data table at start-up (TableParser::initData over generated 5 MB files)
// against the plainest reader: std::getline storing each line under its first field in a
// std::map<int, std::string>, over the same file reads.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCFileUtils.h"
#include "SCPath.h"
#include "TableParser.h"

namespace {

// The files initData reads, in its order ("table/s_bomb_type.txt" twice, for two tables).
const std::vector<std::string>& tableFiles()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const char* t : {"monstertype", "magictype", "MapobjData", "MapAllobjinfo", "itemtype", "Mapgoldeninfo",
                              "s_level_exp", "sub_sound", "monster_ai", "monstergen", "playposdata", "zipConif",
                              "instance_template", "gold_item", "s_submarine_type", "s_point_property", "s_bomb_type",
                              "s_bomb_type", "sell_items", "s_monstertype", "s_monster_sub", "s_monster_bomb",
                              "s_monster_item", "s_map", "s_shop", "s_star_type", "s_level_type", "s_task",
                              "s_daily_task", "s_formula_type", "s_vip", "s_achievement", "s_sys_unlock"})
            names.push_back(std::string("table/") + t + ".txt");
        names.push_back("ani/battlePlist.ini");
        return names;
    }();
    return files;
}

// A bundle of 5 MB table files with rows of about 120 bytes, made once per run.
class TableBundle {
public:
    TableBundle()
    {
        char name[] = "/tmp/vqbench-tables-XXXXXX";
        m_root = mkdtemp(name) ? name : "";
        const std::string bundle = m_root + "/bundle";
        for (const std::string& file : tableFiles()) {
            const std::filesystem::path path = bundle + "/common/" + file;
            std::filesystem::create_directories(path.parent_path());
            if (std::filesystem::exists(path))
                continue;
            std::ofstream out(path, std::ios::binary);
            std::string text;
            for (int key = 1; text.size() < 5u * 1000 * 1000; ++key)
                text += std::to_string(key) + "|row name " + std::to_string(key) + "|3|100|2000|0|1|" +
                        std::to_string(key % 97) + "|a description of this row that runs for some words|0\r\n";
            out << text;
        }
        core2d::CCFileUtils::setBundlePath(bundle);
        core2d::CCFileUtils::setDocumentsPath(m_root + "/data");
        VIZeridu::SCPath::purgeSingleton();
    }
    ~TableBundle()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string path(const std::string& file) const { return m_root + "/bundle/common/" + file; }

private:
    std::string m_root;
};

// The bundle, after one untimed load: the first load of a process also pays for the heap's
// first growth, which would count against whichever reader ran first.
const TableBundle& bundle()
{
    static const TableBundle b;
    static const bool warm = [] {
        TableParser::getSingleton()->initData();
        TableParser::purgeSingleton();
        return true;
    }();
    (void)warm;
    return b;
}

void BM_TableParser_initData(benchmark::State& state)
{
    bundle();
    size_t rows = 0;
    for (auto _ : state) {
        TableParser* store = TableParser::getSingleton();
        store->initData();
        state.PauseTiming();
        rows = store->indexTable(TABLE_SELL_ITEMS).size();
        TableParser::purgeSingleton();
        state.ResumeTiming();
    }
    state.counters["sell_items rows"] = static_cast<double>(rows);
}

void BM_Getline_into_maps(benchmark::State& state)
{
    const TableBundle& b = bundle();
    for (auto _ : state) {
        auto* maps = new std::vector<std::map<int, std::string>>(tableFiles().size());
        for (size_t i = 0; i < tableFiles().size(); ++i) {
            std::ifstream in(b.path(tableFiles()[i]), std::ios::binary);
            std::string line;
            while (std::getline(in, line))
                (*maps)[i][std::atoi(line.c_str())] = line;
        }
        benchmark::DoNotOptimize(maps->data());
        state.PauseTiming();
        delete maps;
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_TableParser_initData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Getline_into_maps)->Unit(benchmark::kMillisecond)->Iterations(3);
