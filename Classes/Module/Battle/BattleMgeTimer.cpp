// The turn timer: a counting armature on the battle's UI node that ticks once a second, sounds
// the last five seconds with a big number and ends the player's turn when time is up; and the
// one-shot move hint five seconds into the turn.
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMonsterMgr.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "Hero.h"
#include "PVPBattle.h"
#include "SCArmatureNode.h"
#include "SCLabel.h"
#include "SCNode.h"
#include "ScriptGlobal.h"

using core2d::CCPoint;

namespace {

// Runs the per-turn clock on the battle's UI node. openBattleTime either tears down a running
// timer, or builds the armature and its label and schedules upBattleTime every second and
// upNoviceBattleTime once after five seconds. upBattleTime counts turnSeconds down on the label
// and flashes a growing number through openWinNumTime from kCountdownFrom down. At zero it sets
// timedOut, removes the timer and ends the turn, unless the mode takes the timeout itself.
// onNextTimeClicked ends the current turn and, when the next unit is the player, clears its move
// tips and faces it toward the monsters.
constexpr int kCountdownFrom = 5;
constexpr int kTimerLabelTag = 1;

core2d::CCScheduler* scheduler()
{
    return core2d::CCScheduler::sharedScheduler();
}

VIZeridu::SCLabel* timerLabel(VIZeridu::SCNode* ui)
{
    core2d::CCNode* timer = ui ? ui->getChildByTag(BattleMge::kTagBattleTimer) : nullptr;
    return timer ? dynamic_cast<VIZeridu::SCLabel*>(timer->getChildByTag(kTimerLabelTag)) : nullptr;
}

}  // namespace

void BattleMge::openBattleTime(bool open)
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    if (!ui)
        return;
    // A timer already shown is removed with its tick whatever open says, so one call either closes
    // a timer or opens one, never both.
    if (ui->getChildByTag(kTagBattleTimer)) {
        ui->removeChildByTag(kTagBattleTimer, true);
        scheduler()->unscheduleSelector(schedule_selector(BattleMge::upBattleTime), this);
        return;
    }
    BattleUIMge* hud = battleContext().hud();
    if (!open) {
        // The closing path only hides the turn hints.
        hud->delplayImg();
        hud->setmoveBznode(false);
        hud->showpvp_moveImgTipNode(false);
        return;
    }
    // timedOut is cleared only when the mode reports that it starts the turn clock.
    if (battleContext().mode().startsTurnClock(turnSeconds))
        timedOut = false;
    VIZeridu::SCArmatureNode* timer = VIZeridu::SCArmatureNode::createWithJsonFile("object_1002");
    if (timer) {
        timer->playWithName("object_1002_02");
        const float height = core2d::CCDirector::sharedDirector()->getWinSize().height;
        timer->setPosition(CCPoint(AutoPos_X(45.2139f), height - AutoPos_Y(130.8558f)));
        timer->setAnchorPoint(CCPoint(0.5f, 0.5f));
        timer->setTag(kTagBattleTimer);
        ui->addChild(timer);
        if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(
                std::to_string(turnSeconds).c_str(), "MarkerFelt-Wide", getFontSize(15))) {
            label->setColor(core2d::ccc4(228, 0, 255, 255));
            label->setAnchorPoint(CCPoint(0.5f, 0.5f));
            label->setPosition(CCPoint(50, 50));
            label->setTag(kTimerLabelTag);
            timer->addChild(label);
        }
    }
    // Unscheduling before each schedule keeps every selector to a single running schedule when the
    // timer is opened again.
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::upBattleTime), this);
    scheduler()->scheduleSelector(schedule_selector(BattleMge::upBattleTime), this, 1.0f, false);
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::upNoviceBattleTime), this);
    scheduler()->scheduleSelector(schedule_selector(BattleMge::upNoviceBattleTime), this, 5.0f, false);
    // The play image is shown only to heroes of level 4 or lower.
    if (Hero::getSingleton()->getLeval() <= 4)
        hud->setplayImg();
    if (subattackmoveTip == 0)
        callScriptGlobal("nbRole_openWnd");
}

