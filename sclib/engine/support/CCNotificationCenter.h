// The notification centre exists only so that the director can purge it when it shuts down;
// nothing in the system posts or observes notifications, so no centre is ever made.
#pragma once

#include "CCObject.h"

namespace core2d {

class CCNotificationCenter : public CCObject {
public:
    // Releases the shared centre when there is one and forgets it.
    static void purgeNotifCenter();

private:
    CCNotificationCenter() = default;
};

}  // namespace core2d
