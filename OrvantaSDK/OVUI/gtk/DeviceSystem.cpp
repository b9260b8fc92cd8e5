#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include "OVUIDevice.h"

namespace ovui {

bool Device::hasNetwork()
{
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

std::string Device::machine()
{
    utsname u{};
    return uname(&u) == 0 ? u.machine : "";
}

std::string Device::kernelRelease()
{
    utsname u{};
    return uname(&u) == 0 ? u.release : "";
}

}  // namespace ovui
