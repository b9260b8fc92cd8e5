// Requests to the API server's https base about start-up, logins, registration and payment:
// each carries the common query and, unless said otherwise, a "par_sig" over its own values.
#include <cmath>
#include <ctime>

#include "MD5Util.h"
#include "OVCommonQuery.h"
#include "OVDeviceInfo.h"
#include "OVDigests.h"
#include "OVIdentifiers.h"
#include "OVServerConfig.h"
#include "OVUIClock.h"
#include "OrvantaAPI.h"

namespace {

// Returns a reference into the shared server configuration, so each request reads the https base
// as it stands when the request is built.
const std::string& tls()
{
    return OVServerConfig::shared().apiTlsBase;
}

// An absent value and an empty one send the same empty parameter.
std::string orEmpty(const std::optional<std::string>& value)
{
    return value ? *value : "";
}

// The number QQ logins give as "phone": the operator asks for one and ignores it.
constexpr const char kQQLoginPhone[] = "13800000000";

}  // namespace

void OrvantaAPI::initSDKInfo()
{
    const OVCommonQuery common;
    // The signature covers an empty list, so only the common query is signed here.
    GET(common.address("api/common/init"), {{"par_sig", common.parSig({})}}, tls(), OrvantaAPITagInit, false);
}

void OrvantaAPI::checkIpaUpdate()
{
    const OVCommonQuery common;
    const std::string bundle = OVDeviceInfo::bundleIdentifier();
    const std::string version = OVDeviceInfo::getCurrentVersion();
    GET(common.address("api/common/checkUpdate"),
        {{"par_sig", common.parSig({bundle, version})}, {"pkg_name", bundle}, {"game_version", version}}, tls(),
        OrvantaAPITagCheckUpdate, true);
}

void OrvantaAPI::Login(const std::string& userName, const std::optional<std::string>& password,
                       const std::optional<std::string>& emi, const std::optional<std::string>& verifiCode)
{
    const OVCommonQuery common;
    // Keeps the attempt only when a password or an emi is given, before the request goes out, so
    // the kept values are there even if the request fails.
    rememberLoginAttempt(userName, password, emi);
    // With a password the plain text is "user&sha256(password)"; without one the doubled "&"
    // leaves the password field empty and puts the emi third, e.g. "ann", emi "E1" gives
    // "ann&&E1", and no emi gives "ann&&".
    const std::string plain = password ? userName + "&" + OVDigests::sha256(*password) : userName + "&&" + orEmpty(emi);
    const std::string info = OVDigests::getEncriptString(plain);
    // The signature covers only the encrypted info, never the plain name or password.
    OVParameters map{{"info", info}, {"par_sig", common.parSig({info})}};
    // The verification code is added after the signature is made, so it is not part of "par_sig".
    if (verifiCode)
        map.emplace_back("vcode", *verifiCode);
    // The status notification names the user and goes out before the POST, so observers see it
    // before any result can arrive.
    OVNotificationCenter::defaultCenter()->postNotification({OVIsLoginingStatusAppearNotification, userName});
    POST(common.address("api/user/login"), map, tls(), OrvantaAPITagLogin, true);
}

void OrvantaAPI::QQLogin(const std::string& accessToken, const std::string& openId, const std::string& nickName,
                         const std::string& gender)
{
    const OVCommonQuery common;
    // The info here is the encrypted device UUID, not anything from the QQ account; only it is
    // signed.
    const std::string info = OVDigests::getEncriptString(OVDeviceInfo::DeviceUUID());
    OVParameters map{{"openid", openId},      {"access_token", accessToken}, {"info", info},
                     {"par_sig", common.parSig({info})}, {"code", "1"},         {"nick", nickName},
                     {"gender", gender},      {"phone", kQQLoginPhone}};
    OVNotificationCenter::defaultCenter()->postNotification({OVIsLoginingStatusAppearNotification});
    POST(common.address("oauth/qq/callback.html"), map, tls(), OrvantaAPITagLogin, true);
}

