// The tutorial battle and the opening story on the world map's game scene: their resources
// written (tools/fixtures/TutorialWriter), the armatures loaded, the recording sound engine,
// script globals that note their names, and taps and drags that go in through the view as the
// player's fingers would.
//
//     class MyTest : public vqtest::TutorialFixture {};
//     TEST_F(MyTest, Something) {
//         tutorial()->MapCreation();
//         tapWindow();   // the first tip
//     }
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FighterActionNames.h"
#include "LanguageTextParser.h"
#include "MapFixture.h"
#include "Novicebattle.h"
#include "RecordingAudioEngine.h"
#include "SimpleAudioEngine.h"
#include "TutorialWriter.h"

namespace vqtest {

class TutorialFixture : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        if (HasFatalFailure())
            return;
        SoundKit::RecordingAudioEngine::install();
        ASSERT_TRUE(vqfixture::writeTutorialResources(writable(), bundle.path()));
        for (const char* name : {"warning.mp3", "blackmusic.mp3", "zhuangtian.mp3", "Skills.mp3", "blow_02.mp3",
                                 "change_sheep.mp3", "locknload.mp3", "feiji.mp3", "boom_01.mp3", "winner.mp3",
                                 "typing.mp3", "openmusic.mp3", "denglu_01.mp3", "yuleimove_01.mp3"})
            bundle.write(std::string("common/Audio/") + name, "sound");
        std::vector<std::string> movements;
        for (const VIZeridu::SCString& name : UnitActionNames)
            movements.emplace_back(name.getData());
        for (const vqfixture::BattleUnitArmature& armature : vqfixture::tutorialArmatures(movements))
            preloadArmature(armature);
        LanguageTextParser::purgeSingleton();
        VIZeridu::SCAnimationFactory::purgeSingleton();
    }
    void TearDown() override
    {
        Novicebattle::getSingleton()->resetForTesting();
        LanguageTextParser::purgeSingleton();
        MapFixture::TearDown();
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
    }

    static Novicebattle* tutorial() { return Novicebattle::getSingleton(); }
    static VIZeridu::SCNode* ui() { return CMapMgr::getSingleton()->getGameScene()->getUINode(); }
    static core2d::CCNode* uiChild(int tag) { return ui()->getChildByTag(tag); }
    static std::string text(const char* key) { return LanguageTextParser::getSingleton()->valueOfKey(key); }
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }
    // Runs frames until the test holds (true) or the time is up (false); `took` counts them.
    bool until(const std::function<bool()>& test, float most = 20, int* took = nullptr)
    {
        for (int i = 0; i <= static_cast<int>(most * 60); ++i) {
            if (test()) {
                if (took)
                    *took = i;
                return true;
            }
            frames(1);
        }
        return false;
    }

    // Sounds started since the last look ("name" or "name (looped)"), background music too.
    static std::vector<std::string> soundsStarted()
    {
        std::vector<std::string> out;
        for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::calls())
            if (c.op == "playEffect" || c.op == "playBackgroundMusic")
                out.push_back(c.path.substr(c.path.find_last_of('/') + 1) + (c.loop ? " (looped)" : ""));
        SoundKit::RecordingAudioEngine::clear();
        return out;
    }
    static bool has(const std::vector<std::string>& all, const std::string& one)
    {
        return std::find(all.begin(), all.end(), one) != all.end();
    }

    // A finger down and up at a window point (y upward); two frames first (touch lists are a
    // frame late).
    void tapWindow(core2d::CCPoint at = core2d::CCPoint(240, 160))
    {
        frames(2);
        const float y = director()->getWinSize().height - at.y;
        begin(at.x, y);
        end(at.x, y);
        frames(1);
    }
    void tapNode(core2d::CCNode* node)
    {
        ASSERT_NE(node, nullptr);
        const core2d::CCSize size = node->getContentSize();
        tapWindow(node->convertToWorldSpace(core2d::CCPoint(size.width / 2, size.height / 2)));
    }
    // A drag of the finger from a window point by dx, dy in steps of at most 4 points.
    void drag(core2d::CCPoint from, float dx, float dy)
    {
        frames(2);
        const float h = director()->getWinSize().height;
        begin(from.x, h - from.y);
        frames(1);
        const int steps = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)) / 4) + 1;
        for (int i = 1; i <= steps; ++i) {
            move(from.x + dx * i / steps, h - (from.y + dy * i / steps));
            frames(1);
        }
        end(from.x + dx, h - (from.y + dy));
        frames(1);
    }
    // The window point of a map-object point (y downward on the map).
    core2d::CCPoint onWindow(const core2d::CCPoint& mapPoint)
    {
        QZMainScene* map = maps()->getQZMainScene();
        return map->convertToWorldSpaceAR(core2d::CCPoint(mapPoint.x, map->getMapSize().height - mapPoint.y));
    }
};

}  // namespace vqtest
