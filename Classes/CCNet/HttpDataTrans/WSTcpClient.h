// A TCP client whose connect gives up after 3 seconds.
#pragma once

#include <string>

#include "WSConnection.h"

class WSTcpClient : public WSConnection {
public:
    explicit WSTcpClient(bool blockingAfterConnect);
    ~WSTcpClient() override;

    // Stores the peer; a client left closed by an earlier failure gets a fresh socket.
    void setServer(const std::string& host, int port, bool blockingAfterConnect);
    bool connect();

    // Give up on a connect after this long.
    static constexpr int kConnectTimeoutSeconds = 3;

private:
    void openSocket();

    std::string m_host;
    int m_nPort = -1;
    bool m_bBlockingAfterConnect;
};
