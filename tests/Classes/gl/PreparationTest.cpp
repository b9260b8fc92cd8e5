// The battle preparation as the running game sees it: the real Lua engine with recording
// window globals, the stand-in game server on a real link that receives the force request,
// the waiting indicator on the running scene, and the automatic-work effect over a base
// scene's UI node.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/gl/WidgetFixture.h"
#include "../GameMessageBody.h"
#include "FakeGameServer.h"
#include "GameHost.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "ItemProcessor.h"
#include "SCActivityIndicator.h"
#include "SCBaseScene.h"
#include "SCMessageCenter.h"
#include "TableParser.h"
#include "WSDataTransThread.h"
#include "WSSocket.h"
#include "WaitUntil.h"
#include "triggerEffect.h"
#include "EffectAnimationWriter.h"
#include "LookfaceParser.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"

using fakeserver::FakeGameServer;
using fakeserver::FakeValue;
using HttpDataTrans::WSDataTransThread;
using HttpDataTrans::WSTransData;
using VIZeridu::SCActivityIndicator;

namespace {

// Heart-beat id that sentSoFar uses as a fence. Every server message with this id is counted as a
// marker and left out of the text, so no message a test checks, such as 1019, may share it.
constexpr unsigned short kMarker = 10000;

// Every window global appends "<name>:<player's face icon>" to `calls`.
const char* const kRecordingGlobals = R"(
calls = {}
for _, name in ipairs({'openPrepareforwarNodeWnd', 'PrepareforwarNode_UpDatePrepareData', 'GameScreen_UpIcon'}) do
    _G[name] = function() calls[#calls + 1] = name .. ':' .. faceIcon() end
end
)";

// Registered in Lua as "faceIcon". The recording globals call it when each window function runs,
// so every record shows the hero's face icon at that moment. It pushes one integer and returns 1,
// the count of Lua results.
int faceIcon(lua_State* L)
{
    lua_pushinteger(L, Hero::getSingleton()->getFaceIconID());
    return 1;
}

class PreparationTest : public vqtest::WidgetFixture {
protected:
    // Singletons are purged before anything is built, so state left by an earlier test cannot leak
    // in. The submarine table file is written before initData so that the parser reads this row.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        purge();
        GameHost::reset();
        WSDataTransThread::ResetDefaultThread();
        // Submarine 7's row. The first test expects a face icon of 70 after a preparation for
        // submarine 7, and a face of 0 for submarine 9, which has no row.
        bundle.write("common/table/s_submarine_type.txt", "7|Shark|0|face|70\n");
        TableParser::getSingleton()->initData();
        items = ItemProcessor::getSingleton();
        // The hero's nID of 4242 is the same number the automatic-work test looks up as the
        // effect's tag on the UI node.
        SRV_USER_INFO* info = new SRV_USER_INFO();
        info->nID = 4242;
        Hero::getSingleton()->setHeroInfo(info);
        lua_register(L, "faceIcon", faceIcon);
        // A result of 0 means the recording chunk ran without a Lua error. If it failed, no window
        // global would exist and every called() check would be empty.
        ASSERT_EQ(luaL_dostring(L, kRecordingGlobals), 0);
        // The automatic-work effect: look-face 1101, action 1138.
        ASSERT_TRUE(vqfixture::writeEffectAnimations(bundle.path(), {{1101, 1138}}));
        // Purged after the effect animations are written, so the next use of the factory creates
        // it anew.
        VIZeridu::SCAnimationFactory::purgeSingleton();
    }
    void TearDown() override
    {
        // The indicator is closed here because deliver() opens it in every test, and a test may
        // leave it shown.
        SCActivityIndicator::getSingleton()->close();
        WSDataTransThread::ResetDefaultThread();
        WSTransData drained;
        // Drains every packet the socket still holds, so a later test's link does not start with
        // messages from this one.
        while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
        }
        purge();
        WidgetFixture::TearDown();
    }
    void purge()
    {
        GameNetSend::purgeInstance();
        Hero::purgeSingleton();
        ItemProcessor::purgeSingleton();
        TableParser::purgeSingleton();
        VIZeridu::SCMessageCenter::purgeSingleton();
        VIZeridu::SCAnimationFactory::purgeSingleton();
    }

    // The server starts first because the link needs its port. waitForClient makes sure the
    // connection is accepted before any test sends a request.
    void connect()
    {
        ASSERT_TRUE(server.start());
        WSDataTransThread* link = WSDataTransThread::DefaultThread();
        link->Start("127.0.0.1", server.port());
        ASSERT_EQ(link->GetThreadStatus(), 2);
        ASSERT_TRUE(server.waitForClient(vqtest::kWaitMs));
    }
    // The messages that reached the server, as "id:v,v,...;", up to a heart-beat sent now.
    std::string sentSoFar()
    {
        // A heart-beat sent after everything else. Once it arrives, the messages sent before it
        // have arrived too.
        GameNetSend::getInstance()->send_heart_beat(kMarker);
        // Counts every marker sent during the test. server.received() keeps all messages since the
        // start, so the comparison below is against this running total.
        ++markers;
        // Everything sent before the marker has arrived once the marker has.
        const auto markersIn = [this] {
            size_t n = 0;
            for (const auto& message : server.received())
                n += message.id == kMarker;
            return n;
        };
        // Each round waits for one message more than has been received so far, for at most 100
        // rounds. The loop stops as soon as every marker sent so far is in.
        for (int waited = 0; waited < 100 && markersIn() < markers; ++waited)
            server.waitForMessages(server.received().size() + 1, 100);
        EXPECT_EQ(markersIn(), markers);
        std::string text;
        // The text covers every non-marker message since the start of the test. A second call
        // therefore repeats the first call's messages, as in "1019:2,7,150001,;1019:2,7,150002,;".
        for (const auto& message : server.received()) {
            if (message.id == kMarker)
                continue;
            std::vector<FakeValue> values;
            EXPECT_TRUE(fakeserver::decodeBody(message.packet, values));
            text += std::to_string(message.id) + ":";
            for (const FakeValue& v : values)
                text += std::to_string(v.number) + ",";
            text += ";";
        }
        return text;
    }
    std::string called()
    {
        // Joins the recorded names in Lua and reads the result back as a global. It gives "" when
        // no window function was called.
        luaL_dostring(L, "callText = table.concat(calls, ',')");
        return global("callText");
    }
    // The indicator counts as shown only while it has a parent node.
    bool indicatorShown() { return SCActivityIndicator::getSingleton()->getParent() != nullptr; }
    void deliver(void (ItemProcessor::*handler)(WSTransData*), unsigned short id, const std::vector<int>& body)
    {
        // The indicator is opened before each message, so the test can check whether the handler
        // closes it.
        SCActivityIndicator::getSingleton()->showWithText("wait", 5);
        WSTransData message = vqtest::gameMessage(id, body);
        (items->*handler)(&message);
    }

    FakeGameServer server;
    // Compared with the number of marker messages on the server in sentSoFar.
    size_t markers = 0;  // heart-beats sent so far
    ItemProcessor* items = nullptr;
};

