// The stand-in's one-against-one matches, played by raw clients on loopback: logged-in clients
// get ids of their own, two asks pair them and both get the match, each action of one reaches
// the other with the sender's id where the received body has it, the end of a turn names the
// other player to both, and relays of a client without a live peer are dropped. What a client
// can make the stand-in hold stays bounded.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "FakeGameServer.h"
#include "FakePacket.h"
#include "StandIn.h"
#include "WaitUntil.h"

using fakeserver::Bytes;
using fakeserver::FakePacket;
using fakeserver::FakeValue;
using fakeserver::StandIn;

namespace {

using Values = std::vector<FakeValue>;

// A game client reduced to its socket: writes packets and cuts what arrives into packets.
class RawClient {
public:
    explicit RawClient(uint16_t port, int receiveBuffer = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool send(const Bytes& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }
    // The next whole packet within the time; false when none came (or the link closed).
    bool next(Bytes& packet, int timeoutMs = vqtest::kWaitMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            if (m_carry.size() >= 2) {
                const size_t length = m_carry[0] | (m_carry[1] << 8);
                if (length >= 2 && m_carry.size() >= length) {
                    packet.assign(m_carry.begin(), m_carry.begin() + std::ptrdiff_t(length));
                    m_carry.erase(m_carry.begin(), m_carry.begin() + std::ptrdiff_t(length));
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{m_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                return false;
            uint8_t buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            m_carry.insert(m_carry.end(), buffer, buffer + n);
        }
    }
    // The next packet of an id, packets of other ids passed over; its body in values.
    bool expect(uint16_t id, Values& values, int timeoutMs = vqtest::kWaitMs)
    {
        Bytes packet;
        while (next(packet, timeoutMs))
            if (fakeserver::packetId(packet) == id)
                return fakeserver::decodeBody(packet, values);
        return false;
    }
    // Nothing came before the answer to a login of ours (a logged-in client may log in again):
    // the answer's first packet comes next, and the rest of it, to its closing beat, is read.
    bool nothingBeforeTheLoginAnswer()
    {
        if (!send(FakePacket(1001).bytes()))
            return false;
        Bytes packet;
        Values beat;
        return next(packet) && fakeserver::packetId(packet) == 1003 && expect(10001, beat);
    }
    // Logs in; the player id of the answer.
    int32_t logIn()
    {
        Values values;
        if (!send(FakePacket(1001).bytes()) || !expect(1003, values) || values.empty())
            return 0;
        // the rest of the login's answer: the submarine, the torpedo, the selection, the beat
        Values rest;
        expect(10001, rest);
        return int32_t(values[0].number);
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    Bytes m_carry;
};

Values nums(std::initializer_list<int32_t> list)
{
    Values out;
    for (int32_t v : list)
        out.push_back(FakeValue::num(v));
    return out;
}

Bytes packet(uint16_t id, const Values& values)
{
    FakePacket p(id);
    for (const FakeValue& v : values)
        p.value(v);
    return p.bytes();
}

std::string show(const Values& values)
{
    std::string out;
    for (const FakeValue& v : values)
        out += (out.empty() ? "" : ", ") + (v.tag == 4 ? "\"" + v.text + "\"" : std::to_string(v.number));
    return "{" + out + "}";
}

class StandInMatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(standIn.start()); }

    // Two clients logged in and paired, a first; their ids.
    void pair(RawClient& a, RawClient& b, int32_t& idA, int32_t& idB)
    {
        idA = a.logIn();
        idB = b.logIn();
        ASSERT_NE(idA, 0);
        ASSERT_NE(idB, 0);
        Values match;
        ASSERT_TRUE(a.send(FakePacket(2039).i32(1).i32(idA).bytes()));
        ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());  // a asks first
        ASSERT_TRUE(b.send(FakePacket(2039).i32(1).i32(idB).bytes()));
        ASSERT_TRUE(a.expect(1056, match));
        ASSERT_TRUE(b.expect(1056, match));
    }

    StandIn standIn{StandIn::Options{}};
};

TEST_F(StandInMatchTest, EachLoggedInClientIsAPlayerOfItsOwn)
{
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    Values player, submarine;
    ASSERT_TRUE(a.send(FakePacket(1001).bytes()));
    ASSERT_TRUE(a.expect(1003, player));
    EXPECT_EQ(player[0].number, StandIn::kAccountId) << "the first player is the single client's";
    EXPECT_EQ(player[1].text, "船长");

    ASSERT_TRUE(b.send(FakePacket(1001).bytes()));
    ASSERT_TRUE(b.expect(1003, player));
    ASSERT_TRUE(b.expect(1007, submarine));
    EXPECT_EQ(player[0].number, StandIn::kAccountId + 1);
    EXPECT_EQ(player[1].text, "船长2");
    EXPECT_EQ(submarine[1].number, StandIn::kAccountId + 1) << "the submarine is the second player's";

    // Logging in again on the same link keeps the id; a new link gets the lowest free one, so
    // a client that comes back alone is the same player again.
    EXPECT_EQ(b.logIn(), StandIn::kAccountId + 1);
    a.close();
    ASSERT_TRUE(vqtest::waitUntil([&] { return standIn.game()->clientCount() <= 1; }, vqtest::kWaitMs, 10))
        << "the stand-in did not see the first client go within 30 s";
    RawClient c(standIn.gamePort());
    EXPECT_EQ(c.logIn(), StandIn::kAccountId);
    RawClient d(standIn.gamePort());
    EXPECT_EQ(d.logIn(), StandIn::kAccountId + 2);
}

// A prepared tool is the first player's alone: in its bag (1006) and its first prepared slot
// (2007); the second player gets neither.
TEST(StandInMatchToolTest, OnlyTheFirstPlayerHoldsAndPreparesTheTool)
{
    StandIn::Options options;
    options.firstPlayerTool = 60001;
    StandIn standIn(options);
    ASSERT_TRUE(standIn.start());
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    Values bag, prepared;
    ASSERT_TRUE(a.send(FakePacket(1001).bytes()));
    ASSERT_TRUE(a.expect(1006, bag));
    ASSERT_TRUE(a.expect(2007, prepared));
    // count, then identity, type, amount, position
    EXPECT_EQ(show(bag), show(nums({1, StandIn::kPreparedToolItem, 60001, 1, 1})));
    EXPECT_EQ(show(prepared),
              show(nums({0, StandIn::kSubmarineType, StandIn::kTorpedoType, 60001, 0, 0, 0})));

    ASSERT_TRUE(b.send(FakePacket(1001).bytes()));
    Bytes packet;
    bool bagSent = false;
    while (b.next(packet) && fakeserver::packetId(packet) != 10001) {
        bagSent = bagSent || fakeserver::packetId(packet) == 1006;
        if (fakeserver::packetId(packet) == 2007) {
            ASSERT_TRUE(fakeserver::decodeBody(packet, prepared));
            EXPECT_EQ(prepared.at(3).number, 0) << "the second player prepared nothing";
        }
    }
    EXPECT_FALSE(bagSent);
}

TEST_F(StandInMatchTest, TwoAsksPairTheClientsAndBothGetTheMatch)
{
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    const int32_t idA = a.logIn(), idB = b.logIn();
    ASSERT_TRUE(a.send(FakePacket(2039).i32(1).i32(idA).bytes()));
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer()) << "one ask alone waits";
    ASSERT_TRUE(b.send(FakePacket(2039).i32(1).i32(idB).bytes()));

