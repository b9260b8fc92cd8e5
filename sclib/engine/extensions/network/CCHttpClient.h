// The engine's HTTP client: requests run one at a time on a worker thread through libcurl, and
// each answer is handed to its sender on the main thread, one per frame, in sending order.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "CCObject.h"

namespace core2d {

class CCHttpRequest;

class CCHttpClient : public CCObject {
public:
    // The one client, made on the first call.
    static CCHttpClient* getInstance();
    // Stops the worker (a transfer under way is abandoned), drops what is still queued and
    // forgets the instance; the next getInstance() makes a new one.
    static void destroyInstance();

    // Queues the request (retained until its answer is dispatched). Main thread only.
    void send(CCHttpRequest* request);

    int getTimeoutForConnect() const { return m_timeoutForConnect; }
    void setTimeoutForConnect(int seconds) { m_timeoutForConnect = seconds; }
    int getTimeoutForRead() const { return m_timeoutForRead; }
    void setTimeoutForRead(int seconds) { m_timeoutForRead = seconds; }

    // The most bytes a reply's body may have in memory; a longer one (or an endless one)
    // fails its request with an error text saying so, and what was received is freed. A
    // request may set a limit of its own (CCHttpRequest::maxBodySize).
    static constexpr size_t kDefaultMaxBodySize = 16u << 20;
    size_t getMaxBodySize() const { return m_maxBodySize; }
    void setMaxBodySize(size_t bytes) { m_maxBodySize = bytes; }

    // Peer certificate and host name checks of HTTPS transfers; on unless turned off here.
    bool getSSLVerification() const { return m_verifySSL; }
    void setSSLVerification(bool verify) { m_verifySSL = verify; }

    // The per-frame selector that hands over at most one answer; pauses itself when nothing
    // is pending.
    void dispatchResponseCallbacks(float dt);

private:
    CCHttpClient();
    ~CCHttpClient() override;

    struct Worker;
    // Makes the queues and starts the worker on the first send.
    void lazyInitThreadSemphore();
    // On the worker: one transfer, its response queued for the dispatcher.
    void serveRequest(CCHttpRequest* request);

    std::atomic<int> m_timeoutForConnect{30};
    std::atomic<int> m_timeoutForRead{60};
    std::atomic<bool> m_verifySSL{true};
    std::atomic<size_t> m_maxBodySize{kDefaultMaxBodySize};
    int m_pendingCount = 0;  // sent and not yet dispatched; main thread only
    std::unique_ptr<Worker> m_worker;
};

}  // namespace core2d
