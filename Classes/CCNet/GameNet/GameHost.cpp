/*
 * Keeps the one process-wide GameHost setting and works out where the account server is. setHost
 * puts a text into the address or into the name, depending on whether it parses as a dotted IPv4
 * address. resolve prefers a name that looks up and falls back to the address. reset assigns a
 * fresh value to the same static, so references taken from current() stay valid.
 */
#include "GameHost.h"

#include <cstdlib>
#include <iterator>
#include <map>

#include "CCSocket.h"
#include "LanguageTextParser.h"
#include "WSNetworkAddress.h"

using VIZeridu::SCString;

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
        // The name is cleared because resolve tries any non-empty name first, and a name left from
        // an earlier call would win over the new address.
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

// ---- The account server ---------------------------------------------------------------------

namespace {

// The override cut at "_", a run of "_" counting as one.
std::map<int, SCString> overridePieces()
{
    return GameHost::current().accountOverride.split("_", true);
}

}  // namespace

SCString getAccountServerIp()
{
    if (GameHost::current().accountOverride.isEmpty())
        return SCString(LanguageTextParser::getSingleton()->valueOfKeyForUpdate("MirlokAddr"));
    const std::map<int, SCString> pieces = overridePieces();
    return pieces.empty() ? SCString() : pieces.begin()->second;
}

int getAccountServerPort()
{
    int port = std::atoi(LanguageTextParser::getSingleton()->valueOfKeyForUpdate("MirlokPort"));
    const std::map<int, SCString> pieces = overridePieces();
    // The settings' port is always read first and is replaced only when the override splits into
    // at least two pieces; the second piece becomes the port.
    if (pieces.size() >= 2)
        port = static_cast<int>(std::next(pieces.begin())->second);
    return port;
}

void openTcpLink(int)
{
    getAccountServerIp();
    getAccountServerPort();
}
