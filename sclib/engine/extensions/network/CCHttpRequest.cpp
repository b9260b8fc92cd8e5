#include "CCHttpRequest.h"

namespace core2d {

CCHttpRequest::~CCHttpRequest()
{
    CC_SAFE_RELEASE(m_pTarget);
}

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector)
{
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace core2d
