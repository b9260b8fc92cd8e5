// Requests to the other servers: notices and messages on the messages server named by the
// start-up answer, the captcha picture at the address a refusal gave, and the collector's error
// report and ping. None carries a signature.
#include "OVHttpExchange.h"
#include "OVIdentifiers.h"
#include "OVKeptValues.h"
#include "OVServerConfig.h"
#include "OrvantaAPI.h"

namespace {

// The messages server: the start-up answer's "fqcy_url" (the API server while there is none).
std::optional<std::string> messagesServer()
{
    const OVInitInfoPtr info = OVKeptValues::getInInfo();
    if (info && info->msg_loop_action && info->msg_loop_action->fqcyUrl)
        return info->msg_loop_action->fqcyUrl;
    return std::nullopt;
}

std::string orEmpty(const std::optional<std::string>& value)
{
    return value ? *value : "";
}

OVParameters errorReport(const std::string& code, const std::string& description)
{
    return {{"code", code}, {"code_desc", description}};
}

}  // namespace

void OrvantaAPI::systemNoticesList()
{
    GET("api/list_ann", {{"channel_id", "2"}, {"appid", OVIdentifiers::AppId()}, {"content_type", "2"}}, messagesServer(),
        OrvantaAPITagSystemNotices, false);
}

void OrvantaAPI::systemMessagesListType(const std::string& type)
{
    GET("api/list_msg",
        {{"mid", orEmpty(OVIdentifiers::Mid())},
         {"token", orEmpty(OVIdentifiers::Token())},
         {"channel_id", "2"},
         {"appid", OVIdentifiers::AppId()},
         {"content_type", "2"},
         {"need_anns", "0"},
         {"msg_type", type}},
        messagesServer(), OrvantaAPITagSystemMessages, false);
}

void OrvantaAPI::systemMessageReadStatusChange(const std::vector<std::string>& ids)
{
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i)
        joined += (i ? "," : "") + ids[i];
    GET("api/update_msg_status",
        {{"ids", joined},
         {"msg_type", "0"},
         {"mid", orEmpty(OVIdentifiers::Mid())},
         {"token", orEmpty(OVIdentifiers::Token())},
         {"channel_id", "2"},
         {"appid", OVIdentifiers::AppId()}},
        messagesServer(), OrvantaAPITagMessageReadStatus, false);
}

void OrvantaAPI::getVerifiCode(const std::string& captchaAddress)
{
    // Base and method are cut so that together they give the address unchanged.
    const size_t mark = captchaAddress.find('?');
    const std::string base = mark == std::string::npos ? "" : captchaAddress.substr(0, mark + 1);
    GET(captchaAddress.substr(base.size()), {}, base, OrvantaAPITagVerifiCode, false);
}

void OrvantaAPI::sendServerErrorCode(const std::string& code, const std::string& description)
{
    POST(urlStringWithMethod("sdkv4/coll"), errorReport(code, description), OVServerConfig::shared().collectorBase,
         OrvantaAPITagServerErrorCode, false);
}

bool OrvantaAPI::sendServerErrorCodeNow(const std::string& code, const std::string& description, double seconds)
{
    const OVServerConfig& config = OVServerConfig::shared();
    const std::string address = OVConnectionManager::addressWithBase(
        config.collectorBase, urlStringWithMethod("sdkv4/coll"), errorReport(code, description));
    const size_t mark = address.find('?');
    OVHttpRequest request;
    request.post = true;
    request.url = address.substr(0, mark);
    request.body = address.substr(mark + 1, address.find('?', mark + 1) - mark - 1);
    request.timeoutSeconds = seconds;
    request.caFile = config.caFile;
    request.maxBytes = 64 * 1024;  // the answer is not read
    return !performHttp(request).error;
}

void OrvantaAPI::testServer()
{
    GET("sdkv4/ping", {}, OVServerConfig::shared().collectorBase, OrvantaAPITagTestServer, true);
}

void OrvantaAPI::serverTestResponse(const OVNotification& note)
{
    clearlistenTag(OrvantaAPITagTestServer, this);
    // Result notes carry no sender, so there is no code to report beyond the empty one.
    if (isSuccessNotification(note))
        sendServerErrorCode("", "");
}
