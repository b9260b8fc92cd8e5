// The operator transport against the stand-in: which base a request goes to and how the mode
// remembers it, the single re-send over http, reply decoding (character sets, escapes, broken
// and oversized replies), and the result notes with the standard box each names. No screen
// listens here, so nothing may be shown: the screens show the boxes (OVRequestBoxesTest).
#include <algorithm>
#include <string>
#include <vector>

#include "FakeHttpServer.h"
#include "OVServerConfig.h"
#include "OVTransportMode.h"
#include "OVUIFixture.h"
#include "OVUIProgressOverlay.h"
#include "OperatorStandIn.h"

namespace {

using fakeoperator::Answer;

// Each test drives OrvantaAPI calls against standIn, whose server records requests and plays
// scripted answers, and whose listeners collect the notes each request posts. The only helper
// waits for a note, settles every request still in flight, then expects exactly one note and
// returns it so the test can read its response or error. boxOf reads the standard box text
// OrvantaAPI names for a note, while shown lists the toasts on the key window: the tests expect
// boxes to be named but never shown. TearDown hides any progress overlay left on the key window
// before the base fixture tears down.
class OVTransportTest : public vqtest::OVUIFixture {
protected:
    void TearDown() override
    {
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        OVUIFixture::TearDown();
    }
    static std::vector<std::string> shown() { return toasts(OVUtil::keyWindowView()); }
    static std::string boxOf(const OVNotification& note) { return OrvantaAPI::standardBoxOf(note).text; }
    // The one note of a request: sent, answered, and nothing else posted.
    const OVNotification& only(int tag)
    {
        EXPECT_TRUE(standIn.waitForNotes(1)) << "no note for " << tag;
        // The settle comes after the wait, so a note posted late, such as one from a re-send, is
        // still counted by the size check.
        vqtest::OperatorStandIn::settle();
        EXPECT_EQ(standIn.notes().size(), 1u);
        return standIn.notes().back();
    }

    vqtest::OperatorStandIn standIn;
};

// Builds the usual reply body. In these tests msg_code 2000 reads as success and other codes as
// refusals.
Json::Value answer(int code, const char* description)
{
    Json::Value v;
    v["msg_code"] = code;
    v["msg_desc"] = description;
    return v;
}

// A first request with no remembered mode goes over TLS with a UTF-8 Accept-Charset and posts note
// API1027 with info tag 1027. It moves the mode from kUnknown to kHttps and stores 1 under
// urlUserTag.
TEST_F(OVTransportTest, FirstRequestGoesOverHttpsAndRemembersIt)
{
    standIn.listen(OrvantaAPITagInit);
    EXPECT_EQ(OVTransportMode::current(), OVTransportMode::kUnknown);
    OrvantaAPI::initSDKInfo();
    const OVNotification& note = only(OrvantaAPITagInit);
    EXPECT_EQ(note.name, "API1027");
    EXPECT_EQ(note.userInfo[kInfoTag].asUInt(), 1027u);
    EXPECT_TRUE(OrvantaAPI::isSuccessNotification(note));
    const auto seen = standIn.server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].overTls);
    EXPECT_EQ(seen[0].header("Accept-Charset"), "UTF-8");
    EXPECT_EQ(OVTransportMode::current(), OVTransportMode::kHttps);
    EXPECT_EQ(OVStoreFile::defaults().value("urlUserTag"), Json::Value(1));
}

