// The battle manager's game messages over arbitrary bodies, on a running scene with a map scene
// under MAP_SCENE_TAG and a special-objects table: the first byte picks an id of the battle's
// list (1026, 1062, 1240, 2100 and the player-versus-player ids, 2034 and 2036 with their
// sub-commands first in the body), the rest is the tagged body, handed to the game receiver as
// the link would. A match's tool use (1074, 1075, 1082, 2020) may name units that are not on the
// map (the player's unit, 7, is; the first byte's bit 3 makes it the other player's turn); its
// target list never holds more ids than the body could carry (a tag and at least one byte
// apiece), and the battle manager's list of units is empty afterwards. A revival or bought
// torpedoes arrive while a defeat's result window is pending; the
// window's time then passes. Then the granted map items are made at a player's turn and let go
// again. A granted list never holds more pairs than the body could describe (two tagged ints
// each, a tag and at least one byte apiece), and the map never holds two units of the player's
// id. Needs a GL context: a hidden offscreen view.
#include <cstddef>
#include <cstdint>

#include "BattleMge.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "CMonsterMgr.h"
#include "FuzzApplication.h"
#include "FuzzScratchBundle.h"
#include "FuzzView.h"
#include "GameNetReceive.h"
#include "GameNetSend.h"
#include "Hero.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "QZMainScene.h"
#include "TableParser.h"
#include "WSTransData.h"

using HttpDataTrans::WSTransData;

namespace {

// The battle manager's and the treasure battle's ids, then the player-versus-player ones.
const unsigned short kBattleIds[] = {1026, 1062, 1240, 2100, 1033, 1050, 1052, 1053, 1054, 1056, 1057,
                                     1058, 1059, 1073, 1074, 1075, 1082, 1083, 2009, 2010, 2011, 2012,
                                     2019, 2020, 2034, 2036};

bool prepare()
{
    static vqfuzz::ScratchBundle bundle("battle_messages", {});
    if (!bundle.ready() || !vqfuzz::openHiddenView())
        return false;
    static vqfuzz::FuzzApplication application;
    const char rows[] = "80|0|4|5|0|1|10|3|100|100|0|none|stand\n81|2|4|5|0|1|10|3|100|100|0|none|stand\n";
    if (!bundle.write("common/table/s_instance_special_objects.txt", reinterpret_cast<const uint8_t*>(rows),
                      sizeof(rows) - 1))
        return false;
    core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(core2d::CCLuaEngine::engine());
    core2d::CCDirector* director = core2d::CCDirector::sharedDirector();
    director->setOpenGLView(&core2d::CCEGLView::sharedOpenGLView());
    core2d::CCScene* running = core2d::CCScene::node();
    QZMainScene* map = QZMainScene::node();
    running->addChild(map, 0, CMapMgr::MAP_SCENE_TAG);
    director->runWithScene(running);
    director->mainLoop();  // the scene becomes the running one
    TableParser::getSingleton()->inituserMapitem();
    GameNetSend::getInstance()->m_announcementAsked = 1;
    GameNetReceive::getInstance()->initNetReceive();
    return director->getRunningScene() == running;
}

// A unit of that id on the map scene (no armature: a look that names none).
void placeUnit(int id)
{
    core2d::CCNode* map = core2d::CCDirector::sharedDirector()->getRunningScene()->getChildByTag(CMapMgr::MAP_SCENE_TAG);
    auto* scene = dynamic_cast<QZMainScene*>(map);
    if (!scene)
        return;
    battleFighterInfo info;
    info.idRole = static_cast<uint32_t>(id);
    info.nCurrLife = info.nMaxLife = 100;
    info.usPosX = 3;
    info.usPosY = 3;
    CFighter* unit = CFighter::create(info, true, false);
    unit->setType(CFighter::kTypePlayer);
    scene->addElement(unit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = prepare();
    if (!ready || size < 1)
        return 0;
    const unsigned short id = kBattleIds[data[0] % (sizeof(kBattleIds) / sizeof(kBattleIds[0]))];
    const size_t bodySize = size - 1 > 65000 ? 65000 : size - 1;
    WSTransData message(id);
    if (bodySize)
        message.Write(data + 1, static_cast<unsigned short>(bodySize));
    message.readCode();
    BattleMge* battle = BattleMge::getSingleton();
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    const bool toolUse = id == 1074 || id == 1075 || id == 1082 || id == 2020;
    PVPBattle* pvp = PVPBattle::getSingleton();
    if (toolUse) {
        pvp->isPvp1v1 = true;
        pvp->myId = 7;
        pvp->actingId = data[0] & 8 ? 8 : 7;
        battle->setcurPlayID(7);
        placeUnit(7);
    } else if (id == 1062 || id == 1240) {
        // The defeat's window is pending when the answer comes.
        battle->result = BattleMge::kResultDefeat;
        scheduler->scheduleSelector(schedule_selector(BattleMge::openOver_AchievementWnd), battle,
                                    BattleMge::kDefeatWindowDelay, false);
    }
    GameNetReceive::getInstance()->process(id, &message);
    for (int i = 0; i < 3; ++i)
        scheduler->tick(1.0f);

    if (battle->useItemInfos.size() * 4 > bodySize)
        __builtin_trap();
    // A treasure battle's schedule holds no more entries than the body could describe (four
    // tagged ints each), and no row places more than its five slots.
    if (Profitbattle::getSingleton()->getBoxSchedule().size() * 8 > bodySize)
        __builtin_trap();
    // The PvP manager's lists hold no more entries than the body could describe: a participant
    // takes 17 values, a hurt 3, a status or a critical hurt 2, a target 1, each value at least
    // two bytes; a room holds four players.
    if (pvp->fighterInfos.size() * 34 > bodySize || pvp->keptHurts.size() * 6 > bodySize ||
        pvp->criticalHurts.size() * 4 > bodySize || pvp->pendingStatuses.size() * 4 > bodySize ||
        pvp->activeStatuses.size() * 4 > bodySize || pvp->toolTargets.size() * 2 > bodySize ||
        pvp->roomPlayInfo.num > RoomPlayInfo::kPlaces || pvp->roomPlayInfo.num < 0 ||
        !battle->enemyTargets.empty())
        __builtin_trap();
    int players = 0;
    if (core2d::CCNode* map = core2d::CCDirector::sharedDirector()->getRunningScene()->getChildByTag(CMapMgr::MAP_SCENE_TAG))
        if (auto* scene = dynamic_cast<QZMainScene*>(map))
            for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
                if (auto* unit = dynamic_cast<CFighter*>(element))
                    players += battle->getcurPlayID() != 0 && unit->getId() == battle->getcurPlayID();
    if (players > 1)
        __builtin_trap();
    battle->crareUseMapitem();
    battle->removeAllUseMapitem();
    if (core2d::CCNode* map = core2d::CCDirector::sharedDirector()->getRunningScene()->getChildByTag(CMapMgr::MAP_SCENE_TAG))
        if (auto* scene = dynamic_cast<QZMainScene*>(map))
            scene->removeAllElements();
    Profitbattle::purgeSingleton();
    PVPBattle::purgeSingleton();
    CMonsterMgr::getSingleton()->removeAllMonster();
    BattleMge::purgeSingleton();
    Hero::purgeSingleton();
    core2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
    return 0;
}
