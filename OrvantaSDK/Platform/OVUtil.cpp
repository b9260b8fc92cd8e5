/*
 * Resets the kept state of five toolboxes in turn, for tests.
 */
#include "OVUtil.h"

void OVUtil::resetForTesting()
{
    OVBundleResources::resetForTesting();
    OVIdentifiers::resetForTesting();
    OVDeviceInfo::resetForTesting();
    OVKeptValues::resetForTesting();
    OVAccountStore::resetForTesting();
}