void OrvantaAPI::weiboLoginOpeniId(const std::string& openId, const std::string& nickName, const std::string& gender)
{
    // No common-query object is built and no "par_sig" is sent; the address comes from
    // urlStringWithMethod, which builds the same common-query address.
    POST(urlStringWithMethod("oauth/sina/callback"), {{"openid", openId}, {"nick", nickName}, {"gender", gender}, {"phone", ""}},
         tls(), OrvantaAPITagLogin, true);
}

void OrvantaAPI::getEvenUserInfo(const std::vector<OVDictionary>& accounts)
{
    const OVCommonQuery common;
    std::string idInfos;
    // Builds "appid,mid" pairs joined by ";": two accounts with mids "7" and none, and app id "A",
    // give "A,7;A,"; an empty list gives an empty string that is still signed.
    for (size_t i = 0; i < accounts.size(); ++i) {
        if (i > 0)
            idInfos += ';';
        const auto mid = accounts[i].find("mid");
        idInfos += OVIdentifiers::AppId() + "," + (mid == accounts[i].end() ? "" : mid->second);
    }
    POST(common.address("api/user/getRemark"), {{"idInfos", idInfos}, {"par_sig", common.parSig({idInfos})}}, tls(),
         OrvantaAPITagEvenUserInfo, false);
}

void OrvantaAPI::sendUserMsg(const std::string& remark, const std::string& mid,
                             const std::optional<std::string>& verifiCode)
{
    const OVCommonQuery common;
    // The signed list is mid then remark; the optional code below stays outside it.
    OVParameters map{{"mid", mid}, {"remark", remark}, {"par_sig", common.parSig({mid, remark})}};
    if (verifiCode)
        map.emplace_back("vcode", *verifiCode);
    POST(common.address("api/user/remark"), map, tls(), OrvantaAPITagUserRemark, true);
}

void OrvantaAPI::checkAccountIsExist(const std::string& account, const std::string& accountType)
{
    const OVCommonQuery common;
    GET(common.address("api/user/checkRegAccountValid"),
        {{"account", account}, {"account_type", accountType}, {"par_sig", common.parSig({account, accountType})}}, tls(),
        OrvantaAPITagCheckAccount, false);
}

void OrvantaAPI::RegisterAccountWithUserid(const std::string& userName, const std::string& password,
                                           const std::optional<std::string>& verifiCode)
{
    const OVCommonQuery common;
    // The plain text is "user&password&md5(user+password)", e.g. "ann", "x" gives "ann&x&"
    // followed by md5("annx"); that is encrypted and only the result is signed.
    const std::string info =
        OVDigests::getEncriptString(userName + "&" + password + "&" + MD5Util::md5(userName + password));
    OVParameters map{{"info", info}, {"par_sig", common.parSig({info})}};
    if (verifiCode)
        map.emplace_back("vcode", *verifiCode);
    GET(common.address("api/user/regByUsername"), map, tls(), OrvantaAPITagRegisterByUserName, false);
}

void OrvantaAPI::VerficationRegisterAccountWithMobile(const std::string& phone, const std::string& password,
                                                      const std::string& code)
{
    const OVCommonQuery common;
    // The signed order is phone, code, password, which differs from the parameter order; the
    // server-side check depends on this list order.
    GET(common.address("api/user/verifyRegisterAccount"),
        {{"phone", phone}, {"pwd", password}, {"vcode", code}, {"par_sig", common.parSig({phone, code, password})}}, tls(),
        OrvantaAPITagVerifyRegister, false);
}

void OrvantaAPI::VerficationRegisterAccountWithEmail(const std::string& email, const std::string& password,
                                                     const std::string& code)
{
    const OVCommonQuery common;
    GET(common.address("api/user/verifyRegisterAccount"),
        {{"email", email}, {"pwd", password}, {"vcode", code}, {"par_sig", common.parSig({email, code, password})}}, tls(),
        OrvantaAPITagVerifyRegister, false);
}

void OrvantaAPI::VerficationCodeWithRegistPhone(const std::string& phone, const std::string& action)
{
    const OVCommonQuery common;
    GET(common.address("api/common/sendSms"),
        {{"phone", phone}, {"action", action}, {"par_sig", common.parSig({phone, action})}}, tls(),
        OrvantaAPITagRegistPhoneCode, false);
}

