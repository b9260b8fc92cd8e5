/*
 * Holds a host name and a port. setHostName splits off an optional ':port' suffix. The IPv4
 * address is resolved on first use: from the text when it is a dotted quad, otherwise through the
 * platform lookup. m_uAddress holds the four bytes most significant first in memory, and
 * getHostOrderAddress and getIpName read them back byte by byte.
 */
#include "WSNetworkAddress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCSocket.h"

WSNetworkAddress::WSNetworkAddress(const std::string& text, unsigned short port) : m_uPort(port)
{
    setHostName(text);
}

void WSNetworkAddress::setHostName(const std::string& text)
{
    const size_t colon = text.find(':');
    m_host = text.substr(0, colon);
    if (colon != std::string::npos) {
        // atoi gives 0 for a missing or non-numeric port, and 0 keeps the earlier port: "host:abc"
        // keeps it, while "host:8080" sets 8080.
        const int port = std::atoi(text.c_str() + colon + 1);
        if (port != 0)
            m_uPort = static_cast<unsigned short>(port);
    }
    // The host may have changed, so the next initIpAddress resolves again.
    m_bResolved = false;
}

bool WSNetworkAddress::is_valid_ip_addr(const char* text, unsigned char* out)
{
    if (!text)
        return false;
    unsigned char parts[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        // every part must start with a digit: no empty part, no leading blank or sign
        if (*p < '0' || *p > '9')
            return false;
        int value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + (*p - '0');
            // The check runs after each digit, so a long run like 99999 stops at the first value
            // above 255 before it can overflow.
            if (value > 255)
                return false;
            ++p;
        }
        const int low = (i == 0 || i == 3) ? 1 : 0;
        if (value < low)
            return false;
        parts[i] = static_cast<unsigned char>(value);
        if (i < 3) {
            if (*p != '.')
                return false;
            ++p;
        }
    }
    if (*p != '\0')
        return false;
    if (out)
        std::memcpy(out, parts, 4);
    return true;
}

void WSNetworkAddress::initIpAddress() const
{
    if (m_bResolved)
        return;
    unsigned char parts[4];
    if (is_valid_ip_addr(m_host.c_str(), parts)) {
        std::memcpy(&m_uAddress, parts, 4);
        m_bResolved = true;
        return;
    }
    // The platform's lookup is safe on any thread: the receive thread and the main thread may
    // both resolve.
    uint32_t address = 0;
    // When the lookup fails, m_bResolved stays false, so the next call tries again.
    if (!core2d::CCSocket::lookupIPv4(m_host.c_str(), address))
        return;
    // The integer is split high byte first, so a looked-up address is stored in the same byte
    // order as a parsed dotted quad.
    const unsigned char bytes[4] = {static_cast<unsigned char>(address >> 24), static_cast<unsigned char>(address >> 16),
                                    static_cast<unsigned char>(address >> 8), static_cast<unsigned char>(address)};
    std::memcpy(&m_uAddress, bytes, 4);
    m_bResolved = true;
}

uint32_t WSNetworkAddress::getHostOrderAddress() const
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&m_uAddress);
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

std::string WSNetworkAddress::getIpName() const
{
    initIpAddress();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&m_uAddress);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}
