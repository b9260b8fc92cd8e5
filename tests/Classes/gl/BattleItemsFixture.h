// The player's turn on the HUD's battle ground (BattleFlowFixture) with a real link to the
// stand-in game server, which answers nothing and keeps what the battle sends; the pictures of
// the top bar, the gauge, the reload column, the auto-attack switch and the PvP panels (each a
// flat colour), and the effect animations those controls and the item effects play.
//
//     class MyTest : public vqtest::BattleItemsFixture {};
//     TEST_F(MyTest, Something) {
//         battle()->play_UseDrugs(30001);
//         EXPECT_EQ(sent(), (std::vector<vqtest::Sent>{{1039, {30001}}}));
//     }
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "FakeGameServer.h"
#include "FakePacket.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "ItemProcessor.h"
#include "SCLabel.h"
#include "TipWindow.h"
#include "WSDataTransThread.h"
#include "WSSocket.h"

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

class BattleItemsFixture : public BattleFlowFixture {
protected:
    static constexpr uint16_t kMarker = 10009;  // an id the client never sends

    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        if (HasFatalFailure())
            return;
        GameNetSend::purgeInstance();
        GameNetReceive::purgeInstance();
        ASSERT_TRUE(server.start());
        HttpDataTrans::WSDataTransThread::DefaultThread()->Start("127.0.0.1", server.port());
        ASSERT_TRUE(server.waitForClient(10000));
        for (const char* name :
             {"battle/bat01.pn", "newimg/littlemap1.pn", "newimg/littlemap2.pn", "newimg/littlemap3.pn",
              "newimg/littlemap4.pn", "img/img1512.pn", "img/img1240.pn", "img/img1570.pn", "img/img1571.pn",
              "img/img1241.pn", "img/img1230.pn", "battle/bat15.pn", "battle/bat16.pn", "newimg/img1868.pn",
              "newimg/img1869.pn", "battle/bat04.pn", "img/img1288.pn", "img/img1533.pn", "img/img1080.pn",
              "img/img1052.pn", "img/img1392.pn", "battle/bat03.pn", "battle/bat17.pn", "battle/bat18.pn",
              "battle/bat19.pn", "battle/bat20.pn", "battle/bat21.pn", "item/5.pn", "item/6.pn", "item/7.pn"})
            picture(name);
        for (const char* sound : {"yourturn.mp3"})
            bundle.write(std::string("common/Audio/") + sound, "sound");
        effectAnimations({600201, 203501, 204701, 204501, 600001, 201701, 600501, 204801}, {{202001, 202101}});
    }
    void TearDown() override
    {
        HttpDataTrans::WSDataTransThread::ResetDefaultThread();
        HttpDataTrans::WSTransData drained;
        while (HttpDataTrans::WSSocket::shareWSSocket()->GetServerMsgPacket(drained)) {
        }
        GameNetReceive::purgeInstance();
        GameNetSend::purgeInstance();
        server.stop();
        BattleFlowFixture::TearDown();
    }

    // A flat picture of 8 x 8 pixels under common/.
    void picture(const std::string& name, uint8_t shade = 90)
    {
        bundle.write("common/" + name, vqfixture::pngRGBA(8, 8, std::vector<uint8_t>(8 * 8 * 4, shade)));
    }

    // What the client sent since the last look, in order (a marker closes the batch).
    std::vector<Sent> sent()
    {
        GameNetSend::getInstance()->post(kMarker, {}, GameNetWait::none());
        for (int tries = 0; tries < 2; ++tries) {
            std::vector<Sent> out;
            const std::vector<fakeserver::ReceivedMessage> got = server.received();
            for (size_t i = seen; i < got.size(); ++i) {
                std::vector<fakeserver::FakeValue> values;
                EXPECT_TRUE(fakeserver::decodeBody(got[i].packet, values));
                if (got[i].id == kMarker && values.empty()) {
                    seen = i + 1;
                    return out;
                }
                Sent m{got[i].id, {}};
                for (const fakeserver::FakeValue& v : values)
                    m.values.push_back(v.number);
                out.push_back(m);
            }
            server.waitForMessages(got.size() + 1, 10000);
        }
        ADD_FAILURE() << "the marker did not arrive";
        return {};
    }

    // The one-line message (showMessage) on the UI node, taken away; "" when none.
    std::string takeMessage()
    {
        core2d::CCNode* tip = ui()->getChildByTag(TipWindow::TIP_WINDOW_TAG);
        auto* label = tip ? dynamic_cast<VIZeridu::SCLabel*>(tip->getChildByTag(TipWindow::kTextTag)) : nullptr;
        const std::string text = label && label->getText() ? label->getText() : "";
        ui()->removeChildByTag(TipWindow::TIP_WINDOW_TAG, true);
        return text;
    }
    // The texts of the labels at or below a node, depth first.
    static std::vector<std::string> texts(core2d::CCNode* node)
    {
        std::vector<std::string> out;
        if (!node)
            return out;
        if (auto* label = dynamic_cast<VIZeridu::SCLabel*>(node))
            out.emplace_back(label->getText() ? label->getText() : "");
        core2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            std::vector<std::string> more = texts(static_cast<core2d::CCNode*>(children->objectAtIndex(i)));
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
    // The flying tip's text (the newest), "" when none flies.
    std::string flyingTip() { return first(texts(ui()->getChildByTag(BattleUIMge::kTagFlyingTip))); }
    std::string effectTip() { return first(texts(ui()->getChildByTag(BattleUIMge::kTagEffectTip))); }
    static std::string first(const std::vector<std::string>& v) { return v.empty() ? "" : v.front(); }

    // A bag item of that id and effect type.
    static void bagItem(int id, int effect, int icon = 5, int data1 = 0, uint16_t amount = 1)
    {
        ItemInfo info;
        info.id = id;
        info.idType = effect;
        info.uIcon = icon;
        info.data1 = data1;
        info.usAmount = amount;
        info.realid = id;  // items of one realid replace each other
        info.strName = ("item" + std::to_string(id)).c_str();
        ItemProcessor::getSingleton()->addItem(info);
    }

    fakeserver::FakeGameServer server;
    size_t seen = 0;
};

}  // namespace vqtest