// With TLS refused the request is re-sent once over http. The listener records kRetryingOverHttp
// at the moment the note is posted, yet afterwards the mode reads kHttps again. The server records
// only the http request.
TEST_F(OVTransportTest, RefusedTlsIsSentOnceOverHttpAndTheNextRequestTriesHttpsAgain)
{
    // A toast of an earlier test of this process may still be fading: only new ones count.
    const std::vector<std::string> earlier = shown();
    standIn.server.refuseTls(true);
    int modeAtNote = -1;
    OrvantaAPI::listenTag(OrvantaAPITagInit, this, "mode",
                          [&](const OVNotification&) { modeAtNote = OVTransportMode::current(); });
    standIn.listen(OrvantaAPITagInit);
    OrvantaAPI::initSDKInfo();
    const OVNotification& note = only(OrvantaAPITagInit);
    EXPECT_TRUE(OrvantaAPI::isSuccessNotification(note));
    EXPECT_EQ(modeAtNote, OVTransportMode::kRetryingOverHttp);
    EXPECT_EQ(OVTransportMode::current(), OVTransportMode::kHttps);  // the re-send's bases were both http
    auto seen = standIn.server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].overTls);
    // Any toast now on screen must have been there before, so the re-send showed no box.
    for (const std::string& toast : shown())
        EXPECT_NE(std::find(earlier.begin(), earlier.end(), toast), earlier.end()) << "a box was shown: " << toast;

    // Mode 1: the next request goes over https again.
    standIn.server.refuseTls(false);
    // With TLS accepted again the second request goes over https, and the server finds no bad
    // signature on either request.
    standIn.clearNotes();
    OrvantaAPI::initSDKInfo();
    only(OrvantaAPITagInit);
    seen = standIn.server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].overTls);
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
    OrvantaAPI::clearListener(this);
}

// Each row sets the starting mode, may refuse TLS, drop the http answer or turn the network off,
// then sends init or the notice list. It checks the mode after and how many requests arrived over
// http. For example "https refused, http fails too" starts at 0 and ends at 0 with one http
// request. With the network down nothing is sent and mode 1 is kept.
TEST_F(OVTransportTest, ModeTransitions)
{
    enum class Request { Init, Notices };
    struct Case {
        const char* what;
        int before;
        bool refuseTls;
        bool dropHttp;
        bool network;
        Request request;
        int after;
        size_t overHttp;
    } cases[] = {
        {"answer over https", 0, false, false, true, Request::Init, 1, 0},
        // Every request names its base, which becomes both of the manager's bases.
        {"mode 2 with the https base named", 2, false, false, true, Request::Init, 1, 0},
        {"mode 3 with the https base named", 3, false, false, true, Request::Init, 1, 0},
        {"https refused, http answers", 1, true, false, true, Request::Init, 1, 1},
        {"https refused, http fails too", 0, true, true, true, Request::Init, 0, 1},
        {"network down: no re-send", 1, true, false, false, Request::Init, 1, 0},
        {"messages server answered", 2, false, false, true, Request::Notices, 1, 1},
        {"messages server failed while re-sending", 3, false, true, true, Request::Notices, 0, 1},
        {"messages server failed", 1, false, true, true, Request::Notices, 1, 1},
        {"unknown value", 7, false, false, true, Request::Init, 1, 0},
    };
    // The notice list's base is the server's http base, which is why every notice row counts one
    // http request even with TLS accepted.
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn.server.clearRequests();
        standIn.server.clearScripts();
        standIn.server.refuseTls(c.refuseTls);
        const char* route = c.request == Request::Init ? "api/common/init" : "api/list_ann";
        // The drop is scripted on the route, so the http attempt gets no answer. With refuseTls
        // also set, both attempts fail.
        if (c.dropHttp) {
            Answer drop;
            drop.drop = true;
            standIn.server.script(route, drop);
        }
        ovui::Device::setNetworkOverride(c.network);
        OVTransportMode::set(c.before);
        const int tag = c.request == Request::Init ? OrvantaAPITagInit : OrvantaAPITagSystemNotices;
        standIn.clearNotes();
        standIn.listen(tag);
        c.request == Request::Init ? OrvantaAPI::initSDKInfo() : OrvantaAPI::systemNoticesList();
        only(tag);
        EXPECT_EQ(OVTransportMode::current(), c.after);
        size_t overHttp = 0;
        for (const auto& r : standIn.server.requests())
            overHttp += r.overTls ? 0 : 1;
        EXPECT_EQ(overHttp, c.overHttp);
        // The listeners on standIn are cleared so the next row starts with only its own listener.
        OrvantaAPI::clearListener(&standIn);
    }
}

