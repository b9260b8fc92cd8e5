// Receiving game packets over loopback: 100,000 small packets sent back to back, read with the
// transport's socket, cut, queued and parsed, against a raw recv loop over the same bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "FakeGameServer.h"
#include "WSPacketCutter.h"
#include "WSSocket.h"

using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::FakePacket;
using HttpDataTrans::WSPacketCutter;
using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

constexpr int kPackets = 100000;

Bytes makeStream()
{
    Bytes stream;
    for (int i = 0; i < kPackets; ++i) {
        const Bytes p = FakePacket(1001).i32(i).str("ok").bytes();
        stream.insert(stream.end(), p.begin(), p.end());
    }
    return stream;
}

// A stand-in server and one client link to it; each round the server writes the whole stream
// from its own thread while the benchmark reads.
struct Server {
    Server() : stream(makeStream()) { server.start(); }
    template <class Read>
    void round(Read read)
    {
        std::thread sender([this] { server.send(stream); });
        read();
        sender.join();
    }
    Bytes stream;
    FakeGameServer server;
};

void BM_TransportReceive(benchmark::State& state)
{
    Server link;
    WSSocket socket;
    socket.Connect("127.0.0.1", link.server.port(), true);
    link.server.waitForClient(2000);
    WSSocket queue;
    WSPacketCutter cutter;
    std::vector<unsigned char> buffer(WSPacketCutter::kReadSize);
    WSTransData taken;
    int64_t sum = 0;
    // the receive thread's and the dispatcher's work, on one thread
    const WSPacketCutter::Sink enqueue = [&](const unsigned char* packet, uint16_t length) {
        queue.AddServerPacket(packet, length);
    };
    for (auto _ : state) {
        link.round([&] {
            int got = 0;
            while (got < kPackets) {
                int count = 0;
                if (!socket.Receive(buffer.data(), count, int(buffer.size())))
                    break;
                cutter.feed(buffer.data(), size_t(count), enqueue);
                while (queue.GetServerMsgPacket(taken)) {
                    sum += taken.readCode() + taken.ReadInt() + int64_t(taken.ReadString().size());
                    ++got;
                }
            }
        });
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(link.stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPackets);
}

void BM_RawRecv(benchmark::State& state)
{
    Server link;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(link.server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    link.server.waitForClient(2000);
    std::vector<unsigned char> buffer(WSPacketCutter::kReadSize);
    for (auto _ : state) {
        link.round([&] {
            size_t got = 0;
            while (got < link.stream.size()) {
                const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
        });
    }
    ::close(fd);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(link.stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPackets);
}

}  // namespace

BENCHMARK(BM_TransportReceive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRecv)->Unit(benchmark::kMillisecond)->UseRealTime();
