// The game link of an in-process test on a stand-in game server that answers nothing and keeps
// what the client sends, for a test to read what went out since its last look.
//
//     vqtest::SentLink link;
//     ASSERT_TRUE(link.connect());
//     PVPBattle::getSingleton()->pvp_sendMoveData(160, 480, 2);
//     EXPECT_EQ(link.take(), (std::vector<vqtest::Sent>{{1058, {160, 480, 2}}}));
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "FakeGameServer.h"
#include "FakePacket.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "WSDataTransThread.h"
#include "WSSocket.h"
#include "WaitUntil.h"

namespace vqtest {

// One message as the stand-in got it: its id and its numbers.
struct Sent {
    uint16_t id;
    std::vector<int64_t> values;
    bool operator==(const Sent& o) const { return id == o.id && values == o.values; }
};

inline void PrintTo(const Sent& m, std::ostream* out)
{
    *out << m.id << "{";
    for (int64_t v : m.values)
        *out << v << ",";
    *out << "}";
}

// Lets go of the game's default link on a stand-in: the link's thread, what it queued, the
// sender and receiver, and the stand-in itself.
inline void closeDefaultLink(fakeserver::FakeGameServer& server)
{
    HttpDataTrans::WSDataTransThread::ResetDefaultThread();
    HttpDataTrans::WSTransData drained;
    while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
    }
    GameNetReceive::purgeInstance();
    GameNetSend::purgeInstance();
    server.stop();
}

class SentLink {
public:
    static constexpr uint16_t kMarker = 10009;  // an id the client never sends

    ~SentLink() { disconnect(); }

    // Fresh sender and receiver, the default link on the stand-in.
    bool connect()
    {
        GameNetSend::purgeInstance();
        GameNetReceive::purgeInstance();
        m_started = true;
        if (!server.start())
            return false;
        HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", server.port());
        return server.waitForClient(vqtest::kWaitMs);
    }
    void disconnect()
    {
        if (!m_started)
            return;
        m_started = false;
        closeDefaultLink(server);
    }

    // What the client sent since the last look, in order (a marker closes the batch).
    std::vector<Sent> take()
    {
        GameNetSend::getInstance()->post(kMarker, {}, GameNetWait::none());
        for (int tries = 0; tries < 2; ++tries) {
            std::vector<Sent> out;
            const std::vector<fakeserver::ReceivedMessage> got = server.received();
            for (size_t i = m_seen; i < got.size(); ++i) {
                std::vector<fakeserver::FakeValue> values;
                EXPECT_TRUE(fakeserver::decodeBody(got[i].packet, values));
                if (got[i].id == kMarker && values.empty()) {
                    m_seen = i + 1;
                    return out;
                }
                Sent m{got[i].id, {}};
                for (const fakeserver::FakeValue& v : values)
                    m.values.push_back(v.number);
                out.push_back(m);
            }
            server.waitForMessages(got.size() + 1, vqtest::kWaitMs);
        }
        ADD_FAILURE() << "the marker did not arrive";
        return {};
    }
    // Those of one id among them; the others are passed over.
    std::vector<Sent> take(uint16_t id)
    {
        std::vector<Sent> out;
        for (const Sent& m : take())
            if (m.id == id)
                out.push_back(m);
        return out;
    }

    fakeserver::FakeGameServer server;

private:
    bool m_started = false;
    size_t m_seen = 0;
};

}  // namespace vqtest
