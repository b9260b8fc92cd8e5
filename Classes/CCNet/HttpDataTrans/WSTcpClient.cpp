#include "WSTcpClient.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

#include "WSNetworkAddress.h"

WSTcpClient::WSTcpClient(bool blockingAfterConnect) : m_bBlockingAfterConnect(blockingAfterConnect)
{
    openSocket();
}

WSTcpClient::~WSTcpClient()
{
    close();
}

void WSTcpClient::openSocket()
{
    m_nSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    m_bBlocking = true;
    if (m_nSocket >= 0)
        setState();
}

void WSTcpClient::setServer(const std::string& host, int port, bool blockingAfterConnect)
{
    m_host = host;
    m_nPort = port;
    m_bBlockingAfterConnect = blockingAfterConnect;
    if (!isOpen())
        openSocket();
}

bool WSTcpClient::connect()
{
    const WSNetworkAddress peer(m_host, static_cast<unsigned short>(m_nPort));
    peer.initIpAddress();
    if (!peer.isValid() || !isOpen())
        return false;
    m_address = sockaddr_in{};
    m_address.sin_family = AF_INET;
    m_address.sin_port = htons(peer.getPort());
    m_address.sin_addr.s_addr = peer.getAddress();

    setBlocking(false);
    const int fd = m_nSocket;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&m_address), sizeof m_address) != 0) {
        if (errno != EINPROGRESS || !waitReady(fd, true, kConnectTimeoutSeconds * 1000)) {
            close();
            return false;
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            close();
            return false;
        }
    }
    m_bBlocking = m_bBlockingAfterConnect;
    setState();
    return true;
}
