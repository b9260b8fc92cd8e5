/*
 * The request's out-of-line destructor and the setter for its response callback.
 */
#include "CCHttpRequest.h"

namespace core2d {

CCHttpRequest::~CCHttpRequest() = default;

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector)
{
    // Replacing the target through the ref pointer lets go of the one held before.
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace core2d
