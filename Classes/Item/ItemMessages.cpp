// The item service's handlers of game messages and engine commands.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CCCommon.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
#include "LuaReCall.h"
#include "SCDataTransStream.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;
using VIZeridu::SCDataTransStream;

using namespace itemmessages;

ItemInfo ItemProcessor::recordFromMessage(int realid, int typeId, int amount, int pos)
{
    ItemInfo info;
    getItemTypeInfo(static_cast<uint32_t>(typeId), info);
    info.usAmount = static_cast<uint16_t>(amount);
    info.realid = realid;
    info.pos = pos;
    return info;
}

void ItemProcessor::appendFromMessage(int realid, int typeId, int amount, int pos)
{
    static const ItemInfo blank;
    std::unique_ptr<Item> item;
    if (spare.empty()) {
        item = std::make_unique<Item>(blank);
    } else {
        item = std::move(spare.back());
        spare.pop_back();
        *item->editData() = blank;
    }
    ItemInfo& info = *item->editData();
    getItemTypeInfo(static_cast<uint32_t>(typeId), info);
    info.usAmount = static_cast<uint16_t>(amount);
    info.realid = realid;
    info.pos = pos;
    bag.push_back(std::move(item));
}

void ItemProcessor::itemDataMessage(WSTransData* data)
{
    clearBag();
    tempList.clear();
    if (!data)
        return;
    const int n = data->ReadInt();
    // The bag was emptied above, so an item can only replace one of the same id that this
    // message brought earlier: the bag is searched only for an id seen before, and the ids are
    // looked up in one block of memory instead of item by item.
    static std::vector<int32_t> seen;
    seen.clear();
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        const int realid = data->ReadInt();
        const int typeId = data->ReadInt();
        const int amount = data->ReadInt();
        const int pos = data->ReadInt();
        if (std::find(seen.begin(), seen.end(), realid) == seen.end()) {
            seen.push_back(realid);
            appendFromMessage(realid, typeId, amount, pos);
        } else {
            addItem(recordFromMessage(realid, typeId, amount, pos));
        }
    }
}

void ItemProcessor::UpdateAllItem(WSTransData* data)
{
    if (!data)
        return;
    const int realid = data->ReadInt();
    const int typeId = data->ReadInt();
    const int amount = data->ReadInt();
    const int pos = data->ReadInt();
    const ItemInfo info = recordFromMessage(realid, typeId, amount, pos);
    if (amount < 1) {
        deleteItem(static_cast<uint32_t>(info.id));
    } else {
        addItem(info);
        if ((typeId >= 20000 && typeId <= 59999) || (typeId >= 150000 && typeId <= 199999)) {
            callScriptGlobal("RedDotManage_setBagFlag");
            if (typeId >= 40000 && typeId <= 49999)
                callScriptGlobal("RedDotManage_setComposeFlag");
        }
    }
    core2d::CCLog("UpdateAllItem===id:%d  ----usAmount:%d", realid, amount);
}

void ItemProcessor::processItemInfo(core2d::CCObject* object)
{
    closeIndicator();
    auto* stream = dynamic_cast<SCDataTransStream*>(object);
    if (!stream)
        return;
    if (stream->readByte() == 11)
        return;
    const Item item(*stream);
    auto same = findById(item.getID());
    // Overwritten in place: scripts holding the item see the new fields.
    if (same != bag.end())
        **same = item;
    else
        appendItem(item.getData());
}

namespace {

// The scripts read the rest of the stream themselves, from the mailbox, while the call lasts.
void handToScripts(SCDataTransStream* stream, int code, const char* global)
{
    LuaReCall* mailbox = LuaReCall::getSingleton();
    mailbox->setProcessInfo(stream);
    mailbox->nID = code;
    callScriptGlobal(global);
    // The stream goes when the command is done; the mailbox must not keep pointing at it.
    if (mailbox == LuaReCall::getSingleton() && mailbox->getProcessInfo() == stream)
        mailbox->setProcessInfo(nullptr);
}

}  // namespace

void ItemProcessor::processItem(core2d::CCObject* object)
{
    closeIndicator();
    auto* stream = dynamic_cast<SCDataTransStream*>(object);
    if (!stream)
        return;
    const short code = static_cast<short>(stream->readShort());
    switch (code) {
    case 3:
        deleteItem(static_cast<uint32_t>(stream->readInt()));
        break;
    case 56:
        stream->readInt();
        stream->readShort();
        break;
    case 58:
    case 195:
        callScriptGlobal("TarotRoleUpdateByC");
        break;
    case 42:
    case 43:
        handToScripts(stream, code, "G_TarotLockForCpp");
        break;
    case 166:
    case 188:
    case 189:
    case 190:
    case 194:
    case 196:
    case 197:
    case 198:
    case 199:
    case 200:
        handToScripts(stream, code, "TarotNode_recieveTarotInfo");
        break;
    case 202:
        handToScripts(stream, code, "G_upEquiptPlugGemData_ForCpp");
        break;
    default:
        break;
    }
}
