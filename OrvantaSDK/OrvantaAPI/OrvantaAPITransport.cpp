// The two wrappers every request goes through: they choose and remember the API server's https
// or http base, re-send a failed https request once over http and post the one result note of the
// request. They show nothing: the note names the standard box its outcome calls for, and the
// screen that hears the note shows it (OVRequestBoxes).
#include <algorithm>

#include "OVDeviceInfo.h"
#include "OVKeptValues.h"
#include "OVServerConfig.h"
#include "OVTransportMode.h"
#include "OVViewHelpers.h"
#include "OrvantaAPI.h"

namespace {

constexpr const char kTimeoutText[] = "请求超时!";
constexpr const char kNetworkText[] = "亲，网络不给力，请稍后重试";
constexpr const char kSubstituteText[] = "亲，请稍后重试，服务器正在努力加载...";
constexpr int64_t kLoginRefusedQuietly = 3048;

struct Sending {
    bool post;
    std::string method;
    OVParameters parameters;
    int tag;
    bool showErrorMessage;
    uint64_t sequence;
};

uint64_t s_lastSequence = 0;

bool startsWith(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// Passwords, tokens and login infos never travel over plain http.
const char* const kSecretKeys[] = {"password", "pwd", "pay_pwd", "oldPassword", "rePass", "access_token", "token", "info"};

bool carriesCredentials(const OVParameters& parameters)
{
    return std::any_of(parameters.begin(), parameters.end(), [](const auto& p) {
        return std::any_of(std::begin(kSecretKeys), std::end(kSecretKeys), [&](const char* k) { return p.first == k; });
    });
}

Json::Value substituteAnswer()
{
    Json::Value answer(Json::objectValue);
    answer[kErrorCode] = "503";
    answer[kErrorMsg] = kSubstituteText;
    return answer;
}

// The server's message when it is a text; a message of any other type shows no box.
const Json::Value* messageOf(const Json::Value& answer)
{
    const Json::Value* message = answer.isObject() ? answer.find(kErrorMsg, kErrorMsg + 8) : nullptr;
    return message && message->isString() ? message : nullptr;
}

bool isRefusal(const Json::Value& answer)
{
    const int64_t code = OrvantaAPI::codeOf(answer);
    return code != 0 && code != 2000;
}

// Which base answered, by the manager's bases of this moment (another request may have reset
// them since this one was sent).
void rememberWhichBaseAnswered(const std::string& address)
{
    const OVConnectionManager* manager = OVConnectionManager::current();
    if (startsWith(address, manager->httpsBaseURLString))
        OVTransportMode::set(OVTransportMode::kHttps);
    else if (startsWith(address, manager->baseURLString))
        OVTransportMode::set(OVTransportMode::kHttp);
}

void send(const Sending& sending, const std::optional<std::string>& base);

void failed(const Sending& s, const std::optional<OVError>& error, const OVSentRequest& request)
{
    if (OVDeviceInfo::isEnabledNetwork()) {
        const OVServerConfig& config = OVServerConfig::shared();
        if (startsWith(request.address, config.apiTlsBase)) {
            if (!carriesCredentials(s.parameters)) {
                OVTransportMode::set(OVTransportMode::kRetryingOverHttp);
                send(s, config.apiBase);
                return;
            }
        } else if (startsWith(request.address, OVConnectionManager::current()->baseURLString) &&
                   OVTransportMode::current() == OVTransportMode::kRetryingOverHttp) {
            OVTransportMode::set(OVTransportMode::kUnknown);
        }
    }
    const OVError e = error ? *error : OVError::substitute();
    // A login's failure shows its own texts; a time-out is told even when the flag is off.
    const bool boxAllowed = !s.post || s.tag != OrvantaAPITagLogin;
    const char* box = !boxAllowed ? "" : e.isTimeout() ? kTimeoutText : s.showErrorMessage ? kNetworkText : "";
    OrvantaAPI::postResult(s.tag, kInfoError, e.toJson(), s.sequence, {box, false});
    if (s.tag == OrvantaAPITagLogin)
        OrvantaAPI::forgetLoginPassword();
}

void send(const Sending& sending, const std::optional<std::string>& base)
{
    OVViewHelpers::endAllEditting();
    OVConnectionManager* manager = OVConnectionManager::manager(base);
    auto success = [sending](Json::Value& answer, const OVSentRequest& request) {
        OrvantaAPI::answerArrived(sending.tag, sending.post, sending.showErrorMessage, std::move(answer),
                                  request.address, sending.sequence);
    };
    auto failure = [sending](const std::optional<OVError>& error, const OVSentRequest& request) {
        failed(sending, error, request);
    };
    if (sending.post)
        manager->SendPOST(sending.method, sending.parameters, success, failure);
    else
        manager->SendGET(sending.method, sending.parameters, success, failure);
}

}  // namespace

void OrvantaAPI::answerArrived(int tag, bool post, bool showErrorMessage, std::optional<Json::Value> received,
                               const std::string& address, uint64_t sequence)
{
    Json::Value answer = received && received->isObject() ? std::move(*received) : substituteAnswer();
    const Json::Value* message = messageOf(answer);
    const bool box = showErrorMessage && isRefusal(answer) && message;
    const std::string shown = box ? message->asString() : "";
    if (!post) {
        postResult(tag, kInfoResponse, answer, sequence, {shown, false});
        rememberWhichBaseAnswered(address);
        return;
    }
    const bool captcha = answer.isMember("vcode_url");
    const bool quietLogin = tag == OrvantaAPITagLogin && codeOf(answer) == kLoginRefusedQuietly;
    // A captcha demand or a quiet login refusal shows no box; a POST's box follows its handling.
    const bool boxShown = box && !captcha && !quietLogin;
    postResult(tag, kInfoResponse, answer, sequence, {boxShown ? shown : "", true});
    rememberWhichBaseAnswered(address);
    if (box && !boxShown && tag == OrvantaAPITagLogin)
        OVKeptValues::setVCodeTempUserPsd(userEmiDic());
    // Once answered, the attempt's password is not kept beyond what the captcha re-login needs.
    if (tag == OrvantaAPITagLogin)
        forgetLoginPassword();
}

void OrvantaAPI::GET(const std::string& method, const OVParameters& parameters, const std::optional<std::string>& base,
                     int tag, bool showErrorMessage)
{
    send({false, method, parameters, tag, showErrorMessage, ++s_lastSequence}, base);
}

void OrvantaAPI::POST(const std::string& method, const OVParameters& parameters, const std::optional<std::string>& base,
                      int tag, bool showErrorMessage)
{
    send({true, method, parameters, tag, showErrorMessage, ++s_lastSequence}, base);
}

uint64_t OrvantaAPI::lastRequestSequence()
{
    return s_lastSequence;
}
