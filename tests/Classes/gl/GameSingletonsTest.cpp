// The game's managers brought up after the script boot and let go of at the end: what
// initialization makes and loads, what finalization releases and keeps, and a game ended with
// the waiting indicator still on stage and counting down.
#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "ChatProcessor.h"
#include "FileTransport.h"
#include "GameScene.h"
#include "GlobalFunction.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "NetException.h"
#include "SCActivityIndicator.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "ScriptRequest.h"
#include "SimpleAudioEngine.h"
#include "TableParser.h"

using VIZeridu::SCActivityIndicator;
using VIZeridu::SCDataTransStream;
using VIZeridu::SCMessageCenter;

namespace {

class GameSingletons : public vqtest::WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        bundle.write("common/table/s_map.txt", "32|harbour|1\n");
        bundle.write("common/zh-cn.ini", "\"str1\"=\"one\"\n");
        LanguageTextParser::purgeSingleton();
        TableParser::purgeSingleton();
    }
    void TearDown() override
    {
        finalization();
        // A case makes the file receiver again after the finalization: it must not outlive it.
        FileTransport::purgeSingleton();
        ScriptRequest::purgeSingleton();
        TableParser::purgeSingleton();
        ChatProcessor::purgeSingleton();
        SCMessageCenter::purgeSingleton();
        WidgetFixture::TearDown();
    }
    // Hands an engine stream of that command to its receiver, as the frame's drain does.
    static void deliver(unsigned short command, void (*fill)(SCDataTransStream&))
    {
        SCDataTransStream* stream = SCDataTransStream::streamWithCommand(command);
        fill(*stream);
        SCMessageCenter::getSingleton()->processMessage(stream);
    }
};

TEST_F(GameSingletons, InitializationMakesTheManagersAndRunsTheGameScene)
{
    LanguageTextParser* early = LanguageTextParser::getSingleton();
    SoundKit::SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(0.25f);

    initialization();
    frames(1);

    GameScene* game = CMapMgr::getSingleton()->getGameScene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(director()->getRunningScene(), game);
    EXPECT_EQ(LanguageTextParser::getSingleton(), early);  // found made, kept
    EXPECT_STREQ(LTParser("str1"), "one");
    EXPECT_STREQ(TableParser::getSingleton()->valueOfTable(32, TABLE_MAP), "32|harbour|1");
    EXPECT_FLOAT_EQ(SoundKit::SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(), 1);
    EXPECT_FALSE(SCActivityIndicator::getSingleton()->init());  // already initialised

    // Both receivers of server UI commands listen.
    deliver(ScriptRequest::kCommand, [](SCDataTransStream& s) {
        s.writeShort(ScriptRequest::kRequest);
        s.writeInt(77);
    });
    EXPECT_EQ(ScriptRequest::getSingleton()->getRequestedLayoutId(), 77);
    SCActivityIndicator::getSingleton()->show(1);
    ASSERT_NE(SCActivityIndicator::getSingleton()->getParent(), nullptr);
    deliver(FileTransport::kCommand, [](SCDataTransStream& s) { s.writeByte(44); });
    EXPECT_EQ(SCActivityIndicator::getSingleton()->getParent(), nullptr);
}

TEST_F(GameSingletons, FinalizationReleasesItsListOnceAndKeepsTheRest)
{
    initialization();
    frames(1);
    ScriptRequest::getSingleton()->requestScript(12, 0);
    Hero::getSingleton()->setDir(5);
    NetException* net = NetException::getSingleton();
    ChatProcessor* chat = ChatProcessor::getSingleton();
    TableParser* tables = TableParser::getSingleton();
    ScriptRequest* request = ScriptRequest::getSingleton();

    finalization();
    finalization();  // every pointer was cleared: nothing is released twice

    EXPECT_EQ(NetException::getSingleton(), net);
    EXPECT_EQ(ChatProcessor::getSingleton(), chat);
    EXPECT_EQ(TableParser::getSingleton(), tables);
    EXPECT_STREQ(tables->valueOfTable(32, TABLE_MAP), "32|harbour|1");
    EXPECT_EQ(ScriptRequest::getSingleton(), request);
    EXPECT_EQ(request->getRequestedLayoutId(), 12);

    // Fresh, empty managers on the next use.
    EXPECT_EQ(CMapMgr::getSingleton()->getGameScene(), nullptr);
    EXPECT_NE(Hero::getSingleton()->getDir(), 5);
    EXPECT_TRUE(SCActivityIndicator::getSingleton()->init());
    // The released file receiver no longer takes its command; a new one does.
    SCActivityIndicator::getSingleton()->show(1);
    deliver(FileTransport::kCommand, [](SCDataTransStream& s) { s.writeByte(44); });
    EXPECT_NE(SCActivityIndicator::getSingleton()->getParent(), nullptr);
    FileTransport::getSingleton();
    deliver(FileTransport::kCommand, [](SCDataTransStream& s) { s.writeByte(44); });
    EXPECT_EQ(SCActivityIndicator::getSingleton()->getParent(), nullptr);
}

TEST_F(GameSingletons, ExitGameEndsTheDirectorWithTheIndicatorStillShowing)
{
    initialization();
    frames(1);
    SCActivityIndicator::getSingleton()->showWithText("waiting", 2);
    ASSERT_EQ(SCActivityIndicator::getSingleton()->getParent(), director()->getRunningScene());

    exitGame();
    // The scene still runs until the director's next loop, which ends it; the released
    // indicator must be neither on it nor in the scheduler by then.
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    advanceTime(3);
    core2d::CCScheduler::sharedScheduler()->tick(3);
}

}  // namespace