// A login carries credentials, so with TLS refused there is no http re-send. No request reaches
// the server, the note has no response and the mode stays kUnknown.
TEST_F(OVTransportTest, RequestsWithCredentialsAreNeverResentOverHttp)
{
    standIn.server.refuseTls(true);
    standIn.listen(OrvantaAPITagLogin);
    OrvantaAPI::Login("player1", std::string("abc123"), std::nullopt, std::nullopt);
    const OVNotification& note = only(OrvantaAPITagLogin);
    EXPECT_FALSE(note.userInfo.isMember(kInfoResponse));
    EXPECT_TRUE(standIn.server.requests().empty());
    EXPECT_EQ(OVTransportMode::current(), OVTransportMode::kUnknown);
    EXPECT_EQ(boxOf(note), "");  // a login's failure shows its own texts
    EXPECT_TRUE(shown().empty());
}

// With the network overridden off, the update check fails in the URL error domain before any
// request is sent. It names the network box with afterHandling false.
TEST_F(OVTransportTest, NetworkDownFailsWithoutResendAndNamesTheNetworkBox)
{
    standIn.server.refuseTls(true);
    ovui::Device::setNetworkOverride(false);
    standIn.listen(OrvantaAPITagCheckUpdate);
    OrvantaAPI::checkIpaUpdate();  // box on
    const OVNotification& note = only(OrvantaAPITagCheckUpdate);
    EXPECT_EQ(vqtest::OperatorStandIn::errorOf(note).domain, OVError::kURLDomain);
    EXPECT_TRUE(standIn.server.requests().empty());
    EXPECT_EQ(boxOf(note), "亲，网络不给力，请稍后重试");
    EXPECT_FALSE(OrvantaAPI::standardBoxOf(note).afterHandling);
    EXPECT_TRUE(shown().empty());
}

// The timeout is half a second and the scripted answer waits on a gate that never opens, so each
// request can only end by timing out.
TEST_F(OVTransportTest, TimeOuts)
{
    // Requests left by earlier tests are settled first so none of them ends inside this test.
    vqtest::OperatorStandIn::settle();
    OVServerConfig::shared().timeoutSeconds = 0.5;
    Answer slow = Answer::json(answer(2000, "ok"));
    slow.gate = std::make_shared<fakehttp::Gate>();  // never opened: the answer never comes
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));

    // A GET without the error box still tells of the time-out.
    standIn.server.script("api/list_ann", slow);
    standIn.listen(OrvantaAPITagSystemNotices);
    OrvantaAPI::systemNoticesList();
    const OVNotification& notice = only(OrvantaAPITagSystemNotices);
    EXPECT_TRUE(vqtest::OperatorStandIn::errorOf(notice).isTimeout());
    EXPECT_EQ(boxOf(notice), "请求超时!");
    EXPECT_TRUE(shown().empty());

    // A login names no box.
    standIn.clearNotes();
    // The same slow answer on the login route gives kTimedOut with an empty box text.
    standIn.server.script("api/user/login", slow);
    standIn.listen(OrvantaAPITagLogin);
    OrvantaAPI::Login("player1", std::string("abc123"), std::nullopt, std::nullopt);
    const OVNotification& login = only(OrvantaAPITagLogin);
    EXPECT_EQ(vqtest::OperatorStandIn::errorOf(login).code, OVError::kTimedOut);
    EXPECT_EQ(boxOf(login), "");
    EXPECT_TRUE(shown().empty());
}

