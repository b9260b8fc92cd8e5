// The game module's utility object, language texts, HTTP client and its records, driven from
// Lua: ini files in a temporary bundle, a real nginx for the download, singletons purged and
// made again, and what scripts may assign to the records' fields.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "CCAutoreleasePool.h"
#include "CCObject.h"
#include "CCScheduler.h"
#include "ChatController.h"
#include "GameRoots.h"
#include "GameScriptFixture.h"
#include "Global.h"
#include "HeapInUse.h"
#include "LanguageTextParser.h"
#include "NginxServer.h"
#include "SCDevice.h"
#include "SCHttpClient.h"
#include "TestDir.h"
#include "WaitUntil.h"

using namespace core2d;
using namespace VIZeridu;
using ::testing::HasSubstr;

namespace {

class ScriptExportUtility : public vqtest::GameScriptFixture {
protected:
    void SetUp() override
    {
        roots = std::make_unique<vqtest::GameRoots>();
        SCDevice::resetScreenClassForTesting();
        GameScriptFixture::SetUp();
    }
    void TearDown() override
    {
        GameScriptFixture::TearDown();
        LanguageTextParser::purgeSingleton();
        Global::purgeSingleton();
        SCDevice::resetScreenClassForTesting();
        roots.reset();
    }

    std::unique_ptr<vqtest::GameRoots> roots;
};

// Notes the download states as the client reports them: 1 begun, 2 under way, 3 complete.
class StateNotes : public SCHttpClientDelegate {
public:
    void onHttpGetError(SCHttpClient*, const char*) override { note(0); }
    void onHttpGetBegin(SCHttpClient*, const char*) override { note(SCHttpGetResultStatusBegin); }
    void onHttpGetProgress(SCHttpClient*, const char*, int, int) override { note(SCHttpGetResultStatusGetting); }
    void onHttpGetComplete(SCHttpClient*, const char*) override { note(SCHttpGetResultStatusComplete); }

    std::vector<int> states;  // each state once, in the order first reported
    bool ended = false;

private:
    void note(int state)
    {
        ended = ended || state == 0 || state == SCHttpGetResultStatusComplete;
        if (states.empty() || states.back() != state)
            states.push_back(state);
    }
};

}  // namespace

TEST_F(ScriptExportUtility, TheUtilityObjectGivesPlatformScalesAndBits)
{
    for (const auto& c : std::vector<std::pair<const char*, const char*>>{
             {"Global:getSingleton():getRuningPlatform()", "2"},
             {"Global:getSingleton():Int2And(6.9, 3)", "2"},
             {"Global:getSingleton():Int2OR(4, 1)", "5"},
             {"Global:getSingleton():Int2And(-1, '12')", "12"},
             // Without a window the screen is of the smallest class.
             {"Global:getSingleton():fontSizeMake(20)", "20"},
             {"Global:getSingleton():coreScale()", "1"},
             {"Global:getSingleton():scale().x", "1"},
             {"getRunningScene()", "nil"},
         })
        EXPECT_EQ(value(c.first), c.second) << c.first;
    EXPECT_THAT(run("Global:getSingleton():Int2OR(4)"), HasSubstr("error in function 'Int2OR'."));
}

TEST_F(ScriptExportUtility, PurgedSingletonsLeaveEmptyBoxesAndComeBackNew)
{
    ok("g = Global:getSingleton() p = LanguageTextParser:getSingleton()\n"
       "Global:purgeSingleton() Global:purgeSingleton()\n"
       "LanguageTextParser:purgeSingleton() LanguageTextParser:purgeSingleton()");
    EXPECT_THAT(run("g:coreScale()"), HasSubstr("invalid 'self' in function 'coreScale'"));
    EXPECT_THAT(run("p:valueOfKey('k')"), HasSubstr("invalid 'self' in function 'valueOfKey'"));
    EXPECT_EQ(value("Global:getSingleton():Int2OR(4, 1)"), "5");
    EXPECT_EQ(value("LanguageTextParser:getSingleton():valueOfKey('k')"), "k");

    // The game's end from a script lets go of the language texts among the others.
    ok("p = LanguageTextParser:getSingleton() finalization()");
    EXPECT_THAT(run("p:valueOfKey('k')"), HasSubstr("invalid 'self' in function 'valueOfKey'"));
}

TEST_F(ScriptExportUtility, LanguageTextsAnswerWithTheKeyWhenTheyHaveNone)
{
    roots->inBundle("common/zh-cn.ini", "\"str1\"=\"Hello\"\n");
    roots->inBundle("common/srv.ini", "\"MirlokAddr\"=\"10.0.0.1\"\n");
    ok("t = LanguageTextParser()");
    EXPECT_EQ(value("t:valueOfKey('str1') .. '|' .. t:valueOfKey('str2')"), "Hello|str2");
    EXPECT_EQ(value("t:valueOfKeyForUpdate('MirlokAddr')"), "10.0.0.1");
    EXPECT_EQ(value("_LTParser('str1') .. '|' .. _LTParser('str2')"), "Hello|str2");
    EXPECT_EQ(value("select('#', t:LanguageTextParserForUpdate())"), "0");

    // With a new server file the old one is not read at all.
    roots->inBundle("common/newSrv.ini", "\"MirlokPort\"=\"9480\"\n");
    ok("t = LanguageTextParser:new_local()");
    EXPECT_EQ(value("t:valueOfKeyForUpdate('MirlokAddr') .. '|' .. t:valueOfKeyForUpdate('MirlokPort')"),
              "MirlokAddr|9480");
}

