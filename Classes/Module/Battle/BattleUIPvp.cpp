// What player-versus-player turns add to the HUD: the move and next buttons with their hint,
// the pulsing arrow over the acting unit, the waiting banner, and the battle chat's quick
// phrases with their cooling time.
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIHelpers.h"
#include "BattleUIMge.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameNetSend.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCFunction.h"
#include "SCLabel.h"
#include "SCPageScrollBox.h"

using core2d::CCNode;
using core2d::CCPoint;
using battlehud::addImage;
using battlehud::later;
using battlehud::resolves;
using battlehud::winSize;

namespace {

const CCPoint kCentre(0.5f, 0.5f);
constexpr const char* kFont = "MarkerFelt-Wide";

const char* text(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

// Finds a child of the turn panel by a tag path: the panel's tag and the child's tag joined by a
// dash, so panel tag P and child tag C give "P-C". With no UI node it returns null and makes no
// lookup.
CCNode* pvpChild(VIZeridu::SCNode* ui, int tag)
{
    if (!ui)
        return nullptr;
    const std::string path = std::to_string(BattleUIMge::kTagPvpPanel) + "-" + std::to_string(tag);
    return SCFunction::getUiNodeByIdlistAndParent(path.c_str(), ui);
}

// Builds one of the panel's round buttons: a background, forced touch handling, the click handler,
// the tag that pvpChild later looks up, and an inner image centred at (53, 49) on top.
VIZeridu::SCButton* panelButton(VIZeridu::SCNode* panel, int tag, const char* inner, core2d::CCObject* target,
                                core2d::SEL_CallFuncN handler)
{
    VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
    button->setBackgroundImage("battle/bat04.pn");
    button->setTouchForce(true);
    button->setSelectorOnButtonClicked(target, handler);
    button->setTag(tag);
    panel->addChild(button);
    addImage(button, inner, AutoPos(53, 49), kCentre, -1);
    return button;
}

}  // namespace

// ---- the turn panel ----

void BattleUIMge::show_pvp_moveNode()
{
    VIZeridu::SCNode* ui = uiNode();
    // Building happens once: an existing panel under the UI ends the call, so
    // set_pvp_BattleNode_action can call this on every turn without stacking panels.
    if (!ui || ui->getChildByTag(kTagPvpPanel))
        return;
    VIZeridu::SCDragNode* panel = VIZeridu::SCDragNode::node();
    panel->setContentSize(CCWinSize(107, 98));
    panel->setAnchorPoint(CCPoint(0, 0.5f));
    // With its anchor at the left edge and half height, the panel's left side sits 340 scaled
    // units right of screen centre and its middle sits 110 scaled units up.
    panel->setPosition(CCPoint(winSize().width / 2 + AutoPos_X(340), AutoPos_Y(110)));
    panel->setTag(kTagPvpPanel);
    ui->addChild(panel);
    // Without the button background the panel stays empty, with no buttons and no hint, so
    // pvpChild finds nothing later and the show and hide calls on those children do nothing.
    if (!resolves("battle/bat04.pn"))
        return;
    panelButton(panel, kTagPvpMove, "img/img1288.pn", this, callfuncN_selector(BattleUIMge::open_pvp_MoveClicked));
    panelButton(panel, kTagPvpNext, "img/img1533.pn", this, callfuncN_selector(BattleUIMge::on_pvp_NextBattleClicked));

    // The hint starts hidden at its rest position (20, 170) inside the panel;
    // showpvp_moveImgTipNode shows it and makes it bob.
    VIZeridu::SCDragNode* hint = VIZeridu::SCDragNode::node();
    hint->setContentSize(CCWinSize(180, 80));
    hint->setTag(kTagPvpHint);
    hint->setIsVisible(false);
    hint->setPosition(AutoPos(20, 170));
    panel->addChild(hint);
    if (VIZeridu::SCImage* back = addImage(hint, "img/img1080.pn", AutoPos(90, 40), kCentre, -1))
        back->setScale(0.5f);
    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text("str1021"), kFont, getFontSize(8))) {
        label->setColor(core2d::ccc4(0, 0, 0, 255));
        label->setPosition(AutoPos(90, 40));
        label->setAnchorPoint(kCentre);
        hint->addChild(label);
    }
    // This image is anchored at its top middle, so it hangs below the point (70, 10).
    addImage(hint, "img/img1052.pn", AutoPos(70, 10), CCPoint(0.5f, 1), -1);
}