// Each row scripts one init reply and checks either the decoded answer's "t" and msg_code or the
// error's domain and code. A body of one space fails as bad JSON, while an empty body or a JSON
// list becomes a package-domain error with code 503.
TEST_F(OVTransportTest, RepliesAndTheirNotes)
{
    Json::Value nested = Json::Value(Json::objectValue);
    Json::Value* at = &nested;
    // Each pass nests a new object under "n", giving 70 levels below the root, more than the 64
    // the row's name refers to.
    for (int i = 0; i < 70; ++i)
        at = &((*at)["n"] = Json::Value(Json::objectValue));
    Answer gbk = Answer::raw("{\"msg_code\":2000,\"t\":\"\xd6\xd0\"}", "application/json; charset=GBK");
    Answer unknownSet = Answer::raw("{\"msg_code\":2000,\"t\":\"%41\"}", "application/json; charset=x-no-such-set");
    Answer escaped = Answer::json(answer(2000, "ok"));
    // The whole body is percent-escaped and must be unescaped before parsing. It has no "t", so
    // that field reads as empty.
    escaped.body = "{\"msg_code\":2000}";
    escaped.percentEscaped = true;
    Answer huge = Answer::json(answer(2000, "ok"));
    // 64 << 20 bytes is 64 MiB; the row expects kDataLengthExceedsMaximum in the URL domain.
    huge.bytes = 64u << 20;
    Answer server500 = Answer::json(answer(2000, "ok"), 500);
    // Escapes inside a text are undone only where the result still parses: "%41" becomes "A",
    // while "a%22b" and the incomplete "100%" stay as sent. A status of 500 with a JSON body still
    // counts as an answer.
    struct Case {
        const char* what;
        Answer reply;
        bool answered;
        std::string field;  // the answer's "t" (answered) or the error's domain
        int64_t code;       // the answer's "msg_code" or the error's code
    } cases[] = {
        {"one space", Answer::raw(" "), false, OVError::kJSONDomain, OVError::kBadJSON},
        {"empty", Answer::raw(""), false, OVError::kPackageDomain, 503},
        {"not JSON", Answer::raw("<html>502</html>", "text/html"), false, OVError::kJSONDomain, OVError::kBadJSON},
        {"a list", Answer::raw("[1,2]"), false, OVError::kPackageDomain, 503},
        {"nested past 64", Answer::json(nested), false, OVError::kJSONDomain, OVError::kBadJSON},
        {"percent-escaped", escaped, true, "", 2000},
        {"valid escape inside a text", Answer::raw("{\"msg_code\":2000,\"t\":\"%41\"}"), true, "A", 2000},
        {"escape that breaks the JSON", Answer::raw("{\"msg_code\":2000,\"t\":\"a%22b\"}"), true, "a%22b", 2000},
        {"broken escape", Answer::raw("{\"msg_code\":2000,\"t\":\"100%\"}"), true, "100%", 2000},
        {"GBK", gbk, true, "中", 2000},
        {"unknown set reads as ASCII", unknownSet, true, "A", 2000},
        {"status 500 with JSON", server500, true, "", 2000},
        {"64 MiB", huge, false, OVError::kURLDomain, OVError::kDataLengthExceedsMaximum},
    };
    standIn.listen(OrvantaAPITagInit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn.server.clearScripts();
        standIn.server.script("api/common/init", c.reply);
        standIn.clearNotes();
        OrvantaAPI::initSDKInfo();
        const OVNotification& note = only(OrvantaAPITagInit);
        ASSERT_EQ(note.userInfo.isMember(kInfoResponse), c.answered);
        if (c.answered) {
            const Json::Value& a = OrvantaAPI::responseOf(note);
            EXPECT_EQ(a["t"].asString(), c.field);
            EXPECT_EQ(OrvantaAPI::codeOf(a), c.code);
        } else {
            const OVError e = vqtest::OperatorStandIn::errorOf(note);
            EXPECT_EQ(e.domain, c.field);
            EXPECT_EQ(e.code, c.code);
        }
    }
}

