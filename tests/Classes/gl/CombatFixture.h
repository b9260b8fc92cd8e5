// Battle units that fire, hit and get hurt: the battle ground of BattleFixture with the sound
// engine recording, the sound files the units ask for, the effect armatures of hits and statuses
// (hit flash, ice, sheep, anchor), a projectile look, the frame animations of healing, shield and
// burn, and the digit strips of the damage and healing numbers.
//
// Looks: kShotLook is a projectile whose flight movements "_01", "_02", "_03" show a small
// yellow block (20 x 20, a collider on its outline).
#pragma once

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "GlobalFunction.h"
#include "Hero.h"
#include "PlistAnimationWriter.h"
#include "PngWriter.h"
#include "RecordingAudioEngine.h"
#include "SCAnimationFactory.h"
#include "SimpleAudioEngine.h"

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
    }
    void TearDown() override
    {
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

    // The battle manager's hand-overs of one operation, as "op value[ args]".
    static std::vector<std::string> battleCalls(const std::string& op)
    {
        std::vector<std::string> out;
        for (const BattleMge::Call& c : BattleMge::getSingleton()->calls())
            if (c.op == op)
                out.push_back(c.op + " " + std::to_string(c.value) + (c.args.empty() ? "" : " " + c.args));
        return out;
    }
    // The calls of a stand-in's log that start with the operation.
    static std::vector<std::string> logged(const std::vector<std::string>& log, const std::string& op)
    {
        std::vector<std::string> out;
        for (const std::string& c : log)
            if (c == op || c.rfind(op + " ", 0) == 0)
                out.push_back(c);
        return out;
    }

    // Frames for that many seconds at 1/60 s each.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A digit strip of ten cells w x h; digit d is its own colour (digitColour).
    void digitStrip(const std::string& name, int w, int h)
    {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 10 * w; ++x) {
                const Rgba c = digitColour(x / w);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, 255});
            }
        bundle.write(name, vqfixture::pngRGBA(uint32_t(10 * w), uint32_t(h), pixels));
    }
    static Rgba digitColour(int d)
    {
        return Rgba{static_cast<uint8_t>(25 * d), static_cast<uint8_t>(255 - 25 * d), static_cast<uint8_t>(d % 2 * 255),
                    255};
    }

    // Sprite-sheet animations of two frames, each listed for the factory under its own id.
    void effectAnimations(const std::vector<int>& ids)
    {
        std::vector<std::pair<int, std::vector<unsigned>>> listed;
        for (int g : ids) {
            vqfixture::PlistAnimationFile file;
            file.textureFileName = std::to_string(g) + ".png";
            for (const char* place : {"01", "02"}) {
                vqfixture::PlistAnimationFrame f;
                f.name = std::to_string(g) + place;
                f.width = f.height = 8;
                file.frames.push_back(f);
            }
            bundle.write("common/ani/plist/" + std::to_string(g) + ".plist", vqfixture::plistAnimationText(file));
            image("common/ani/img/" + std::to_string(g) + ".png", 8, 8, 255, 120, 0);
            listed.push_back({g, {static_cast<unsigned>(g)}});
        }
        bundle.write("common/ani/animationInfo.ini", vqfixture::animationInfoIni(listed));
        VIZeridu::SCAnimationFactory::purgeSingleton();  // reads the list anew
    }

    // An armature written and loaded now, held by the fixture (see preload).
    void preloadArmature(const vqfixture::BattleUnitArmature& armature)
    {
        ASSERT_TRUE(vqfixture::writeBattleUnitArmature(bundle.path(), armature));
        const std::string path = VIZeridu::SCArmatureDataLoadManager::exportFileOf(armature.name.c_str());
        core2d::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
        VIZeridu::SCArmatureDataLoadManager::getSingleton()->addArmatureFileInfoAsync(armature.name.c_str(), nullptr,
                                                                                      nullptr);
    }
};

}  // namespace vqtest