// Only modes with a turn panel take part; in any other mode this call leaves the HUD as it is.
void BattleUIMge::set_pvp_BattleNode_action(bool show)
{
    if (!battleContext().mode().hasTurnPanel())
        return;
    // Makes sure the panel exists before its visibility is set.
    show_pvp_moveNode();
    VIZeridu::SCNode* ui = uiNode();
    if (CCNode* panel = ui ? ui->getChildByTag(kTagPvpPanel) : nullptr)
        panel->setIsVisible(show);
    // A panel that is being shown starts the turn with move mode off.
    if (show)
        battleContext().battle()->moveMode = 0;
    // Passing show through puts the move button up with the panel and hides the next button. On
    // hide the next button is made visible, but it is still hidden because its panel is hidden.
    off_pvp_moveImgNode(show);
}

// Keeps the two buttons opposite, so when both exist exactly one of them is visible.
void BattleUIMge::off_pvp_moveImgNode(bool moveShown)
{
    VIZeridu::SCNode* ui = uiNode();
    if (CCNode* move = pvpChild(ui, kTagPvpMove)) {
        move->setIsVisible(moveShown);
        BattleMge* battle = battleContext().battle();
        // moveTipB works as a one-time latch. The first time the move button is hidden it is set
        // to 1 and the hint is hidden and reset, and every later hide skips that step.
        if (!moveShown && battle->moveTipB == 0) {
            battle->moveTipB = 1;
            showpvp_moveImgTipNode(false);
        }
    }
    if (CCNode* next = pvpChild(ui, kTagPvpNext))
        next->setIsVisible(!moveShown);
}

void BattleUIMge::off_pvp_NextBattleNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (CCNode* panel = ui ? ui->getChildByTag(kTagPvpPanel) : nullptr)
        panel->setIsVisible(false);
}

// Starts move mode: moveMode becomes 1, the move button gives way to the next button, and an
// effect tip announces the change.
void BattleUIMge::open_pvp_MoveClicked(CCNode*)
{
    BattleMge* battle = battleContext().battle();
    battle->moveMode = 1;
    off_pvp_moveImgNode(false);
    showEffectTip(text("str6136"));
    battle->setBzVnode(false, false);
    // Outside room modes, state 11 goes to the peer; room modes send nothing at this point.
    if (!battleContext().mode().hasRoomPanels())
        battleContext().pvp()->pvp_1v1_send_state(11);
    ClosePvPPrepare();
}

// Ends the move: moveMode goes back to 0 and the turn arrow is taken off the acting unit before
// the turn ends in the way the mode needs.
void BattleUIMge::on_pvp_NextBattleClicked(CCNode*)
{
    BattleMge* battle = battleContext().battle();
    battle->moveMode = 0;
    showEffectTip(text("str6137"));
    battle->setVnode(false, false);
    delplayImg();
    VIZeridu::SCNode* ui = uiNode();
    // Room modes end the turn locally after kRoomTurnEndDelay and return early, so the panel is
    // never hidden and nothing is sent from here.
    if (battleContext().mode().hasRoomPanels()) {
        if (ui)
            ui->runAction(later(kRoomTurnEndDelay, this, callfuncN_selector(BattleUIMge::on_pvp_moveEnd)));
        return;
    }
    // Other modes continue only if they relay play. They hide the panel, send state 12, and after
    // kAttackEndDelay report that the attack has ended.
    if (!battleContext().mode().relaysPlay())
        return;
    off_pvp_NextBattleNode();
    battleContext().pvp()->pvp_1v1_send_state(12);
    if (ui)
        ui->runAction(later(kAttackEndDelay, this, callfuncN_selector(BattleUIMge::on_pvp_PvPAttackEnd)));
}

// Reads the acting unit when the delay runs out, not when the button was clicked.
void BattleUIMge::on_pvp_moveEnd(CCNode*)
{
    battleContext().battle()->endCurBallte(battleContext().pvp()->getpvpBattleobj());
}

// Sends the attack end to the server first and only then marks the pvp move as ended.
void BattleUIMge::on_pvp_PvPAttackEnd(CCNode*)
{
    GameNetSend::getInstance()->sendPvPAttackEnd();
    battleContext().pvp()->setpvpMoveEnd();
}

// ---- the move hint ----

void BattleUIMge::showpvp_moveImgTipNode(bool show)
{
    CCNode* hint = pvpChild(uiNode(), kTagPvpHint);
    if (!hint)
        return;
    // Stopping actions first keeps an older bob loop from running next to a new one, or from
    // moving a hint that is hidden.
    hint->stopAllActions();
    if (!show) {
        // Hiding puts the hint back at (20, 170), so the next show always starts from the same
        // place.
        hint->setPosition(AutoPos(20, 170));
        hint->setIsVisible(false);
        return;
    }
    hint->setIsVisible(true);
    showpvp_moveImgTipNodecall(hint);
}

