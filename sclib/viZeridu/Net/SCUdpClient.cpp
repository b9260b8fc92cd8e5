#include "SCUdpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SCDataTransStream.h"
#include "SCSocketUtil.h"

namespace VIZeridu {

SCUdpClient::SCUdpClient() = default;

SCUdpClient::~SCUdpClient()
{
    close();
}

bool SCUdpClient::open()
{
    close();
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = 0;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
        bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_fd = fd;
    m_bOpened = true;
    return true;
}

void SCUdpClient::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_bOpened)
        return;
    m_bOpened = false;
    ::close(m_fd.exchange(-1));
}

SCDataTransStream* SCUdpClient::streamFromDatagram(const unsigned char* bytes, size_t length, uint32_t address,
                                                   uint16_t port)
{
    if (!bytes || length < 3 || length > kMaxDatagram || static_cast<size_t>((bytes[0] << 8) | bytes[1]) != length)
        return nullptr;
    auto* stream = new SCDataTransStream();
    stream->write(bytes + 2, static_cast<unsigned short>(length - 2));
    stream->writeInt(static_cast<int>(address));
    stream->writeShort(port);
    return stream;
}

SCDataTransStream* SCUdpClient::receiveR()
{
    if (!isReadReady(0))
        return nullptr;
    unsigned char datagram[kMaxDatagram];
    sockaddr_in from{};
    socklen_t fromLength = sizeof(from);
    ssize_t n;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_bOpened)
            return nullptr;
        n = recvfrom(m_fd, datagram, sizeof(datagram), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
    }
    if (n <= 0 || from.sin_family != AF_INET)
        return nullptr;
    return streamFromDatagram(datagram, static_cast<size_t>(n), ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
}

bool SCUdpClient::send(unsigned int address, unsigned short port, SCDataTransStream* stream)
{
    if (!stream || !isWriteReady(1))
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_bOpened)
        return false;
    const ssize_t n = sendto(m_fd, stream->getBuffer(), stream->getSize(), MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    return n == static_cast<ssize_t>(stream->getSize());
}

bool SCUdpClient::isReadReady(int timeoutMs) const
{
    return waitSocketReady(m_fd, false, timeoutMs);
}

bool SCUdpClient::isWriteReady(int timeoutMs) const
{
    return waitSocketReady(m_fd, true, timeoutMs);
}

}  // namespace VIZeridu
