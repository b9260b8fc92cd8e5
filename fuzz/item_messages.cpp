// The item service's handlers over arbitrary bodies: the first byte chooses the handler, the
// rest is the body of a game message (tagged values) or of an engine command stream. The bag
// never holds more items than the body could describe, the stage list never more than 50
// stages, and a reward never more than its five slots.
#include <cstddef>
#include <cstdint>

#include "ItemProcessor.h"
#include "SCDataTransStream.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCDataTransStream;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 70000)
        return 0;
    const uint8_t which = data[0] % 10;
    const unsigned short body = static_cast<unsigned short>(size - 1 > 65000 ? 65000 : size - 1);
    ItemProcessor* items = ItemProcessor::getSingleton();
    if (which >= 6) {
        WSTransData message(which == 6 ? 1022 : 1016);
        if (body)
            message.Write(data + 1, body);
        message.ReadInt();
        switch (which) {
        case 6: items->copyListCallBack(&message); break;
        case 7: items->copyRewardCallBack(&message, 1); break;
        case 8: items->copyRewardCallBack(&message, 2); break;
        default: items->profitbattleEarnings(&message); break;
        }
        const __copyRewardInfo__& reward = items->getcopyReward();
        if (items->getcopygamenum() > 50 || items->getcopyList().count != items->getcopygamenum() ||
            reward.rewardCount < 0 || reward.rewardCount > __copyRewardInfo__::kSlots || reward.itemCount < 0 ||
            reward.itemCount > reward.rewardCount)
            __builtin_trap();
    } else if (which < 4) {
        WSTransData message(1006);
        if (body)
            message.Write(data + 1, body);
        message.ReadInt();
        switch (which) {
        case 0: items->itemDataMessage(&message); break;
        case 1: items->UpdateAllItem(&message); break;
        case 2: items->Update_changeprepareItemMessage(&message); break;
        default: items->Update_Forcedata(&message); break;
        }
    } else {
        SCDataTransStream* stream = new SCDataTransStream(which == 4 ? ItemProcessor::kItemInfoCommand
                                                                     : ItemProcessor::kItemCommand);
        if (body)
            stream->write(data + 1, body);
        stream->readCommand();
        if (which == 4)
            items->processItemInfo(stream);
        else
            items->processItem(stream);
        stream->release();
    }
    if (static_cast<size_t>(items->luaGetAllItemSize()) > size)
        __builtin_trap();
    ItemProcessor::purgeSingleton();
    return 0;
}
