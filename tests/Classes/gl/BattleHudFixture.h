// The battle HUD on the battle ground of BattleFixture: the HUD's pictures (each a flat colour
// of its own) and armatures written and loaded, the recording sound engine, the player's unit
// as the battle's current unit, and touches that go in through the view.
//
//     class MyTest : public vqtest::BattleHudFixture {};
//     TEST_F(MyTest, Something) {
//         hud()->battleUIBzInterfaceNode();
//         seconds(0.5f);
//     }
#pragma once

#include <string>

#include "BattleFixture.h"
#include "BattleHudWriter.h"
#include "CCEGLView.h"
#include "GameScene.h"
#include "RecordingAudioEngine.h"
#include "SimpleAudioEngine.h"

namespace vqtest {

class BattleHudFixture : public BattleFixture {
protected:
    static constexpr int kPlayer = 7;

    void SetUp() override
    {
        BattleFixture::SetUp();
        if (HasFatalFailure())
            return;
        SoundKit::RecordingAudioEngine::install();
        ASSERT_TRUE(vqfixture::writeBattleHudImages(bundle.path()));
        digitStrip("common/battle/bat11.pn", 9, 11);
        bundle.write("common/Audio/buy.mp3", "sound");
        for (const vqfixture::BattleUnitArmature& armature : vqfixture::battleHudArmatures())
            preloadArmature(armature);
        unit = addUnit(kRedUnit, kPlayer, CFighter::kTypePlayer, 12, 10);
        unit->getFighterInfo().attackDistanceY = 120;
        BattleMge::getSingleton()->setcurPlayID(kPlayer);
    }
    void TearDown() override
    {
        BattleFixture::TearDown();
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
    }

    static BattleUIMge* hud() { return BattleUIMge::getSingleton(); }
    static VIZeridu::SCNode* ui() { return CMapMgr::getSingleton()->getGameScene()->getUINode(); }
    static core2d::CCNode* uiChild(int tag) { return ui()->getChildByTag(tag); }
    // A child by a path of tags from parent.
    static core2d::CCNode* child(core2d::CCNode* parent, std::initializer_list<int> tags)
    {
        for (int tag : tags)
            parent = parent ? parent->getChildByTag(tag) : nullptr;
        return parent;
    }
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }

    // One touch (id 0) at a window point, through the view; draw two frames first (touch lists
    // are a frame late).
    void tap(const core2d::CCPoint& at)
    {
        frames(2);
        send(&core2d::CCEGLView::handleTouchesBegin, at);
        send(&core2d::CCEGLView::handleTouchesEnd, at);
    }
    void tapOn(core2d::CCNode* node)
    {
        ASSERT_NE(node, nullptr);
        frames(2);
        const core2d::CCSize size = node->getContentSize();
        const core2d::CCPoint at = node->convertToWorldSpace(core2d::CCPoint(size.width / 2, size.height / 2));
        send(&core2d::CCEGLView::handleTouchesBegin, at);
        send(&core2d::CCEGLView::handleTouchesEnd, at);
    }

    // The window pixel at a point of the window (y upward).
    Rgba pixelAt(const core2d::CCPoint& p) { return readPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
    static Rgba colourOf(const char* image)
    {
        const vqfixture::HudImage* i = vqfixture::battleHudImage(image);
        return i ? Rgba{i->rgba[0], i->rgba[1], i->rgba[2], i->rgba[3]} : Rgba{0, 0, 0, 0};
    }

    CFighter* unit = nullptr;

private:
    void send(void (core2d::CCEGLView::*entry)(int, const int64_t[], const float[], const float[]),
              const core2d::CCPoint& at)
    {
        const int64_t id = 0;
        const float x = at.x;
        const float viewY = director()->getWinSize().height - at.y;
        (view().*entry)(1, &id, &x, &viewY);
    }
};

}  // namespace vqtest
