// The engine transport over loopback TCP: 100,000 small command streams cut into frames and
// parsed, against a raw recv loop over the same bytes in the same read size. The peer writes
// them all at once (the receiver's own cost shows) or with one send per stream (as a server
// writes its messages). Then the CPU time that a connected but idle transport thread costs
// over 5 seconds, against a loop that sleeps 10 microseconds between empty polls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "SCDataTransStream.h"
#include "SCDataTransThread.h"
#include "SCMessageCenter.h"
#include "SCSocketConnection.h"
#include "SCString.h"
#include "SCTcpClient.h"

using namespace VIZeridu;

namespace {

constexpr int kStreams = 100000;
constexpr int kIdleSeconds = 5;

// The bytes of kStreams streams: a command, an int, a short and a short text each.
const std::vector<uint8_t>& payload()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out;
        for (int i = 0; i < kStreams; ++i) {
            SCDataTransStream s(static_cast<unsigned short>(1000 + i % 50));
            s.writeInt(i);
            s.writeShort(static_cast<unsigned short>(i));
            s.writeString("player");
            out.insert(out.end(), s.getBuffer(), s.getBuffer() + s.getSize());
        }
        return out;
    }();
    return bytes;
}

// A loopback listener whose one accepted peer writes the payload on demand from its own thread.
class Sender {
public:
    Sender()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(m_listener, 1);
        socklen_t n = sizeof(a);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
    }
    ~Sender()
    {
        if (m_writer.joinable())
            m_writer.join();
        if (m_peer >= 0)
            close(m_peer);
        close(m_listener);
    }
    uint16_t port() const { return m_port; }
    void accept() { m_peer = ::accept(m_listener, nullptr, nullptr); }
    // Writes the payload in one go, or one send per stream as a server writing its messages
    // does.
    void startWriting(bool perStream)
    {
        if (m_writer.joinable())
            m_writer.join();
        m_writer = std::thread([this, perStream] {
            const std::vector<uint8_t>& bytes = payload();
            size_t sent = 0;
            while (sent < bytes.size()) {
                const size_t piece = perStream ? static_cast<size_t>((bytes[sent] << 8) | bytes[sent + 1])
                                               : bytes.size() - sent;
                const ssize_t n = send(m_peer, bytes.data() + sent, piece, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                sent += static_cast<size_t>(n);
            }
        });
    }

private:
    int m_listener = -1;
    int m_peer = -1;
    uint16_t m_port = 0;
    std::thread m_writer;
};

void BM_EngineFramesOverTcp(benchmark::State& state)
{
    Sender sender;
    SCTcpClient client;
    if (!client.connect("127.0.0.1", sender.port())) {
        state.SkipWithError("connect failed");
        return;
    }
    sender.accept();
    int64_t checksum = 0;
    SCString text;
    for (auto _ : state) {
        sender.startWriting(state.range(0) != 0);
        int received = 0;
        while (received < kStreams) {
            SCDataTransStream* s = client.receiveR();
            if (!s) {
                client.getConnection()->isReadReady(1000);
                continue;
            }
            unsigned short shortValue = 0;
            checksum += s->readCommand();
            checksum += s->readInt();
            *s >> shortValue >> text;
            checksum += shortValue + text.length();
            s->release();
            ++received;
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kStreams);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload().size()));
}
BENCHMARK(BM_EngineFramesOverTcp)->ArgName("perStreamSends")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference_RawRecvLoop(benchmark::State& state)
{
    Sender sender;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(sender.port());
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    sender.accept();
    const size_t total = payload().size();
    uint8_t chunk[SCTcpClient::kReadChunk];
    int64_t checksum = 0;
    for (auto _ : state) {
        sender.startWriting(state.range(0) != 0);
        size_t received = 0;
        while (received < total) {
            const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                break;
            checksum += chunk[0];
            received += static_cast<size_t>(n);
        }
    }
    close(fd);
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * kStreams);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}
BENCHMARK(BM_Reference_RawRecvLoop)->ArgName("perStreamSends")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU share of one core spent while the calling thread sleeps for the idle period.
double idleCpuPercent()
{
    const double before = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    return (processCpuSeconds() - before) / kIdleSeconds * 100.0;
}

void BM_IdleConnectedTransportCpu(benchmark::State& state)
{
    Sender sender;
    auto* link = new SCDataTransThread();
    link->setParams("127.0.0.1", sender.port());
    link->run();
    sender.accept();
    while (link->isRunning() && !(link->getTcpClient() && link->getTcpClient()->connected()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) {
        const double percent = idleCpuPercent();
        state.SetIterationTime(kIdleSeconds);
        state.counters["cpu_percent"] = percent;
    }
    link->stop();
    link->release();
    SCMessageCenter::purgeSingleton();
}
BENCHMARK(BM_IdleConnectedTransportCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Reference_SleepLoop10us(benchmark::State& state)
{
    std::atomic<bool> stop{false};
    std::thread idler([&] {
        while (!stop)
            std::this_thread::sleep_for(std::chrono::microseconds(10));
    });
    for (auto _ : state) {
        const double percent = idleCpuPercent();
        state.SetIterationTime(kIdleSeconds);
        state.counters["cpu_percent"] = percent;
    }
    stop = true;
    idler.join();
}
BENCHMARK(BM_Reference_SleepLoop10us)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
