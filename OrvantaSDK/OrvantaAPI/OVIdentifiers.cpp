/*
 * Reads the request identifiers through the shared OVPlatformServices object. Token and Mid come
 * from the stored user. The channel id is read from the bundle's ChannelID.plist and kept in a
 * function-local static until resetForTesting clears it.
 */
#include "OVIdentifiers.h"

#include "CCFileUtils.h"
#include "CCMutableDictionary.h"
#include "CCString.h"
#include "OVBundleResources.h"
#include "OVPlatformServices.h"
#include "OVUIQueue.h"

namespace {

// Stays empty until a non-empty ChannelID is found, so a missing file or key is tried again on the
// next call.
std::optional<std::string>& channelId()
{
    static std::optional<std::string> s_channelId;
    return s_channelId;
}

}  // namespace

std::string OVIdentifiers::AppId()
{
    return OVPlatformServices::shared()->appId();
}

std::string OVIdentifiers::MerchantId()
{
    return OVPlatformServices::shared()->merchantId();
}

std::string OVIdentifiers::AppKey()
{
    return OVPlatformServices::shared()->appKey();
}

std::string OVIdentifiers::ServerId()
{
    return OVPlatformServices::shared()->serverId();
}

std::optional<UserInfomation> OVIdentifiers::UserInformation()
{
    return OVPlatformServices::shared()->userInfomation();
}

void OVIdentifiers::setUserInformation(std::optional<UserInfomation> user)
{
    // Captures user by reference; runAndWait returns only after the lambda has run on the main
    // thread, so user is still alive when it is moved.
    ovui::MainQueue::runAndWait([&] { OVPlatformServices::shared()->setUserInformation(std::move(user)); });
}

std::optional<std::string> OVIdentifiers::Token()
{
    const auto& user = OVPlatformServices::shared()->userInfomation();
    return user ? std::optional<std::string>(user->tokenText()) : std::nullopt;
}

std::optional<std::string> OVIdentifiers::Mid()
{
    const auto& user = OVPlatformServices::shared()->userInfomation();
    return user ? std::optional<std::string>(user->midText()) : std::nullopt;
}

void OVIdentifiers::setToken(const std::string& token)
{
    OVPlatformServices* platform = OVPlatformServices::shared();
    // Without a stored user nothing happens, because there is no user to carry the token;
    // otherwise a changed copy is written back.
    if (auto user = platform->userInfomation()) {
        user->token = Json::Value(token);
        platform->setUserInformation(std::move(user));
    }
}

std::optional<std::string> OVIdentifiers::ChannelId()
{
    std::optional<std::string>& kept = channelId();
    if (kept)
        return kept;
    const std::string bundle = OVBundleResources::bundlePath();
    // Without a bundle path nothing is read and nothing is kept.
    if (bundle.empty())
        return std::nullopt;
    auto* plist = core2d::CCFileUtils::dictionaryWithContentsOfFile((bundle + "/ChannelID.plist").c_str());
    auto* value = plist ? dynamic_cast<core2d::CCString*>(plist->objectForKey("ChannelID")) : nullptr;
    // An empty or non-string ChannelID leaves kept empty: the result is none and the file is read
    // again next time.
    if (value && !value->m_sString.empty())
        kept = value->m_sString;
    return kept;
}

void OVIdentifiers::resetForTesting()
{
    channelId().reset();
}
