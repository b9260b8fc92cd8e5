// The HUD manager's life, where its nodes live, and the tear-down with the map.
#include "BattleUIMge.h"

#include "BattleContext.h"
#include "BattleMge.h"
#include "CCAction.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "Hero.h"
#include "SCBaseScene.h"
#include "SCMainScene.h"
#include "SCNode.h"


BattleUIMge* BattleUIMge::getSingleton()
{
    return BattleContext::running().hud();
}

void BattleUIMge::purgeSingleton()
{
    // Released, not deleted: a pending action's call-back holds the manager until it lets go.
    BattleUIMge* old = BattleContext::running().takeHud();
    if (old) {
        core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(old);
        old->release();
    }
}

BattleUIMge::~BattleUIMge() = default;

VIZeridu::SCNode* BattleUIMge::uiNode()
{
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    return scene ? scene->getUINode() : nullptr;
}

VIZeridu::SCNode* BattleUIMge::runningUINode()
{
    VIZeridu::SCBaseScene* scene = VIZeridu::SCBaseScene::getRunningScene();
    return scene ? scene->getUINode() : nullptr;
}

VIZeridu::SCMainScene* BattleUIMge::mapScene()
{
    return CMapMgr::getSingleton()->getMainScene();
}

DrawBzNode* BattleUIMge::curveEditorOnView()
{
    // The game scene is fetched once: it must be the running one, and its UI node holds the
    // panel the editor sits on.
    if (!curveEditor)
        return nullptr;
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    if (!scene || core2d::CCDirector::sharedDirector()->getRunningScene() != scene)
        return nullptr;
    return keptCurveEditor(scene->getUINode());
}

CFighter* BattleUIMge::currentUnit() const
{
    return battleContext().battle()->getcurPlay();
}

VIZeridu::SCNode* BattleUIMge::panel()
{
    VIZeridu::SCNode* ui = uiNode();
    return ui ? dynamic_cast<VIZeridu::SCNode*>(ui->getChildByTag(kTagPanel)) : nullptr;
}

int BattleUIMge::bombsLeft() const
{
    const Hero* hero = Hero::getSingleton();
    const int left = hero->torpedoLimit - hero->torpedoesUsed;
    return left > 0 ? left : 0;
}

void BattleUIMge::releaseBattleScreen()
{
    stopMarch();
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // In this order: the PvP panels, the tips and bars, the panel, the treasure battle's
    // display, the turn timer and last the exit button.
    static const int kTags[] = {8000,  80,    81,    82,    2100,  9222,  9223,  9224,  9225,  9226,  9227,
                                9228,  9229,  14100, 4100,  4110,  4111,  4112,  54322, 54323, 54324, 54325,
                                54326, 54327, 54328, 54329, 4102,  4103,  1600,  70022, 10021, 12010, 15010,
                                16010, 16011, 1202,  1201,  1203,  1203,  1501,  1774};
    for (int tag : kTags)
        ui->removeChildByTag(tag, true);
    curveEditor = chargeBar = chargeFill = chargeHead = nullptr;
}
