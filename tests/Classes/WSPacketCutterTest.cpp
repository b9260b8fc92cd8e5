/*
 * Tests WSPacketCutter, which turns a byte stream arriving in reads of any size into whole
 * packets. Each packet starts with a two-byte little-endian length that counts itself. feedInReads
 * gives one cutter consecutive slices of a stream and collects every packet its sink is called
 * with, and concat joins packets into one stream. Bytes left over between reads stay in the cutter
 * and are reported by carried(). The last test checks that feeding into a WSPacketBatch gives the
 * same packets, success flag and carry as feeding a sink.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "FakePacket.h"
#include "WSPacketCutter.h"

using fakeserver::Bytes;
using fakeserver::FakePacket;
using HttpDataTrans::WSPacketCutter;

namespace {

// Feeds the stream in the given read sizes and collects the packets cut from it.
struct Cut {
    std::vector<Bytes> packets;
    bool ok = true;
};

Cut feedInReads(const Bytes& stream, const std::vector<size_t>& reads)
{
    WSPacketCutter cutter;
    Cut cut;
    size_t offset = 0;
    for (size_t n : reads) {
        // feed comes before the &&, so every read is still fed after a failure, while ok stays
        // false once any read has failed.
        cut.ok = cutter.feed(stream.data() + offset, n, [&](const unsigned char* p, uint16_t len) {
            cut.packets.emplace_back(p, p + len);
        }) && cut.ok;
        offset += n;
    }
    return cut;
}

Bytes concat(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(WSPacketCutter, EverySplitOfTwoPacketsGivesTheSamePacketsInOrder)
{
    const Bytes a = FakePacket(1).i32(-5).bytes();
    const Bytes b = FakePacket(2).str("xyz").bytes();
    const Bytes stream = concat({a, b});
    for (size_t first = 0; first <= stream.size(); ++first) {
        // first runs from 0 to the whole stream, so empty first and last reads and splits inside
        // each length field are all tried.
        const Cut cut = feedInReads(stream, {first, stream.size() - first});
        ASSERT_TRUE(cut.ok);
        ASSERT_EQ(cut.packets, (std::vector<Bytes>{a, b})) << "split at " << first;
    }
}

TEST(WSPacketCutter, LongPacketsAreCarriedWhole)
{
    for (size_t size : {size_t(4097), size_t(8192), size_t(65535)}) {
        Bytes packet = FakePacket(9).bytes();
        // Padding and then overwriting bytes 0 and 1 makes the length field match the new size,
        // low byte first.
        packet.resize(size, 0xAA);
        packet[0] = uint8_t(size);
        packet[1] = uint8_t(size >> 8);
        std::vector<size_t> reads;
        // Slices of at most 4096 bytes: 4097 becomes 4096 + 1, and 65535 becomes fifteen reads of
        // 4096 and one of 4095.
        for (size_t left = size; left > 0; left -= std::min(left, size_t(4096)))
            reads.push_back(std::min(left, size_t(4096)));
        const Cut cut = feedInReads(packet, reads);
        ASSERT_TRUE(cut.ok);
        ASSERT_EQ(cut.packets.size(), 1u) << size;
        EXPECT_EQ(cut.packets[0], packet);
    }
}

TEST(WSPacketCutter, LengthBelowTwoIsRefusedAndCarryDropped)
{
    // Lengths 0 and 1, each after one good packet. The good packet is still delivered, feed
    // reports failure and nothing is carried.
    for (Bytes bad : {Bytes{0, 0, 1, 2}, Bytes{1, 0}}) {
        WSPacketCutter cutter;
        int packets = 0;
        const Bytes good = FakePacket(3).bytes();
        Bytes stream = concat({good, bad});
        EXPECT_FALSE(cutter.feed(stream.data(), stream.size(), [&](const unsigned char*, uint16_t) { ++packets; }));
        EXPECT_EQ(packets, 1) << "packets before the bad length still count";
        EXPECT_EQ(cutter.carried(), 0u);
    }
}

TEST(WSPacketCutter, FeedingABatchGivesThePacketsTheSinkGets)
{
    const Bytes good = FakePacket(4).i32(7).str("ab").bytes();
    Bytes big = FakePacket(5).bytes();
    big.resize(5000, 0x11);
    big[0] = uint8_t(big.size());
    big[1] = uint8_t(big.size() >> 8);
    Bytes longest = FakePacket(6).bytes();
    longest.resize(65535, 0x22);
    // 0xFFFF is the largest length the two-byte field can hold.
    longest[0] = longest[1] = 0xFF;
    // Whole, split across reads, longer than a read, then a length below 2 after one packet;
    // and a read that ends far into the longest packet, whose start is carried.
    for (const Bytes& stream :
         {concat({good, big, good}), concat({good, Bytes{1, 0}, good}), concat({good, longest, good})}) {
        // Read sizes run from one byte to the whole stream. A 60000-byte read ends inside the
        // 65535-byte packet, so its start must be carried into the next read.
        for (size_t read : {size_t(1), size_t(7), size_t(4096), size_t(60000), stream.size()}) {
            WSPacketCutter bySink, byBatch;
            std::vector<Bytes> expected;
            HttpDataTrans::WSPacketBatch batch;
            bool sinkOk = true, batchOk = true;
            for (size_t at = 0; at < stream.size(); at += read) {
                const size_t n = std::min(read, stream.size() - at);
                sinkOk = bySink.feed(stream.data() + at, n, [&](const unsigned char* p, uint16_t len) {
                    expected.emplace_back(p, p + len);
                }) && sinkOk;
                batchOk = byBatch.feed(stream.data() + at, n, batch) && batchOk;
            }
            EXPECT_EQ(batchOk, sinkOk) << "read " << read;
            EXPECT_EQ(byBatch.carried(), bySink.carried()) << "read " << read;
            ASSERT_EQ(batch.count(), expected.size()) << "read " << read;
            HttpDataTrans::WSTransData message;
            size_t cursor = 0;
            for (const Bytes& packet : expected) {
                ASSERT_TRUE(batch.next(cursor, message));
                EXPECT_EQ(Bytes(message.getBuffer(), message.getBuffer() + message.getLength()), packet);
                // A batch message starts reading after the two length bytes, and its write
                // position is at the packet's end.
                EXPECT_EQ(message.getReadPos(), 2);
                EXPECT_EQ(message.getWritePos(), packet.size());
            }
            // No extra entry follows the expected packets.
            EXPECT_FALSE(batch.next(cursor, message));
        }
    }
}
