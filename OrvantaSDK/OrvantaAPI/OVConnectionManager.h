// The package's one HTTP client: it holds the base addresses, builds request addresses from a
// base, a method path and a parameter map, sends GET and POST requests on its worker queue and
// hands the decoded answer (or the failure) to the main queue. Main thread only, except the
// reply decoding, which runs on the workers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "OVError.h"
#include "OVUIQueue.h"

// A request's parameters in the order they are written: text values are percent-encoded,
// numbers are written as their decimal text.
using OVParameters = std::vector<std::pair<std::string, Json::Value>>;

// The request as it was sent: its absolute address (for a POST, the address before the body was
// split off) and, for a POST, the body.
struct OVSentRequest {
    std::string address;
    bool post = false;
    std::string body;
};

class OVConnectionManager {
public:
    using Success = std::function<void(Json::Value& answer, const OVSentRequest& request)>;
    using Failure = std::function<void(const std::optional<OVError>& error, const OVSentRequest& request)>;

    // The shared manager. Every call resets the bases: none gives the API server's http and
    // https bases, a text makes both that text; the payment base is always the payment server's.
    static OVConnectionManager* manager(const std::optional<std::string>& base = std::nullopt);
    // The shared manager with the bases of this moment.
    static OVConnectionManager* current();

    // The address is built on the https base unless the transport mode says http. Exactly one
    // block runs, on the main queue. A POST sends the text after the address's first "?" as its
    // body (anything after a second "?" is dropped).
    void SendGET(const std::string& method, const OVParameters& parameters, Success success, Failure failure);
    void SendPOST(const std::string& method, const OVParameters& parameters, Success success, Failure failure);

    std::string httpsURLWithMethod(const std::string& method, const OVParameters& parameters) const;
    std::string httpURLWithMethod(const std::string& method, const OVParameters& parameters) const;
    // Payment and plain addresses: every parameter, the first included, follows an "&".
    std::string peyURLWithMethod(const std::string& method, const OVParameters& parameters) const;
    std::string urlWithMethod(const std::string& method, const OVParameters& parameters) const;

    // Every byte but ASCII letters, digits, "-", "_" and "." as "%XX" (upper-case hex).
    static std::string encodeURL(const std::string& text);
    // base + method, then "?" (or "&" when the method has a "?") before the first parameter.
    static std::string addressWithBase(const std::string& base, const std::string& method,
                                       const OVParameters& parameters);

    std::string baseURLString;
    std::string httpsBaseURLString;
    std::string payBaseURLString;
    ovui::WorkQueue& operationQueue() { return m_queue; }

private:
    OVConnectionManager() = default;
    void send(std::string address, bool post, Success success, Failure failure);

    ovui::WorkQueue m_queue;
};
