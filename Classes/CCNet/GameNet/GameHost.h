// Where the game service is: its host and its two ports. These are deployment values, kept
// here only; the client's command line and the tests replace them before the game's sender is
// made, which resolves the host once. Also where the account server is.
#pragma once

#include <cstdint>
#include <string>

#include "SCString.h"

struct GameHost {
    // Looked up (first IPv4 address) when not empty.
    std::string name;
    // Used when there is no name or it does not resolve.
    std::string address = "127.0.0.1";
    uint16_t tcpPort = 9480;   // version and account steps
    uint16_t httpPort = 7080;  // update, announcement and channel login check
    // The two test servers scripts can switch to (setlinkstr, setlinkstr2).
    std::string testAddress1 = "192.168.1.100";
    std::string testAddress2 = "192.168.1.101";
    // An account-server override, host and port joined by "_"; empty unless set. Nothing in
    // the game sets it (the update processor hands it through).
    VIZeridu::SCString accountOverride;

    // The setting in force.
    static GameHost& current();
    // Puts the deployment values back.
    static void reset();
    // A dotted IPv4 text becomes the address, with no name to look up; any other text becomes
    // the name. An empty text changes nothing.
    static void setHost(const std::string& host);

    // The name's first IPv4 address as dotted text, else the address. Blocks for the lookup.
    std::string resolve() const;
};

// ---- The account server ---------------------------------------------------------------------
// The account server is the override "host_port" when there is one, else "MirlokAddr" and
// "MirlokPort" of the server settings.

VIZeridu::SCString getAccountServerIp();
int getAccountServerPort();
// Works out the address and the port and opens nothing.
void openTcpLink(int unused);
