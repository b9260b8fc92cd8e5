// The player's turn on the HUD's battle ground (BattleHudFixture): the bottom panel built, the
// turn timer's armature and digit strip, the battle's sounds, and the manager in the player's
// turn. Touches go to the manager as the map manager hands them over (window points).
#pragma once

#include <string>

#include "BattleHudFixture.h"
#include "BattleMge.h"
#include "DrawBzNode.h"
#include "NotedLuaGlobals.h"
#include "SCLabel.h"

namespace vqtest {

class BattleFlowFixture : public BattleHudFixture {
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* sound : {"zhuangtian.mp3", "countdown_01.mp3", "lost.mp3", "winner.mp3"})
            bundle.write(std::string("common/Audio/") + sound, "sound");
        preload("object_1002", std::vector<std::string>{"object_1002_02"}, Rgba{200, 0, 200, 255});
        // Pictures named ".png" ship as ".pn".
        digitStrip("common/img/img0060.pn", 73, 101);
        // The map's scales as a launched stage has them (closing the charge bar goes to the
        // smallest).
        scene->setMaxScale(1);
        scene->setScale(1);
        hud()->battleUIBzInterfaceNode();
        ok(noteUndefinedGlobals());
    }
    void TearDown() override
    {
        ok("setmetatable(_G, nil)");
        BattleHudFixture::TearDown();
    }

    // The script globals called since the last look, in order.
    std::vector<std::string> scriptCalls() { return notedGlobals(L); }

    static BattleMge* battle() { return BattleMge::getSingleton(); }

    // The player's turn as the step machine leaves it, before the timer opens.
    void playersTurn()
    {
        BattleMge* b = battle();
        b->curAttackId = kPlayer;
        b->shotFired = false;
        b->inputLocked = false;
        b->moveMode = 0;
        b->result = BattleMge::kResultRunning;
        b->turnSeconds = 20;
        b->subattackmoveTip = 1;
    }

    // The window point over the unit's position moved by (dx, dy) map units (y downward).
    core2d::CCPoint nearUnit(float dx, float dy = 0)
    {
        const core2d::CCPoint at = unit->getPosition();
        return tapAt(at.x + dx, at.y + dy);
    }

    // Touch down on the unit, drag by dx (window units), nothing lifted.
    void chargeBy(float dx)
    {
        battle()->clickToPoint(nearUnit(0));
        battle()->TouchMoveAtMapToPoint(nearUnit(dx));
    }

    static int played(const char* sound)
    {
        int n = 0;
        for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::callsOf("playEffect"))
            n += c.path.find(sound) != std::string::npos;
        return n;
    }

    // The turn timer's seconds label; null while no timer is shown.
    static VIZeridu::SCLabel* timerLabel()
    {
        return dynamic_cast<VIZeridu::SCLabel*>(child(ui(), {BattleMge::kTagBattleTimer, 1}));
    }
    static std::string timerText()
    {
        VIZeridu::SCLabel* label = timerLabel();
        return label && label->getText() ? label->getText() : "";
    }
};

}  // namespace vqtest
