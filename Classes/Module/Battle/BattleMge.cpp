#include "BattleMge.h"

#include "BattleBodyReader.h"
#include "CCCommon.h"
#include "CCScheduler.h"

BattleMge* BattleMge::s_singleton = nullptr;

BattleMge* BattleMge::getSingleton()
{
    if (!s_singleton)
        s_singleton = new BattleMge();
    return s_singleton;
}

void BattleMge::purgeSingleton()
{
    // Released, not deleted: whoever still holds the manager (a scheduled selector, a
    // pending action) keeps it alive until it lets go.
    core2d::CCObject* old = s_singleton;
    s_singleton = nullptr;
    if (old) {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

void BattleMge::EndGame(core2d::CCNode*)
{
    m_calls.push_back({"EndGame", 0});
    core2d::CCLog("battle: leaving the battle");
}

void BattleMge::useItemSkill(ItemInfo item, CFighter*)
{
    m_calls.push_back({"useItemSkill", item.id});
}

void BattleMge::Killskills(int skillId)
{
    m_calls.push_back({"Killskills", skillId});
}

void BattleMge::stopWatBattleGotoGameScreen()
{
    m_calls.push_back({"stopWatBattleGotoGameScreen", 0});
}

void BattleMge::useMapitemSendData(HttpDataTrans::WSTransData* msg)
{
    m_calls.push_back({"useMapitemSendData", 0});
    skipMessageBody(msg);
}

void BattleMge::Copy_Resurgenceobj()
{
    m_calls.push_back({"Copy_Resurgenceobj", 0});
}

void BattleMge::Copy_BuyYuleiobj()
{
    m_calls.push_back({"Copy_BuyYuleiobj", 0});
}
