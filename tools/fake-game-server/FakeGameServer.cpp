#include "FakeGameServer.h"

#include <cerrno>
#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakeserver {

namespace {

using Clock = std::chrono::steady_clock;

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
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_options.port);
    socklen_t size = sizeof address;
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_listenFd, 8) != 0
        || getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_stopRequest = false;
    m_running = true;
    m_thread = std::thread(&FakeGameServer::run, this);
    return true;
}

void FakeGameServer::stop()
{
    m_stopRequest = true;
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_clients.empty())
        closeClientLocked(0);
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
    m_running = false;
}

void FakeGameServer::run()
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_options.lifetimeMs);
    while (!m_stopRequest && Clock::now() < deadline) {
        std::vector<pollfd> fds{{m_listenFd, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const Client& c : m_clients)
                fds.push_back({c.fd, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN)
            acceptClient();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            // the client may have been closed meanwhile by the test
            for (size_t k = 0; k < m_clients.size(); ++k) {
                if (m_clients[k].fd == fds[i].fd) {
                    if (!readClient(m_clients[k]))
                        closeClientLocked(k);
                    break;
                }
            }
        }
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
    m_clients.push_back(Client{fd, {}});
    ++m_accepted;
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
    if (n <= 0)
        return false;
    m_receivedBytes += uint64_t(n);
    client.carry.insert(client.carry.end(), buffer, buffer + n);
    size_t offset = 0;
    while (client.carry.size() - offset >= 2) {
        const size_t length = client.carry[offset] | (client.carry[offset + 1] << 8);
        if (length < 2)
            return false;  // the stream cannot be framed any further
        if (client.carry.size() - offset < length)
            break;
        ReceivedMessage message;
        message.packet.assign(client.carry.begin() + offset, client.carry.begin() + offset + length);
        message.id = packetId(message.packet);
        offset += length;
        auto reply = m_replies.find(message.id);
        m_received.push_back(std::move(message));
        if (reply != m_replies.end()) {
            // the responder runs on the server thread, under the server's lock
            for (const Bytes& chunk : reply->second(m_received.back()))
                if (!sendAll(client.fd, chunk))
                    return false;
        }
    }
    client.carry.erase(client.carry.begin(), client.carry.begin() + offset);
    return true;
}

void FakeGameServer::closeClientLocked(size_t index)
{
    ::close(m_clients[index].fd);
    m_clients.erase(m_clients.begin() + index);
}

void FakeGameServer::onMessage(uint16_t id, std::vector<Bytes> chunks)
{
    onMessage(id, [chunks](const ReceivedMessage&) { return chunks; });
}

void FakeGameServer::onMessage(uint16_t id, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[id] = std::move(responder);
}

bool FakeGameServer::send(const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bool ok = !m_clients.empty();
    for (const Client& c : m_clients)
        ok = sendAll(c.fd, bytes) && ok;
    return ok;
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
