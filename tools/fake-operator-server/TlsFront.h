// The stand-in's https side: a TLS listener on loopback with a self-signed certificate made at
// start (its PEM file is the CA file handed to the client) that relays each decrypted
// connection to the stand-in's plain http port, adding the header "X-Stand-In-Tls: 1" so the
// stand-in knows how the request came. One connection at a time, like the http side.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace fakeoperator {

class TlsFront {
public:
    static constexpr const char* kMarkerHeader = "X-Stand-In-Tls";

    TlsFront() = default;
    ~TlsFront();
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    // Makes the certificate, writes it to caFile and listens on port (0: an ephemeral one).
    bool start(uint16_t port, uint16_t backendPort, const std::string& caFile);
    void stop();
    uint16_t port() const { return m_port; }
    // While set, every connection is closed before the handshake.
    void setRefusing(bool refusing) { m_refusing = refusing; }

private:
    void serve();
    void relay(int client);

    SSL_CTX* m_ctx = nullptr;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    uint16_t m_backend = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_refusing{false};
    std::thread m_thread;
    std::vector<std::thread> m_relays;  // one per connection, joined at the stop
};

}  // namespace fakeoperator