// For a GET with the box on, the reply's msg_desc becomes the box only on a refusal whose code is
// a number or numeric text and whose description is a string. A success, a zero code, a list, a
// boolean, a non-numeric text code, or a non-string or null description names no box.
TEST_F(OVTransportTest, ErrorBoxesFollowTheCodeAndTextRules)
{
    struct Case {
        const char* what;
        Json::Value code;
        Json::Value description;
        bool success;
        std::string box;
    } cases[] = {
        {"refusal", 3001, "密码错误", false, "密码错误"},
        {"success", 2000, "成功", true, ""},
        {"no code", 0, "提示", false, ""},
        {"code as text", "3001", "密码错误", false, "密码错误"},
        {"code not numeric", "abc", "提示", false, ""},
        {"code a list", Json::Value(Json::arrayValue), "提示", false, ""},
        {"code a boolean", true, "提示", false, ""},
        {"text not a text", 3001, 17, false, ""},
        {"text null", 3001, Json::Value(), false, ""},
        {"HTML and a bad byte", 3001, "", false, "<b>bad</b> \xff text"},  // the box repairs it
    };
    standIn.listen(OrvantaAPITagCheckUpdate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json::Value a;
        a["msg_code"] = c.code;
        a["msg_desc"] = c.description;
        standIn.server.clearScripts();
        // A byte that is no UTF-8 cannot go through the JSON writer: that answer is written by hand.
        const bool bad = std::string(c.what) == "HTML and a bad byte";
        standIn.server.script("api/common/checkUpdate",
                              bad ? Answer::raw("{\"msg_code\":3001,\"msg_desc\":\"<b>bad</b> \xff text\"}")
                                  : Answer::json(a));
        standIn.clearNotes();
        OrvantaAPI::checkIpaUpdate();  // GET, box on
        const OVNotification& note = only(OrvantaAPITagCheckUpdate);
        EXPECT_EQ(OrvantaAPI::isSuccessNotification(note), c.success);
        EXPECT_EQ(boxOf(note), c.box);
        EXPECT_FALSE(OrvantaAPI::standardBoxOf(note).afterHandling);
    }
    EXPECT_TRUE(shown().empty());
}

// Replies that demand a captcha through vcode_url, or carry code 3048, name no box. They keep the
// attempt's user name, empty password and emi as the stored temporary credentials. A plain refusal
// names its text as a box to show after the screen's handling, and keeps nothing.
TEST_F(OVTransportTest, LoginRefusalsWithCaptchaShowNoBoxAndKeepTheAttempt)
{
    Json::Value captcha = answer(3001, "请输入验证码");
    captcha["vcode_url"] = standIn.server.httpBase() + "api/common/vcode?sid=1";
    Json::Value quiet = answer(3048, "请稍候");
    Json::Value wrong = answer(3002, "密码错误");
    struct Case {
        const char* what;
        Json::Value reply;
        bool box;
    } cases[] = {{"captcha", captcha, false}, {"3048", quiet, false}, {"refusal", wrong, true}};
    standIn.listen(OrvantaAPITagLogin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored credentials are reset before each row so a kept value can only come from this
        // row's login.
        OVUtil::setVCodeTempUserPsd(Json::Value());
        standIn.server.clearScripts();
        standIn.server.script("api/user/login", Answer::json(c.reply));
        standIn.clearNotes();
        OrvantaAPI::Login("player1", std::nullopt, std::string("emi-1"), std::nullopt);
        const OVStandardBox box = OrvantaAPI::standardBoxOf(only(OrvantaAPITagLogin));
        EXPECT_EQ(box.text, c.box ? c.reply["msg_desc"].asString() : "");
        EXPECT_EQ(box.afterHandling, c.box);  // a POST's box follows the screen's handling
        const Json::Value& kept = OVUtil::getVcodeTempUserPsd();
        EXPECT_EQ(kept.isNull(), c.box);
        if (!c.box) {
            EXPECT_EQ(kept["username"].asString(), "player1");
            EXPECT_EQ(kept["password"].asString(), "");
            EXPECT_EQ(kept["emi"].asString(), "emi-1");
        }
    }
    // A captcha demand on another POST names no box either and keeps nothing.
    OVUtil::setVCodeTempUserPsd(Json::Value());
    standIn.server.script("api/user/remark", Answer::json(captcha));
    standIn.listen(OrvantaAPITagUserRemark);
    standIn.clearNotes();
    OrvantaAPI::sendUserMsg("备注", "10001", std::nullopt);
    EXPECT_EQ(boxOf(only(OrvantaAPITagUserRemark)), "");
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(OVUtil::getVcodeTempUserPsd().isNull());
}

