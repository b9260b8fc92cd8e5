#include "GameHost.h"

#include "CCSocket.h"
#include "WSNetworkAddress.h"

GameHost& GameHost::current()
{
    static GameHost s_host;
    return s_host;
}

void GameHost::reset()
{
    current() = GameHost();
}

void GameHost::setHost(const std::string& host)
{
    if (host.empty())
        return;
    GameHost& setting = current();
    unsigned char bytes[4];
    if (WSNetworkAddress::is_valid_ip_addr(host.c_str(), bytes)) {
        setting.address = host;
        setting.name.clear();
    } else {
        setting.name = host;
    }
}

std::string GameHost::resolve() const
{
    uint32_t found = 0;
    if (!name.empty() && core2d::CCSocket::lookupIPv4(name.c_str(), found))
        return core2d::CCSocket::addressText(found);
    return address;
}
