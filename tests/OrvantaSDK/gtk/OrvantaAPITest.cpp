// Every request of the operator's API as the stand-in receives it (verb, path, fields, tag,
// error box), with its signatures checked by the stand-in; the result centre; the kept login
// attempt; the pay time; and the signed page addresses against texts built from their formats.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MD5Util.h"
#include "OVHttpExchange.h"
#include "OVUIClock.h"
#include "OVUIFixture.h"
#include "OVUIProgressOverlay.h"
#include "OperatorStandIn.h"

namespace {

using fakeoperator::Answer;
using Fields = std::set<std::string>;

// kCommon holds the field names that every API-server and member-area request carries, and rows
// add their own names with `with`.
const Fields kCommon = {"version", "cid", "ss", "pf", "appid", "sig", "sov", "server_id", "di", "sinfo"};

// a is taken by value, so the union is built on a copy, and names present in both sets collapse
// because Fields is a set.
Fields with(Fields a, const Fields& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

class OrvantaAPITest : public vqtest::OVUIFixture {
protected:
    // Every test starts logged in as mid 10001 with token tok-1. The init info points
    // msg_loop_action.fqcy_url at standIn's plain HTTP base.
    void SetUp() override
    {
        OVUIFixture::SetUp();
        OVPlatform::defaultOVPlatform()->setUserInformation(UserInfomation{"10001", "tok-1", ""});
        Json::Value init;
        init["msg_loop_action"]["fqcy_url"] = standIn.server.httpBase();
        OVUtil::setInitInfo(OVInitInfo::InitInfoWithDictionary(init));
    }
    void TearDown() override
    {
        // Overlays left by requests are removed without animation, so they do not outlast the
        // test.
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        OVUIFixture::TearDown();
    }
    // Each %s is replaced in turn by the next value, and ? is written once the values run out; all
    // other text is copied as is. For example, "%s?a=%s" with {"x"} gives x?a=?.
    std::string format(const char* pattern, std::initializer_list<std::string> values)
    {
        std::string out;
        auto value = values.begin();
        // p[1] is read only when p[0] is '%', so the string's terminator is never passed; the
        // extra ++p skips the s.
        for (const char* p = pattern; *p; ++p) {
            if (p[0] == '%' && p[1] == 's') {
                out += value != values.end() ? *value++ : "?";
                ++p;
            } else {
                out += *p;
            }
        }
        return out;
    }

    // standIn answers the requests, records what it receives and checks their signatures.
    // listen(tag) makes it collect the result notes for that tag.
    vqtest::OperatorStandIn standIn;
};

TEST_F(OrvantaAPITest, EveryRequestReachesItsRouteSignedWithItsFieldsTagAndBox)
{
    // Each row gives the tag the result is posted under, the call that sends it, the expected
    // verb, route and transport, the exact set of field names, and whether the result note names
    // an error box.
    enum Where { Tls, Http };
    struct Row {
        int tag;
        std::function<void()> send;
        const char* verb;
        const char* route;
        Where where;
        Fields fields;
        bool box;
    };
    // Member-area rows add act to the common names, because their route already carries act in its
    // own query.
    const Fields member = {"act"};
    // Tags repeat where calls share one result: 1000 for every login, and 1003 for both register
    // checks and findPwdVerifyAccount.
    const std::vector<Row> rows = {
        // API server
        {1027, [] { OrvantaAPI::initSDKInfo(); }, "GET", "api/common/init", Tls, with(kCommon, {"par_sig"}), false},
        {1034, [] { OrvantaAPI::checkIpaUpdate(); }, "GET", "api/common/checkUpdate", Tls,
         with(kCommon, {"par_sig", "pkg_name", "game_version"}), true},
        {1000, [] { OrvantaAPI::Login("player1", std::string("abc123"), std::nullopt, std::string("abcd")); }, "POST",
         "api/user/login", Tls, with(kCommon, {"info", "par_sig", "vcode"}), true},
        {1000, [] { OrvantaAPI::Login("player1", std::nullopt, std::string("emi-1"), std::nullopt); }, "POST",
         "api/user/login", Tls, with(kCommon, {"info", "par_sig"}), true},
        {1000, [] { OrvantaAPI::QQLogin("qq-token", "open-1", "小明", "男"); }, "POST", "oauth/qq/callback.html", Tls,
         with(kCommon, {"openid", "access_token", "info", "par_sig", "code", "nick", "gender", "phone"}), true},
        {1000, [] { OrvantaAPI::weiboLoginOpeniId("open-2", "小红", "女"); }, "POST", "oauth/sina/callback", Tls,
         with(kCommon, {"openid", "nick", "gender", "phone"}), true},
        {1029, [] { OrvantaAPI::getEvenUserInfo({{{"mid", "10001"}}, {{"mid", "10002"}}}); }, "POST",
         "api/user/getRemark", Tls, with(kCommon, {"idInfos", "par_sig"}), false},
        {1030, [] { OrvantaAPI::sendUserMsg("大号", "10001", std::string("wxyz")); }, "POST", "api/user/remark", Tls,
         with(kCommon, {"mid", "remark", "par_sig", "vcode"}), true},
        {1031, [] { OrvantaAPI::checkAccountIsExist("13800138000", "2"); }, "GET", "api/user/checkRegAccountValid", Tls,
         with(kCommon, {"account", "account_type", "par_sig"}), false},
        {1002, [] { OrvantaAPI::RegisterAccountWithUserid("player2", "abc123", std::nullopt); }, "GET",
         "api/user/regByUsername", Tls, with(kCommon, {"info", "par_sig"}), false},
        {1003, [] { OrvantaAPI::VerficationRegisterAccountWithMobile("13800138000", "abc123", "1234"); }, "GET",
         "api/user/verifyRegisterAccount", Tls, with(kCommon, {"phone", "pwd", "vcode", "par_sig"}), false},
        {1003, [] { OrvantaAPI::VerficationRegisterAccountWithEmail("a@b.cn", "abc123", ""); }, "GET",
         "api/user/verifyRegisterAccount", Tls, with(kCommon, {"email", "pwd", "vcode", "par_sig"}), false},
        {1020, [] { OrvantaAPI::VerficationCodeWithRegistPhone("13800138000", "1"); }, "GET", "api/common/sendSms", Tls,
         with(kCommon, {"phone", "action", "par_sig"}), false},
        {1032, [] { OrvantaAPI::VerficationCodeWithRegistEmail("a@b.cn", "abc123", "1"); }, "GET", "api/common/sendEmail",
         Tls, with(kCommon, {"email", "action", "pwd", "par_sig"}), false},
        {1001, [] { OrvantaAPI::OVLogout(); }, "POST", "api/user/logout", Tls, with(kCommon, {"access_token", "par_sig"}),
         false},
        {1025, [] { OrvantaAPI::doPayWithMoney(12.5, std::string("123456"), std::string("金币"), std::nullopt); }, "GET",
         "act/comsume.do", Tls,
         with(kCommon, {"money", "eif", "time", "order_no", "pay_sig", "product_name", "pay_pwd"}), false},
        // member area and wallet
        {1009, [] { OrvantaAPI::AccountInformation(); }, "GET", "open/member/?act=accountinfo", Tls, with(kCommon, member), true},
        {1019, [] { OrvantaAPI::AccountOVMoney(); }, "GET", "open/pay-async/?act=get_wallet_money", Tls,
         with(kCommon, member), true},
        {1024, [] { OrvantaAPI::payAccountInformation(); }, "GET", "open/pay-async/?act=payaccountinfo", Tls,
         with(kCommon, member), true},
        {1022, [] { OrvantaAPI::accountRechargeHistoryWithStartPos(5); }, "GET", "open/pay-async/?act=newchargehistory",
         Tls, with(kCommon, {"act", "startpos", "limit"}), true},
        {1023, [] { OrvantaAPI::accountConsumeHistoryWithStartPos(0); }, "GET", "open/pay-async/?act=newconsumehistory",
         Tls, with(kCommon, {"act", "startpos", "limit"}), true},
        {1021, [] { OrvantaAPI::GetListMessage(2); }, "GET", "open/member/?act=listmsg", Tls,
         with(kCommon, {"act", "pageNo", "pageSize"}), true},
        {1014, [] { OrvantaAPI::SetPayPassword("123456", "123456"); }, "GET", "open/pay-async/?act=set_psw", Tls,
         with(kCommon, {"act", "password", "rePass"}), true},
        {1013, [] { OrvantaAPI::ModifyPassword("old123", "new123", "new123"); }, "GET", "open/member/?act=modifyPassword",
         Tls, with(kCommon, {"act", "oldPassword", "password", "rePass"}), true},
        {1026, [] { OrvantaAPI::VerifyPassword("old123", "new123", "new123"); }, "GET", "open/member/?act=modifyPassword",
         Tls, with(kCommon, {"act", "oldPassword", "password", "rePass"}), true},
        {1011, [] { OrvantaAPI::VerficationCodeWithBindPhone("13800138000"); }, "GET", "open/member/?act=sendVerifyCode",
         Tls, with(kCommon, {"act", "number"}), true},
        {1010, [] { OrvantaAPI::BindPhone("1234"); }, "GET", "open/member/?act=bindNumber", Tls,
         with(kCommon, {"act", "code"}), true},
        {1018, [] { OrvantaAPI::getVerfifyAccountProtectcode("13800138000"); }, "GET",
         "open/member/?act=getverfifyaccountprotectcode", Tls, with(kCommon, {"act", "number"}), true},
        {1017, [] { OrvantaAPI::VerifyAccountDetail("1234"); }, "GET", "open/member/?act=verifyaccoountprotect", Tls,
         with(kCommon, {"act", "verifycode"}), true},
        {1016, [] { OrvantaAPI::BindPasswordProtectQuestion("猫的名字", "咪咪"); }, "GET",
         "open/member/?act=changepwdprotect", Tls, with(kCommon, {"act", "question", "answer"}), true},
        {1015, [] { OrvantaAPI::VerifyPasswordProtect("咪咪"); }, "GET", "open/member/?act=verifyaccoountprotect", Tls,
         with(kCommon, {"act", "answer"}), true},
        {1003, [] { OrvantaAPI::findPwdVerifyAccount("player1"); }, "GET", "open/member/?act=quesFindPsw_1", Tls,
         with(kCommon, {"act", "username"}), true},
        {1004, [] { OrvantaAPI::findPwdVerifyProtect("咪咪", "10001"); }, "GET", "open/member/?act=quesFindPsw_2", Tls,
         with(kCommon, {"act", "mid", "answer", "verifycode"}), true},
        {1008, [] { OrvantaAPI::findPwdVerifySMSCode("1234", "10001"); }, "GET", "open/member/?act=quesFindPsw_2", Tls,
         with(kCommon, {"act", "mid", "answer", "verifycode"}), true},
        {1005, [] { OrvantaAPI::findPwdResetPassword("new123", "10001"); }, "GET", "open/member/?act=quesFindPsw_3", Tls,
         with(kCommon, {"act", "mid", "password", "rePass"}), true},
        {1006, [] { OrvantaAPI::findPwdSendVerficationCodeToPhone("13800138000", "10001"); }, "GET",
         "open/member/?act=sendfindpwdsms", Tls, with(kCommon, {"act", "number", "mid"}), true},
        {1007, [] { OrvantaAPI::findPwdSendResetURLToEmail("a@b.cn", "10001"); }, "GET",
         "open/member/?act=sendfindpwdemail", Tls, with(kCommon, {"act", "email", "mid"}), true},
        // other servers: no common query, no signature
        {1033, [] { OrvantaAPI::systemNoticesList(); }, "GET", "api/list_ann", Http, {"channel_id", "appid", "content_type"},
         false},
        {1035, [] { OrvantaAPI::systemMessagesListType("0"); }, "GET", "api/list_msg", Http,
         {"mid", "token", "channel_id", "appid", "content_type", "need_anns", "msg_type"}, false},
        {1036, [] { OrvantaAPI::systemMessageReadStatusChange({"7", "9", "7"}); }, "GET", "api/update_msg_status", Http,
         {"ids", "msg_type", "mid", "token", "channel_id", "appid"}, false},
        {1038, [] { OrvantaAPI::sendServerErrorCode("CC_TEST", "描述"); }, "POST", "sdkv4/coll", Http,
         with(kCommon, {"code", "code_desc"}), false},
        {1037, [] { OrvantaAPI::testServer(); }, "GET", "sdkv4/ping", Http, {}, true},
    };
    // Every row is made to fail: its route is scripted to answer msg_code 1 with a message. The
    // note must therefore not count as a success, and for rows with box set it names the error
    // box.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route + std::string(" ") + std::to_string(row.tag));
        // The previous row's overlays, recorded requests, scripts and notes are cleared first, so
        // each row's checks see only its own request.
        ovui::ProgressOverlay::hideAllOn(OVUtil::keyWindowView(), false);
        standIn.server.clearRequests();
        standIn.server.clearScripts();
        Json::Value refusal;
        refusal["msg_code"] = 1;
        refusal["msg_desc"] = "refused";
        standIn.server.script(row.route, Answer::json(refusal));
        standIn.clearNotes();
        // Listening starts before the request is sent. settle runs before the count is checked, so
        // a second note for the same request would be counted.
        standIn.listen(row.tag);
        row.send();
        ASSERT_TRUE(standIn.waitForNotes(1));
        vqtest::OperatorStandIn::settle();
        EXPECT_EQ(standIn.notes().size(), 1u);
        EXPECT_EQ(standIn.notes()[0].userInfo[kInfoTag].asInt(), row.tag);
        EXPECT_FALSE(OrvantaAPI::isSuccessNotification(standIn.notes()[0]));
        // Exactly one request must reach the server. Its method, route, TLS use and the server's
        // signature check are then compared with the row.
        const auto seen = standIn.server.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, row.verb);
        EXPECT_EQ(seen[0].route, row.route);
        EXPECT_EQ(seen[0].overTls, row.where == Tls);
        EXPECT_EQ(seen[0].signatureProblem, "");
        // Only field names are compared, as a set, so order and values play no part here;
        // FieldValues checks the values.
        Fields got;
        for (const auto& f : seen[0].fields)
            got.insert(f.first);
        EXPECT_EQ(got, row.fields);
        // The note names the error box when the request has it on; nothing is shown without a screen.
        EXPECT_EQ(!OrvantaAPI::standardBoxOf(standIn.notes()[0]).text.empty(), row.box);
        EXPECT_TRUE(toasts(OVUtil::keyWindowView()).empty());
        // clearListener removes standIn from every tag, so the next row's note is the only one it
        // collects.
        OrvantaAPI::clearListener(&standIn);
    }
    // The failure count is totalled over all rows.
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

TEST_F(OrvantaAPITest, FieldValues)
{
    // Five requests go out under these four tags, and waitForNotes(5) waits for all of their
    // results.
    for (int tag : {1029, 1036, 1003, 1025})
        standIn.listen(tag);
    // An empty list still sends idInfos, as empty text.
    OrvantaAPI::getEvenUserInfo({{{"mid", "10001"}}});
    OrvantaAPI::getEvenUserInfo({});
    OrvantaAPI::systemMessageReadStatusChange({"7", "9", "7"});
    OrvantaAPI::VerficationRegisterAccountWithEmail("a@b.cn", "abc123", "");
    // The fake clock fixes the time, so the pay time and order number are known in advance. TZ is
    // changed only around doPayWithMoney.
    ovui::Clock::useFake(kStartPackageTime, 1420009445);  // 2014-12-31 07:04:05 UTC
    const char* zone = std::getenv("TZ");
    const std::string oldZone = zone ? zone : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    OrvantaAPI::doPayWithMoney(12.5, std::nullopt, std::nullopt, std::nullopt);
    // The conditional restores TZ only if it was set before and removes it otherwise, and tzset
    // makes the process read the zone again.
    zone ? setenv("TZ", oldZone.c_str(), 1) : unsetenv("TZ");
    tzset();
    ASSERT_TRUE(standIn.waitForNotes(5));
    // The two getRemark requests may arrive in either order, so their idInfos are gathered in a
    // set.
    std::set<std::string> idInfos;
    for (const auto& remark : standIn.server.requestsTo("api/user/getRemark")) {
        EXPECT_TRUE(remark.has("idInfos"));
        idInfos.insert(remark.field("idInfos"));
    }
    // The non-empty idInfos is the appid followed by the mid, joined by a comma.
    EXPECT_EQ(idInfos, (std::set<std::string>{"100081,10001", ""}));
    // Ids are sent as given, in order and with the duplicate kept.
    EXPECT_EQ(standIn.server.requestsTo("api/update_msg_status").at(0).field("ids"), "7,9,7");
    EXPECT_EQ(standIn.server.requestsTo("api/user/verifyRegisterAccount").at(0).field("vcode"), "");
    // order_no holds the appid and the mid and ends with the same fourteen-digit text as time.
    // money always shows two decimals (12.5 gives 12.50), and each unset optional is sent as an
    // empty field.
    const auto pay = standIn.server.requestsTo("act/comsume.do").at(0);
    EXPECT_EQ(pay.field("time"), "20151231030405");
    EXPECT_EQ(pay.field("order_no"), "20035_100081_1_10001_20151231030405");
    EXPECT_EQ(pay.field("money"), "12.50");
    for (const char* key : {"eif", "product_name", "pay_pwd"})
        EXPECT_EQ(pay.field(key), "") << key;
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

// Each expected text is year, month, day, hour, minute and second. The hour is on a 12-hour clock
// and the year is the year of the day's week, so December days in a week reaching into the next
// year show that next year.
TEST_F(OrvantaAPITest, PayTimeUsesTheWeekYearAndTheTwelveHourClock)
{
    const char* zone = std::getenv("TZ");
    const std::string oldZone = zone ? zone : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    struct Case {
        double wall;
        const char* text;
    } cases[] = {
        {1420009445, "20151231030405"},  // Wednesday 31 December 2014, 15:04:05
        {1419700600, "20151228011640"},  // Sunday 28 December: the week of 1 January 2015
        {1419693400, "20141227111640"},  // Saturday 27 December, 23:16:40: still 2014
        {1420043400, "20150101123000"},  // 1 January 2015, 00:30: hour 12
        {1483113600, "20161231120000"},  // 1 January 2017 is a Sunday: no December day moves
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvantaAPI::payTime(c.wall), c.text) << c.wall;
    // TZ and tzset change process-wide state, so the old zone is put back for later tests.
    zone ? setenv("TZ", oldZone.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST_F(OrvantaAPITest, MemberAreaAddressesHoldTwoQuestionMarks)
{
    // The member-area route already holds ?act=accountinfo, and the common query is joined with
    // another ?. Only the first 69 characters are compared, because later fields such as sig, di
    // and sinfo vary.
    standIn.listen(OrvantaAPITagAccountInformation);
    OrvantaAPI::AccountInformation();
    ASSERT_TRUE(standIn.waitForNotes(1));
    const std::string target = standIn.server.requests().at(0).target;
    EXPECT_EQ(target.compare(0, 69, "/open/member/?act=accountinfo?version=4.0&cid=1000&ss=960x640&pf=2&ap"), 0)
        << target;
}

TEST_F(OrvantaAPITest, SignedAddressesFollowTheirFormats)
{
    // The expected texts are rebuilt from the same inputs the code uses: appid and key, the
    // logged-in mid and token, and di and sinfo from getEncriptString of the device id and of
    // sInfo.
    const std::string appid = "100081", key = "Vq7kD2pM", mid = "10001", token = "tok-1";
    const std::string di = OVUtil::getEncriptString(OVUtil::DeviceUUID());
    const std::string sinfo = OVUtil::getEncriptString(OVUtil::sInfo());
    // This sig signs the application alone, as MD5 of appid, a bar and the key.
    const std::string sig = MD5Util::md5(appid + "|" + key);
    const std::string http = standIn.server.httpBase(), https = standIn.server.httpsBase();
    // commonList gives the order of the values hashed into par_sig: version, cid, ss, pf, appid,
    // sov, di, sinfo.
    const std::vector<std::string> commonList = {"4.0", "1000", "960x640", "2", appid, "1.0", di, sinfo};

    // The pay address hashes appid, mid, token, key and sov into sig. It then appends the caller's
    // pairs in the given order, with non-ASCII values percent-encoded.
    EXPECT_EQ(OrvantaAPI::payurlStringWithMethod("act/charge.do", {{"seqNum", "1"}, {"userName", "张三"}}),
              format("%s%s?version=%s&cid=%s&ss=%s&pf=%s&appid=%s&sig=%s&sov=%s&token=%s&mid=%s&serviceType=%s",
                     {http, "act/charge.do", "4.0", "1000", "960x640", "2", appid,
                      OVUtil::hash({appid, mid, token, key, "1.0"}), "1.0", token, mid, "2"}) +
                  "&seqNum=1&userName=%E5%BC%A0%E4%B8%89");
    // The query is appended to the page with ? when the page has none and with & when it already
    // has one, and it ends with par_sig over commonList.
    const char* weibo = "%s%sversion=%s&cid=%s&ss=%s&pf=%s&appid=%s&sig=%s&sov=%s&server_id=%s&di=%s&sinfo=%s";
    for (const std::string page : {"http://w.example/login", "http://w.example/login?from=game"}) {
        const std::string separator = page.find('?') == std::string::npos ? "?" : "&";
        EXPECT_EQ(OrvantaAPI::weiboLoginUrl(page),
                  format(weibo, {page, separator, "4.0", "1000", "960x640", "2", appid, sig, "1.0", "1", di, sinfo}) +
                      "&par_sig=" + OVUtil::hash(commonList));
    }
    // The member centre uses the HTTPS base and ends with access_token rather than token.
    const std::string centre = format("%s?appid=%s&mid=%s&cid=%s&sig=%s&sov=%s&server_id=%s&pf=%s",
                                      {"account/index", appid, mid, "1000", sig, "1.0", "1", "2"});
    EXPECT_EQ(OrvantaAPI::memberCenterForToken(), https + centre + "&access_token=" + token);
    // Both payment pages share one query: its sig is MD5 of token, a bar and the key, and its key
    // field carries the raw device id, not di.
    const char* recharge = "%s%s?app_id=%s&mid=%s&token=%s&sig=%s&serverId=%s&platform=%s&version=%s&channel=%s&key=%s";
    const std::string rechargeSig = MD5Util::md5(token + "|" + key);
    const std::string device = OVUtil::DeviceUUID();
    EXPECT_EQ(OrvantaAPI::rechargeWithStringWithMoney("50"),
              format(recharge, {http, "open/payment/go_recharge.html", appid, mid, token, rechargeSig, "1", "2", "4.0",
                                "1000", device}) +
                  "&cm=50");
    EXPECT_EQ(OrvantaAPI::getLeatestPaymentResult(),
              format(recharge, {http, "open/payment/show_leatest_charge_result.html", appid, mid, token, rechargeSig,
                                "1", "2", "4.0", "1000", device}));

    // The stand-in accepts every page's signature.
    for (const std::string& address : {OrvantaAPI::payurlStringWithMethod("act/charge.do", {}),
                                       OrvantaAPI::memberCenterForToken(), OrvantaAPI::rechargeWithStringWithMoney("50"),
                                       OrvantaAPI::getLeatestPaymentResult(),
                                       OrvantaAPI::weiboLoginUrl(http + "oauth/sina/page")}) {
        // Each address is fetched with standIn's CA file. The request must not fail, and the body
        // must not contain "sig error".
        OVHttpRequest request;
        request.url = address;
        request.caFile = standIn.server.caFile();
        const OVHttpResult result = performHttp(request);
        EXPECT_FALSE(result.error) << address;
        EXPECT_EQ(result.bytes.find("sig error"), std::string::npos) << address;
    }
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

TEST_F(OrvantaAPITest, LoggedOutAddressesWriteNullAndSignTheApplicationAlone)
{
    // With no user, token and mid are written as (null), and sig hashes the appid alone; the
    // server still accepts the address.
    OVPlatform::defaultOVPlatform()->setUserInformation(std::nullopt);
    const std::string pay = OrvantaAPI::payurlStringWithMethod("act/charge.do", {});
    EXPECT_NE(pay.find("&sig=" + OVUtil::hash({"100081"}) + "&sov=1.0&token=(null)&mid=(null)&"), std::string::npos)
        << pay;
    EXPECT_NE(OrvantaAPI::memberCenterForToken().find("&mid=(null)&"), std::string::npos);
    EXPECT_NE(OrvantaAPI::memberCenterForToken().find("&access_token=(null)"), std::string::npos);
    // No caFile is set, because the pay address uses the plain HTTP base.
    OVHttpRequest request;
    request.url = pay;
    EXPECT_FALSE(performHttp(request).error);
    EXPECT_EQ(standIn.server.signatureFailures(), 0u);
}

TEST_F(OrvantaAPITest, WithoutAChannelEverySignatureCoversTheVersionAlone)
{
    // Built with an empty argument, this server has no channel. cid is then sent as (null), and
    // par_sig covers only the version 4.0.
    vqtest::OperatorStandIn bare("");
    bare.listen(OrvantaAPITagCheckUpdate);
    OrvantaAPI::checkIpaUpdate();
    ASSERT_TRUE(bare.waitForNotes(1));
    const auto seen = bare.server.requests().at(0);
    EXPECT_EQ(seen.field("cid"), "(null)");
    EXPECT_EQ(seen.field("par_sig"), OVUtil::hash({"4.0"}));
    EXPECT_EQ(bare.server.signatureFailures(), 0u);
}

TEST_F(OrvantaAPITest, ResultCentre)
{
    // Both methods add to the same count, so a registration that took effect twice would show as
    // an extra count.
    struct Listener {
        int heard = 0;
        void hear(const OVNotification&) { ++heard; }
        void alsoHear(const OVNotification&) { ++heard; }
    } a, b;
    // Idempotent per observer, tag and action; every listener of a tag hears every result.
    OrvantaAPI::listenTag(OrvantaAPITagVerifyRegister, &a, &Listener::hear);
    OrvantaAPI::listenTag(OrvantaAPITagVerifyRegister, &a, &Listener::hear);
    OrvantaAPI::listenTag(OrvantaAPITagVerifyRegister, &b, &Listener::hear);
    OrvantaAPI::listenTag(OrvantaAPITagVerifyRegister, &b, &Listener::alsoHear);
    standIn.listen(OrvantaAPITagVerifyRegister);
    OrvantaAPI::VerficationRegisterAccountWithMobile("13800138000", "abc123", "1234");
    OrvantaAPI::VerficationRegisterAccountWithEmail("a@b.cn", "abc123", "");
    OrvantaAPI::findPwdVerifyAccount("player1");
    ASSERT_TRUE(standIn.waitForNotes(3));
    EXPECT_EQ(a.heard, 3);
    EXPECT_EQ(b.heard, 6);
    // clearlistenTag removes a from this tag and clearListener removes b from all tags. The later
    // postResult therefore reaches neither, and the total stays at 9.
    OrvantaAPI::clearlistenTag(OrvantaAPITagVerifyRegister, &a);
    OrvantaAPI::clearListener(&b);
    OrvantaAPI::postResult(OrvantaAPITagVerifyRegister, kInfoResponse, Json::Value(Json::objectValue));
    EXPECT_EQ(a.heard + b.heard, 9);
    // A note's name is API followed by the tag number.
    EXPECT_EQ(OrvantaAPI::nameWithOrvantaAPITag(1003), "API1003");

    // A refusal code alone still counts as success. Adding msg_desc makes the note a failure, and
    // an error entry is a failure too.
    Json::Value refusedWithoutText;
    refusedWithoutText["msg_code"] = 3001;
    Json::Value info;
    info[kInfoResponse] = refusedWithoutText;
    EXPECT_TRUE(OrvantaAPI::isSuccessNotification(OVNotification("API1", {}, info)));
    info[kInfoResponse]["msg_desc"] = "refused";
    EXPECT_FALSE(OrvantaAPI::isSuccessNotification(OVNotification("API1", {}, info)));
    Json::Value failed;
    failed[kInfoError] = OVError::substitute().toJson();
    EXPECT_FALSE(OrvantaAPI::isSuccessNotification(OVNotification("API1", {}, failed)));
}

TEST_F(OrvantaAPITest, KeptLoginAttempt)
{
    // Nothing is kept before the first Login.
    EXPECT_TRUE(OrvantaAPI::userEmiDic().isNull());
    // Each Login replaces the kept attempt, and an absent password or emi is kept as empty text.
    OrvantaAPI::Login("player1", std::string("abc123"), std::nullopt, std::nullopt);
    Json::Value kept = OrvantaAPI::userEmiDic();
    EXPECT_EQ(kept["username"].asString(), "player1");
    EXPECT_EQ(kept["password"].asString(), "abc123");
    EXPECT_EQ(kept["emi"].asString(), "");
    OrvantaAPI::Login("player2", std::nullopt, std::string("emi-2"), std::nullopt);
    kept = OrvantaAPI::userEmiDic();
    EXPECT_EQ(kept["username"].asString(), "player2");
    EXPECT_EQ(kept["password"].asString(), "");
    EXPECT_EQ(kept["emi"].asString(), "emi-2");
    // settle lets both login requests reach the server before the recorded requests are read.
    vqtest::OperatorStandIn::settle();
    // The logins' infos read back as the stand-in expects them (in the order they arrived).
    std::set<std::string> infos;
    for (const auto& login : standIn.server.requestsTo("api/user/login"))
        infos.insert(login.unscrambled.at("info"));
    EXPECT_EQ(infos, (std::set<std::string>{"player1&" + OVUtil::sha256("abc123"), "player2&&emi-2"}));
}

TEST_F(OrvantaAPITest, CaptchaAddressesAreRequestedUnchanged)
{
    // getVerifiCode fetches the address as given: the path and a query with an escaped slash reach
    // the server unchanged. Each note's response must hold a non-empty image.
    standIn.listen(OrvantaAPITagVerifiCode);
    OrvantaAPI::getVerifiCode(standIn.server.httpBase() + "api/common/vcode");
    OrvantaAPI::getVerifiCode(standIn.server.httpBase() + "api/common/vcode?sid=3&k=a%2Fb");
    ASSERT_TRUE(standIn.waitForNotes(2));
    vqtest::OperatorStandIn::settle();
    std::set<std::string> targets;
    for (const auto& r : standIn.server.requests())
        targets.insert(r.target);
    EXPECT_EQ(targets, (std::set<std::string>{"/api/common/vcode", "/api/common/vcode?sid=3&k=a%2Fb"}));
    for (const OVNotification& note : standIn.notes())
        EXPECT_FALSE(OrvantaAPI::responseOf(note)["image"].asString().empty());
}

}  // namespace
