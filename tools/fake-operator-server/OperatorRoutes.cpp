// The stand-in's own answers: shaped like the operator's records (start-up answer, update check,
// user records, remarks, captcha, wallet and member-area answers, messages and notices), with
// every account accepted and its member id made from its name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "FakeOperatorServer.h"
#include "OperatorCodec.h"
#include "PngWriter.h"

namespace fakeoperator {

namespace {

// The orders the hand-off links answer: 40 bytes each.
const char kWalletOrder[] = "partner=\"2088\"&out_trade_no=\"A1\"&sign=xy";
// The body of the card hand-off links and of the stalled, oversized and status-500 orders, so all
// of them carry the same bytes.
const char kCardOrder[] = "201501011200000000010000000000000000A1tn";

// Every operator answer starts from this shape, msg_code 2000 beside the given text. Routes then
// add their own fields to the returned value.
Json::Value ok(const char* description)
{
    Json::Value v(Json::objectValue);
    v["msg_code"] = 2000;
    v["msg_desc"] = description;
    return v;
}

// The member-area and wallet answers carry their error text under "error_msg".
Json::Value memberOk()
{
    Json::Value v(Json::objectValue);
    v["error_msg"] = "";
    v["result"] = 1;
    return v;
}

// Makes a five-digit member id from a name, the same each time for the same name. Each byte is
// XORed into a 32-bit value that is then multiplied, wrapping mod 2^32. The result is folded into
// 10000..99999 by h % 90000 + 10000.
std::string midOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return std::to_string(10000 + h % 90000);
}

// One opaque colour over 16 by 16 pixels: 256 pixels of four bytes each, 1024 bytes handed to
// pngRGBA.
std::string png(uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 16; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    return vqfixture::pngRGBA(16, 16, pixels);
}

// The title is both the page title and its only heading, inserted as it stands.
Answer html(const std::string& title)
{
    return Answer::raw("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>" + title + "</title></head><body><h1>" +
                           title + "</h1></body></html>",
                       "text/html; charset=UTF-8");
}

// The user's menu entries: three on the floating menu (a web page, the messages as a text
// action, the settings), two tabs of the browser (a page of the member centre and another
// page), one switched off and one shown nowhere. `base` ends in "/": the http base; the member
// centre lies on the https base.
Json::Value menuEntries(const std::string& base, const std::string& tlsBase)
{
    Json::Value menus(Json::arrayValue);
    const auto entry = [&](const char* title, const Json::Value& action, const Json::Value& support,
                           const Json::Value& trigger, const std::string& url) {
        Json::Value e;
        e["title"] = title;
        e["action"] = action;
        e["support"] = support;
        e["trigger_point"] = trigger;
        e["url"] = url;
        // The picture number is the entry's place in the list, read before the append. The first
        // entry gets menu-0.png and menu-0-press.png, the seventh menu-6.png.
        e["pic"] = base + "images/menu-" + std::to_string(menus.size()) + ".png";
        e["pic_press"] = base + "images/menu-" + std::to_string(menus.size()) + "-press.png";
        menus.append(e);
    };
    // Action, support and trigger are stored as passed, so the same field is a number in some
    // entries and a string in others (the messages' action "3", the settings' support "1").
    entry("论坛", 9, 1, 1, base + "adverts/forum.html");
    entry("消息", "3", 1, 3, "");
    entry("设置", 6, "1", 1, "");
    entry("礼包", 9, 1, 4, tlsBase + "account/index/gift.html");
    entry("活动", 9, 1, 4, base + "adverts/tab.html");
    entry("停用", 9, 0, 5, base + "adverts/off.html");
    entry("隐藏", 9, 1, 2, base + "adverts/none.html");
    return menus;
}

// The floating button's pictures: most load, one answers bytes that are no picture, one is missing.
Json::Value drogue(const std::string& base)
{
    Json::Value d(Json::objectValue);
    for (const char* key : {"normal", "stare_left", "stare_right", "peep_left", "peep_right"})
        d[key] = base + "drogue/" + key + ".png";
    d["hide_left"] = base + "drogue/not-a-picture.png";
    d["hide_right"] = base + "drogue/missing.png";
    return d;
}

// A login or registration answer for the account name.
Answer userAnswer(const std::string& name, const std::string& base, const std::string& tlsBase)
{
    // A name or a mid equal to the known account's gives the fixed name, mid, token and emi. Any
    // other name is used as given, the empty one becoming "player", with token and emi formed from
    // the mid made from it.
    const bool known = name == kKnownAccountName || name == kKnownAccountMid;
    const std::string user = known ? kKnownAccountName : name.empty() ? "player" : name;
    const std::string mid = known ? kKnownAccountMid : midOf(user);
    Json::Value v = ok("登录成功");
    v["username"] = user;
    v["nickname"] = user;
    v["mid"] = mid;
    v["access_token"] = known ? std::string(kKnownAccountToken) : "token-" + mid;
    v["vip"] = "0";
    v["grade"] = "1";
    v["avatar"] = base + "images/avatar.png";
    v["phone"] = "";
    v["security_num"] = "";
    v["gender"] = "1";
    v["expires_in"] = "7200";
    v["emi"] = known ? std::string(kKnownAccountEmi) : "emi-" + mid;
    // The known account is configured with menu entries and its own button pictures.
    v["menus"] = known ? menuEntries(base, tlsBase) : Json::Value(Json::arrayValue);
    v["drogue"] = known ? drogue(base) : Json::Value(Json::objectValue);
    return Answer::json(v);
}

std::string loginName(const SeenRequest& r)
{
    // The name is the unscrambled info up to its first "&", so "alice&x" gives "alice". A text
    // without "&" is taken whole, since find gives npos. Without info, the plain nick field is
    // used.
    auto info = r.unscrambled.find("info");
    if (info == r.unscrambled.end())
        return r.field("nick");
    return info->second.substr(0, info->second.find('&'));
}

Json::Value message(int id, const char* title)
{
    Json::Value m;
    m["id"] = id;
    m["sender_nickname"] = "奥凡";
    m["title"] = title;
    m["url"] = "";
    m["content_type"] = "2";
    // The content is the title wrapped in a paragraph, so each message's body repeats its title.
    m["content"] = std::string("<p>") + title + "</p>";
    m["source"] = "system";
    m["publish_time"] = "2015-01-01 12:00:00";
    m["read"] = "0";
    return m;
}

// A page of links, each with its id.
Answer linkPage(const std::string& title, const std::vector<std::pair<const char*, const char*>>& links)
{
    std::string body = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><meta name=\"viewport\" "
                       "content=\"width=device-width\"><title>" +
                       title + "</title></head><body><h1>" + title + "</h1>";
    // Each id is both the anchor's id attribute and its visible text, so each pair gives one
    // element to find by id.
    for (const auto& [id, href] : links)
        body += std::string("<p><a id=\"") + id + "\" href=\"" + href + "\">" + id + "</a></p>";
    return Answer::raw(body + "</body></html>", "text/html; charset=UTF-8");
}

// The game's order page: it is paid here, or the player goes on to a client or a second step.
Answer purchasePage()
{
    // "&amp;" is an HTML entity, so the address the page yields has a plain "&" between a and b.
    return linkPage("游戏支付", {{"paid", "/order/getResult.do?code=0"},
                                 {"unpaid", "/order/getResult.do?code=1"},
                                 {"alipay", "/pay/alipayclient.do?a=1&amp;b=2"},
                                 {"upmp", "/pay/upmpclient.do?a=1&amp;b=2"},
                                 {"next", "/pay/next.html"}});
}

// The wallet recharge page: its result links, quick-pay links and a second step.
Answer rechargePage()
{
    // The first six links differ only in the host of the ovrpaymentresult address. The two
    // quick-pay links are http addresses with the fields after a ":".
    return linkPage("充值", {{"success", "ovrpaymentresult://success?order_no=A1"},
                             {"fail", "ovrpaymentresult://fail"},
                             {"wait", "ovrpaymentresult://wait"},
                             {"finish", "ovrpaymentresult://finish"},
                             {"unfinish", "ovrpaymentresult://unfinish"},
                             {"other", "ovrpaymentresult://other"},
                             {"alipay", "http://quickpay_alipay:a=1&amp;b=2"},
                             {"udpay", "http://quickpay_udpay:a=1&amp;b=2"},
                             {"next", "/pay/next.html"}});
}

}  // namespace

