// A TCP client whose connect gives up after 3 seconds, or at once when the wake-up it was given
// is stopped.
#pragma once

#include <string>

#include "WSConnection.h"

class WSTcpClient : public WSConnection {
public:
    // The socket never blocks a thread: every read and write waits through poll with its
    // time-out, so the blocking flag of the protocol's interface changes nothing.
    explicit WSTcpClient(bool blockingAfterConnect);
    ~WSTcpClient() override;

    // Stores the peer; a client left closed by an earlier failure gets a fresh socket.
    void setServer(const std::string& host, int port, bool blockingAfterConnect);
    bool connect();
    // A stop of this wake-up ends a connect under way; null for none. It must outlive the client.
    void setWakeup(const core2d::CCWorkerWakeup* wake) { m_pWake = wake; }

    // Give up on a connect after this long.
    static constexpr int kConnectTimeoutSeconds = 3;

private:
    std::string m_host;
    int m_nPort = -1;
    const core2d::CCWorkerWakeup* m_pWake = nullptr;
};
