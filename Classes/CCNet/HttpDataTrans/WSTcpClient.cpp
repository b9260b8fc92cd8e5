/*
 * Connects a WSConnection stream socket to a stored host and port. The name is resolved anew on
 * each connect, and the socket is closed when a connect fails.
 */
#include "WSTcpClient.h"

#include "WSNetworkAddress.h"

WSTcpClient::WSTcpClient(bool blockingAfterConnect)
{
    (void)blockingAfterConnect;
    m_socket.openStream();
}

WSTcpClient::~WSTcpClient()
{
    close();
}

void WSTcpClient::setServer(const std::string& host, int port, bool blockingAfterConnect)
{
    (void)blockingAfterConnect;
    m_host = host;
    m_nPort = port;
    if (!isOpen())
        m_socket.openStream();
}

bool WSTcpClient::connect()
{
    const WSNetworkAddress peer(m_host, static_cast<unsigned short>(m_nPort));
    peer.initIpAddress();
    if (!peer.isValid() || !isOpen())
        return false;
    // The 3-second limit is passed in milliseconds, 3000, along with the wake-up that can cut it
    // short.
    if (!m_socket.connect(peer.getHostOrderAddress(), peer.getPort(), kConnectTimeoutSeconds * 1000, m_pWake)) {
        // Closed, so that the next setServer gives the client a fresh socket.
        close();
        return false;
    }
    return true;
}
