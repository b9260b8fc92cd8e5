// The data events and the recall mailbox as scripts use them, through the game's script module
// on the real Lua engine.
#include <gtest/gtest.h>

#include "GameScriptFixture.h"
#include "LogCapture.h"
#include "LuaData.h"
#include "LuaReCall.h"
#include "SCDataTransStream.h"

using VIZeridu::SCDataTransStream;

namespace {

// Each test gets fresh LuaData and LuaReCall singletons, purged after the base set-up and again
// before the base tear-down, so handlers, streams and texts left by one test never reach the next.
class ScriptMailbox : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        GameScriptFixture::SetUp();
        LuaData::purgeSingleton();
        LuaReCall::purgeSingleton();
    }
    void TearDown() override
    {
        LuaData::purgeSingleton();
        LuaReCall::purgeSingleton();
        GameScriptFixture::TearDown();
    }

    // A stream holding one int, with one reference for LuaData and one kept by the test.
    SCDataTransStream* streamOf(int value)
    {
        SCDataTransStream* s = new SCDataTransStream();
        s->writeInt(value);
        // new gives one reference and retain a second, so the count is 2 on return; after a
        // delivery gives one up the tests expect 1 and release the last.
        s->retain();
        return s;
    }
};

// value evaluates a script expression and returns it as text, so numbers compare as strings and an
// unset global reads as nil.
TEST_F(ScriptMailbox, TheKindsAreScriptConstants)
{
    EXPECT_EQ(value("LuaData_NULL"), "0");
    EXPECT_EQ(value("LuaData_USERINFO_OPEN_WORLD_EVENT"), "12");
    EXPECT_EQ(value("LuaData_USERINFO_INTERIM_AWARD"), "24");
    EXPECT_EQ(value("LuaData_MSG_SOCIATY_CAMPAIGNS"), "63");
}

// Both handlers register for the same kind, yet seen holds only the second one's text, and it read
// 7 from the stream during the synchronous delivery inside setDataTransStream.
TEST_F(ScriptMailbox, ASecondHandlerReplacesTheFirstAndReadsTheStreamOnlyWhileDelivered)
{
    ok("local d = LuaData:getSingleton()\n"
       "d:luaSetSelectorOnRecvData(function() seen = (seen or '') .. 'first;' end, LuaData_USERINFO_VIP_INFO)\n"
       "d:luaSetSelectorOnRecvData(function()\n"
       "  seen = (seen or '') .. 'second:' .. d:getDataTransStream():readInt() .. ';'\n"
       "end, LuaData_USERINFO_VIP_INFO)");
    SCDataTransStream* s = streamOf(7);
    LuaData::getSingleton()->setDataTransStream(LuaData_USERINFO_VIP_INFO, s);
    EXPECT_EQ(value("seen"), "second:7;");
    EXPECT_EQ(value("LuaData:getSingleton():getDataTransStream()"), "nil");
    // The count goes from the 2 that streamOf left down to 1.
    EXPECT_EQ(s->retainCount(), 1u) << "the reference handed over is given up";
    s->release();
}

TEST_F(ScriptMailbox, AStreamWithoutHandlerOrKindIsStillGivenUp)
{
    vqtest::LogCapture log;
    // The script machine is the process's: a handler run by an earlier test may have set seen.
    ok("seen = nil\n"
       "LuaData:getSingleton():luaSetSelectorOnRecvData(function() seen = 'called' end, 64)\n"
       "LuaData:getSingleton():luaSetSelectorOnRecvData(function() seen = 'called' end, -1)");
    // Registering for kind 64, above the 63 of LuaData_MSG_SOCIATY_CAMPAIGNS, is refused with a
    // log line.
    EXPECT_TRUE(log.contains("LuaData: no data kind 64, handler"));
    // A kind with no handler, the refused 64 and -1 each still drop the stream from 2 references
    // to 1.
    for (int kind : {int(LuaData_USERINFO_SHOW_END), 64, -1}) {
        SCOPED_TRACE(kind);
        SCDataTransStream* s = streamOf(1);
        LuaData::getSingleton()->setDataTransStream(static_cast<EnumLuaData>(kind), s);
        EXPECT_EQ(s->retainCount(), 1u);
        s->release();
    }
    EXPECT_EQ(value("seen"), "nil");
    // A null stream is accepted and leaves no current stream.
    LuaData::getSingleton()->setDataTransStream(LuaData_USERINFO_SHOW_END, nullptr);
    EXPECT_EQ(LuaData::getSingleton()->getDataTransStream(), nullptr);
}

// Scripts hand over a stream they retained; an autoreleased one would be released twice.
TEST_F(ScriptMailbox, AScriptHandsOverTheReferenceItRetained)
{
    ok("local d = LuaData:getSingleton()\n"
       "d:luaSetSelectorOnRecvData(function() got = d:getDataTransStream():readInt() end, 3)\n"
       "local s = SCDataTransStream:stream()\n"
       "s:writeInt(5)\n"
       "s:retain()\n"
       "kept = s\n"
       "d:setDataTransStream(3, s)\n"
       "count = s:retainCount()");
    EXPECT_EQ(value("got"), "5");
    // stream() starts with the pool's reference and the script's retain makes 2; handing it over
    // gives back the retained one.
    EXPECT_EQ(value("count"), "1") << "only the autorelease pool's reference is left";
    endFrame();
    ok("kept = nil");
}

