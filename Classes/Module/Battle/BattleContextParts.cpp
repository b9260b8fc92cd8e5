// The running battle's parts: its listeners, installed when it is made and taken back at its
// end, and its managers, made on first use, handed over or released at the end. Apart from the
// context's own file so that a unit may hold a context without its file reaching the managers'
// (the include rules keep the units below the managers).
#include "BattleContext.h"

#include "BattleHudSink.h"
#include "BattleMapStarts.h"
#include "BattleMapTouches.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleOccludedOBJMge.h"
#include "BattleTraceSink.h"
#include "BattleTurnFlow.h"
#include "BattleUIMge.h"
#include "CCAction.h"
#include "CMapMgr.h"
#include "GuidedLevelBattleMode.h"
#include "Novicebattle.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "PvpBattleMode.h"
#include "RecordedOpponentBattleMode.h"
#include "RoomBattleMode.h"
#include "StageBattleMode.h"
#include "TreasureBattleMode.h"
#include "TutorialBattleMode.h"

namespace {

template <typename Part>
Part* take(Part*& slot)
{
    Part* part = slot;
    slot = nullptr;
    return part;
}

}  // namespace

struct BattleContext::Listeners {
    explicit Listeners(BattleContext& battle) : starts(battle), touches(battle), turns(battle) {}

    BattleMapStarts starts;
    BattleMapTouches touches;
    BattleTraceSink trace;
    BattleTurnFlow turns;
    BattleHudSink hud;
    // The map's listeners before this battle's, put back when it ends.
    MapBattleListener* previousStarts = CMapMgr::getBattleListener();
    MapTouchListener* previousTouches = CMapMgr::getTouchListener();
};

BattleContext::BattleContext() : listeners_(std::make_unique<Listeners>(*this))
{
    CMapMgr::setBattleListener(&listeners_->starts);
    CMapMgr::setTouchListener(&listeners_->touches);
    // The trace hears the units first, so that its lines come before whatever the turn flow
    // and the HUD do about the same report.
    events_.install(&listeners_->trace);
    events_.install(&listeners_->turns);
    events_.install(&listeners_->hud);
}

BattleContext::~BattleContext()
{
    if (CMapMgr::getBattleListener() == &listeners_->starts)
        CMapMgr::setBattleListener(listeners_->previousStarts);
    if (CMapMgr::getTouchListener() == &listeners_->touches)
        CMapMgr::setTouchListener(listeners_->previousTouches);
    for (BattleMode*& mode : modes_)
        delete take(mode);
    // Released, not deleted: a pending action may still hold a part until it lets go.
    for (core2d::CCObject* part : {static_cast<core2d::CCObject*>(take(battle_)),
                                   static_cast<core2d::CCObject*>(take(hud_)), static_cast<core2d::CCObject*>(take(pvp_)),
                                   static_cast<core2d::CCObject*>(take(tutorial_)),
                                   static_cast<core2d::CCObject*>(take(treasure_)),
                                   static_cast<core2d::CCObject*>(take(occluders_))})
        if (part)
            part->release();
}

template <typename Part>
Part* BattleContext::made(Part*& slot)
{
    if (!slot)
        slot = new Part();
    return slot;
}

template <typename Part>
Part* BattleContext::owned(Part*& slot)
{
    if (!slot) {
        slot = new Part();
        slot->owner = this;
    }
    return slot;
}

BattleMge* BattleContext::battle()
{
    return owned(battle_);
}

BattleUIMge* BattleContext::hud()
{
    return owned(hud_);
}

PVPBattle* BattleContext::pvp()
{
    return owned(pvp_);
}

Novicebattle* BattleContext::tutorial()
{
    return owned(tutorial_);
}

Profitbattle* BattleContext::treasure()
{
    return owned(treasure_);
}

BattleOccludedOBJMge* BattleContext::occluders()
{
    return made(occluders_);
}

BattleMode& BattleContext::mode()
{
    CMapMgr* map = CMapMgr::existing();
    const bool oneAgainstOneMap = map && map->getIsPvp1v1();
    int kind = kStage;
    if (pvp_ && pvp_->getIsPvpBattle())
        kind = oneAgainstOneMap ? kMatchOnItsMap : kMatch;
    else if (map && map->getIsRoomPvp())
        kind = kRoom;
    else if (treasure_ && treasure_->getIsProfitbattle())
        kind = kTreasure;
    else if (oneAgainstOneMap)
        kind = kRecordedOpponent;
    else if (tutorial_ && tutorial_->isActive)
        kind = kTutorial;
    else if (battle_ && battle_->noviceLevel)
        kind = kGuidedLevel;
    BattleMode*& mode = modes_[kind];
    if (!mode) {
        switch (kind) {
        case kMatch: mode = new PvpBattleMode(*this, false); break;
        case kMatchOnItsMap: mode = new PvpBattleMode(*this, true); break;
        case kRoom: mode = new RoomBattleMode(*this); break;
        case kTreasure: mode = new TreasureBattleMode(*this); break;
        case kRecordedOpponent: mode = new RecordedOpponentBattleMode(*this); break;
        case kTutorial: mode = new TutorialBattleMode(*this); break;
        case kGuidedLevel: mode = new GuidedLevelBattleMode(*this); break;
        default: mode = new StageBattleMode(*this); break;
        }
    }
    return *mode;
}

CMapMgr* BattleContext::map()
{
    return CMapMgr::getSingleton();
}

BattleMge* BattleContext::takeBattle()
{
    return take(battle_);
}

BattleUIMge* BattleContext::takeHud()
{
    return take(hud_);
}

PVPBattle* BattleContext::takePvp()
{
    return take(pvp_);
}

Profitbattle* BattleContext::takeTreasure()
{
    return take(treasure_);
}
