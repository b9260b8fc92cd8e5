// The common query every API request carries, its signatures, and the signed addresses of the
// package's web pages. An identifier that is not set is written "(null)" in an address and ends
// a signed list there.
#include <cstdio>

#include "MD5Util.h"
#include "OVServerConfig.h"
#include "OVUIDevice.h"
#include "OVUtil.h"
#include "OrvantaAPI.h"

namespace {

using Text = std::optional<std::string>;

Text given(const std::string& value)
{
    return value.empty() ? std::nullopt : Text(value);
}

std::string orNull(const Text& value)
{
    return value ? *value : "(null)";
}

std::string screenSize()
{
    const ovui::Rect bounds = ovui::Device::screenBounds();
    char text[32];
    std::snprintf(text, sizeof(text), "%dx%d", static_cast<int>(bounds.size.width),
                  static_cast<int>(bounds.size.height));
    return text;
}

// The values of the common query, read at the moment a request is built.
struct Common {
    Text cid = OVUtil::ChannelId();
    std::string ss = screenSize();
    Text appid = given(OVUtil::AppId());
    std::string sig = OrvantaAPI::commonSignature();
    Text serverId = given(OVUtil::ServerId());
    std::string di = OVUtil::getEncriptString(OVUtil::DeviceUUID());
    std::string sinfo = OVUtil::getEncriptString(OVUtil::sInfo());

    std::string query() const
    {
        return "version=4.0&cid=" + orNull(cid) + "&ss=" + ss + "&pf=2&appid=" + orNull(appid) + "&sig=" + sig +
               "&sov=1.0&server_id=" + orNull(serverId) + "&di=" + di + "&sinfo=" + sinfo;
    }
    std::vector<Text> signedList() const { return {"4.0", cid, ss, "2", appid, "1.0", di, sinfo}; }
};

// The salted signature of the values up to the first absent one.
std::string hashUntilAbsent(const std::vector<Text>& values)
{
    std::vector<std::string> texts;
    for (const Text& v : values) {
        if (!v)
            break;
        texts.push_back(*v);
    }
    return OVUtil::hash(texts);
}

std::string rechargeQuery(const std::string& path)
{
    const Text token = OVUtil::Token();
    const std::string sig = MD5Util::md5(orNull(token) + "|" + orNull(given(OVUtil::AppKey())));
    return OVServerConfig::shared().apiBase + path + "?app_id=" + orNull(given(OVUtil::AppId())) +
           "&mid=" + orNull(OVUtil::Mid()) + "&token=" + orNull(token) + "&sig=" + sig +
           "&serverId=" + orNull(given(OVUtil::ServerId())) + "&platform=2&version=4.0&channel=" +
           orNull(OVUtil::ChannelId()) + "&key=" + OVUtil::DeviceUUID();
}

}  // namespace

std::string OrvantaAPI::commonSignature()
{
    return MD5Util::md5(orNull(given(OVUtil::AppId())) + "|" + orNull(given(OVUtil::AppKey())));
}

std::string OrvantaAPI::parSig(const std::vector<std::optional<std::string>>& values)
{
    std::vector<Text> all = Common().signedList();
    all.insert(all.end(), values.begin(), values.end());
    return hashUntilAbsent(all);
}

std::string OrvantaAPI::urlStringWithMethod(const std::string& method, bool)
{
    return method + "?" + Common().query();
}

std::string OrvantaAPI::payurlStringWithMethod(const std::string& method, const OVParameters& parameters, bool)
{
    const Text appid = given(OVUtil::AppId());
    const Text mid = OVUtil::Mid();
    const Text token = OVUtil::Token();
    const std::string sig = hashUntilAbsent({appid, mid, token, given(OVUtil::AppKey()), "1.0"});
    const std::string text = method + "?version=4.0&cid=" + orNull(OVUtil::ChannelId()) + "&ss=" + screenSize() +
                             "&pf=2&appid=" + orNull(appid) + "&sig=" + sig + "&sov=1.0&token=" + orNull(token) +
                             "&mid=" + orNull(mid) + "&serviceType=2";
    return OVConnectionManager::manager(std::nullopt)->peyURLWithMethod(text, parameters);
}

std::string OrvantaAPI::weiboLoginUrl(const std::string& pageAddress)
{
    const Common common;
    const char* separator = pageAddress.find('?') == std::string::npos ? "?" : "&";
    return pageAddress + separator + common.query() + "&par_sig=" + hashUntilAbsent(common.signedList());
}

std::string OrvantaAPI::memberCenterForToken()
{
    const std::string text = "account/index?appid=" + orNull(given(OVUtil::AppId())) + "&mid=" + orNull(OVUtil::Mid()) +
                             "&cid=" + orNull(OVUtil::ChannelId()) + "&sig=" + commonSignature() +
                             "&sov=1.0&server_id=" + orNull(given(OVUtil::ServerId())) + "&pf=2";
    return OVConnectionManager::manager(std::nullopt)->httpsBaseURLString + text + "&access_token=" +
           orNull(OVUtil::Token());
}

std::string OrvantaAPI::rechargeWithStringWithMoney(const std::string& amount)
{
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
