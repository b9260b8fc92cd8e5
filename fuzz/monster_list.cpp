// The monster manager over arbitrary tables and monster lists: the input is cut at its first
// three zero bytes into "table/s_ai.txt", "table/s_ai_attack.txt", "table/s_monster_lookface.txt"
// and the body of a message 1031 (the rest). The list never holds more monsters than the body
// could describe (17 values of at least two bytes each), each with its behaviour record, and no
// record holds more item uses or attacks than its tables give.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CMonsterMgr.h"
#include "FuzzScratchBundle.h"
#include "ItemProcessor.h"
#include "TableParser.h"
#include "WSTransData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vqfuzz::ScratchBundle bundle("monster_list", {});
    static const char* const kTables[] = {"common/table/s_ai.txt", "common/table/s_ai_attack.txt",
                                          "common/table/s_monster_lookface.txt"};
    if (!bundle.ready() || size > (1u << 20))
        return 0;
    const uint8_t* rest = data;
    size_t left = size;
    size_t attackRows = 0;
    for (const char* table : kTables) {
        const void* end = left ? std::memchr(rest, 0, left) : nullptr;
        const size_t length = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - rest) : left;
        if (!bundle.write(table, rest, length))
            return 0;
        if (table == kTables[1])
            for (size_t i = 0; i < length; ++i)
                attackRows += rest[i] == '\n';
        rest += end ? length + 1 : length;
        left -= end ? length + 1 : length;
    }

    HttpDataTrans::WSTransData msg(1031);
    const unsigned short body = static_cast<unsigned short>(left > 65000 ? 65000 : left);
    if (body)
        msg.Write(rest, body);
    msg.readCode();
    CMonsterMgr* monsters = CMonsterMgr::getSingleton();
    monsters->copyMonsterInfo(&msg);

    const auto& infos = monsters->getPendingInfos();
    const auto& ais = monsters->getPendingAI();
    if (infos.size() != ais.size() || infos.size() > body / (2 * CMonsterMgr::kValuesPerMonster))
        __builtin_trap();
    for (const monster_AI& ai : ais)
        if (ai.useItems.size() > monster_AI::kUseItems || ai.attacks.size() > attackRows + 1)
            __builtin_trap();
    CMonsterMgr::purgeSingleton();
    ItemProcessor::purgeSingleton();
    TableParser::purgeSingleton();
    return 0;
}