void OrvantaAPI::VerficationCodeWithRegistEmail(const std::string& email, const std::string& password,
                                                const std::string& action)
{
    const OVCommonQuery common;
    // The password is sent but left out of the signed list, which holds only email and action.
    GET(common.address("api/common/sendEmail"),
        {{"email", email}, {"action", action}, {"pwd", password}, {"par_sig", common.parSig({email, action})}}, tls(),
        OrvantaAPITagRegistEmailCode, false);
}

void OrvantaAPI::OVLogout()
{
    const OVCommonQuery common;
    // Sent only while somebody is logged in: the map never holds an absent token.
    const std::string token = orEmpty(OVIdentifiers::Token());
    POST(common.address("api/user/logout"), {{"access_token", token}, {"par_sig", common.parSig({token})}}, tls(),
         OrvantaAPITagLogout, false);
}

std::string OrvantaAPI::payTime(double wallSeconds)
{
    // Flooring before the cast keeps fractional seconds from moving the time a second forward, and
    // for negative times moves them back.
    const std::time_t t = static_cast<std::time_t>(std::floor(wallSeconds));
    std::tm local{};
    localtime_r(&t, &local);
    // The week-based year: the days of December in the week (Sunday first) that holds the next
    // 1 January count to the next year.
    int year = local.tm_year + 1900;
    if (local.tm_mon == 11) {
        // Counts the days from this day to the next 1 January: on the 29th this is 3.
        const int daysToJanuary = 31 - local.tm_mday + 1;
        const int jan1Weekday = (local.tm_wday + daysToJanuary) % 7;
        // Jan 1's weekday, Sunday being 0, equals the number of days of its week that fall in
        // December; e.g. the 30th on a Tuesday gives 2 days and Jan 1 on Thursday (4), so 2 <= 4
        // and the year moves on.
        if (daysToJanuary <= jan1Weekday)
            ++year;
    }
    // Hours map to 1..12: 0 and 12 give 12, 13 gives 1, and the text holds no morning or afternoon
    // mark.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d", year, local.tm_mon + 1, local.tm_mday, hour12,
                  local.tm_min, local.tm_sec);
    return text;
}

void OrvantaAPI::doPayWithMoney(double money, const std::optional<std::string>& password,
                                const std::optional<std::string>& productName,
                                const std::optional<std::string>& extInfo)
{
    // Absent and empty identifiers both become "(null)" in the order number and key, unlike the
    // sent fields, which use empty text.
    auto orNull = [](const std::optional<std::string>& v) { return v && !v->empty() ? *v : std::string("(null)"); };
    const std::string time = payTime(ovui::Clock::wallNow());
    // Joins merchant, app, server, member and time with "_": merchant "M", app "A", no server, mid
    // "9" give "M_A_(null)_9_" plus the time.
    const std::string orderNo = orNull(OVIdentifiers::MerchantId()) + "_" + orNull(OVIdentifiers::AppId()) + "_" +
                                orNull(OVIdentifiers::ServerId()) + "_" + orNull(OVIdentifiers::Mid()) + "_" + time;
    char amount[64];
    // Two decimals fix the amount's text, e.g. 6 becomes "6.00", and the same text is both signed
    // and sent.
    std::snprintf(amount, sizeof(amount), "%.2f", money);
    // The app key is signed but never sent as a field, so the server must hold the same key to
    // check "pay_sig".
    const std::string paySig =
        MD5Util::md5("order_no=" + orderNo + "&money=" + amount + "&time=" + time + "&key=" + orNull(OVIdentifiers::AppKey()));
    GET(urlStringWithMethod("act/comsume.do"),
        {{"money", amount},
         {"eif", orEmpty(extInfo)},
         {"time", time},
         {"order_no", orderNo},
         {"pay_sig", paySig},
         {"product_name", orEmpty(productName)},
         {"pay_pwd", orEmpty(password)}},
        tls(), OrvantaAPITagPay, false);
}
