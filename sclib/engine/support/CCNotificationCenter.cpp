#include "CCNotificationCenter.h"

namespace core2d {

namespace {
CCNotificationCenter* s_sharedNotifCenter = nullptr;  // stays null: the system never makes one
}

void CCNotificationCenter::purgeNotifCenter()
{
    CC_SAFE_RELEASE_NULL(s_sharedNotifCenter);  // the reference of its own new, with the shared pointer
}

}  // namespace core2d
