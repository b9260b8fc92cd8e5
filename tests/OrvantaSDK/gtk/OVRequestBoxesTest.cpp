// A screen that listens through OVRequestBoxes shows the standard box of its request's outcome,
// with the transport's text, before its own handling (answers to GET, failures) or after it
// (answers to POST), once per note however many screens hear it; a plain listener shows none.
#include <string>
#include <vector>

#include "FakeHttpServer.h"
#include "OVRequestBoxes.h"
#include "OVServerConfig.h"
#include "OVUIFixture.h"
#include "OVUILabel.h"
#include "OVUIProgressOverlay.h"
#include "OperatorStandIn.h"

namespace {

using fakeoperator::Answer;

class OVRequestBoxesTest : public vqtest::OVUIFixture {
protected:
    static std::vector<std::string> shown() { return toasts(OVUtil::keyWindowView()); }
    // A screen's stand-in: it remembers the boxes already up when its handler ran.
    struct Screen {
        void heard(const OVNotification&)
        {
            ++notes;
            boxesWhileHandling = shown();
        }
        int notes = 0;
        std::vector<std::string> boxesWhileHandling;
    };

    // Cases of other screens that ran before in this process may have left boxes up on the
    // same key window.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
    }
    void TearDown() override
    {
        OrvantaAPI::clearListener(&screen);
        OrvantaAPI::clearListener(&other);
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        OVUIFixture::TearDown();
    }
    // Runs until the screen heard its note and every request has ended.
    void awaitNote()
    {
        EXPECT_TRUE(pumpUntil([&] { return screen.notes > 0; })) << "the screen's note never came";
        vqtest::OperatorStandIn::settle();
    }

    vqtest::OperatorStandIn standIn;
    Screen screen;
    Screen other;
};

Json::Value refusal(const char* text)
{
    Json::Value v;
    v["msg_code"] = 3001;
    v["msg_desc"] = text;
    return v;
}

TEST_F(OVRequestBoxesTest, ScreensShowTheTransportsBoxesInTheirPlace)
{
    enum class Request { CheckUpdate, Remark, Notices };
    Answer dropped;
    dropped.drop = true;
    struct Case {
        const char* what;
        Request request;
        const char* route;
        Answer reply;
        bool networkUp;
        std::vector<std::string> before;  // up while the screen handles the note
        std::vector<std::string> after;   // up once the note was handled
    } cases[] = {
        {"GET refused", Request::CheckUpdate, "api/common/checkUpdate", Answer::json(refusal("版本错误")), true,
         {"版本错误"}, {"版本错误"}},
        {"POST refused", Request::Remark, "api/user/remark", Answer::json(refusal("备注太长")), true, {}, {"备注太长"}},
        {"network down, box on", Request::CheckUpdate, "api/common/checkUpdate", dropped, false, {"亲，网络不给力，请稍后重试"},
         {"亲，网络不给力，请稍后重试"}},
        {"network down, box off", Request::Notices, "api/list_ann", dropped, false, {}, {}},
        {"missing answer", Request::CheckUpdate, "api/common/checkUpdate", Answer::raw(""), true,
         {"亲，网络不给力，请稍后重试"}, {"亲，网络不给力，请稍后重试"}},
    };
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        standIn.server.clearScripts();
        standIn.server.script(c.route, c.reply);
        ovui::Device::setNetworkOverride(c.networkUp);
        screen = {};
        const int tag = c.request == Request::CheckUpdate ? OrvantaAPITagCheckUpdate
                        : c.request == Request::Remark    ? OrvantaAPITagUserRemark
                                                          : OrvantaAPITagSystemNotices;
        OVRequestBoxes::listenTag(tag, &screen, &Screen::heard);
        if (c.request == Request::CheckUpdate)
            OrvantaAPI::checkIpaUpdate();
        else if (c.request == Request::Remark)
            OrvantaAPI::sendUserMsg("备注", "10001", std::nullopt);
        else
            OrvantaAPI::systemNoticesList();
        awaitNote();
        EXPECT_EQ(screen.notes, 1);
        EXPECT_EQ(screen.boxesWhileHandling, c.before);
        EXPECT_EQ(shown(), c.after);
        OrvantaAPI::clearListener(&screen);
    }
}

TEST_F(OVRequestBoxesTest, OneNoteShowsOneBoxAndPlainListenersShowNone)
{
    standIn.server.script("api/common/checkUpdate", Answer::json(refusal("版本错误")));
    OVRequestBoxes::listenTag(OrvantaAPITagCheckUpdate, &screen, &Screen::heard);
    OVRequestBoxes::listenTag(OrvantaAPITagCheckUpdate, &other, &Screen::heard);
    OrvantaAPI::checkIpaUpdate();
    awaitNote();
    EXPECT_EQ(other.notes, 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"版本错误"});

    // The next note shows its own box again.
    ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
    OrvantaAPI::clearListener(&other);
    screen = {};
    OrvantaAPI::checkIpaUpdate();
    awaitNote();
    EXPECT_EQ(shown(), std::vector<std::string>{"版本错误"});

    // Heard without OVRequestBoxes, the same answer shows nothing.
    ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
    OrvantaAPI::clearListener(&screen);
    screen = {};
    OrvantaAPI::listenTag(OrvantaAPITagCheckUpdate, &screen, &Screen::heard);
    OrvantaAPI::checkIpaUpdate();
    awaitNote();
    EXPECT_TRUE(shown().empty());
}

TEST_F(OVRequestBoxesTest, TheBoxShowsTheServersTextAsPlainRepairedText)
{
    standIn.server.script("api/common/checkUpdate",
                          Answer::raw("{\"msg_code\":3001,\"msg_desc\":\"<b>bad</b> \xff text\"}"));
    OVRequestBoxes::listenTag(OrvantaAPITagCheckUpdate, &screen, &Screen::heard);
    OrvantaAPI::checkIpaUpdate();
    awaitNote();
    auto overlays = ovui::ProgressOverlay::allOn(OVUtil::keyWindowView());
    ASSERT_EQ(overlays.size(), 1u);
    auto* label = findClass<ovui::Label>(overlays.back().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->displayedText(), "<b>bad</b> \xef\xbf\xbd text");
    settle();
}

TEST_F(OVRequestBoxesTest, ATimeOutIsToldEvenWithTheBoxOff)
{
    OVServerConfig::shared().timeoutSeconds = 0.5;
    Answer slow = Answer::json(refusal("x"));
    slow.gate = std::make_shared<fakehttp::Gate>();  // never opened: the answer never comes
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    standIn.server.script("api/list_ann", slow);
    OVRequestBoxes::listenTag(OrvantaAPITagSystemNotices, &screen, &Screen::heard);
    OrvantaAPI::systemNoticesList();
    awaitNote();
    EXPECT_EQ(screen.boxesWhileHandling, std::vector<std::string>{"请求超时!"});
    EXPECT_EQ(shown(), std::vector<std::string>{"请求超时!"});
}

}  // namespace
