// The player's submarine, torpedo, preparation and battle-item handlers over arbitrary tagged
// bodies, with a logged-in player and small tables in a scratch bundle: the first byte chooses
// the handler, the rest is the body. A list never holds more entries than the body could
// describe, and a one-entry message adds at most one.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "BattleMge.h"
#include "FuzzScratchBundle.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "SCPath.h"
#include "TableParser.h"
#include "WSTransData.h"
#include "shopProcessor.h"

using HttpDataTrans::WSTransData;

namespace {

const char* const kTables[][2] = {
    {"common/table/s_submarine_type.txt", "7|Shark|0|face|70|d|1|2|3|150001|31|2|0|71\n"},
    {"common/table/s_bomb_type.txt", "150001|Eel|0|eel|61|d|0|0|3|0|41|62|31|250|0|0|0|120\n"},
    {"common/table/s_level_type.txt", "3001|3|1|0|151|35\n2001|2|1|0|11|9|51|4\n"},
    {"common/table/magictype.txt", "31|look|sort|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27\n"},
    {"common/table/sell_items.txt", "1|0|0|150001\n"},
    {"common/table/itemtype.txt", "150001|1500|Eel|77\n30001|1|Flare\n"},
};

bool prepareTables()
{
    static vqfuzz::ScratchBundle bundle("vqfuzz-player", {});
    if (!bundle.ready())
        return false;
    for (const auto& table : kTables)
        if (!bundle.write(table[0], reinterpret_cast<const uint8_t*>(table[1]), std::strlen(table[1])))
            return false;
    VIZeridu::SCPath::purgeSingleton();
    TableParser::getSingleton()->initData();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepareTables();
    if (!ready || size < 1 || size > 70000)
        return 0;
    const unsigned short body = static_cast<unsigned short>(size - 1 > 65000 ? 65000 : size - 1);
    WSTransData message(1007);
    if (body)
        message.Write(data + 1, body);
    message.ReadInt();

    Hero* hero = Hero::getSingleton();
    hero->setHeroInfo(new SRV_USER_INFO());
    ItemProcessor* items = ItemProcessor::getSingleton();
    // Two entries held before each one-entry message.
    battleFighterInfo sub;
    SubModeData model;
    hero->addSubDatainfo(sub, model);
    hero->addSubDatainfo(sub, model);
    TorpedoInfo torpedo;
    BombinfoModeData bomb;
    hero->addBombDatainfo(torpedo, bomb);
    hero->addBombDatainfo(torpedo, bomb);

    switch (data[0] % 10) {
    case 0: items->SubDataMessage(&message); break;
    case 1: items->BombinfoInfoMessage(&message); break;
    case 2: items->UpdateAllSub(&message); break;
    case 3: items->UpdateAllBomb(&message); break;
    case 4: items->prepareInfoMessage(&message); break;
    case 5: items->Update_uninstallprepareItemMessage(&message); break;
    case 6: items->Update_prepareInfo(&message); break;
    case 7:
        items->getBattle_UseItemInfo(&message);
        if (items->getBattleUseItems().size() > size)
            __builtin_trap();
        items->_UseItemInfo();
        break;
    case 8: items->useItemCallBack(&message); break;
    default: {
        // What a script may do with the lists afterwards: any index.
        const int index = static_cast<int8_t>(data[0]);
        hero->setHero_sub(1, 2, 3, 4, index);
        hero->setHero_Bomb(1, 2, 3, 4, index);
        hero->getSubInfo(index);
        hero->getTorpedoInfo(index);
        break;
    }
    }
    const size_t subs = static_cast<size_t>(hero->getsubDatalen());
    const size_t torpedoes = static_cast<size_t>(hero->getTorpedoinfolen());
    if (subs > 3 + size || torpedoes > 3 + size)
        __builtin_trap();

    Hero::purgeSingleton();
    ItemProcessor::purgeSingleton();
    shopProcessor::purgeSingleton();
    BattleMge::purgeSingleton();
    return 0;
}