TEST_F(ScriptExportUtility, StoresMadeByNewLocalAreCollectedAndByNewAreNot)
{
    ok("made = LanguageTextParser:new() scoped = LanguageTextParser:new_local() called = LanguageTextParser()");
    CCObject* stores[] = {object<CCObject>("made"), object<CCObject>("scoped"), object<CCObject>("called")};
    for (CCObject* store : stores)
        store->retain();
    ok("made, scoped, called = nil, nil, nil");
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(stores[0]->retainCount(), 2u);
    EXPECT_EQ(stores[1]->retainCount(), 1u);
    EXPECT_EQ(stores[2]->retainCount(), 1u);
    for (CCObject* store : stores)
        store->release();
    stores[0]->release();
}

TEST_F(ScriptExportUtility, SingletonsAreNotDeletedByScripts)
{
    // Only purgeSingleton lets go of a shared instance: delete is refused and the instance
    // keeps serving.
    for (const char* type : {"LanguageTextParser", "Global"})
        EXPECT_THAT(run(std::string(type) + ":getSingleton():delete()"), HasSubstr("the engine shares this object"));
    EXPECT_EQ(value("LanguageTextParser:getSingleton():valueOfKey('k')"), "k");
    EXPECT_EQ(value("Global:getSingleton():Int2OR(4, 1)"), "5");
}

TEST_F(ScriptExportUtility, AChatThatCannotBeMadeLeavesNothingForTheScheduler)
{
    // Without the window's pictures (an empty bundle) the chat controller is not made; the
    // check its base scheduled still runs, on a live object, and then lets it go: calls made
    // one after another leave the heap where it was, no controller behind.
    auto open = [&](int calls) {
        for (int i = 0; i < calls; ++i) {
            ok("onOpenClickChat(1, nil)");
            CCPoolManager::getInstance()->getCurReleasePool()->clear();
            CCScheduler::sharedScheduler()->tick(1.0f / 60);
            CCScheduler::sharedScheduler()->tick(1.0f / 60);
        }
        lua_gc(L, LUA_GCCOLLECT, 0);
        return vqtest::heapInUse();
    };
    open(1);  // what the first call makes once (texts, the parser, the scheduler's tables)
    constexpr int kCalls = 40;
    const size_t before = open(0);
    const size_t after = open(kCalls);
    EXPECT_LT(after, before + sizeof(ChatController)) << "grew by " << (after - before) << " bytes in " << kCalls
                                                      << " calls; a controller is " << sizeof(ChatController);
}

TEST_F(ScriptExportUtility, RecordFieldsTakeTextsNumbersAndStreamsByTheirRules)
{
    SCHttpGetDetail get;
    SCHttpRequestDetail post;
    put("get", &get, "SCHttpGetDetail");
    put("post", &post, "SCHttpRequestDetail");
    EXPECT_THAT(run("get.urlFile = {}"), HasSubstr("invalid type in variable assignment."));
    ok("get.urlFile = 12 get.saveFile = 'local.bin' get.total = 7.9 get.status = 3");
    EXPECT_EQ(get.urlFile, "12");
    EXPECT_EQ(get.saveFile, "local.bin");
    EXPECT_EQ(get.total, 7);
    EXPECT_EQ(get.status, SCHttpGetResultStatusComplete);
    ok("get.urlFile = nil post.ip = nil post.port = 70000");
    EXPECT_EQ(get.urlFile, "");
    EXPECT_EQ(post.ip, "");
    EXPECT_EQ(value("get.status .. ',' .. post.port"), "3,4464");

    EXPECT_THAT(run("post.stream = nil"), HasSubstr("invalid type in variable assignment."));
    ok("s = post.stream");
    EXPECT_EQ(object<SCDataTransStream>("s"), &post.stream);
    EXPECT_EQ(value("rawequal(post.stream, post.stream)"), "true");
    ok("post.stream = SCDataTransStream:streamWithCommand(0x1234)");
    EXPECT_EQ(post.stream.getSize(), 4u);
    EXPECT_EQ(value("s:readCommand()"), "4660");
    ok("s, get, post = nil, nil, nil");
    lua_gc(L, LUA_GCCOLLECT, 0);
}

TEST_F(ScriptExportUtility, AClientHandedToScriptsDownloadsIntoTheSavePath)
{
    vqtest::TestDir files, local;
    // The server sends what its rate allows once a second: three bursts, the middle one seen
    // as the download under way (the first lands with the begin, the last with the end).
    files.write("big.bin", std::string(160 * 1024, 'v'));
    vqtest::NginxServer nginx({files.path(), "limit_rate 64k;", "", ""});
    ASSERT_TRUE(nginx.start()) << nginx.error();

    StateNotes notes;
    auto* client = new SCHttpClient();
    client->setDelegate(&notes);
    put("client", client, "SCHttpClient");
    ok("client:excutable()");  // the worker's step: a script's call returns at once
    ok("client:getFile('" + nginx.url("/big.bin") + "', '" + local.file("big.bin") + "')");
    ASSERT_TRUE(vqtest::waitUntil(
        [&] {
            CCScheduler::sharedScheduler()->tick(1.0f / 60);
            return notes.ended;
        },
        10000, 1));
    EXPECT_EQ(notes.states, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(vqtest::readFile(local.file("big.bin")).size(), 160u * 1024);
    ok("client:stop() client = nil");
    client->release();
}
