// A scripted HTTP/1.1 server on 127.0.0.1 for tests. Each connection carries one request: the
// server reads it whole (head and Content-Length body), records it, asks the test's handler
// what to do and does exactly that: wait for the reply's gate, send the pieces it names,
// pausing between them, then close the connection or hold it open until the server stops.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fakehttp {

struct Request {
    std::string method;
    std::string target;
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;

    // The value of the first header of that name (any case); empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// Holds replies back until the test opens it (or the server stops): answers then come in the
// order the test chooses, however fast the threads on either side run.
class Gate {
public:
    void open() { m_open = true; }
    bool isOpen() const { return m_open; }

private:
    std::atomic<bool> m_open{false};
};

struct Reply {
    std::vector<std::string> pieces;  // written one after another, each with its own send
    int pauseMs = 0;                  // wait between two pieces
    bool hold = false;                // keep the connection open after the last piece
    std::shared_ptr<Gate> gate = nullptr;  // nothing is sent before it opens
};

// "HTTP/1.1 <status> <reason>", a Content-Length of the body, the extra header lines (each
// ended by CR LF), an empty line and the body.
std::string response(int status, const std::string& body, const std::string& extraHeaders = "");

// A socket listening on 127.0.0.1 at port (0: any free one), or -1; boundPort is the port it got.
int listenOnLoopback(uint16_t port, uint16_t& boundPort);

// A loopback port that refuses every connection: bound, never listening, and held until the
// object goes away, so no other server can take it meanwhile.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

class FakeHttpServer {
public:
    using Handler = std::function<Reply(const Request&)>;

    explicit FakeHttpServer(Handler handler);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // Binds the port (0: an ephemeral one) and starts serving; false when no socket could be had.
    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return m_port; }
    std::string url(const std::string& path) const;

    std::vector<Request> requests();

private:
    void serve();
    // Answers the connection and closes it; a delayed reply is sent from a thread of its own.
    void handle(int fd);
    void sendReply(int fd, const Reply& reply);
    bool readRequest(int fd, Request& request);
    // Waits until the stop is requested or the time is over; true when stopping.
    bool stopWithin(int ms);
    void holdUntilClosed(int fd);

    Handler m_handler;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};  // written once to stop the serving thread
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    std::vector<std::thread> m_delayed;  // started and joined by the serving side only
    std::mutex m_lock;
    std::vector<Request> m_requests;
};

}  // namespace fakehttp
