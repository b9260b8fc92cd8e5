/*
 * Keeps a single live application object: the constructor registers it and the destructor clears
 * it, and each asserts the other's rule.
 */
#include "CCApplicationProtocol.h"

#include "CCAssert.h"

namespace core2d {

CCApplicationProtocol* CCApplicationProtocol::sm_pSharedApplication = nullptr;

CCApplicationProtocol::CCApplicationProtocol()
{
    CCAssert(! sm_pSharedApplication, "");
    sm_pSharedApplication = this;
}

CCApplicationProtocol::~CCApplicationProtocol()
{
    CCAssert(this == sm_pSharedApplication, "");
    sm_pSharedApplication = nullptr;
}

}  // namespace core2d
