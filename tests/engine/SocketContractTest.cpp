// The platform's socket and worker wake-up: counted posts and a stop that wins, waits with no
// time limit that a stop or a close from another thread ends, and sockets numbered above 1024.
// A wait that ignored the stop would hang the test until ctest's time-out fails it.
#include <arpa/inet.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BlockedThread.h"
#include "CCSocket.h"
#include "CCWorkerWakeup.h"
#include "LoopbackListener.h"
#include "ManyDescriptors.h"
#include "WaitUntil.h"

using core2d::CCSocket;
using core2d::CCWorkerWakeup;

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

using Listener = vqtest::LoopbackListener;

// Runs the blocking call on a thread, waits until it blocks, stops the wake-up and joins.
void stopWhileBlocked(CCWorkerWakeup& wake, const std::function<void()>& call)
{
    // Zero marks that the thread has not yet recorded its id.
    std::atomic<int> caller{0};
    std::thread blocked([&] {
        caller = vqtest::currentThreadId();
        call();
    });
    EXPECT_TRUE(vqtest::waitUntil([&] { return caller != 0; }));
    // Stopping before the call is inside a real wait would only prove that waits end when they
    // start out stopped.
    EXPECT_TRUE(vqtest::waitUntilBlocked(caller)) << "the call never blocked";
    wake.stop();
    // The join returns only if the stop ended the blocked call.
    blocked.join();
}

}  // namespace

TEST(WorkerWakeupTest, PostsAreCountedAndAStopWinsUntilRestart)
{
    CCWorkerWakeup wake;
    EXPECT_EQ(wake.waitFor(0), CCWorkerWakeup::kTimedOut);
    wake.post();
    wake.post();
    // The two posts are counted: wait takes one, waitFor takes the other, and the next waitFor
    // times out.
    EXPECT_EQ(wake.wait(), CCWorkerWakeup::kPosted);
    EXPECT_EQ(wake.waitFor(10), CCWorkerWakeup::kPosted);
    EXPECT_EQ(wake.waitFor(0), CCWorkerWakeup::kTimedOut);

    bool handed = false;
    // While not stopped, unlessStopped runs the callback and returns true.
    EXPECT_TRUE(wake.unlessStopped([&] { handed = true; }));
    EXPECT_TRUE(handed);
    wake.post();
    wake.stop();
    EXPECT_TRUE(wake.isStopped());
    EXPECT_EQ(wake.wait(), CCWorkerWakeup::kStopped) << "a stop wins over posts still pending";
    EXPECT_EQ(wake.waitFor(1000), CCWorkerWakeup::kStopped);
    handed = false;
    // Once stopped, the callback is skipped and false comes back.
    EXPECT_FALSE(wake.unlessStopped([&] { handed = true; }));
    EXPECT_FALSE(handed);

    wake.restart();
    EXPECT_FALSE(wake.isStopped());
    EXPECT_EQ(wake.waitFor(0), CCWorkerWakeup::kTimedOut) << "posts from before the restart are gone";
}

TEST(WorkerWakeupTest, AStopEndsAWaitWithoutLimit)
{
    CCWorkerWakeup wake;
    stopWhileBlocked(wake, [&] { EXPECT_EQ(wake.wait(), CCWorkerWakeup::kStopped); });
}

TEST(SocketContractTest, AStopEndsEveryWaitWithoutLimit)
{
    Listener listener;
    CCSocket socket;
    ASSERT_TRUE(socket.openStream());
    ASSERT_TRUE(socket.connect(kLoopback, listener.port(), 3000));
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);

    CCWorkerWakeup idle;
    stopWhileBlocked(idle, [&] { EXPECT_EQ(socket.waitReadable(-1, &idle), CCSocket::kStopped); });
    // This wake-up is already stopped, so this wait returns before it starts.
    EXPECT_EQ(socket.waitWritable(-1, &idle), CCSocket::kStopped) << "a stopped wake-up ends waits before they start";

    // The peer never reads: the send fills both buffers and then waits for room.
    CCWorkerWakeup sending;
    // 32 MiB is far more than both socket buffers can hold, so the send must block partway
    // through.
    const std::string big(32 << 20, 'x');
    int sent = -2;
    stopWhileBlocked(sending, [&] { sent = socket.sendAll(big.data(), static_cast<int>(big.size()), -1, &sending); });
    EXPECT_GT(sent, 0);
    // On a stop, sendAll returns the bytes written so far, above zero and short of the whole.
    EXPECT_LT(sent, static_cast<int>(big.size()));

    Listener full(0);
    full.fillQueue();
    CCSocket hanging;
    ASSERT_TRUE(hanging.openStream());
    CCWorkerWakeup connecting;
    // The listener's full queue leaves this connect hanging until the stop, after which connect
    // reports failure.
    stopWhileBlocked(connecting, [&] { EXPECT_FALSE(hanging.connect(kLoopback, full.port(), -1, &connecting)); });
}

