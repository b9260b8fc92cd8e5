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

#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "ItemProcessor.h"
#include "SCLabel.h"
#include "SentLink.h"
#include "TipWindow.h"

namespace vqtest {

class BattleItemsFixture : public BattleFlowFixture {
protected:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(link.connect());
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
        link.disconnect();
        BattleFlowFixture::TearDown();
    }

    // A flat picture of 8 x 8 pixels under common/.
    void picture(const std::string& name, uint8_t shade = 90)
    {
        bundle.write("common/" + name, vqfixture::pngRGBA(8, 8, std::vector<uint8_t>(8 * 8 * 4, shade)));
    }

    // What the client sent since the last look, in order.
    std::vector<Sent> sent() { return link.take(); }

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

    SentLink link;
};

}  // namespace vqtest
