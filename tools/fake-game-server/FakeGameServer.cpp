#include "FakeGameServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakeserver {

namespace {

using Clock = std::chrono::steady_clock;

// Blocking loop used by send(): it repeats until every byte is taken, with MSG_NOSIGNAL so a peer
// that has closed makes send fail instead of raising SIGPIPE; an error or a zero return gives
// false.
bool sendAll(int fd, const Bytes& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

FakeGameServer::FakeGameServer() : FakeGameServer(Options{}) {}

FakeGameServer::FakeGameServer(Options options) : m_options(options) {}

FakeGameServer::~FakeGameServer()
{
    stop();
}

bool FakeGameServer::start()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return false;
    int on = 1;
    // SO_REUSEADDR lets a fixed port be bound again right after an earlier server on it closed.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_options.port);
    socklen_t size = sizeof address;
    // Any failure closes the socket and leaves m_listenFd at -1, so stop() finds no listener to
    // close; with port 0 getsockname reads back the port the kernel chose.
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_listenFd, 8) != 0
        || getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Cleared before the thread starts, so a server that was stopped can be started again.
    m_stopRequest = false;
    m_running = true;
    m_thread = std::thread(&FakeGameServer::run, this);
    return true;
}

void FakeGameServer::stop()
{
    // The thread is joined before the lock is taken, because run() holds the same mutex during
    // each pass; taking it first could leave both sides waiting on each other.
    m_stopRequest = true;
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each close goes through closeClientLocked, so the close listener hears every connection that
    // stop() ends.
    while (!m_clients.empty())
        closeClientLocked(0);
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
    m_running = false;
}

void FakeGameServer::run()
{
    // A lifetime of 0 means no deadline; the deadline is still computed but only compared when
    // limited.
    const bool limited = m_options.lifetimeMs > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.lifetimeMs);
    while (!m_stopRequest && (!limited || Clock::now() < deadline)) {
        // The listener is always entry 0 and clients follow in m_clients order; polled keeps their
        // connection numbers because the lock is released during poll and m_clients may change
        // meanwhile.
        std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}};
        std::vector<uint32_t> polled;  // the connection of each client entry of fds
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const Client& c : m_clients) {
                // POLLOUT is asked for only while bytes are pending; otherwise poll would return
                // at once for every writable socket.
                fds.push_back({c.fd, short(POLLIN | (c.pending.empty() ? 0 : POLLOUT)), 0});
                polled.push_back(c.connection);
            }
        }
        // Timeouts and poll errors just start the next pass, which checks the stop flag and the
        // deadline again.
        if (poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        // acceptClient takes the lock itself, so it runs before this pass takes it.
        if (fds[0].revents & POLLIN)
            acceptClient();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            // The client may have been closed meanwhile by the test, or dropped in this pass.
            Client* client = findLocked(polled[i - 1]);
            if (!client || client->dropped)
                continue;
            // A failed flush has already marked the client dropped, so its input is not read in
            // this pass.
            if ((fds[i].revents & POLLOUT) && !flushLocked(*client))
                continue;
            // Any event other than POLLOUT (input, hang-up, error) goes to readClient, whose recv
            // reports whether the link ended.
            if ((fds[i].revents & ~POLLOUT) && !readClient(*client))
                client->dropped = true;
        }
        // Clients are erased only here, after the loop, so the Client pointers taken during the
        // pass stay valid.
        closeDroppedLocked();
        m_changed.notify_all();
    }
    m_running = false;
}