    // room, copy, two records: id, submarine, torpedo, attack, defence, luck, life, reach x
    // and y, extra power, first turn, owner, camp, cell, name, level, force
    const auto record = [](int32_t id, int32_t first, int32_t cell) {
        Values r = nums({id, StandIn::kSubmarineType, StandIn::kTorpedoType, StandIn::kPvpAttack,
                         StandIn::kPvpDefence, StandIn::kPvpLuck, StandIn::kPvpLife, StandIn::kPvpReach,
                         StandIn::kPvpReachY, 0, first, 0, first, cell});
        r.push_back(FakeValue::str(StandIn::playerName(id)));
        for (const FakeValue& v : nums({StandIn::kPvpLevel, StandIn::kPvpForce}))
            r.push_back(v);
        return r;
    };
    Values want = nums({1, StandIn::kPvpCopyId, 2});
    for (const Values& r : {record(idA, 1, StandIn::kPvpFirstCell), record(idB, 0, StandIn::kPvpSecondCell)})
        want.insert(want.end(), r.begin(), r.end());
    Values gotA, gotB;
    ASSERT_TRUE(a.expect(1056, gotA));
    ASSERT_TRUE(b.expect(1056, gotB));
    EXPECT_EQ(show(gotA), show(want));
    EXPECT_EQ(show(gotB), show(want));
    EXPECT_EQ(standIn.pairedConnections(), 2u);
    EXPECT_TRUE(standIn.waitForEvent("match 1: " + std::to_string(idA) + " " + std::to_string(idB), 0));