void BattleMge::upBattleTime(float)
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    // A beginner's turn never runs out.
    if (!ui || subattackmoveTip == 0)
        return;
    if (turnSeconds > 0) {
        if (!getcurPlay()) {
            scheduler()->unscheduleSelector(schedule_selector(BattleMge::upBattleTime), this);
            return;
        }
        VIZeridu::SCLabel* label = timerLabel(ui);
        // Without the label the tick returns before counting, so turnSeconds stays where it was.
        if (!label)
            return;
        --turnSeconds;
        label->setText(std::to_string(turnSeconds).c_str());
        // From 5 down, every tick sounds and flashes the number: 6 becomes 5 and starts the
        // countdown, while 1 becomes 0, flashes 0 and falls through to the timeout below.
        if (turnSeconds <= kCountdownFrom) {
            playEffectMusic("countdown_01.mp3", false);
            openWinNumTime();
        }
    }
    if (turnSeconds > 0)
        return;
    timedOut = true;
    // The node goes first: what ends the turn may open the next one's timer.
    ui->removeChildByTag(kTagBattleTimer, true);
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::upBattleTime), this);
    // When the mode takes the timeout, it returns here with the timer already gone and the turn
    // not ended.
    if (battleContext().mode().takesTimeout())
        return;
    // In move mode 1 the turn ends through onNextTimeClicked, which also resets moveMode and the
    // move tips.
    if (moveMode == 1)
        onNextTimeClicked(nullptr);
    else
        endCurBallte(getcurPlay());
    battleContext().hud()->ClosePvPPrepare();
    setVnode(false, false);
}

void BattleMge::upNoviceBattleTime(float)
{
    // Unscheduling on the first call makes the hint fire only once per opened timer.
    scheduler()->unscheduleSelector(schedule_selector(BattleMge::upNoviceBattleTime), this);
    BattleUIMge* hud = battleContext().hud();
    // The mode's match-move hint takes priority; the aim-move hint shows only when that one does
    // not apply.
    if (battleContext().mode().hintsMatchMove() && moveTipB == 0)
        hud->showpvp_moveImgTipNode(true);
    else if (movedDuringAim && moveTipA == 0)
        hud->setmoveBznode(true);
}

void BattleMge::openWinNumTime()
{
    VIZeridu::SCNode* ui = battlescene::uiNode();
    char strip[] = "img/img0060.png";
    VIZeridu::SCNode* number =
        ui ? getNumImage(strip, static_cast<unsigned>(turnSeconds < 0 ? 0 : turnSeconds), 73, 101, -1) : nullptr;
    if (!number)
        return;
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    number->setScale(0.1f);
    number->setAnchorPoint(CCPoint(0.5f, 0.5f));
    number->setPosition(CCPoint(win.width / 2, win.height / 2));
    number->setTag(kTagCountdownNumber);
    ui->addChild(number);
    // The number starts at a tenth of its size and grows 15 times to 1.5 over 0.1 s. After a 0.1 s
    // wait EndWinNumTime removes it, so each number lives about 0.2 s.
    number->runAction(core2d::CCSequence::actions(
        core2d::CCScaleBy::actionWithDuration(0.1f, 15), core2d::CCDelayTime::actionWithDuration(0.1f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleMge::EndWinNumTime)), nullptr));
}

void BattleMge::EndWinNumTime(core2d::CCNode* number)
{
    if (number)
        number->removeFromParentAndCleanup(true);
}

void BattleMge::onNextTimeClicked(core2d::CCNode*)
{
    // When the mode reports that the turn end advances the guide, result moves to 203 and the HUD
    // is told.
    if (battleContext().mode().turnEndAdvancesGuide(result)) {
        result = 203;
        noviceLevel = false;
        battleContext().hud()->NoviceLevelMag(result);
    }
    CFighter* player = getcurPlay();
    endCurBallte(player);
    moveMode = 0;
    MonsterPosFace::GetInstance()->unShowMonsterPosition();
    callScriptGlobal("unShowMoveTip");
    // Read again after endCurBallte, so the checks below apply to whichever unit holds the turn
    // now.
    player = getcurPlay();
    if (!player || player->getType() != CFighter::kTypePlayer)
        return;
    player->unShowMoveTip();
    player->EndMovePaoPao();
    std::vector<CCPoint> monsters;
    for (CFighter* other : battlescene::unitsOnMap())
        if (other->getType() == CFighter::kTypeMonster)
            monsters.push_back(other->getPosition());
    // Only monster positions are passed, so the player turns toward the monsters.
    player->autoSetDirection(monsters);
}
