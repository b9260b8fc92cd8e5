// The item service's handlers of game messages and engine commands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "CCCommon.h"
#include "ItemMessageSupport.h"
#include "ItemProcessor.h"
#include "LuaReCall.h"
#include "SCDataTransStream.h"
#include "ScriptBoxes.h"
#include "TableParser.h"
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

Item& ItemProcessor::appendedSlot()
{
    if (spare.empty()) {
        bag.push_back(std::make_unique<Item>(ItemInfo()));
    } else {
        bag.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    return *bag.back();
}

void ItemProcessor::itemDataMessage(WSTransData* data)
{
    tempList.clear();
    const int n = data ? data->ReadInt() : 0;
    if (n <= 0) {
        clearBag();
        return;
    }
    // The new list is written over the old one: each old item's script boxes are emptied just
    // before its storage takes the next new item (no script runs meanwhile, so scripts see the
    // old items gone as with the bag emptied first), and what the list leaves over goes at the
    // end. The first `filled` items are the new ones.
    const ScriptBoxes boxes("Item");
    const TableParser& tables = *TableParser::getSingleton();
    // An item can only replace one of the same id that this message brought earlier: the bag
    // is searched only for an id seen before. Every item takes four values of at least a byte
    // each, so the body bounds the room the ids need.
    const size_t left = bodyLeft(data) ? size_t{data->getLength()} - data->getReadPos() : 0;
    const size_t expected = std::min(static_cast<size_t>(n), left / 4);
    // While the ids rise, none can repeat and the set stays unused: it is filled with the ids so
    // far only when one does not rise (a list in id order, the usual case, never needs it).
    bool rising = true;
    int64_t highest = INT64_MIN;
    size_t filled = 0;
    for (int i = 0; i < n && bodyLeft(data); ++i) {
        const int realid = data->ReadInt();
        const int typeId = data->ReadInt();
        const int amount = data->ReadInt();
        const int pos = data->ReadInt();
        bool repeated = false;
        if (rising && realid > highest) {
            highest = realid;
        } else {
            if (rising) {
                rising = false;
                seenRealids.reset(expected);
                for (size_t k = 0; k < filled; ++k)
                    seenRealids.insert(bag[k]->getrealID());
            }
            repeated = !seenRealids.insert(realid);
        }
        if (repeated) {
            // The earlier one leaves and the new one ends the list.
            const auto end = bag.begin() + static_cast<std::ptrdiff_t>(filled);
            eraseItem(std::find_if(bag.begin(), end, [realid](const std::unique_ptr<Item>& item) {
                return item->getrealID() == realid;
            }));
            --filled;
        }
        Item* slot = nullptr;
        if (filled < bag.size()) {
            slot = bag[filled].get();
            boxes.forget(slot);
        } else {
            slot = &appendedSlot();
        }
        ++filled;
        ItemInfo& info = *slot->editData();
        info.resetToDefaults();
        // The row is looked up here and parsed only when there is one: the call per item is
        // a good part of a list's cost.
        const char* row = tables.valueOfTable(typeId, TABLE_ITEMTYPE);
        if (row && *row)
            fillFromRow(row, info);
        info.usAmount = static_cast<uint16_t>(amount);
        info.realid = realid;
        info.pos = pos;
    }
    for (size_t k = filled; k < bag.size(); ++k)
        boxes.forget(bag[k].get());
    // Backwards, as clearBag keeps them.
    spare.insert(spare.end(), std::make_move_iterator(bag.rbegin()),
                 std::make_move_iterator(bag.rend() - static_cast<std::ptrdiff_t>(filled)));
    bag.resize(filled);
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
