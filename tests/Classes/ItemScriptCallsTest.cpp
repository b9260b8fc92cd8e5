// What the item service hands to scripts: the engine's item commands through the message
// centre into Lua globals that read the recall mailbox (and the rest of the stream from it).
// What the items used in battle do is the battle's own test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleMge.h"
#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "ItemProcessor.h"
#include "LuaReCall.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "TableParser.h"

using VIZeridu::SCDataTransStream;

namespace {

// Each global appends "<name>:<mailbox nID>:<first int left in the stream, or ->" to `calls`.
const char* const kRecordingGlobals = R"(
calls = {}
for _, name in ipairs({'G_TarotLockForCpp', 'TarotNode_recieveTarotInfo', 'G_upEquiptPlugGemData_ForCpp',
                       'TarotRoleUpdateByC'}) do
    _G[name] = function()
        local mailbox = LuaReCall:getSingleton()
        local info = mailbox:getProcessInfo()
        local rest = info and tolua.cast(info, 'SCDataTransStream'):readInt() or '-'
        calls[#calls + 1] = name .. ':' .. mailbox:getnID() .. ':' .. rest
    end
end
)";

class ItemScriptCalls : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        purge();
        roots.inBundle("common/table/itemtype.txt", "30001|1|Flare\n30002|1|Mine\n");
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
        ok(kRecordingGlobals);
    }
    void TearDown() override
    {
        purge();
        GameScriptFixture::TearDown();
    }
    void purge()
    {
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        BattleMge::purgeSingleton();
        LuaReCall::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
    }
    // Command 1009 with the sub-code and then the int 777, through the message centre.
    void itemCommand(int16_t code)
    {
        SCDataTransStream* stream = SCDataTransStream::streamWithCommand(ItemProcessor::kItemCommand);
        stream->writeShort(static_cast<unsigned short>(code));
        stream->writeInt(777);
        VIZeridu::SCMessageCenter::getSingleton()->processMessage(stream);
    }
    std::string takeCalls()
    {
        const std::string text = value("table.concat(calls, ',')");
        ok("calls = {}");
        return text;
    }

    vqtest::GameRoots roots;
    ItemProcessor* items = nullptr;
};

TEST_F(ItemScriptCalls, ItemSubCodesHandTheStreamToTheirScriptGlobals)
{
    struct Case {
        int16_t code;
        std::string calls;
    };
    const std::vector<Case> cases = {
        {42, "G_TarotLockForCpp:42:777"},
        {43, "G_TarotLockForCpp:43:777"},
        {202, "G_upEquiptPlugGemData_ForCpp:202:777"},
        // 58 and 195 leave the mailbox as it was (202 from the row before).
        {58, "TarotRoleUpdateByC:202:-"},
        {195, "TarotRoleUpdateByC:202:-"},
        {56, ""}, {3, ""}, {0, ""}, {-1, ""}, {191, ""}, {201, ""}, {41, ""}, {203, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ((itemCommand(c.code), takeCalls()), c.calls) << c.code;
    for (int16_t code : {166, 188, 189, 190, 194, 196, 197, 198, 199, 200})
        EXPECT_EQ((itemCommand(code), takeCalls()), "TarotNode_recieveTarotInfo:" + std::to_string(code) + ":777");
    // The mailbox does not keep the stream once the command is done.
    EXPECT_EQ(LuaReCall::getSingleton()->getProcessInfo(), nullptr);
}

}  // namespace