// Bob loop: each call moves the hint for 0.6 s to the other of two heights and then calls itself
// again.
void BattleUIMge::showpvp_moveImgTipNodecall(CCNode* hint)
{
    // Once the hint is hidden or missing, this check ends the loop.
    if (!hint || !hint->getIsVisible())
        return;
    // Above 170 means the hint sits near 175, so it heads down to 170; otherwise it goes up to
    // 175. Starting from rest at 170, the first leg goes to 175, then 170, then 175, and so on.
    const float y = hint->getPositionY() > AutoPos_Y(170) ? 170 : 175;
    hint->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(0.6f, AutoPos(20, y)),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::showpvp_moveImgTipNodecall)),
        nullptr));
}

// ---- the turn arrow ----

void BattleUIMge::setplayImg()
{
    // The arrow hangs on the overlay node of the unit that is acting now; with no acting unit or
    // no overlay, nothing happens.
    CFighter* acting = battleContext().pvp()->getpvpBattleobj();
    VIZeridu::SCNode* overlay = acting ? acting->getUINode() : nullptr;
    if (!overlay)
        return;
    CCNode* arrow = overlay->getChildByTag(kTagTurnArrow);
    // The arrow is made once for each overlay and reused, so later calls only restart its pulse.
    if (!arrow) {
        VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile("img/img1392.png");
        if (!image)
            return;
        image->setTag(kTagTurnArrow);
        image->setPosition(CCPoint(0, 0));
        image->setAnchorPoint(CCPoint(0.5f, 0));
        // Rotation depends on facing: 90 for kFacingLeft and -90 otherwise. The base anchor makes
        // the arrow grow out from the overlay's origin.
        image->setRotation(acting->getDirection() == CFighter::kFacingLeft ? 90 : -90);
        image->setScaleY(0.1f);
        overlay->addChild(image);
        arrow = image;
    }
    arrow->stopAllActions();
    playimgCall(arrow);
}

// Pulse loop: the height snaps to 0.1, grows back to full in 0.6 s, and then this method runs
// again. It repeats until the arrow's actions are stopped or the arrow is removed.
void BattleUIMge::playimgCall(CCNode* arrow)
{
    if (!arrow)
        return;
    arrow->setScaleY(0.1f);
    arrow->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(0.6f, 1, 1),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::playimgCall)), nullptr));
}

// Removes the arrow only from the unit that is acting at the time of the call.
void BattleUIMge::delplayImg()
{
    CFighter* acting = battleContext().pvp()->getpvpBattleobj();
    if (VIZeridu::SCNode* overlay = acting ? acting->getUINode() : nullptr)
        overlay->removeChildByTag(kTagTurnArrow, true);
}

// ---- the waiting banner ----

void BattleUIMge::showPvPWatTip()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Any earlier banner is removed first, so repeated calls leave only one.
    ui->removeChildByTag(kTagWaitBanner, true);
    const core2d::CCSize win = winSize();
    VIZeridu::SCDragNode* banner = VIZeridu::SCDragNode::node();
    banner->setContentSize(core2d::CCSize(win.width, AutoPos_H(100)));
    banner->setTag(kTagWaitBanner);
    banner->setPosition(CCPoint(0, win.height - AutoPos_Y(90)));
    // Z order 1 puts the banner above children added at the default order.
    ui->addChild(banner, 1);
    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text(""), kFont, 12)) {
        // Orange text at about half opacity, alpha 123 out of 255.
        label->setColor(core2d::ccc4(255, 132, 0, 123));
        label->setPosition(CCPoint(win.width / 2, AutoPos_Y(50)));
        label->setAnchorPoint(kCentre);
        banner->addChild(label);
    }
}

void BattleUIMge::colsePvPWatTip()
{
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagWaitBanner, true);
}

// ---- battle chat ----

void BattleUIMge::BattleChatNode()
{
    // Resets the chat to closed and not cooling, then rebuilds the bar with only its toggle
    // button. A second call throws away any open phrase list along with the old bar.
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    chatBarOpen = false;
    chatCooling = false;
    ui->removeChildByTag(kTagChatBar, true);
    VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
    bar->setContentSize(CCWinSize(520, 80));
    bar->setPosition(AutoPos(10, 10));
    // Dragging stays off while the bar is closed; addBattleChatNode turns it on.
    bar->setDragEnabled(false, false);
    bar->setTag(kTagChatBar);
    ui->addChild(bar);
    VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
    // If that image does not resolve, the button is still added and wired, only with no
    // background.
    if (resolves("battle/bat03.pn"))
        button->setBackgroundImage("battle/bat03.pn");
    button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::addBattleChatNodeButtonClicked));
    bar->addChild(button);
}

// Toggles the phrase list. chatBarOpen records which state the list is in, and the sound plays
// only on opening.
void BattleUIMge::addBattleChatNodeButtonClicked(CCNode*)
{
    if (chatBarOpen) {
        closeBattleChatNode();
        chatBarOpen = false;
        return;
    }
    addBattleChatNode();
    playEffectMusic("yourturn.mp3", false);
    chatBarOpen = true;
}