// GET parameters are percent-encoded in the target, yet the server's decoded field gives back the
// raw text; the recharge history adds startpos and a limit of 5. The POST keeps a bare path as
// target, carries its parameters in a body that starts with version=4.0, and sends no
// Content-Type. The server finds no bad signature.
TEST_F(OVTransportTest, ParametersAreEncodedAndPostsCarryThemInTheBody)
{
    standIn.listen(OrvantaAPITagCheckAccount);
    standIn.listen(OrvantaAPITagRechargeHistory);
    standIn.listen(OrvantaAPITagUserRemark);
    OrvantaAPI::checkAccountIsExist("a&b=c?d", "中");
    OrvantaAPI::accountRechargeHistoryWithStartPos(15);
    OrvantaAPI::sendUserMsg("x y", "10001", std::nullopt);
    ASSERT_TRUE(standIn.waitForNotes(3));
    const auto check = standIn.server.requestsTo("api/user/checkRegAccountValid").at(0);
    // a&b=c?d is expected as a%26b%3Dc%3Fd, with each of &, = and ? escaped.
    EXPECT_NE(check.target.find("&account=a%26b%3Dc%3Fd&account_type=%E4%B8%AD&"), std::string::npos)
        << check.target;
    EXPECT_EQ(check.field("account"), "a&b=c?d");
    const auto history = standIn.server.requestsTo("open/pay-async/?act=newchargehistory").at(0);
    EXPECT_NE(history.target.find("&startpos=15&limit=5"), std::string::npos) << history.target;
    const auto remark = standIn.server.requestsTo("api/user/remark").at(0);
    EXPECT_EQ(remark.method, "POST");
    EXPECT_EQ(remark.target, "/api/user/remark");
    EXPECT_EQ(remark.body.compare(0, 12, "version=4.0&"), 0) << remark.body;
    EXPECT_NE(remark.body.find("&remark=x%20y&"), std::string::npos);
    EXPECT_EQ(remark.header("Accept-Charset"), "UTF-8");
    EXPECT_FALSE(remark.hasHeader("Content-Type"));
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

// answerArrived is called directly with no answer. The note gets a substitute response whose
// msg_code is the text "503" and whose description also becomes the box, which is still not shown.
TEST_F(OVTransportTest, MissingAnswerBecomesTheSubstitute)
{
    standIn.listen(OrvantaAPITagInit);
    OrvantaAPI::answerArrived(OrvantaAPITagInit, false, true, std::nullopt, "x");
    ASSERT_EQ(standIn.notes().size(), 1u);
    const Json::Value& a = OrvantaAPI::responseOf(standIn.notes()[0]);
    EXPECT_EQ(a["msg_code"], Json::Value("503"));
    EXPECT_EQ(a["msg_desc"].asString(), "亲，请稍后重试，服务器正在努力加载...");
    EXPECT_EQ(boxOf(standIn.notes()[0]), "亲，请稍后重试，服务器正在努力加载...");
    EXPECT_TRUE(shown().empty());
}

// A file: base for the notice list and a javascript: address for the verification code both fail
// with kUnsupportedURL, and no request reaches the server.
TEST_F(OVTransportTest, AddressesOutsideTheWebAreNotSent)
{
    Json::Value init;
    init["msg_loop_action"]["fqcy_url"] = "file:///etc/";
    OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    standIn.listen(OrvantaAPITagSystemNotices);
    standIn.listen(OrvantaAPITagVerifiCode);
    OrvantaAPI::systemNoticesList();
    OrvantaAPI::getVerifiCode("javascript:alert(1)?x=1");
    ASSERT_TRUE(standIn.waitForNotes(2));
    for (const OVNotification& note : standIn.notes())
        EXPECT_EQ(vqtest::OperatorStandIn::errorOf(note).code, OVError::kUnsupportedURL);
    EXPECT_TRUE(standIn.server.requests().empty());
}

}  // namespace
