// A stand-in game server on 127.0.0.1 for tests: listens on an ephemeral port, cuts what the
// clients send into packets and records them, answers from a table scripted per message id (to
// the sender or to any other open connection), writes raw bytes or closes the links on demand,
// and stops when its owner stops it (or by itself after a lifetime, when one is set).
//
// What clients can make it hold is bounded: open connections, bytes waiting for a client that
// does not read (that client is dropped), and the record of received packets.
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
        // The server stops by itself after this long; 0: only when stopped. A test's server
        // lives as long as its owner: one that stopped reading on a loaded machine would fail
        // the test for the machine's speed.
        int lifetimeMs = 0;
        uint16_t port = 0;       // 0: an ephemeral port
        // Connections open at once; more are accepted and closed at once.
        size_t maxClients = 64;
        // Bytes written for a connection that its client has not taken yet; past this the
        // connection is closed rather than the server waiting on it or growing without end.
        size_t maxPendingBytes = 1u << 20;
        // Packets received are recorded until they add up to this many bytes.
        uint64_t maxRecordedBytes = uint64_t(64) << 20;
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

    // Bytes for one connection; connection 0 is the sender of the packet being answered.
    struct Delivery {
        uint32_t connection = 0;
        Bytes bytes;
    };
    using Router = std::function<std::vector<Delivery>(const ReceivedMessage&)>;
    // When a packet with this id arrives, each delivery is written to its connection, in
    // order; deliveries to connections that are no longer open are dropped.
    void onMessageRouted(uint16_t id, Router router);
    // Hears each connection that closes, whichever side closed it. Like the responders it runs
    // on the server's thread under the server's lock, so it must not call the server.
    void onClose(std::function<void(uint32_t connection)> listener);

    // Writes bytes to every connected client at once, in one send; false when there is none
    // or the write fails.
    bool send(const Bytes& bytes);
    // Writes bytes to one connection (numbered from 1 in the order they were accepted), after
    // what is still waiting for it; false when it is not open.
    bool sendTo(uint32_t connection, const Bytes& bytes);
    // Closes every client link; the listener stays.
    void closeClients();
    // The numbers of the open connections, oldest first.
    std::vector<uint32_t> openConnections();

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
        int fd = -1;
        uint32_t connection = 0;
        Bytes carry;         // bytes of an unfinished packet
        Bytes pending;       // bytes written for the client that it has not taken yet
        bool dropped = false;  // to be closed once the current pass is over
    };

    void run();
    void acceptClient();
    // Reads from a client; false when the link is to be closed.
    bool readClient(Client& client);
    // Queues bytes after what is pending and writes what the socket takes now, without
    // waiting; false (and the client marked dropped) when the link failed or too much waits.
    bool writeLocked(Client& client, const Bytes& bytes);
    // Writes what is pending without waiting; false when the link failed.
    bool flushLocked(Client& client);
    // Sends from data + done until the socket takes no more, advancing done; false (and the
    // client marked dropped) when the link failed.
    bool sendWithoutWaiting(Client& client, const uint8_t* data, size_t size, size_t& done);
    Client* findLocked(uint32_t connection);
    void closeClientLocked(size_t index);
    void closeDroppedLocked();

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
    uint64_t m_recordedBytes = 0;
    std::map<uint16_t, Router> m_replies;
    std::function<void(uint32_t)> m_onClose;
    std::vector<ReceivedMessage> m_received;
};

}  // namespace fakeserver