TEST(SocketContractTest, ACloseFromAnotherThreadEndsAWaitAndTheSocket)
{
    Listener listener;
    CCSocket socket;
    ASSERT_TRUE(socket.openStream());
    ASSERT_TRUE(socket.connect(kLoopback, listener.port(), 3000));
    ASSERT_GE(listener.accept(), 0);
    const int waiter = vqtest::currentThreadId();
    std::thread closer([&] {
        // The closer waits until the main thread is blocked in the wait below before closing.
        EXPECT_TRUE(vqtest::waitUntilBlocked(waiter)) << "the wait never blocked";
        socket.close();
    });
    // The close ends a wait with no time limit; any result but a time-out passes.
    EXPECT_NE(socket.waitReadable(-1), CCSocket::kTimedOut);
    closer.join();
    EXPECT_FALSE(socket.isOpen());
    char byte = 0;
    // After the close, receive and sendAll fail with -1, and a wait reports kClosed.
    EXPECT_EQ(socket.receive(&byte, 1), -1);
    EXPECT_EQ(socket.sendAll("x", 1, 0), -1);
    EXPECT_EQ(socket.waitReadable(0), CCSocket::kClosed);
}

TEST(SocketContractTest, StreamsDatagramsLookupsAndFailures)
{
    Listener listener;
    CCSocket client;
    ASSERT_TRUE(client.openStream());
    ASSERT_TRUE(client.setKeepAlive(true));
    ASSERT_TRUE(client.setBufferSizes(65536));
    ASSERT_TRUE(client.connect(kLoopback, listener.port(), 3000));
    const int peer = listener.accept();
    char buffer[16] = {};
    // With no data waiting, receive returns 0, unlike the -1 it returns after a hang-up.
    EXPECT_EQ(client.receive(buffer, sizeof buffer), 0) << "nothing there yet";
    EXPECT_EQ(client.waitReadable(0), CCSocket::kTimedOut);
    ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
    ASSERT_EQ(client.waitReadable(3000), CCSocket::kReady);
    EXPECT_EQ(client.receive(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(client.sendAll("abc", 3, 0), 3);
    ASSERT_EQ(::recv(peer, buffer, sizeof buffer, 0), 3);
    ::shutdown(peer, SHUT_RDWR);
    // The peer's shutdown makes the socket readable, and the next receive fails with -1.
    ASSERT_EQ(client.waitReadable(3000), CCSocket::kReady) << "a hang-up counts as ready";
    EXPECT_EQ(client.receive(buffer, sizeof buffer), -1);

    CCSocket refused;
    ASSERT_TRUE(refused.openStream());
    uint16_t closedPort = 0;
    {
        Listener gone;
        closedPort = gone.port();
    }
    // The listener is destroyed once its scope ends, so nothing listens on its port any more and
    // the connect fails.
    EXPECT_FALSE(refused.connect(kLoopback, closedPort, 3000));

    CCSocket a;
    CCSocket b;
    ASSERT_TRUE(a.openDatagram());
    ASSERT_TRUE(b.openDatagram());
    sockaddr_in bound{};
    socklen_t n = sizeof bound;
    // b is never bound explicitly; the test reads the local port it was given and sends to that
    // port.
    getsockname(b.descriptor(), reinterpret_cast<sockaddr*>(&bound), &n);
    uint32_t from = 0;
    uint16_t fromPort = 0;
    // receiveFrom returns 0 when no datagram is waiting.
    EXPECT_EQ(b.receiveFrom(buffer, sizeof buffer, from, fromPort), 0);
    ASSERT_TRUE(a.sendTo(kLoopback, ntohs(bound.sin_port), "dg", 2));
    ASSERT_EQ(b.waitReadable(3000), CCSocket::kReady);
    EXPECT_EQ(b.receiveFrom(buffer, sizeof buffer, from, fromPort), 2);
    EXPECT_EQ(from, kLoopback);
    EXPECT_NE(fromPort, 0);

    uint32_t address = 0;
    EXPECT_TRUE(CCSocket::lookupIPv4("localhost", address));
    EXPECT_EQ(address, kLoopback);
    EXPECT_TRUE(CCSocket::lookupIPv4("10.1.2.3", address));
    EXPECT_EQ(CCSocket::addressText(address), "10.1.2.3");
    // Names under the reserved .invalid domain never resolve, and an empty or null name fails too.
    EXPECT_FALSE(CCSocket::lookupIPv4("nosuchhost.invalid", address));
    EXPECT_FALSE(CCSocket::lookupIPv4("", address));
    EXPECT_FALSE(CCSocket::lookupIPv4(nullptr, address));
}

TEST(SocketContractTest, SocketsNumberedAbove1024Work)
{
    vqtest::ManyDescriptors many;
    // The test is skipped where the descriptor limit is too low to push new sockets past 1024.
    if (!many.open())
        GTEST_SKIP() << "the system does not allow 1,200 open descriptors";

    Listener listener;
    CCSocket client;
    CCWorkerWakeup wake;
    ASSERT_TRUE(client.openStream());
    EXPECT_GT(client.descriptor(), 1024);
    ASSERT_TRUE(client.connect(kLoopback, listener.port(), 3000, &wake));
    const int peer = listener.accept();
    ASSERT_EQ(client.sendAll("ping", 4, 3000, &wake), 4);
    char buffer[4];
    ASSERT_EQ(::recv(peer, buffer, sizeof buffer, MSG_WAITALL), 4);
    ASSERT_EQ(::send(peer, "pong", 4, 0), 4);
    // Connect, send and multi-socket wait must all work with a descriptor numbered above 1024.
    ASSERT_EQ(CCSocket::waitAnyReadable({&client}, 3000, &wake), CCSocket::kReady);
    EXPECT_EQ(client.receive(buffer, sizeof buffer), 4);
}
