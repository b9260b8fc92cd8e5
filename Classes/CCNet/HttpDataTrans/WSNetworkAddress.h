// An IPv4 peer given as "host[:port]", resolved on demand.
#pragma once

#include <cstdint>
#include <string>

class WSNetworkAddress {
public:
    WSNetworkAddress(const std::string& text, unsigned short port);

    // Takes the host up to the first ":"; a non-zero number after it replaces the port.
    void setHostName(const std::string& text);
    void initIpAddress() const;
    std::string getIpName() const;
    unsigned short getPort() const { return m_uPort; }
    bool isValid() const { return m_bResolved; }
    // The address in network byte order; meaningful once resolved.
    uint32_t getAddress() const { return m_uAddress; }
    // The same address as a plain number (127.0.0.1 is 0x7F000001).
    uint32_t getHostOrderAddress() const;
    const std::string& getHost() const { return m_host; }

    // Four decimal numbers joined by dots, first and last 1-255, middle ones 0-255.
    static bool is_valid_ip_addr(const char* text, unsigned char* out);

private:
    mutable uint32_t m_uAddress = 0;
    unsigned short m_uPort;
    std::string m_host;
    mutable bool m_bResolved = false;
};
