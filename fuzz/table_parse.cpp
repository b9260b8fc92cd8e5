// The table reader over arbitrary bytes: every row kept is one whole line with two fields,
// stored under the integer its first field starts with. Then the same bytes as each table the
// scripts look rows up in: the nine look-ups, for the keys the rows have and one they do not,
// give records whose texts come from the row they were read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzScratchBundle.h"
#include "FuzzScratchFile.h"
#include "SCPath.h"
#include "TableParser.h"

namespace {

// The tables the look-ups read, by the names the store loads them from.
const char* const kLookUpTables[] = {"s_shop.txt",       "s_task.txt",          "s_daily_task.txt",
                                     "s_point_property.txt", "s_level_exp.txt", "s_formula_type.txt",
                                     "s_bomb_type.txt"};

// Larger inputs only exercise the row splitting, which the first part covers.
constexpr size_t kLookUpBytes = 64 * 1024;

void fits(const VIZeridu::SCString& text, size_t size)
{
    if (static_cast<size_t>(text.length()) > size)
        __builtin_trap();
}

// Every text of a record came from one row, so none is longer than the longest row.
void lookUp(TableParser* store, unsigned int key, const char* cavePath, size_t longest)
{
    const Shop_info shop = store->getshopInfoByKey(key);
    fits(shop.this_name, longest);
    fits(shop.special_explain, longest);
    const stuTask task = store->gettaskInfoByKey(key);
    fits(task.name, longest);
    fits(task.explain, longest);
    const stuDialyTask daily = store->getdailytaskInfoByKey(key);
    fits(daily.photo, longest);
    store->getpointPropertyDataByKey(key);
    store->getlevelInfoByKey(key);
    fits(store->getFormulaTypeByIndex(key).name, longest);
    fits(store->getsubmaInfo(static_cast<int>(key)).des, longest);
    fits(store->getCaveParaInfo(key, cavePath).descrip, longest);
    if (store->getItemInfoByKey(key).id != 0)
        __builtin_trap();
}

// The look-ups' tables are links to the one scratch file: writing a file anew costs a flush
// to disk on close, which would slow every input down sevenfold.
bool linkTables(const vqfuzz::ScratchBundle& bundle, const std::string& target)
{
    if (!bundle.ready())
        return false;
    std::error_code error;
    std::filesystem::create_directories(bundle.path("common/table"), error);
    for (const char* name : kLookUpTables) {
        std::filesystem::create_symlink(target, bundle.path(std::string("common/table/") + name), error);
        if (error)
            return false;
    }
    VIZeridu::SCPath::purgeSingleton();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vqfuzz::ScratchFile file("table");
    static vqfuzz::ScratchBundle bundle("tables", {});
    static const bool linked = linkTables(bundle, file.path());
    if (size > (1u << 20) || !file.write(data, size))
        return 0;
    TableParser::Rows rows;
    TableParser::parse(file.path().c_str(), rows);
    size_t longest = 0;
    for (const auto& [key, row] : rows) {
        if (row.find_first_of("\r\n") != std::string::npos || row.find('|') == std::string::npos)
            __builtin_trap();
        const long long v = std::strtoll(row.c_str(), nullptr, 10);
        if (key != static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v))))
            __builtin_trap();
        longest = row.size() > longest ? row.size() : longest;
    }

    if (size > kLookUpBytes || !linked)
        return 0;
    TableParser::purgeSingleton();
    TableParser* store = TableParser::getSingleton();
    store->initData();
    if (store->getFormulaTypeCounts() != static_cast<int>(rows.size()))
        __builtin_trap();
    int tried = 0;
    for (const auto& entry : rows) {
        if (++tried > 8)
            break;
        lookUp(store, static_cast<unsigned int>(entry.first), file.path().c_str(), longest);
    }
    lookUp(store, rows.empty() ? 1u : static_cast<unsigned int>(rows.rbegin()->first) + 1, nullptr, longest);
    TableParser::purgeSingleton();
    return 0;
}