TEST_F(PreparationTest, ThePreparationSetsTheFaceOpensTheWindowAndAsksForTheForce)
{
    connect();
    // The body {7, 150001, 3, 4, 5, 44} fills submarineid, bombid, tool1id, tool2id, tool3id and
    // unique_skill, in that order, as the checks below show.
    deliver(&ItemProcessor::prepareInfoMessage, 1011, {7, 150001, 3, 4, 5, 44});
    EXPECT_FALSE(indicatorShown());
    const stprepareInfo p = items->getstprepareInfo();
    EXPECT_EQ(p.submarineid, 7);
    EXPECT_EQ(p.bombid, 150001);
    EXPECT_EQ(p.tool1id, 3);
    EXPECT_EQ(p.tool2id, 4);
    EXPECT_EQ(p.tool3id, 5);
    EXPECT_EQ(p.unique_skill, 44);
    EXPECT_EQ(called(), "openPrepareforwarNodeWnd:70");
    // The force request is message 1019, carrying 2, then the submarine 7, then the torpedo
    // 150001.
    EXPECT_EQ(sentSoFar(), "1019:2,7,150001,;");

    // Without a torpedo nothing is asked; a submarine without a row leaves a face of 0.
    deliver(&ItemProcessor::prepareInfoMessage, 1011, {9, 0, 0, 0, 0, 0});
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(Hero::getSingleton()->getFaceIconID(), 0);
    // The same text as before means no new 1019 was sent for the torpedo-less preparation.
    EXPECT_EQ(sentSoFar(), "1019:2,7,150001,;");

    // A change refreshes the windows and asks again.
    luaL_dostring(L, "calls = {}");
    deliver(&ItemProcessor::Update_uninstallprepareItemMessage, 1017, {7, 150002, 0, 0, 0, 0});
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(called(), "PrepareforwarNode_UpDatePrepareData:70,GameScreen_UpIcon:70");
    // The second 1019 carries the new torpedo 150002.
    EXPECT_EQ(sentSoFar(), "1019:2,7,150001,;1019:2,7,150002,;");
}

