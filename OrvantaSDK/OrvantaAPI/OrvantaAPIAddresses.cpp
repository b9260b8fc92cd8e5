// The common-query address and signature of a method, and the signed addresses of the package's
// web pages. An identifier that is not set is written "(null)" in an address and ends a signed
// list there.
#include "MD5Util.h"
#include "OVCommonQuery.h"
#include "OVDeviceInfo.h"
#include "OVIdentifiers.h"
#include "OVServerConfig.h"
#include "OrvantaAPI.h"

namespace {

using Text = OVCommonQuery::Text;

Text given(const std::string& value)
{
    return OVCommonQuery::given(value);
}

std::string orNull(const Text& value)
{
    return OVCommonQuery::orNull(value);
}

std::string rechargeQuery(const std::string& path)
{
    // Payment pages use the plain API base, not the https base used by the request files.
    return OrvantaAPI::paymentPageURL(path, OVServerConfig::shared().apiBase);
}

}  // namespace

std::string OrvantaAPI::paymentPageURL(const std::string& action, const std::string& base)
{
    const Text token = OVIdentifiers::Token();
    // The page signature is md5 of "token|appkey", with "(null)" for either part that is not set.
    const std::string sig = MD5Util::md5(orNull(token) + "|" + orNull(given(OVIdentifiers::AppKey())));
    // An action that already has a query gets "&", so "a.html" gives "a.html?app_id=..." and
    // "a?x=1" gives "a?x=1&app_id=...".
    const char* separator = action.find('?') == std::string::npos ? "?" : "&";
    return base + action + separator + "app_id=" + orNull(given(OVIdentifiers::AppId())) +
           "&mid=" + orNull(OVIdentifiers::Mid()) + "&token=" + orNull(token) + "&sig=" + sig +
           "&serverId=" + orNull(given(OVIdentifiers::ServerId())) + "&platform=2&version=4.0&channel=" +
           orNull(OVIdentifiers::ChannelId()) + "&key=" + OVDeviceInfo::DeviceUUID();
}

std::string OrvantaAPI::commonSignature()
{
    return OVCommonQuery::signature();
}

std::string OrvantaAPI::parSig(const std::vector<std::optional<std::string>>& values)
{
    return OVCommonQuery().parSig(values);
}

// The flag is ignored; the result is always the common-query address of the method.
std::string OrvantaAPI::urlStringWithMethod(const std::string& method, bool)
{
    return OVCommonQuery().address(method);
}

std::string OrvantaAPI::payurlStringWithMethod(const std::string& method, const OVParameters& parameters, bool)
{
    const Text appid = given(OVIdentifiers::AppId());
    const Text mid = OVIdentifiers::Mid();
    const Text token = OVIdentifiers::Token();
    // The hashed list stops at the first absent value, so with no mid set only the app id is
    // hashed.
    const std::string sig = OVCommonQuery::hashUntilAbsent({appid, mid, token, given(OVIdentifiers::AppKey()), "1.0"});
    const std::string text = method + "?version=4.0&cid=" + orNull(OVIdentifiers::ChannelId()) + "&ss=" + OVCommonQuery::screenSize() +
                             "&pf=2&appid=" + orNull(appid) + "&sig=" + sig + "&sov=1.0&token=" + orNull(token) +
                             "&mid=" + orNull(mid) + "&serviceType=2";
    // The query text is handed to the connection manager, which forms the final address with the
    // parameters.
    return OVConnectionManager::manager(std::nullopt)->peyURLWithMethod(text, parameters);
}

std::string OrvantaAPI::weiboLoginUrl(const std::string& pageAddress)
{
    const OVCommonQuery common;
    const char* separator = pageAddress.find('?') == std::string::npos ? "?" : "&";
    // Appends the common query and its signature over an empty list to the page address, using "&"
    // if the page already has a query.
    return pageAddress + separator + common.query() + "&par_sig=" + common.parSig({});
}

std::string OrvantaAPI::memberCenterForToken()
{
    const std::string text = "account/index?appid=" + orNull(given(OVIdentifiers::AppId())) + "&mid=" + orNull(OVIdentifiers::Mid()) +
                             "&cid=" + orNull(OVIdentifiers::ChannelId()) + "&sig=" + commonSignature() +
                             "&sov=1.0&server_id=" + orNull(given(OVIdentifiers::ServerId())) + "&pf=2";
    // The base is the connection manager's https base, not the server configuration's, and the
    // access token is appended last.
    return OVConnectionManager::manager(std::nullopt)->httpsBaseURLString + text + "&access_token=" +
           orNull(OVIdentifiers::Token());
}

std::string OrvantaAPI::rechargeWithStringWithMoney(const std::string& amount)
{
    // The amount goes after the signed query as "cm", unchanged and outside the signature.
    return rechargeQuery("open/payment/go_recharge.html") + "&cm=" + amount;
}

std::string OrvantaAPI::rechargeWithString()
{
    return rechargeQuery("open/payment/go_recharge.html");
}

std::string OrvantaAPI::getLeatestPaymentResult()
{
    return rechargeQuery("open/payment/show_leatest_charge_result.html");
}
