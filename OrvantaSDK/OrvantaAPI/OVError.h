// What a failed request reports: a domain, a code and a text. Transport failures use the
// URL-loading codes the package's callers know (-1001 is the time-out); an unreadable answer is
// a JSON error; a failure without any error object becomes the package's own 503.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

struct OVError {
    static constexpr const char* kPackageDomain = "OrvantaSDK";
    static constexpr const char* kURLDomain = "NSURLErrorDomain";
    static constexpr const char* kJSONDomain = "NSCocoaErrorDomain";

    enum Code : int64_t {
        kUnknown = -1,
        kTimedOut = -1001,
        kUnsupportedURL = -1002,
        kCannotFindHost = -1003,
        kCannotConnectToHost = -1004,
        kNetworkConnectionLost = -1005,
        kHTTPTooManyRedirects = -1007,
        kDataLengthExceedsMaximum = -1103,
        kSecureConnectionFailed = -1200,
        kBadJSON = 3840,
        kSubstitute = 503,
    };

    std::string domain;
    int64_t code = 0;
    std::string description;

    static OVError url(int64_t code, std::string description) { return {kURLDomain, code, std::move(description)}; }
    // The error of a failure that carried none.
    static OVError substitute() { return {kPackageDomain, kSubstitute, ""}; }
    bool isTimeout() const { return domain == kURLDomain && code == kTimedOut; }

    // As the result note carries it: {"domain", "code", "description"}.
    Json::Value toJson() const
    {
        Json::Value v(Json::objectValue);
        v["domain"] = domain;
        v["code"] = static_cast<Json::Int64>(code);
        v["description"] = description;
        return v;
    }
    static std::optional<OVError> fromJson(const Json::Value& v)
    {
        if (!v.isObject() || !v["domain"].isString() || !v["code"].isIntegral())
            return std::nullopt;
        return OVError{v["domain"].asString(), v["code"].asInt64(), v["description"].isString() ? v["description"].asString() : ""};
    }
};
