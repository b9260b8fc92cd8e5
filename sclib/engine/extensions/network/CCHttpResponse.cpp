#include "CCHttpResponse.h"

#include "CCHttpRequest.h"

namespace core2d {

CCHttpResponse::~CCHttpResponse()
{
    CC_SAFE_RELEASE(m_pHttpRequest);
}

}  // namespace core2d
