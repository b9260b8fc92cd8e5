// Receiving game packets over loopback: 100,000 small packets sent back to back, read with the
// transport's socket, cut, queued, dispatched and parsed, against a raw recv loop over the same
// bytes, against that loop doing the decoding every packet needs (cut at its length field, the
// id, int and string read back), written plainly, and against that loop doing as well the
// hand-off the transport is made of, written plainly too: each packet queued under a lock as it
// is cut, taken out under the lock at most 10 a frame, its handler looked up by id.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "FakeGameServer.h"
#include "CCScheduler.h"
#include "WSDispatchMessage.h"
#include "WSNetMsgPool.h"
#include "WSPacketBatch.h"
#include "WSPacketCutter.h"
#include "WSSocket.h"

using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::FakePacket;
using HttpDataTrans::WSPacketBatch;
using HttpDataTrans::WSPacketCutter;
using HttpDataTrans::WSSocket;
using HttpDataTrans::WSTransData;

namespace {

constexpr int kPackets = 100000;

// Packets of an id, an int and a string of the given length: 15 bytes with 2 characters.
Bytes makeStream(size_t textLength)
{
    const std::string text(textLength, 'k');
    Bytes stream;
    for (int i = 0; i < kPackets; ++i) {
        const Bytes p = FakePacket(1001).i32(i).str(text).bytes();
        stream.insert(stream.end(), p.begin(), p.end());
    }
    return stream;
}

// A stand-in server and one client link to it; each round the server writes the whole stream
// from its own thread while the benchmark reads.
struct Server {
    explicit Server(size_t textLength) : stream(makeStream(textLength)) { server.start(); }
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

// Parses each message the way a game handler does and counts them.
struct Handler : WSMsgObject {
    void process(unsigned short id, WSTransData* data) override
    {
        sum += id + data->ReadInt() + int64_t(data->ReadString().size());
        ++count;
    }
    int64_t sum = 0;
    int count = 0;
};

// The receive thread's work and the per-frame dispatch, on one thread: reads of 4096 bytes,
// cut into packets, queued on the shared socket, then frames are ticked until the queue is
// empty, each handing at most 10 messages to the registered handler.
void BM_TransportReceive(benchmark::State& state)
{
    Server link(size_t(state.range(0)));
    WSSocket socket;
    socket.Connect("127.0.0.1", link.server.port(), true);
    link.server.waitForClient(2000);
    Handler handler;
    WSNetMsgPool::GetNetMsgPool()->RegMsg(1001, &handler);
    WSDispatchMessage::share();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    WSSocket* shared = WSSocket::shareWSSocket();
    WSPacketCutter cutter;
    WSPacketBatch batch;
    std::vector<unsigned char> buffer(WSPacketCutter::kReadSize);
    for (auto _ : state) {
        handler.count = 0;
        link.round([&] {
            while (handler.count < kPackets) {
                int count = 0;
                if (!socket.Receive(buffer.data(), count, int(buffer.size())))
                    break;
                cutter.feed(buffer.data(), size_t(count), batch);
                shared->AddServerPackets(batch);
                for (int before = -1; before != handler.count;) {
                    before = handler.count;
                    scheduler->tick(1.0f / 60);
                }
            }
        });
    }
    WSNetMsgPool::GetNetMsgPool()->UnRegMsg(1001);
    benchmark::DoNotOptimize(handler.sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(link.stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPackets);
}

// Connects a plain socket to the link's server; -1 when that fails.
int connectPlain(Server& link)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(link.server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    link.server.waitForClient(2000);
    return fd;
}

void BM_RawRecv(benchmark::State& state)
{
    Server link(size_t(state.range(0)));
    const int fd = connectPlain(link);
    if (fd < 0) {
        state.SkipWithError("connect failed");
        return;
    }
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

// The values of one packet as the handler reads them: tag 2 id, tag 3 int, tag 4 string.
int64_t decodePlain(const unsigned char* p, size_t length)
{
    if (length < 15 || p[2] != 2 || p[5] != 3 || p[10] != 4)
        return 0;
    const int32_t value = int32_t(uint32_t(p[6]) | uint32_t(p[7]) << 8 | uint32_t(p[8]) << 16 | uint32_t(p[9]) << 24);
    const size_t count = std::min<size_t>(size_t(p[11] | p[12] << 8), length - 13);
    const std::string text(reinterpret_cast<const char*>(p + 13), count);
    return int64_t(p[3] | p[4] << 8) + value + int64_t(text.size());
}

void BM_RawRecvCutAndDecode(benchmark::State& state)
{
    Server link(size_t(state.range(0)));
    const int fd = connectPlain(link);
    if (fd < 0) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<unsigned char> carry(WSPacketCutter::kCarryCapacity);
    int64_t sum = 0;
    for (auto _ : state) {
        link.round([&] {
            size_t used = 0;
            int packets = 0;
            while (packets < kPackets) {
                const ssize_t n = ::recv(fd, carry.data() + used, WSPacketCutter::kReadSize, 0);
                if (n <= 0)
                    break;
                used += size_t(n);
                size_t at = 0;
                while (used - at >= 2) {
                    const size_t length = size_t(carry[at] | carry[at + 1] << 8);
                    if (length < 2 || used - at < length)
                        break;
                    sum += decodePlain(carry.data() + at, length);
                    ++packets;
                    at += length;
                }
                std::memmove(carry.data(), carry.data() + at, used - at);
                used -= at;
            }
        });
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(link.stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPackets);
}

void BM_RawRecvQueuedDispatch(benchmark::State& state)
{
    Server link(size_t(state.range(0)));
    const int fd = connectPlain(link);
    if (fd < 0) {
        state.SkipWithError("connect failed");
        return;
    }
    std::mutex lock;
    std::deque<std::vector<unsigned char>> queue;
    int64_t sum = 0;
    int packets = 0;
    std::unordered_map<uint16_t, std::function<void(const unsigned char*, size_t)>> handlers;
    handlers[1001] = [&](const unsigned char* p, size_t length) {
        sum += decodePlain(p, length);
        ++packets;
    };
    std::vector<unsigned char> carry(WSPacketCutter::kCarryCapacity);
    std::vector<std::vector<unsigned char>> frame;
    for (auto _ : state) {
        packets = 0;
        link.round([&] {
            size_t used = 0;
            while (packets < kPackets) {
                const ssize_t n = ::recv(fd, carry.data() + used, WSPacketCutter::kReadSize, 0);
                if (n <= 0)
                    break;
                used += size_t(n);
                size_t at = 0;
                while (used - at >= 2) {
                    const size_t length = size_t(carry[at] | carry[at + 1] << 8);
                    if (length < 2 || used - at < length)
                        break;
                    std::lock_guard<std::mutex> guard(lock);
                    queue.emplace_back(carry.begin() + std::ptrdiff_t(at), carry.begin() + std::ptrdiff_t(at + length));
                    at += length;
                }
                std::memmove(carry.data(), carry.data() + at, used - at);
                used -= at;
                // Frames until the queue is empty, 10 packets each.
                for (bool more = true; more;) {
                    frame.clear();
                    {
                        std::lock_guard<std::mutex> guard(lock);
                        for (int k = 0; k < 10 && !queue.empty(); ++k) {
                            frame.push_back(std::move(queue.front()));
                            queue.pop_front();
                        }
                        more = !queue.empty();
                    }
                    for (const std::vector<unsigned char>& p : frame) {
                        auto handler = handlers.find(uint16_t(p[3] | p[4] << 8));
                        if (handler != handlers.end())
                            handler->second(p.data(), p.size());
                    }
                }
            }
        });
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(link.stream.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPackets);
}

}  // namespace

BENCHMARK(BM_TransportReceive)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRecv)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRecvCutAndDecode)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRecvQueuedDispatch)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