void FakeGameServer::acceptClient()
{
    const int fd = ::accept(m_listenFd, nullptr, nullptr);
    if (fd < 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A link past maxClients is still accepted, then closed at once, so it does not sit in the
    // listen backlog.
    if (m_clients.size() >= m_options.maxClients) {
        ::close(fd);
        return;
    }
    ++m_accepted;
    Client client;
    client.fd = fd;
    // Numbers come from the running accept count, so they start at 1 and are never reused; a
    // refused link takes no number.
    client.connection = uint32_t(m_accepted);
    m_clients.push_back(std::move(client));
    m_changed.notify_all();
}

bool FakeGameServer::readClient(Client& client)
{
    uint8_t buffer[4096];
    // Never blocks: the test may have closed the polled client meanwhile and a new one taken
    // its descriptor number, with nothing to read yet.
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    // A return of 0 is an orderly close by the peer; every other error ends the link as well.
    if (n <= 0)
        return false;
    // Counted before framing, so receivedBytes includes bytes of packets that are not yet
    // complete.
    m_receivedBytes += uint64_t(n);
    client.carry.insert(client.carry.end(), buffer, buffer + n);
    size_t offset = 0;
    while (client.carry.size() - offset >= 2) {
        // The length includes its own two bytes: 0x05 0x00 starts a 5-byte packet. A length below
        // 2 would never advance offset.
        const size_t length = client.carry[offset] | (client.carry[offset + 1] << 8);
        if (length < 2)
            return false;  // the stream cannot be framed any further
        // An incomplete packet stays in carry until a later read completes it.
        if (client.carry.size() - offset < length)
            break;
        ReceivedMessage message;
        message.packet.assign(client.carry.begin() + offset, client.carry.begin() + offset + length);
        message.id = packetId(message.packet);
        message.connection = client.connection;
        offset += length;
        // Past the cap a packet is still answered, just not recorded; a smaller later packet that
        // still fits is recorded.
        if (m_recordedBytes + length <= m_options.maxRecordedBytes) {
            m_recordedBytes += length;
            m_received.push_back(message);
        }
        auto reply = m_replies.find(message.id);
        if (reply == m_replies.end())
            continue;
        // The router runs on the server thread, under the server's lock. Deliveries to the
        // sender stop at the first that fails; those to others only drop their own client.
        for (const Delivery& d : reply->second(message)) {
            // A failed write to the sender returns false, so the run loop drops this client and
            // its remaining packets are never handled.
            if (d.connection == 0 || d.connection == client.connection) {
                if (!writeLocked(client, d.bytes))
                    return false;
            } else if (Client* other = findLocked(d.connection)) {
                if (!other->dropped)
                    writeLocked(*other, d.bytes);
            }
        }
    }
    // Only bytes of whole packets are erased; a partial packet stays at the front of carry.
    client.carry.erase(client.carry.begin(), client.carry.begin() + offset);
    return true;
}

bool FakeGameServer::writeLocked(Client& client, const Bytes& bytes)
{
    if (client.dropped)
        return false;
    // Straight to the socket when nothing waits before these bytes.
    size_t done = 0;
    // When bytes are already pending, the new ones go behind them without touching the socket, so
    // their order is kept.
    if (client.pending.empty() && !sendWithoutWaiting(client, bytes.data(), bytes.size(), done))
        return false;
    // The room left is maxPendingBytes minus what is pending, with min keeping the subtraction
    // from wrapping: with a cap of 1048576 and 1048000 pending, 576 bytes are left, so 600 unsent
    // bytes drop the client.
    if (bytes.size() - done > m_options.maxPendingBytes - std::min(client.pending.size(), m_options.maxPendingBytes)) {
        client.dropped = true;  // a client that does not read is not waited for
        return false;
    }
    client.pending.insert(client.pending.end(), bytes.begin() + std::ptrdiff_t(done), bytes.end());
    return true;
}

bool FakeGameServer::flushLocked(Client& client)
{
    size_t done = 0;
    const bool ok = sendWithoutWaiting(client, client.pending.data(), client.pending.size(), done);
    // Whatever the socket took is erased even when the send then fails.
    client.pending.erase(client.pending.begin(), client.pending.begin() + std::ptrdiff_t(done));
    return ok;
}

bool FakeGameServer::sendWithoutWaiting(Client& client, const uint8_t* data, size_t size, size_t& done)
{
    while (done < size) {
        const ssize_t n = ::send(client.fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        // EAGAIN means the socket buffer is full: the loop stops with true and leaves done where
        // it reached, and the caller keeps the rest.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (n <= 0) {
            client.dropped = true;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

FakeGameServer::Client* FakeGameServer::findLocked(uint32_t connection)
{
    // A linear search by connection number; the pointer it returns is valid only until m_clients
    // changes.
    for (Client& c : m_clients)
        if (c.connection == connection)
            return &c;
    return nullptr;
}

void FakeGameServer::closeClientLocked(size_t index)
{
    const uint32_t connection = m_clients[index].connection;
    ::close(m_clients[index].fd);
    // The fd is closed and the entry erased before the listener runs, so the listener never finds
    // the connection still listed.
    m_clients.erase(m_clients.begin() + std::ptrdiff_t(index));
    if (m_onClose)
        m_onClose(connection);
}

void FakeGameServer::closeDroppedLocked()
{
    // Walks from the back, so erasing index k does not shift the entries still to be visited.
    for (size_t k = m_clients.size(); k-- > 0;)
        if (m_clients[k].dropped)
            closeClientLocked(k);
}

void FakeGameServer::onMessage(uint16_t id, std::vector<Bytes> chunks)
{
    // The chunks are captured by value, and the same copy is returned for every matching packet.
    onMessage(id, [chunks](const ReceivedMessage&) { return chunks; });
}

void FakeGameServer::onMessage(uint16_t id, Responder responder)
{
    // Every chunk becomes a delivery to connection 0, which readClient treats as the sender.
    onMessageRouted(id, [responder = std::move(responder)](const ReceivedMessage& message) {
        std::vector<Delivery> out;
        for (Bytes& chunk : responder(message))
            out.push_back(Delivery{0, std::move(chunk)});
        return out;
    });
}

void FakeGameServer::onMessageRouted(uint16_t id, Router router)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering again for the same id replaces the earlier router.
    m_replies[id] = std::move(router);
}

void FakeGameServer::onClose(std::function<void(uint32_t)> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onClose = std::move(listener);
}

bool FakeGameServer::send(const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool ok = !m_clients.empty();
    // The test's own writes wait for the socket: they have reached the client when this
    // returns, after whatever was still pending for it.
    for (Client& c : m_clients) {
        // Unlike sendTo, this blocks: pending bytes go first and then the new ones. A dropped
        // client or a failed write makes the result false, yet every other client is still
        // written; pending is cleared only when both writes succeed.
        const bool sent = !c.dropped && sendAll(c.fd, c.pending) && sendAll(c.fd, bytes);
        if (sent)
            c.pending.clear();
        ok = sent && ok;
    }
    return ok;
}

bool FakeGameServer::sendTo(uint32_t connection, const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Client* client = findLocked(connection);
    // Goes through writeLocked like a router delivery, so it never blocks and can drop a client
    // that has too much waiting.
    return client && writeLocked(*client, bytes);
}

std::vector<uint32_t> FakeGameServer::openConnections()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> out;
    for (const Client& c : m_clients)
        if (!c.dropped)
            out.push_back(c.connection);
    return out;
}

void FakeGameServer::closeClients()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_clients.empty())
        closeClientLocked(0);
}

bool FakeGameServer::waitForClient(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for checks the predicate before it waits, so a client that is already connected gives
    // true at once; the thread notifies after each accept and each pass.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !m_clients.empty(); });
}

size_t FakeGameServer::clientCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clients.size();
}

size_t FakeGameServer::acceptedCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

std::vector<ReceivedMessage> FakeGameServer::received()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can read it while the server keeps
    // recording.
    return m_received;
}

uint64_t FakeGameServer::receivedBytes()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receivedBytes;
}

bool FakeGameServer::waitForBytes(uint64_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_receivedBytes >= count; });
}

bool FakeGameServer::waitForMessages(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= count; });
}

}  // namespace fakeserver
