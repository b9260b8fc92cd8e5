// A stand-in game server on 127.0.0.1 for tests: listens on an ephemeral port, cuts what the
// client sends into packets and records them, answers from a table scripted per message id,
// writes raw bytes or closes the link on demand, and stops by itself after its lifetime.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "FakePacket.h"

namespace fakeserver {

class FakeGameServer {
public:
    struct Options {
        int lifetimeMs = 60000;  // the server stops by itself after this long
        uint16_t port = 0;       // 0: an ephemeral port
    };

    FakeGameServer();
    explicit FakeGameServer(Options options);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Binds and starts serving; false when the port cannot be had.
    bool start();
    void stop();
    uint16_t port() const { return m_port; }
    bool running() const { return m_running; }

    // Computes the chunks to write back for one received packet.
    using Responder = std::function<std::vector<Bytes>(const ReceivedMessage&)>;

    // When a packet with this id arrives, each chunk is written back with its own send.
    void onMessage(uint16_t id, std::vector<Bytes> chunks);
    void onMessage(uint16_t id, Responder responder);

    // Writes bytes to every connected client at once, in one send; false when there is none
    // or the write fails.
    bool send(const Bytes& bytes);
    // Closes every client link; the listener stays.
    void closeClients();

    bool waitForClient(int timeoutMs);
    size_t clientCount();
    // Accepted connections so far, closed ones included.
    size_t acceptedCount();

    std::vector<ReceivedMessage> received();
    // Bytes read from clients so far, whole packets or not.
    uint64_t receivedBytes();
    // Waits until at least that many bytes have been read.
    bool waitForBytes(uint64_t count, int timeoutMs);
    // Waits until at least count packets have been received.
    bool waitForMessages(size_t count, int timeoutMs);

private:
    struct Client {
        int fd;
        Bytes carry;  // bytes of an unfinished packet
    };

    void run();
    void acceptClient();
    // Reads from a client; false when the link is to be closed.
    bool readClient(Client& client);
    void closeClientLocked(size_t index);

    Options m_options;
    int m_listenFd = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequest{false};
    std::thread m_thread;

    std::mutex m_mutex;  // guards everything below
    std::condition_variable m_changed;
    std::vector<Client> m_clients;
    size_t m_accepted = 0;
    uint64_t m_receivedBytes = 0;
    std::map<uint16_t, Responder> m_replies;
    std::vector<ReceivedMessage> m_received;
};

}  // namespace fakeserver