void FakeOperatorServer::addDefaultRoutes()
{
    // The bases are fetched each time an answer is built, not once here, so answers carry the
    // addresses the server has at that moment.
    const auto base = [this] { return httpBase(); };
    const auto tlsBase = [this] { return httpsBase(); };
    // The handler holds its own copy of the value, so later changes to the same Json::Value do not
    // reach routes already made from it (see the wallet answers below).
    const auto fixed = [](Json::Value v) { return [v](const SeenRequest&) { return Answer::json(v); }; };
    const auto signedBy = [](std::vector<std::string> fields, std::function<Answer(const SeenRequest&)> answer,
                             InfoRule info = InfoRule::None) {
        // The field names are required under the ParSig check, with an optional InfoRule. common
        // and open routes pass no field list.
        return Route{Check::ParSig, std::move(fields), info, std::move(answer)};
    };
    const auto common = [](std::function<Answer(const SeenRequest&)> answer) {
        return Route{Check::Common, {}, InfoRule::None, std::move(answer)};
    };
    const auto open = [](Check check, std::function<Answer(const SeenRequest&)> answer) {
        return Route{check, {}, InfoRule::None, std::move(answer)};
    };

    // ---- start-up ----
    m_routes["api/common/init"] = signedBy({}, [base](const SeenRequest&) {
        Json::Value v = ok("成功");
        v["sov"] = "1.0";
        v["msg_loop_action"]["fqcy_msg"] = 5;
        v["msg_loop_action"]["fqcy_ann"] = 10;
        v["msg_loop_action"]["fqcy_url"] = base();
        v["reg_limit"]["username_min"] = 2;
        v["reg_limit"]["username_max"] = 10;
        v["reg_limit"]["password_min"] = 6;
        v["reg_limit"]["password_max"] = 16;
        v["reg_limit"]["allow_chinese"] = 0;
        // One value is reused for every entry. Each append copies it, and fields not set again
        // carry over, so only the Weibo login gets a url.
        Json::Value way;
        way["type"] = 2;
        way["support"] = 1;
        way["pic"] = "";
        way["pic_press"] = "";
        way["url"] = "";
        way["title"] = "用户名注册";
        v["third_regists"].append(way);
        way["type"] = 3;
        way["title"] = "邮箱注册";
        v["third_regists"].append(way);
        way["type"] = 3;
        way["title"] = "QQ";
        v["third_logins"].append(way);
        way["type"] = 4;
        way["title"] = "新浪微博";
        way["url"] = base() + "oauth/sina/page";
        v["third_logins"].append(way);
        Json::Value advert;
        advert["id"] = "1";
        advert["title"] = "新版本活动";
        advert["pic"] = base() + "images/advert.png";
        advert["url"] = base() + "adverts/1.html";
        advert["trigger_point"] = 0;  // eligible nowhere unless a test says otherwise
        v["advs"].append(advert);
        Json::Value limit;
        limit["res"] = "login";
        limit["interval"] = 60;
        limit["times"] = 5;
        limit["roll"] = 1;
        v["frequency_limits"].append(limit);
        return Answer::json(v);
    });
    m_routes["api/common/checkUpdate"] = signedBy({"pkg_name", "game_version"}, [base](const SeenRequest& r) {
        Json::Value v = ok("成功");
        // The answered version code echoes game_version, or "1" when that field is empty or
        // absent.
        v["version_code"] = r.field("game_version").empty() ? "1" : r.field("game_version");
        v["version_name"] = "1.0";
        v["download_url"] = base() + "download/client.html";
        v["force"] = 0;
        v["msg"] = "修复了一些问题";
        v["size"] = 5242880;
        v["time"] = "2015-01-01 12:00";
        return Answer::json(v);
    });

    // ---- logins and registration ----
    m_routes["api/user/login"] =
        signedBy({"info"}, [base, tlsBase](const SeenRequest& r) { return userAnswer(loginName(r), base(), tlsBase()); }, InfoRule::Login);
    // The name comes from nick, not from the scrambled info, though info is still checked under
    // InfoRule::DeviceId.
    m_routes["oauth/qq/callback.html"] =
        signedBy({"info"}, [base, tlsBase](const SeenRequest& r) { return userAnswer(r.field("nick"), base(), tlsBase()); },
                 InfoRule::DeviceId);
    m_routes["oauth/sina/callback"] = common([base, tlsBase](const SeenRequest& r) { return userAnswer(r.field("nick"), base(), tlsBase()); });
    m_routes["api/user/getRemark"] = signedBy({"idInfos"}, [](const SeenRequest& r) {
        Json::Value v = ok("成功");
        v["data"] = Json::Value(Json::arrayValue);
        // idInfos holds "appId,mid" pairs split on ";": "7,55;8" gives {7, 55} and {8, ""}.
        // std::min turns find's npos into the text's end for the last pair. A trailing ";" ends
        // the loop without an empty entry, while ";;" adds one with both fields empty.
        size_t start = 0;
        const std::string ids = r.field("idInfos");
        while (start < ids.size()) {
            const size_t end = std::min(ids.find(';', start), ids.size());
            const std::string entry = ids.substr(start, end - start);
            const size_t comma = entry.find(',');
            Json::Value remark;
            remark["appId"] = entry.substr(0, comma);
            remark["mid"] = comma == std::string::npos ? "" : entry.substr(comma + 1);
            remark["lastAppName"] = "潜艇大战";
            remark["remark"] = "";
            remark["lastTime"] = "2015-01-01 12:00:00";
            v["data"].append(remark);
            start = end + 1;
        }
        return Answer::json(v);
    });
    m_routes["api/user/remark"] = signedBy({"mid", "remark"}, fixed(ok("备注成功")));
    m_routes["api/user/checkRegAccountValid"] = signedBy({"account", "account_type"}, fixed(ok("帐号可以注册")));
    m_routes["api/user/regByUsername"] =
        signedBy({"info"}, [base, tlsBase](const SeenRequest& r) { return userAnswer(loginName(r), base(), tlsBase()); },
                 InfoRule::Registration);
    m_routes["api/user/verifyRegisterAccount"] = signedBy({"phone|email", "vcode", "pwd"}, [base, tlsBase](const SeenRequest& r) {
        // When both phone and email are present the phone wins, and it becomes the account name.
        return userAnswer(r.has("phone") ? r.field("phone") : r.field("email"), base(), tlsBase());
    });
    m_routes["api/common/sendSms"] = signedBy({"phone", "action"}, fixed(ok("验证码已发送")));
    m_routes["api/common/sendEmail"] = signedBy({"email", "action"}, fixed(ok("验证邮件已发送")));
    m_routes["api/user/logout"] = signedBy({"access_token"}, fixed(ok("注销成功")));

    // ---- payment: the pay request and the payment server's pages share the path ----
    m_routes["act/comsume.do"] = open(Check::PayOrPage, [](const SeenRequest& r) {
        // One path serves three requests. With pay_sig it is the pay call, answering JSON with the
        // order number echoed and a wallet of 900. With only paySig it gives the game's order
        // page, and with neither a plain page.
        if (!r.has("pay_sig"))
            return r.has("paySig") ? purchasePage() : html("奥凡支付");
        Json::Value v = memberOk();
        v["pay_reuslt"] = 1;
        v["order_no"] = r.field("order_no");
        v["walletMoney"] = 900;
        return Answer::json(v);
    });
    // The payment pages' own links: the result pages, the hand-off orders, a second step.
    m_routes["order/getResult.do"] = open(Check::None, [](const SeenRequest& r) {
        // Only code "0" counts as paid. Any other value, or none, gives the unfinished page.
        return html(r.field("code") == "0" ? "支付成功" : "支付未完成");
    });
    m_routes["pay/next.html"] = open(Check::None, [](const SeenRequest&) { return html("支付方式"); });
    m_routes["pay/alipayclient.do"] = open(Check::None, [](const SeenRequest&) { return Answer::raw(kWalletOrder, "text/plain; charset=UTF-8"); });
    m_routes["pay/upmpclient.do"] = open(Check::None, [](const SeenRequest&) { return Answer::raw(kCardOrder, "text/plain; charset=UTF-8"); });
    m_routes["open/pay-async/?act=getquickpay_alipay"] =
        open(Check::None, [](const SeenRequest&) { return Answer::raw(kWalletOrder, "text/plain; charset=UTF-8"); });
    m_routes["open/pay-async/?act=getquickpay_udpay"] =
        open(Check::None, [](const SeenRequest&) { return Answer::raw(kCardOrder, "text/plain; charset=UTF-8"); });
    // Pages and orders that go wrong.
    m_routes["bad/redirect-weird"] = open(Check::None, [](const SeenRequest&) { return Answer::redirect("weird://x"); });
    // A redirect straight into the payment-result scheme, with a host none of the recharge page's
    // links use.
    m_routes["bad/redirect-result"] =
        open(Check::None, [](const SeenRequest&) { return Answer::redirect("ovrpaymentresult://ok"); });
    m_routes["bad/never-ends"] = open(Check::None, [](const SeenRequest&) {
        Answer a = html("未完");
        // The page is an ordinary one, and only the stall flag sets it apart.
        a.stall = true;
        return a;
    });
    m_routes["bad/stalled-order"] = open(Check::None, [](const SeenRequest&) {
        Answer a = Answer::raw(kCardOrder, "text/plain; charset=UTF-8");
        a.stall = true;
        return a;
    });
    // After "tn=" come 0xFF, 0xFE and a lone 0xC3. The first two never occur in UTF-8, and 0xC3
    // opens a two-byte sequence that has no second byte.
    m_routes["bad/invalid-utf8"] = open(Check::None, [](const SeenRequest&) { return Answer::raw("tn=\xff\xfe\xc3", "text/plain"); });
    m_routes["bad/huge-order"] = open(Check::None, [](const SeenRequest&) {
        Answer a = Answer::raw(kCardOrder, "text/plain; charset=UTF-8");
        // 1u << 20 is 1048576, set on an answer whose body is the 40-byte card order.
        a.bytes = 1u << 20;
        return a;
    });
    m_routes["bad/status"] = open(Check::None, [](const SeenRequest&) {
        Answer a = Answer::raw(kCardOrder, "text/plain; charset=UTF-8");
        a.status = 500;
        return a;
    });
    m_routes["act/charge.do"] = open(Check::PaymentPage, [](const SeenRequest&) { return html("奥凡钱包中心"); });

    // ---- member area and wallet ----
    m_routes["open/member/?act=accountinfo"] = common([base](const SeenRequest&) {
        Json::Value v = memberOk();
        v["avatar_url"] = base() + "images/avatar.png";
        v["bind_mobile"] = "";
        v["pwd_question"] = "";
        v["pay_password"] = 0;
        v["member_num"] = "10001";
        return Answer::json(v);
    });
    // The handler copies the wallet each time, so get_wallet_money answers only walletMoney 1000,
    // while payaccountinfo also carries the two flags added afterwards.
    Json::Value wallet = memberOk();
    wallet["walletMoney"] = 1000;
    m_routes["open/pay-async/?act=get_wallet_money"] = common(fixed(wallet));
    wallet["HAVE_UNPAY_ORDER"] = false;
    wallet["NEED_PAY_PASSWORD"] = false;
    m_routes["open/pay-async/?act=payaccountinfo"] = common(fixed(wallet));
    for (const char* act : {"newchargehistory", "newconsumehistory"}) {
        Json::Value entry;
        entry["moneyAct"] = "10.00";
        entry["orderNo"] = "20035_100081_1_10001_20150101120000";
        entry["payChannelName"] = "支付宝";
        entry["appName"] = "潜艇大战";
        entry["time"] = "2015-01-01 12:00:00";
        entry["walletMoney"] = 1000;
        // Each history kind keeps its own list in m_histories, seeded here with one entry that its
        // handler pages through.
        m_histories[act].append(entry);
        m_routes[std::string("open/pay-async/?act=") + act] = common([this, act = std::string(act)](const SeenRequest& r) {
            // atoll reads text that is not a number as 0, and negatives are clamped to 0. limit
            // defaults to 5 only when the field is absent, so "limit=0" returns nothing. With the
            // one seeded entry, startpos 0 returns it and startpos 1 an empty list.
            const long long start = std::max(0LL, std::atoll(r.field("startpos").c_str()));
            const long long limit = r.has("limit") ? std::max(0LL, std::atoll(r.field("limit").c_str())) : 5;
            Json::Value history = memberOk();
            history["histories"] = Json::Value(Json::arrayValue);
            // all is a reference into m_histories, and operator[] can insert a missing key, so
            // m_lock stays held until the copying loop ends.
            std::lock_guard<std::mutex> hold(m_lock);
            const Json::Value& all = m_histories[act];
            for (long long i = start; i < static_cast<long long>(all.size()) && i < start + limit; ++i)
                history["histories"].append(all[static_cast<Json::ArrayIndex>(i)]);
            return Answer::json(history);
        });
    }
    Json::Value messages = memberOk();
    Json::Value note;
    note["content"] = "欢迎来到奥凡";
    note["createdByInfo"] = "奥凡";
    note["createdDate"] = "2015-01-01 12:00:00";
    messages["messages"].append(note);
    m_routes["open/member/?act=listmsg"] = common(fixed(messages));
    // Each of these actions answers plain success to anything that passes the common check.
    for (const char* act : {"open/pay-async/?act=set_psw", "open/member/?act=modifyPassword",
                            "open/member/?act=sendVerifyCode", "open/member/?act=bindNumber",
                            "open/member/?act=getverfifyaccountprotectcode", "open/member/?act=verifyaccoountprotect",
                            "open/member/?act=changepwdprotect", "open/member/?act=quesFindPsw_1",
                            "open/member/?act=quesFindPsw_2", "open/member/?act=quesFindPsw_3",
                            "open/member/?act=sendfindpwdsms", "open/member/?act=sendfindpwdemail"})
        m_routes[act] = common(fixed(memberOk()));

    // ---- messages server ----
    Json::Value notices = ok("成功");
    notices["anns"].append(message(1, "系统公告"));
    m_routes["api/list_ann"] = open(Check::None, fixed(notices));
    Json::Value polled = ok("成功");
    polled["msgs"].append(message(2, "活动消息"));
    m_routes["api/list_msg"] = open(Check::None, fixed(polled));
    m_routes["api/update_msg_status"] = open(Check::None, [](const SeenRequest& r) {
        Json::Value v = ok("成功");
        const std::string ids = r.field("ids");
        // The count is the number of comma-separated pieces: "4,5,6" gives 3, the empty text 0,
        // and "4," gives 2, since the empty piece after the comma counts.
        v["updated"] = ids.empty() ? 0 : static_cast<int>(std::count(ids.begin(), ids.end(), ',') + 1);
        return Answer::json(v);
    });

    // ---- collector ----
    m_routes["sdkv4/coll"] = common(fixed(ok("成功")));
    m_routes["sdkv4/ping"] = open(Check::None, fixed(ok("pong")));

    // ---- captcha, pictures and pages ----
    m_routes["api/common/vcode"] = open(Check::None, [](const SeenRequest&) {
        Json::Value v;
        // The picture is a solid 16 by 16 PNG sent as Base64 inside the JSON, beside a fixed
        // selectionCode text.
        v["image"] = base64(png(40, 120, 200));
        v["selectionCode"] = "[a, b, c, d, e, f, g, h]";
        v["success"] = "1";
        return Answer::json(v);
    });
    m_routes["drogue/*"] = open(Check::None, [](const SeenRequest& r) {
        // r.route is matched as the whole path. not-a-picture.png gets HTML labelled image/png,
        // missing.png gets a 404, and every other drogue name gets a real picture.
        if (r.route == "drogue/not-a-picture.png")
            return Answer::raw("<html>no picture here</html>", "image/png");
        if (r.route == "drogue/missing.png") {
            Answer missing = Answer::raw("not found", "text/plain");
            missing.status = 404;
            return missing;
        }
        return Answer::raw(png(40, 200, 90), "image/png");
    });
    m_routes["images/*"] = open(Check::None, [](const SeenRequest&) { return Answer::raw(png(230, 120, 30), "image/png"); });
    // The web member centre: its pages lie under "account/index" (the browser's member-centre
    // marker), and each links to a page inside and to one outside.
    const std::vector<std::pair<const char*, const char*>> memberLinks = {{"inside", "/account/index/orders.html"},
                                                                          {"outside", "/account/away.html"}};
    m_routes["account/index"] = open(Check::MemberCentre, [memberLinks](const SeenRequest&) { return linkPage("账户", memberLinks); });
    m_routes["account/index/*"] = open(Check::None, [memberLinks](const SeenRequest& r) {
        return linkPage(r.route == "account/index/gift.html" ? "礼包" : "账户明细", memberLinks);
    });
    m_routes["account/away.html"] = open(Check::None, [](const SeenRequest&) { return linkPage("账户以外", {}); });
    m_routes["open/payment/go_recharge.html"] = open(Check::RechargePage, [](const SeenRequest&) { return rechargePage(); });
    // The recharge-and-pay page of the native charge screen (over http and https alike).
    m_routes["open/payment/go_pay2.html"] = open(Check::RechargePage, [](const SeenRequest&) { return html("充值支付"); });
    m_routes["open/payment/show_leatest_charge_result.html"] =
        open(Check::RechargePage, [](const SeenRequest&) { return html("充值结果"); });
    m_routes["auth/goFindPwdWay.html"] = open(Check::None, [](const SeenRequest&) { return html("密码找回"); });
    m_routes["oauth/sina/page"] = signedBy({}, [](const SeenRequest&) { return html("新浪微博登录"); });
    m_routes["adverts/*"] = open(Check::None, [](const SeenRequest&) { return html("活动"); });
    // The browser's link filter: one page holding a link of every kind it knows.
    m_routes["browser/links.html"] = open(Check::None, [base](const SeenRequest&) {
        const std::string host = base().substr(7, base().size() - 8);
        const std::string intercept = "http://" + host + "/login/intercept?login=weibo";
        // The Weibo hrefs point into temporaries that live until the end of this full expression.
        // That covers the linkPage call, which copies them into the page text.
        return linkPage("链接", {{"paid", "/order/getResult.do?code=0"},
                                 {"unpaid", "/order/getResult.do?code=1"},
                                 {"wallet", "/pay/alipayclient.do?a=1&amp;b=2"},
                                 {"card", "/pay/upmpclient.do?a=1&amp;b=2"},
                                 {"order", "objc://%E8%AE%A2%E5%8D%95"},
                                 {"code", "objd://ABCD-1234"},
                                 {"weibo", (intercept + "&amp;msg_code=2000&amp;openid=o1&amp;nick=n&amp;gender=m").c_str()},
                                 {"weibo-refused", (intercept + "&amp;msg_code=3001&amp;msg_desc=%E5%A4%B1%E8%B4%A5").c_str()},
                                 {"page", "/adverts/next.html"}});
    });
    m_routes["download/*"] = open(Check::None, [](const SeenRequest&) { return html("下载"); });
    // A notice's detail pages: one with a viewport that links on to a second, and one that fails.
    const auto noticePage = [](const std::string& title, const std::string& body) {
        // Unlike linkPage, the body goes in as given with no heading, so each notice page supplies
        // its own.
        return Answer::raw("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><meta name=\"viewport\" "
                           "content=\"width=device-width\"><title>" + title + "</title></head><body>" + body +
                               "</body></html>",
                           "text/html; charset=UTF-8");
    };
    m_routes["notices/detail.html"] = open(Check::None, [noticePage](const SeenRequest&) {
        // "next.html" is relative, so from notices/detail.html it leads to the notices/next.html
        // route.
        return noticePage("公告", "<h1>公告</h1><a id=\"next\" href=\"next.html\">下一页</a>");
    });
    m_routes["notices/next.html"] = open(Check::None, [noticePage](const SeenRequest&) { return noticePage("下一页", "<p>二</p>"); });
    m_routes["notices/broken.html"] = open(Check::None, [](const SeenRequest&) {
        // A default Answer with only drop set, and no body, status or type filled in.
        Answer cut;
        cut.drop = true;
        return cut;
    });
}

}  // namespace fakeoperator
