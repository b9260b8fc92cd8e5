#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include "OVUIDevice.h"

namespace ovui {

namespace {

std::optional<bool> s_networkOverride;

}  // namespace

void Device::setNetworkOverride(std::optional<bool> up)
{
    s_networkOverride = up;
}

bool Device::hasNetwork()
{
    if (s_networkOverride)
        return *s_networkOverride;
    // Reachable when a non-loopback interface is up and running with an address.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

namespace {

// The hardware does not change while the process runs.
const utsname& systemName()
{
    static const utsname s_name = [] {
        utsname u{};
        if (uname(&u) != 0)
            u = utsname{};
        return u;
    }();
    return s_name;
}

}  // namespace

std::string Device::machine()
{
    return systemName().machine;
}

}  // namespace ovui
