/*
 * Builds request addresses by appending percent-encoded parameters to a base and a method path,
 * and sends them through send, which splits a POST body off the address, refuses non-web schemes
 * and queues the exchange on the worker queue. performHttp and OVReplyDecoder run on a worker, and
 * the outcome is posted back to the main queue, where at most one of success or failure runs. The
 * bases are fields of the shared manager that manager() overwrites, so each address uses the bases
 * in place when it is built.
 */
#include "OVConnectionManager.h"

#include <cctype>

#include "CCCommon.h"
#include "NSObjectExternal.h"
#include "OVHttpExchange.h"
#include "OVReplyDecoder.h"
#include "OVServerConfig.h"
#include "OVTransportMode.h"

namespace {

// The first parameter follows firstSeparator and every later one follows "&"; with no parameters
// the address comes back unchanged, without any separator.
std::string withParameters(std::string address, const std::string& firstSeparator, const OVParameters& parameters)
{
    const char* separator = firstSeparator.c_str();
    for (const auto& [key, value] : parameters) {
        address += separator;
        address += key;
        address += '=';
        // Only text values are percent-encoded; any other value is written by
        // NSNullSafe::description.
        address += value.isString() ? OVConnectionManager::encodeURL(value.asString()) : NSNullSafe::description(value);
        separator = "&";
    }
    return address;
}

bool isWebAddress(const std::string& address)
{
    auto startsWith = [&](const char* scheme) {
        const size_t n = std::char_traits<char>::length(scheme);
        if (address.size() < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

OVConnectionManager* OVConnectionManager::current()
{
    // Made once and kept for the process, with its queue.
    static OVConnectionManager* s_manager = new OVConnectionManager();
    return s_manager;
}

OVConnectionManager* OVConnectionManager::manager(const std::optional<std::string>& base)
{
    OVConnectionManager* s_manager = current();
    const OVServerConfig& config = OVServerConfig::shared();
    s_manager->baseURLString = base ? *base : config.apiBase;
    s_manager->httpsBaseURLString = base ? *base : config.apiTlsBase;
    s_manager->payBaseURLString = config.payBase;
    return s_manager;
}

std::string OVConnectionManager::encodeURL(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The c < 0x80 test keeps bytes above ASCII encoded even where the locale calls them
        // letters; a UTF-8 "é" (bytes C3 A9) becomes "%C3%A9" and a space becomes "%20".
        if (std::isalnum(c) && c < 0x80) {
            out += ch;
        } else if (c == '-' || c == '_' || c == '.') {
            out += ch;
        } else {
            out += '%';
            // The high nibble comes first, then the low one: byte 0x2F gives "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string OVConnectionManager::addressWithBase(const std::string& base, const std::string& method,
                                                 const OVParameters& parameters)
{
    // Example: method "login?x=1" with parameter a=b gives base + "login?x=1&a=b".
    return withParameters(base + method, method.find('?') == std::string::npos ? "?" : "&", parameters);
}

std::string OVConnectionManager::httpsURLWithMethod(const std::string& method, const OVParameters& parameters) const
{
    return addressWithBase(httpsBaseURLString, method, parameters);
}

std::string OVConnectionManager::httpURLWithMethod(const std::string& method, const OVParameters& parameters) const
{
    return addressWithBase(baseURLString, method, parameters);
}

std::string OVConnectionManager::peyURLWithMethod(const std::string& method, const OVParameters& parameters) const
{
    return withParameters(payBaseURLString + method, "&", parameters);
}

std::string OVConnectionManager::urlWithMethod(const std::string& method, const OVParameters& parameters) const
{
    return withParameters(baseURLString + method, "&", parameters);
}

void OVConnectionManager::SendGET(const std::string& method, const OVParameters& parameters, Success success,
                                  Failure failure)
{
    const bool http = OVTransportMode::usesHttp();
    // The transport mode is read on each call, so a change takes effect with the next request.
    send(http ? httpURLWithMethod(method, parameters) : httpsURLWithMethod(method, parameters), false,
         std::move(success), std::move(failure));
}

void OVConnectionManager::SendPOST(const std::string& method, const OVParameters& parameters, Success success,
                                   Failure failure)
{
    const bool http = OVTransportMode::usesHttp();
    send(http ? httpURLWithMethod(method, parameters) : httpsURLWithMethod(method, parameters), true,
         std::move(success), std::move(failure));
}

void OVConnectionManager::send(std::string address, bool post, Success success, Failure failure)
{
    OVSentRequest sent;
    // sent.address is copied before the split, so a POST reports its full address with the query
    // still on it.
    sent.address = address;
    sent.post = post;
    OVHttpRequest http;
    http.post = post;
    if (post) {
        const size_t first = address.find('?');
        if (first != std::string::npos) {
            const size_t second = address.find('?', first + 1);
            sent.body = address.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            address.resize(first);
        }
        http.body = sent.body;
    }
    http.url = address;
    const OVServerConfig& config = OVServerConfig::shared();
    http.timeoutSeconds = config.timeoutSeconds;
    http.caFile = config.caFile;
    http.maxBytes = OVReplyDecoder::kMaxReplyBytes;

    // A server-given base or captcha address may name any scheme: only the web's are sent.
    if (!isWebAddress(address)) {
        core2d::CCLog("operator request refused: not an http or https address: %.200s", address.c_str());
        // The refusal is posted rather than called here, so failure runs later on the main queue
        // just as a network failure would, never inside SendGET or SendPOST.
        ovui::MainQueue::post([failure = std::move(failure), sent = std::move(sent)] {
            if (failure)
                failure(OVError::url(OVError::kUnsupportedURL, "unsupported address"), sent);
        });
        return;
    }
    m_queue.add([http = std::move(http), sent = std::move(sent), success = std::move(success),
                 failure = std::move(failure)](ovui::Operation&) mutable {
        // Runs on a worker; a transport error skips decoding and becomes the outcome's error.
        OVHttpResult reply = performHttp(http);
        OVReplyDecoder::Outcome outcome;
        if (!reply.error)
            outcome = OVReplyDecoder::decode(reply.charset, reply.bytes);
        else
            outcome.error = std::move(reply.error);
        ovui::MainQueue::post([outcome = std::move(outcome), sent = std::move(sent), success = std::move(success),
                               failure = std::move(failure)]() mutable {
            // success needs a decoded answer; without one, failure receives whatever error the
            // outcome holds, and an empty block means nothing runs.
            if (outcome.answer) {
                if (success)
                    success(*outcome.answer, sent);
            } else if (failure) {
                failure(outcome.error, sent);
            }
        });
    });
}