TEST_F(ScriptMailbox, ADeliveryInsideADeliveryLeavesTheOuterStreamCurrent)
{
    SCDataTransStream* inner = streamOf(2);
    // data is taken before delivery; the outer handler purges the singleton while this call is
    // under way.
    LuaData* data = LuaData::getSingleton();
    ok("local d = LuaData:getSingleton()\n"
       "d:luaSetSelectorOnRecvData(function() inner = d:getDataTransStream():readInt() end, 2)\n"
       "d:luaSetSelectorOnRecvData(function()\n"
       "  deliverInner()\n"
       "  outer = d:getDataTransStream():readInt()\n"
       "  LuaData:purgeSingleton()\n"
       "end, 1)");
    // inner rides as a light userdata upvalue; the capture-free lambda converts to a
    // lua_CFunction, and deliverInner hands inner over as kind 2 from inside the outer handler.
    lua_pushlightuserdata(L, inner);
    lua_pushcclosure(
        L,
        [](lua_State* L) {
            auto* s = static_cast<SCDataTransStream*>(lua_touserdata(L, lua_upvalueindex(1)));
            LuaData::getSingleton()->setDataTransStream(static_cast<EnumLuaData>(2), s);
            return 0;
        },
        1);
    lua_setglobal(L, "deliverInner");
    SCDataTransStream* outer = streamOf(1);
    data->setDataTransStream(static_cast<EnumLuaData>(1), outer);
    EXPECT_EQ(value("inner"), "2");
    // After the nested delivery returns, the outer handler still reads its own stream, 1, not
    // inner's 2.
    EXPECT_EQ(value("outer"), "1");
    EXPECT_EQ(outer->retainCount(), 1u);
    // Both streams drop from 2 to 1: each delivery gives up its reference, the nested one
    // included.
    EXPECT_EQ(inner->retainCount(), 1u);
    outer->release();
    inner->release();
    // getSingleton after the purge yields an instance with no handler for kind 1.
    EXPECT_EQ(LuaData::getSingleton()->handlerOf(static_cast<EnumLuaData>(1)), 0)
        << "purged inside the handler, made afresh";
}

TEST_F(ScriptMailbox, TheMailboxKeepsTextsAndNumbersForScripts)
{
    ok("local m = LuaReCall:getSingleton()\n"
       "m:setText('abc')\n"
       "m:setText(nil)\n"
       "empty = m:getszText()\n"
       "m:setuID(4294967295)\n"
       "signed = m:getuID()\n"
       "unsigned = m:getuuID()\n"
       "m:setnID(-5)\n"
       "n = m:getnID()");
    // setText(nil) leaves an empty text rather than the earlier 'abc'.
    EXPECT_EQ(value("empty"), "");
    // 4294967295 is 2^32 - 1: getuID reads those 32 bits signed as -1, getuuID unsigned as
    // 4294967295.
    EXPECT_EQ(value("signed"), "-1");
    EXPECT_EQ(value("unsigned"), "4294967295");
    EXPECT_EQ(value("n"), "-5");

    LuaReCall::getSingleton()->text = "船";
    ok("copy = LuaReCall:getSingleton():getText()\n"
       "LuaReCall:getSingleton():setText('other')");
    // copy keeps the character set from C++ after the script replaces the text with 'other'.
    EXPECT_EQ(value("copy:getData()"), "船") << "scripts get their own copy";
    EXPECT_EQ(value("LuaReCall:getSingleton():getProcessInfo()"), "nil");
}

// Records the mailbox it was called with.
class Callee : public core2d::CCObject {
public:
    int calls = 0;
    core2d::CCObject* argument = nullptr;
    void onRecall(core2d::CCObject* mailbox)
    {
        ++calls;
        argument = mailbox;
    }
};

// A recall with nothing set does nothing; with a C++ target, its selector and a script function
// all set, the first recall calls each once and clears all three, so the second finds nothing.
TEST_F(ScriptMailbox, RecallCallsWhatIsSetOnceAndNothingWhenEmpty)
{
    LuaReCall* mailbox = LuaReCall::getSingleton();
    ok("LuaReCall:getSingleton():reCall()");
    EXPECT_EQ(mailbox->target, nullptr);
    EXPECT_EQ(mailbox->handler, 0);

    Callee callee;
    mailbox->target = &callee;
    mailbox->selector = callfuncO_selector(Callee::onRecall);
    ok("recalled = 0; handler = function(n) recalled = recalled + 1; arg = n end");
    lua_getglobal(L, "handler");
    // tolua_ref_function keeps a registry reference to the function on the stack top, so the pop
    // only removes the stack copy.
    mailbox->handler = tolua_ref_function(L, -1, 0);
    lua_pop(L, 1);

    ok("LuaReCall:getSingleton():reCall()\nLuaReCall:getSingleton():reCall()");
    EXPECT_EQ(callee.calls, 1);
    EXPECT_EQ(callee.argument, mailbox);
    EXPECT_EQ(value("recalled"), "1");
    EXPECT_EQ(value("arg"), "0");
    EXPECT_EQ(mailbox->target, nullptr);
    EXPECT_EQ(mailbox->selector, nullptr);
    EXPECT_EQ(mailbox->handler, 0);
}

}  // namespace
