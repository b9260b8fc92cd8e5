// The treasure battle on the world map's game scene: its resources written
// (tools/fixtures/TreasureWriter), the armatures loaded, the player model's submarine, the
// recording sound engine, script globals that note their names, and taps that go in through the
// view as the player's fingers would.
//
//     class MyTest : public vqtest::TreasureFixture {};
//     TEST_F(MyTest, Something) {
//         start(1, 10, 30, {});   // the battle's data, the map launched and loaded
//         tapMap(point);          // a finger on a map-object point
//     }
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BattleTrace.h"
#include "LanguageTextParser.h"
#include "MapFixture.h"
#include "MapobjFighter.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "RecordingAudioEngine.h"
#include "SCAnimationFactory.h"
#include "SCSortArray.h"
#include "SimpleAudioEngine.h"
#include "TableParser.h"
#include "TreasureWriter.h"

namespace vqtest {

// One line per trace event, with the tick it happened in.
struct TreasureTrace : BattleTrace::Observer {
    std::vector<std::string> lines;
    std::vector<unsigned> ticks;
    void onLine(unsigned int tick, const std::string& line) override
    {
        lines.push_back(line);
        ticks.push_back(tick);
    }
    int count(const std::string& event) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.rfind(event + " ", 0) == 0; }));
    }
};

class TreasureFixture : public MapFixture {
protected:
    static constexpr int kUnit = Profitbattle::kPlayerId;

    void SetUp() override
    {
        MapFixture::SetUp();
        if (HasFatalFailure())
            return;
        SoundKit::RecordingAudioEngine::install();
        ASSERT_TRUE(vqfixture::writeTreasureResources(writable(), bundle.path()));
        for (const char* name : {"blackmusic.mp3", "countdown_01.mp3", "boom_01.mp3", "star_jiesuan_01.mp3",
                                 "boxdown.mp3", "coin.mp3", "yuleimove_01.mp3"})
            bundle.write(std::string("common/Audio/") + name, "sound");
        for (const vqfixture::BattleUnitArmature& armature : vqfixture::treasureArmatures())
            preloadArmature(armature);
        LanguageTextParser::purgeSingleton();
        TableParser::purgeSingleton();
        TableParser::getSingleton()->initData();  // as the game's start-up reads the tables
        VIZeridu::SCAnimationFactory::purgeSingleton();
        // The player model's submarine of the prepared type (0).
        auto* info = new SRV_USER_INFO();
        info->nID = 5;
        info->ucLevel = 3;
        battleFighterInfo sub = record(kRedUnit, 5, 1, 1);
        sub.szName = "Seeker";
        info->subData.push_back(sub);
        Hero::getSingleton()->setHeroInfo(info);
    }
    void TearDown() override
    {
        BattleTrace::setObserver(nullptr);
        Profitbattle::purgeSingleton();
        LanguageTextParser::purgeSingleton();
        MapFixture::TearDown();
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
    }

    static Profitbattle* treasure() { return Profitbattle::getSingleton(); }
    static VIZeridu::SCNode* ui() { return CMapMgr::getSingleton()->getGameScene()->getUINode(); }
    static core2d::CCNode* uiChild(int tag) { return ui()->getChildByTag(tag); }
    static core2d::CCNode* stripChild(int tag)
    {
        core2d::CCNode* strip = uiChild(Profitbattle::kTagStrip);
        return strip ? strip->getChildByTag(tag) : nullptr;
    }
    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }

    // Starts a battle as message 2100 would, without the link, and waits until its map has
    // loaded; the manager's start has then run.
    void start(int group, int secondsLimit, int power, std::vector<boxData> schedule)
    {
        treasure()->setBattleData(group, secondsLimit, power, std::move(schedule));
        treasure()->MapCreation();
        awaitMap();
        ASSERT_NE(uiChild(Profitbattle::kTagCover), nullptr) << "the battle did not start";
    }

    CFighter* unit() { return BattleMge::getSingleton()->getcurBattlePlay(kUnit); }
    // Map objects of the type still in play (not taken or broken), in the scene's order.
    std::vector<MapobjFighter*> objects(int type)
    {
        std::vector<MapobjFighter*> out;
        VIZeridu::SCMainScene* map = maps()->getMainScene();
        for (VIZeridu::SCSortObject* element : map->arrayOfElement()->getVector())
            if (auto* object = dynamic_cast<MapobjFighter*>(element))
                if (object->getType() == type && !object->getIsRemoved())
                    out.push_back(object);
        return out;
    }

    // The window point (y upward) of a map-object point (y downward on the map).
    core2d::CCPoint onWindow(const core2d::CCPoint& mapPoint)
    {
        QZMainScene* map = maps()->getQZMainScene();
        return map->convertToWorldSpaceAR(core2d::CCPoint(mapPoint.x, map->getMapSize().height - mapPoint.y));
    }
    // A finger down and up on the map-object point, through the view.
    void tapMap(const core2d::CCPoint& mapPoint)
    {
        const core2d::CCPoint at = onWindow(mapPoint);
        const float y = director()->getWinSize().height - at.y;
        begin(at.x, y);
        end(at.x, y);
    }

    // Sounds started since the last look (file names), background music too.
    static std::vector<std::string> soundsStarted()
    {
        std::vector<std::string> out;
        for (const SoundKit::SoundCall& c : SoundKit::RecordingAudioEngine::calls())
            if (c.op == "playEffect" || c.op == "playBackgroundMusic")
                out.push_back(c.path.substr(c.path.find_last_of('/') + 1));
        SoundKit::RecordingAudioEngine::clear();
        return out;
    }
};

}  // namespace vqtest
