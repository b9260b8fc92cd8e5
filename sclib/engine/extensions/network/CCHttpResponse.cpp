/*
 * Builds a response that keeps its request through the reference it was handed.
 */
#include "CCHttpResponse.h"

#include "CCHttpRequest.h"

namespace core2d {

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(decltype(m_pHttpRequest)::adopt(request)) {}

CCHttpResponse::~CCHttpResponse() = default;

}  // namespace core2d
