// Where the game service is: its host and its two ports. These are deployment values, kept
// here only; the client's command line and the tests replace them before the game's sender is
// made, which resolves the host once.
#pragma once

#include <cstdint>
#include <string>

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