    // The next pair gets the next room; other sub-commands and clients not logged in get nothing.
    RawClient c(standIn.gamePort()), d(standIn.gamePort()), e(standIn.gamePort());
    const int32_t idC = c.logIn(), idD = d.logIn();
    ASSERT_TRUE(e.send(FakePacket(2039).i32(1).i32(idC).bytes()));
    ASSERT_TRUE(e.send(FakePacket(5002).bytes()));
    ASSERT_TRUE(e.expect(5002, gotA));  // e's ask has been taken
    ASSERT_TRUE(c.send(FakePacket(2039).i32(3).i32(idC).bytes()));
    ASSERT_TRUE(c.send(FakePacket(2039).i32(1).i32(idC).bytes()));
    ASSERT_TRUE(c.nothingBeforeTheLoginAnswer());  // c's ask has been taken
    ASSERT_TRUE(d.send(FakePacket(2039).i32(1).i32(idD).bytes()));
    ASSERT_TRUE(c.expect(1056, gotA));
    EXPECT_EQ(gotA[0].number, 2);
    EXPECT_EQ(gotA[3].number, idC) << "c asked first: e is not logged in";
    EXPECT_EQ(gotA[3 + 10].number, 1);
    EXPECT_EQ(standIn.pairedConnections(), 4u);
}

TEST_F(StandInMatchTest, EachActionReachesTheOtherWithTheBodyItReads)
{
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    int32_t idA = 0, idB = 0;
    ASSERT_NO_FATAL_FAILURE(pair(a, b, idA, idB));

    struct Row {
        uint16_t id;
        Values sent;
        bool senderFirst;
        bool echoed;  // the sender gets it back as well (tool uses)
    };
    const Row rows[] = {
        {1052, nums({-120, -80, -40, 4500, 0, 0, 300, 410, 55}), true, false},  // y1-3, firing, skill, extra, start, power
        {1053, nums({2, idB, 120, 2, idB, 340, 1}), false, false},            // count, (id, value, flag)...
        {1058, nums({512, 300, 3}), true, false},                               // x, y, facing
        {1059, nums({idB, 340}), false, false},                                 // id, value
        {1073, nums({11}), true, false},                                        // state
        {1074, nums({7001, 2, idA, idB}), true, true},                          // tool, count, targets
        {1082, nums({7002}), true, true},                                       // skill tool
        {2019, nums({4}), true, false},                                         // bubble
        {2020, nums({7003}), true, true},                                       // torpedo tool
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(a.send(packet(r.id, r.sent)));
        Values want = r.senderFirst ? nums({idA}) : Values{};
        want.insert(want.end(), r.sent.begin(), r.sent.end());
        for (RawClient* to : {&b, &a}) {
            if (to == &a && !r.echoed)
                continue;
            Bytes got;
            ASSERT_TRUE(to->next(got)) << r.id;
            Values body;
            EXPECT_EQ(fakeserver::packetId(got), r.id);
            EXPECT_TRUE(fakeserver::decodeBody(got, body));
            EXPECT_EQ(show(body), show(want)) << r.id << (to == &a ? " back to the sender" : "");
        }
    }
    EXPECT_TRUE(a.nothingBeforeTheLoginAnswer()) << "the sender hears nothing else of its own actions";

    // The other way, and values keep the width the client wrote them in.
    ASSERT_TRUE(b.send(FakePacket(1073).byte(12).bytes()));
    Bytes got;
    ASSERT_TRUE(a.next(got));
    EXPECT_EQ(got, FakePacket(1073).i32(idB).byte(12).bytes());
}

TEST_F(StandInMatchTest, TheEndOfATurnTellsBothThatTheOtherActs)
{
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    int32_t idA = 0, idB = 0;
    ASSERT_NO_FATAL_FAILURE(pair(a, b, idA, idB));
    const struct {
        RawClient* sender;
        int32_t next;
    } turns[] = {{&a, idB}, {&b, idA}, {&a, idB}};
    for (const auto& t : turns) {
        ASSERT_TRUE(t.sender->send(FakePacket(2008).bytes()));
        for (RawClient* c : {&a, &b}) {
            Bytes got;
            ASSERT_TRUE(c->next(got));
            EXPECT_EQ(got, FakePacket(1054).i32(t.next).bytes());
        }
    }
}

// The stand-in keeps each player's life from the relayed hurt lists; the end of the turn that
// empties one ends the match for both instead of naming the next player.
TEST_F(StandInMatchTest, TheTurnThatEmptiesALifeEndsTheMatch)
{
    const int32_t life = StandIn::kPvpLife;
    struct Row {
        const char* what;
        // what a sends: hurt lists, each its count then (who: 'a' or 'b', damage, flag) entries;
        // an empty one is a new shot (1052)
        std::vector<std::vector<int32_t>> sent;
        int32_t resultA, resultB;  // 1057 to each; -1: the match goes on (1054)
    };
    const Row rows[] = {
        {"one short of b's life", {{2, 'b', life - 10, 2, 'b', 9, 1}}, -1, -1},
        {"a shot's list sent again after another blast counts once", {{1, 'b', 30, 2}, {1, 'b', 30, 2}}, -1, -1},
        {"the last list of a shot counts", {{1, 'b', 30, 2}, {2, 'b', 30, 2, 'b', 6, 1}}, 1, 0},
        {"two shots add up, the critical entry counted once", {{1, 'b', life - 1, 2}, {}, {1, 'b', 1, 1}}, 1, 0},
        {"a hurts itself out of life", {{1, 'a', life, 2}}, 0, 1},
        {"both out: the acting player wins", {{2, 'a', life, 2, 'b', life, 2}}, 1, 0},
        {"heals, unknown ids and a count past the body take nothing", {{9, 'b', -5, 2, 77, life, 2, 'b', life - 1, 2}},
         -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RawClient a(standIn.gamePort()), b(standIn.gamePort());
        int32_t idA = 0, idB = 0;
        ASSERT_NO_FATAL_FAILURE(pair(a, b, idA, idB));
        for (const std::vector<int32_t>& list : r.sent) {
            FakePacket message(list.empty() ? 1052 : 1053);
            for (size_t i = 0; i < list.size(); ++i)
                message.i32(i % 3 == 1 && list[i] == 'a' ? idA : i % 3 == 1 && list[i] == 'b' ? idB : list[i]);
            ASSERT_TRUE(a.send(message.bytes()));
            Values relayed;
            ASSERT_TRUE(b.expect(list.empty() ? 1052 : 1053, relayed));
        }
        ASSERT_TRUE(a.send(FakePacket(2008).bytes()));
        for (auto [client, result] : {std::pair{&a, r.resultA}, std::pair{&b, r.resultB}}) {
            Bytes got;
            ASSERT_TRUE(client->next(got));
            EXPECT_EQ(got, result < 0 ? FakePacket(1054).i32(idB).bytes() : FakePacket(1057).i32(result).bytes());
        }
        if (r.resultA < 0)
            continue;
        const int32_t winner = r.resultA == 1 ? idA : idB, loser = r.resultA == 1 ? idB : idA;
        EXPECT_TRUE(standIn.waitForEvent("match over: " + std::to_string(winner) + " " + std::to_string(loser), 0));
        // The pair is over: a later turn's end names nobody.
        ASSERT_TRUE(b.send(FakePacket(2008).bytes()));
        EXPECT_TRUE(b.nothingBeforeTheLoginAnswer());
        EXPECT_TRUE(a.nothingBeforeTheLoginAnswer());
    }
}

TEST_F(StandInMatchTest, WithoutALivePeerActionsAreDropped)
{
    RawClient a(standIn.gamePort()), b(standIn.gamePort());
    const int32_t idA = a.logIn();
    b.logIn();
    // Not asked, then only waiting: nothing is relayed, no turn ends.
    for (int ask = 0; ask < 2; ++ask) {
        ASSERT_TRUE(a.send(FakePacket(1052).i32(1).i32(2).i32(3).bytes()));
        ASSERT_TRUE(a.send(FakePacket(2008).bytes()));
        ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());
        ASSERT_TRUE(b.nothingBeforeTheLoginAnswer());
        ASSERT_TRUE(a.send(FakePacket(2039).i32(1).i32(idA).bytes()));
    }
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());  // a waits

