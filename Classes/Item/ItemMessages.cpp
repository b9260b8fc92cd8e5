// The item service's handlers of game messages and engine commands.
#include "CCCommon.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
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

void ItemProcessor::itemDataMessage(WSTransData* data)
{
    bag.clear();
    tempList.clear();
    if (!data)
        return;
    const int n = data->ReadInt();
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        const int realid = data->ReadInt();
        const int typeId = data->ReadInt();
        const int amount = data->ReadInt();
        const int pos = data->ReadInt();
        addItem(recordFromMessage(realid, typeId, amount, pos));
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

void ItemProcessor::Update_changeprepareItemMessage(WSTransData* data)
{
    if (data) {
        prepare.tool1id = data->ReadInt();
        prepare.tool2id = data->ReadInt();
        prepare.tool3id = data->ReadInt();
        callScriptGlobal("ReloBag_receivePrepareItem");
    }
    closeIndicator();
}

void ItemProcessor::Update_Forcedata(WSTransData* data)
{
    const int force = data ? data->ReadInt() : 0;
    if (force > 0) {
        prepare.rorcenum = force;
        callScriptGlobal("PrepareforwarNode_up_Force");
    }
    closeIndicator();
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
    if (same != bag.end())
        *same = item;
    else
        bag.push_back(item);
}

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
    default:
        // The sub-codes that hand the stream on to the scripts' mailbox wait for the mailbox.
        break;
    }
}