void BattleUIMge::addBattleChatNode()
{
    // Closing first removes any earlier scroller and arrows, so opening twice never stacks them.
    closeBattleChatNode();
    VIZeridu::SCNode* ui = uiNode();
    // A child with the chat tag that is not a drag node counts as no bar, and the list does not
    // open.
    auto* bar = ui ? dynamic_cast<VIZeridu::SCDragNode*>(ui->getChildByTag(kTagChatBar)) : nullptr;
    if (!bar)
        return;
    bar->setDragEnabled(true, false);
    bar->setContentSize(CCWinSize(520, 80));
    VIZeridu::SCPageScrollBox* scroller = VIZeridu::SCPageScrollBox::boxWithWidthHeight(
        static_cast<unsigned>(AutoPos_W(299)), static_cast<unsigned>(AutoPos_H(75)));
    if (!scroller)
        return;
    scroller->setContentSize(CCWinSize(598, 75));
    scroller->setScrollVertical(false);
    scroller->setPosition(AutoPos(120, 0));
    scroller->setTag(kTagChatScroller);
    bar->addChild(scroller);
    // Makes up to five phrase buttons, tagged 1 to 5 and placed 75 units apart. A phrase whose
    // image does not resolve is skipped, and its slot and tag stay unused. For example, if the
    // third one is missing, the buttons sit at 0, 75, 225 and 300.
    for (int d = 0; d < 5; ++d) {
        const std::string phrase = "battle/bat" + std::to_string(d + 17) + ".pn";
        if (!resolves(phrase.c_str()))
            continue;
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        if (resolves("battle/bat15.pn"))
            button->setBackgroundImage("battle/bat15.pn");
        button->setTitle(phrase.c_str(), false);
        button->setTag(d + 1);
        button->setPosition(AutoPos(75.0f * static_cast<float>(d), 0));
        button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::ChatButtonClicked));
        scroller->addChild(button);
    }
    // Two arrows made from one image sit on either side of the scroller, and only the left copy
    // gets transform 2.
    if (resolves("battle/bat05.pn")) {
        addImage(bar, "battle/bat05.pn", AutoPos(429, 38), CCPoint(0, 0.5f), kTagChatArrowRight);
        if (VIZeridu::SCImage* left = addImage(bar, "battle/bat05.pn", AutoPos(110, 38), CCPoint(0, 0.5f),
                                               kTagChatArrowLeft))
            left->setTransform(2);
    }
}

// Shrinks the bar back to the 80x80 toggle size and turns off dragging. It removes the scroller
// and both arrows; the untagged toggle button stays.
void BattleUIMge::closeBattleChatNode()
{
    VIZeridu::SCNode* ui = uiNode();
    auto* bar = ui ? dynamic_cast<VIZeridu::SCDragNode*>(ui->getChildByTag(kTagChatBar)) : nullptr;
    if (!bar)
        return;
    bar->setDragEnabled(false, false);
    bar->setContentSize(CCWinSize(80, 80));
    for (int tag : {kTagChatScroller, kTagChatArrowRight, kTagChatArrowLeft})
        bar->removeChildByTag(tag, true);
}

void BattleUIMge::ChatButtonClicked(CCNode* button)
{
    // The button tag is the phrase number, 1 to 5; a null sender gives 0.
    const int n = button ? button->getTag() : 0;
    // The phrase list closes on every pick, whether chat is cooling or not.
    closeBattleChatNode();
    // While chat is cooling, a pick only shows a tip, and nothing is sent or shown on the unit.
    if (chatCooling) {
        showTip(text("str6226"), 1, core2d::ccc4(255, 255, 255, 255));
        chatBarOpen = false;
        return;
    }
    chatBarOpen = false;
    chatCooling = true;
    VIZeridu::SCNode* ui = uiNode();
    // The cooling timer runs as an action on the bar. BattleChatNode clears chatCooling itself
    // when it rebuilds the bar, so a rebuilt bar never starts out locked.
    if (CCNode* bar = ui ? ui->getChildByTag(kTagChatBar) : nullptr)
        bar->runAction(later(kChatCooling, this, callfuncN_selector(BattleUIMge::ChatinitClicked)));
    // Only modes that relay play send the phrase to the server, but the acting unit takes the
    // phrase in every mode.
    if (battleContext().mode().relaysPlay())
        GameNetSend::getInstance()->send_pvpchat(n);
    if (CFighter* acting = battleContext().pvp()->getpvpBattleobj())
        acting->setBattleChatType(n);
}

// Ends cooling, so the next pick is sent.
void BattleUIMge::ChatinitClicked(CCNode*)
{
    chatCooling = false;
}
