// Battle units that fire, hit and get hurt: the battle ground of BattleFixture with the sound
// engine recording, the sound files the units ask for, the effect armatures of hits and statuses
// (hit flash, ice, sheep, anchor), a projectile look, the frame animations of healing, shield and
// burn, and the digit strips of the damage and healing numbers.
//
// Looks: kShotLook is a projectile whose flight movements "_01", "_02", "_03" show a small
// yellow block (20 x 20, a collider on its outline).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "GlobalFunction.h"
#include "Hero.h"
#include "RecordingAudioEngine.h"
#include "SCImage.h"
#include "SimpleAudioEngine.h"
#include "SkillFighter.h"
#include "TurnEndLog.h"

namespace vqtest {

class CombatFixture : public BattleFixture {
protected:
    static constexpr const char* kShotLook = "shot_t";
    static constexpr Rgba kYellow{240, 220, 20, 255};

    void SetUp() override
    {
        BattleFixture::SetUp();
        SoundKit::RecordingAudioEngine::install();
        ableEffectMusic = true;
        for (const char* name : {"blow_02.mp3", "hurt_a.mp3", "die_b.mp3", "laugh_05.mp3", "Double fire.mp3",
                                 "afraid_01.mp3", "change_sheep.mp3", "character_luca_launch_02.mp3",
                                 "yuleimove_01.mp3", "whirr.mp3"})
            bundle.write(std::string("common/Audio/") + name, "sound");
        preload("object_1041", {"object_1041_01"}, Rgba{255, 255, 255, 255});
        preload("object_1046", {"object_1046_01", "object_1046_02", "object_1046_03"}, Rgba{160, 220, 255, 255});
        preload("object_1011", {"object_1011_01"}, Rgba{250, 250, 250, 255});
        preload("object_1028", {"object_1028_01", "object_1028_02"}, Rgba{90, 90, 90, 255});
        vqfixture::BattleUnitArmature shot;
        shot.name = kShotLook;
        shot.movements = {std::string(kShotLook) + "_01", std::string(kShotLook) + "_02", std::string(kShotLook) + "_03"};
        shot.size = 20;
        shot.rgba[0] = kYellow.r, shot.rgba[1] = kYellow.g, shot.rgba[2] = kYellow.b, shot.rgba[3] = kYellow.a;
        preloadArmature(shot);
        effectAnimations({201501, 201701, 600501});
        digitStrip("common/img/img0056.pn", 41, 57);
        digitStrip("common/img/img0057.pn", 41, 57);
        digitStrip("common/img/img0062.pn", 34, 41);
        turnLog.install();
    }
    void TearDown() override
    {
        turnLog.uninstall();
        BattleFixture::TearDown();
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
        Hero::purgeSingleton();
    }

    // The file names of the sound effects played, in order.
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::callsOf("playEffect"))
            names.push_back(c.path.substr(c.path.find_last_of('/') + 1) + (c.loop ? " (looped)" : ""));
        return names;
    }
    static void clearSounds() { SoundKit::RecordingAudioEngine::clear(); }

    // The units whose turn ended since the test began or the last clearTurnEnds(), in order.
    const std::vector<int>& turnEnds() const { return turnLog.ids; }
    void clearTurnEnds() { turnLog.ids.clear(), turnLog.deaths.clear(); }
    // The dead units that left the battle since then, in order.
    const std::vector<int>& deaths() const { return turnLog.deaths; }
    // Energy bubbles flying on the UI node (tags 0-4); their picture is the test's to write.
    static int bubbles()
    {
        VIZeridu::SCNode* ui = CMapMgr::getSingleton()->getGameScene()->getUINode();
        int n = 0;
        for (int tag = 0; tag < 5; ++tag)
            n += dynamic_cast<VIZeridu::SCImage*>(ui->getChildByTag(tag)) != nullptr;
        return n;
    }

    // A unit that fires kShotLook over its record's range (300) with its own skill 31.
    CFighter* shooter(int id, int type, int cellX = 5, int cellY = 10, int facing = CFighter::kFacingRight)
    {
        battleFighterInfo info = record(kRedUnit, id, cellX, cellY);
        info.ucDir = static_cast<uint8_t>(facing);
        info.bomblook = kShotLook;
        info.skillInfo.id = 31;
        CFighter* unit = CFighter::create(info, true, false);
        unit->setType(type);
        scene->addElement(unit);
        unit->setPosition(unit->getPosition());
        return unit;
    }
    // The shots on the map, in element order.
    std::vector<SkillFighter*> shots()
    {
        std::vector<SkillFighter*> out;
        for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
            if (auto* shot = dynamic_cast<SkillFighter*>(element))
                out.push_back(shot);
        return out;
    }
    // The shots on the map not in `seen`, in element order, added to it. Shots are told apart
    // by their object id: a shot made after another one died may take its address.
    std::vector<SkillFighter*> newShots(std::set<uint32_t>& seen)
    {
        std::vector<SkillFighter*> out;
        for (SkillFighter* s : shots())
            if (seen.insert(s->m_uID).second)
                out.push_back(s);
        return out;
    }

    // The shooter's own shot of that index, launched now. Each shot flies in a running battle:
    // a turn that ended before, with no player's unit on this map, lost the battle.
    SkillFighter* fire(CFighter* from, int index = 0)
    {
        BattleMge::getSingleton()->result = BattleMge::kResultRunning;
        const size_t before = shots().size();
        from->OrdinarySkill(index);
        const std::vector<SkillFighter*> all = shots();
        return all.size() > before ? all.back() : nullptr;
    }
    // Frames until the shot has left the map (at most n); false when it is still there. The
    // shot is followed by its object id, which no later shot at its address can share.
    bool flyOut(SkillFighter* shot, int n = 120)
    {
        uint32_t id = 0;
        for (SkillFighter* s : shots())
            if (s == shot)
                id = s->m_uID;
        for (int i = 0; i < n; ++i) {
            bool there = false;
            for (SkillFighter* s : shots())
                there = there || (id && s->m_uID == id);
            if (!there)
                return true;
            frames(1);
        }
        return false;
    }

    // Frames for that many seconds at 1/60 s each.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

private:
    TurnEndLog turnLog;
};

}  // namespace vqtest
