// The package's toolbox under the one name the game and its scripts know: every operation of the
// narrow toolboxes below is reachable as OVUtil::<name>. The package's own files include the
// toolbox they use, not this header.
#pragma once

#include "OVAccountStore.h"
#include "OVAdvertTiming.h"
#include "OVBundleResources.h"
#include "OVDeviceInfo.h"
#include "OVDigests.h"
#include "OVGameNotices.h"
#include "OVIdentifiers.h"
#include "OVInputValidators.h"
#include "OVKeptValues.h"
#include "OVNotificationCenter.h"
#include "OVNotices.h"
#include "OVViewHelpers.h"

class OVUtil : public OVBundleResources,
               public OVInputValidators,
               public OVIdentifiers,
               public OVDeviceInfo,
               public OVDigests,
               public OVNotices,
               public OVViewHelpers,
               public OVKeptValues,
               public OVGameNotices,
               public OVAdvertTiming,
               public OVAccountStore {
public:
    OVUtil() = delete;

    // Back to the state at launch: kept values, accounts, channel and device id forgotten, bundle
    // looked for again (tests).
    static void resetForTesting();
};
