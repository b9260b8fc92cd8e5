// The answer to one CCHttpRequest, filled by the HTTP client's worker and handed to the
// request's target on the main thread.
#pragma once

#include <string>
#include <vector>

#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCHttpRequest;

class CCHttpResponse : public CCObject {
public:
    // Takes over one reference to the request that the caller holds, so that the worker
    // making a response never changes a count the main thread also touches.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }

    bool succeeded = false;
    std::vector<char> responseData;    // body bytes in arrival order
    std::vector<char> responseHeader;  // header bytes in arrival order, status lines included
    int responseCode = -1;             // the HTTP status; -1 when none was obtained
    std::string errorBuffer;           // why the transfer failed; empty when it did not say

private:
    CCRefPtr<CCHttpRequest> m_pHttpRequest;
};

}  // namespace core2d