TEST_F(PreparationTest, ThePreparationAloneChangesOnlyTheRecord)
{
    Hero::getSingleton()->setFaceIconID(5);
    SCActivityIndicator::getSingleton()->showWithText("wait", 5);
    // The leading 99 is not part of the record: submarine 7 is read from the second value, and
    // unique_skill 4 from the last.
    WSTransData message = vqtest::gameMessage(2007, {99, 7, 150001, 1, 2, 3, 4});
    items->Update_prepareInfo(&message);
    EXPECT_EQ(items->getstprepareInfo().submarineid, 7);
    EXPECT_EQ(items->getstprepareInfo().unique_skill, 4);
    // The face set just before, 5, stays, even though submarine 7's row would give 70.
    EXPECT_EQ(Hero::getSingleton()->getFaceIconID(), 5);
    EXPECT_EQ(called(), "");
    // Update_prepareInfo leaves the indicator opened just before it shown.
    EXPECT_TRUE(indicatorShown());

    // A force of 0 changes nothing but closes the indicator.
    deliver(&ItemProcessor::Update_Forcedata, 1019, {0});
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(items->getstprepareInfo().rorcenum, 0);
}

TEST_F(PreparationTest, AutomaticWorkShowsOneEffectOverTheWindowsUntilSwitchedOff)
{
    VIZeridu::SCBaseScene* game = VIZeridu::SCBaseScene::scene();
    ASSERT_NE(game, nullptr);
    director()->replaceScene(game);
    // One frame lets replaceScene take effect before the running scene is checked.
    frames(1);
    ASSERT_EQ(VIZeridu::SCBaseScene::getRunningScene(), game);
    VIZeridu::SCNode* ui = game->getUINode();
    const unsigned before = ui->getChildrenCount();

    Hero* hero = Hero::getSingleton();
    hero->setAutoWork(true);
    // The second call with true adds no second effect. The child count below rises by one only.
    hero->setAutoWork(true);
    EXPECT_TRUE(hero->isAutoWorking());
    EXPECT_EQ(ui->getChildrenCount(), before + 1);
    // 4242 is the hero's nID set in SetUp.
    auto* effect = dynamic_cast<triggerEffect*>(ui->getChildByTag(4242));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getZOrder(), triggerEffect::kEffectZOrder);
    EXPECT_FALSE(effect->getFrameVisibled());
    // The look-face 1101's animation 1138, looping at the window centre.
    auto* animation = dynamic_cast<VIZeridu::SCAnimationNode*>(effect->getChildByTag(triggerEffect::kAnimationTag));
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->getAnimation(), nullptr);
    EXPECT_EQ(animation->getAnimation()->getGroupId(), 1101);
    EXPECT_EQ(animation->getAnimation()->getIdInGroup(), 1138);
    EXPECT_FALSE(animation->getAnimation()->getAutoremoveOnComplete());
    const core2d::CCSize window = director()->getWinSize();
    EXPECT_FLOAT_EQ(animation->getPosition().x, window.width / 2);
    EXPECT_FLOAT_EQ(animation->getPosition().y, window.height / 2);

    hero->setAutoWork(false);
    EXPECT_EQ(ui->getChildByTag(4242), nullptr);
    EXPECT_EQ(ui->getChildrenCount(), before);
    // Stopping a tag that is no longer on the node is expected to pass without error.
    triggerEffect::stopShowedEffect(4242);  // nothing left to remove
}

TEST_F(PreparationTest, WithoutABaseSceneTheEffectIsShownNowhere)
{
    // No base scene is running in this test, so the created effect is left with no parent.
    triggerEffect* effect = triggerEffect::createShowedEffect(1101, 1138, 3, core2d::CCPoint(0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    Hero::getSingleton()->setAutoWork(true);
    // The auto-work flag is still recorded even though no effect could be placed.
    EXPECT_TRUE(Hero::getSingleton()->getAutoWork());
}

}  // namespace