    // Paired, then the peer goes: its actions are dropped and the pair is gone.
    RawClient c(standIn.gamePort());
    ASSERT_TRUE(b.send(FakePacket(2039).i32(1).i32(b.logIn()).bytes()));
    Values match;
    ASSERT_TRUE(a.expect(1056, match));
    b.close();
    ASSERT_TRUE(vqtest::waitUntil([&] { return standIn.pairedConnections() == 0; }, vqtest::kWaitMs, 10))
        << "the pair was not dropped within 30 s of the peer going";
    ASSERT_TRUE(a.send(FakePacket(1073).i32(11).bytes()));
    ASSERT_TRUE(a.send(FakePacket(2008).bytes()));
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());

    // A new ask pairs the client again.
    const int32_t idC = c.logIn();
    ASSERT_TRUE(a.send(FakePacket(2039).i32(1).i32(idA).bytes()));
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());
    ASSERT_TRUE(c.send(FakePacket(2039).i32(1).i32(idC).bytes()));
    ASSERT_TRUE(c.expect(1056, match));
    EXPECT_EQ(match[3].number, idA);
    EXPECT_EQ(match[3 + 17].number, idC);

    // A damaged body is not passed on.
    Bytes damaged = FakePacket(1058).i32(5).i32(6).bytes();
    damaged.push_back(9);  // an unknown tag
    damaged[0] = uint8_t(damaged.size());
    ASSERT_TRUE(a.expect(1056, match));
    ASSERT_TRUE(a.send(damaged));
    EXPECT_TRUE(c.nothingBeforeTheLoginAnswer());
}

