/*
 * Builds the common query from identifiers read once in the constructor, writes it as text with
 * any absent value written "(null)", and signs the signed list plus the caller's values through
 * hashUntilAbsent, which stops at the first absent value.
 */
#include "OVCommonQuery.h"

#include <cstdio>

#include "MD5Util.h"
#include "OVDeviceInfo.h"
#include "OVDigests.h"
#include "OVIdentifiers.h"
#include "OVUIDevice.h"

OVCommonQuery::OVCommonQuery()
    : cid(OVIdentifiers::ChannelId()),
      ss(screenSize()),
      appid(given(OVIdentifiers::AppId())),
      sig(signature()),
      serverId(given(OVIdentifiers::ServerId())),
      di(OVDigests::getEncriptString(OVDeviceInfo::DeviceUUID())),
      sinfo(OVDigests::getEncriptString(OVDeviceInfo::sInfo()))
{
}

std::string OVCommonQuery::query() const
{
    return "version=4.0&cid=" + orNull(cid) + "&ss=" + ss + "&pf=2&appid=" + orNull(appid) + "&sig=" + sig +
           "&sov=1.0&server_id=" + orNull(serverId) + "&di=" + di + "&sinfo=" + sinfo;
}

std::vector<OVCommonQuery::Text> OVCommonQuery::signedList() const
{
    // sig and serverId are not signed, and an absent cid or appid cuts the list short.
    return {"4.0", cid, ss, "2", appid, "1.0", di, sinfo};
}

std::string OVCommonQuery::parSig(const std::vector<Text>& values) const
{
    std::vector<Text> all = signedList();
    all.insert(all.end(), values.begin(), values.end());
    // Example: with cid absent, only "4.0" is hashed, whatever the values are.
    return hashUntilAbsent(all);
}

std::string OVCommonQuery::signature()
{
    // An empty app id or app key is written "(null)", so an empty key gives md5("<id>|(null)").
    return MD5Util::md5(orNull(given(OVIdentifiers::AppId())) + "|" + orNull(given(OVIdentifiers::AppKey())));
}

std::string OVCommonQuery::screenSize()
{
    const ovui::Rect bounds = ovui::Device::screenBounds();
    char text[32];
    // Fractions are truncated, so a screen 960.6 points wide gives "960".
    std::snprintf(text, sizeof(text), "%dx%d", static_cast<int>(bounds.size.width),
                  static_cast<int>(bounds.size.height));
    return text;
}

std::string OVCommonQuery::hashUntilAbsent(const std::vector<Text>& values)
{
    std::vector<std::string> texts;
    for (const Text& v : values) {
        if (!v)
            break;
        texts.push_back(*v);
    }
    return OVDigests::hash(texts);
}
