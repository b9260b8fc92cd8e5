// One HTTP request for the engine's HTTP client: what to send, and whom to tell about the answer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCHttpClient;
class CCHttpResponse;

// Called on the main thread with the client and the response, once per request.
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) (::core2d::SEL_HttpResponse)(&_SELECTOR)

class CCHttpRequest : public CCObject {
public:
    enum HttpRequestType {
        kHttpGet = 0,
        kHttpPost = 1,
        kHttpPut = 2,
        kHttpDelete = 3,
        kHttpUnknown = 4,  // not set: such a request is not sent and fails
    };

    CCHttpRequest() = default;
    ~CCHttpRequest() override;

    // The answer goes to target->selector; the target is retained until it is replaced or the
    // request goes away. A null target means no callback.
    void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
    CCObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }

    // Set by the sender before the request is handed to the client; not touched afterwards.
    int requestType = kHttpUnknown;
    std::string url;
    std::vector<char> requestData;     // the body of a POST or PUT
    std::string tag;                   // free text for the sender
    void* userData = nullptr;          // free pointer for the sender, never dereferenced
    std::vector<std::string> headers;  // complete header lines, such as "Accept: */*"
    size_t maxBodySize = 0;            // the most reply bytes kept; 0: the client's limit

private:
    CCRefPtr<CCObject> m_pTarget;
    SEL_HttpResponse m_pSelector = nullptr;
};

}  // namespace core2d