TEST(StandInBoundsTest, AClientThatDoesNotReadIsDroppedAndTheRestGoOn)
{
    StandIn::Options options;
    options.maxPendingBytes = 64 * 1024;
    StandIn standIn(options);
    ASSERT_TRUE(standIn.start());
    RawClient a(standIn.gamePort());
    RawClient b(standIn.gamePort(), 4096);  // reads nothing from here on
    const int32_t idA = a.logIn(), idB = b.logIn();
    ASSERT_TRUE(a.send(FakePacket(2039).i32(1).i32(idA).bytes()));
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());
    ASSERT_TRUE(b.send(FakePacket(2039).i32(1).i32(idB).bytes()));
    Values match;
    ASSERT_TRUE(a.expect(1056, match));

    // Shots of 10,000 values, about 50 kB each (relayed to the other alone, unlike tool uses,
    // which come back to the sender too): far more than the socket and the queue hold.
    FakePacket big(1052);
    for (int i = 0; i < 10000; ++i)
        big.i32(idB);
    const Bytes bytes = big.bytes();
    for (int i = 0; i < 400 && standIn.pairedConnections() > 0; ++i)
        ASSERT_TRUE(a.send(bytes)) << i;
    EXPECT_TRUE(vqtest::waitUntil([&] { return standIn.pairedConnections() == 0; }, vqtest::kWaitMs, 10))
        << "the reader that fell behind was not dropped within 30 s";
    EXPECT_EQ(standIn.game()->clientCount(), 1u);
    EXPECT_TRUE(a.nothingBeforeTheLoginAnswer()) << "the stand-in still answers";
}

TEST(StandInBoundsTest, ConnectionsPastTheLimitAreClosedAtOnce)
{
    fakeserver::FakeGameServer::Options options;
    options.maxClients = 2;
    fakeserver::FakeGameServer server(options);
    ASSERT_TRUE(server.start());
    server.onMessage(1001, std::vector<Bytes>{FakePacket(1003).bytes(), FakePacket(10001).bytes()});
    RawClient a(server.port()), b(server.port());
    ASSERT_TRUE(a.nothingBeforeTheLoginAnswer());
    ASSERT_TRUE(b.nothingBeforeTheLoginAnswer());
    RawClient c(server.port());
    Bytes got;
    c.send(FakePacket(1001).bytes());
    EXPECT_FALSE(c.next(got, 2000)) << "the third link is closed unanswered";
    EXPECT_EQ(server.clientCount(), 2u);
    EXPECT_EQ(server.openConnections(), (std::vector<uint32_t>{1, 2}));
    a.close();
    ASSERT_TRUE(vqtest::waitUntil([&] { return server.clientCount() <= 1; }, vqtest::kWaitMs, 10))
        << "the stand-in did not see the first client go within 30 s";
    RawClient d(server.port());
    EXPECT_TRUE(d.nothingBeforeTheLoginAnswer()) << "a freed place takes a new client";
    EXPECT_EQ(server.openConnections(), (std::vector<uint32_t>{2, 3}));
    // sendTo reaches one connection only, and refuses one that is gone.
    EXPECT_TRUE(server.sendTo(3, FakePacket(2008).bytes()));
    EXPECT_FALSE(server.sendTo(1, FakePacket(2008).bytes()));
    ASSERT_TRUE(d.next(got));
    EXPECT_EQ(fakeserver::packetId(got), 2008);
    EXPECT_TRUE(b.nothingBeforeTheLoginAnswer());
}

}  // namespace
