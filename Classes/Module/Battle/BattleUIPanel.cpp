// The bottom panel: the firing-curve editor in its frame, the facing arrows, the water-flow
// indicator, the torpedo counter and the move button that tucks the panel away; and the
// flow animation of a new turn.
#include <algorithm>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIHelpers.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCDirector.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "DrawBzNode.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "PVPBattle.h"
#include "SCArmatureNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"

using core2d::CCNode;
using core2d::CCPoint;
using battlehud::addImage;
using battlehud::resolves;
using battlehud::setVisible;

namespace {

// The digit picture that the panel's numbers are cut from: the flow strength beside its frame and
// the torpedo count in the counter.
char kDigits[] = "battle/bat11.pn";
// Size of one digit cell, passed to getNumImage with kDigits wherever a number is built.
constexpr float kDigitW = 9, kDigitH = 11;

// A button over the whole panel that takes the touches meant for the map below it.
VIZeridu::SCButton* panelBlocker()
{
    // The button has the panel's 690 by 250 size and, with a centre anchor at 345 by 125, sits
    // over the whole panel.
    VIZeridu::SCButton* blocker = VIZeridu::SCButton::button(0);
    blocker->setContentSize(CCWinSize(690, 250));
    blocker->setTouchForce(true);
    blocker->setAnchorPoint(CCPoint(0.5f, 0.5f));
    blocker->setPosition(AutoPos(345, 125));
    blocker->setMusicPath("");
    return blocker;
}

}  // namespace

// With up true, arrows 10 and 12 show and 11 and 13 hide; false does the opposite. onMoveBzClicked
// reads arrow 10's visibility to choose which way the panel goes next. Arrows that are missing are
// skipped.
void BattleUIMge::setMoveArrows(VIZeridu::SCNode* button, bool up)
{
    setVisible(button, kTagMoveArrow, up);
    setVisible(button, kTagMoveArrow + 2, up);
    setVisible(button, kTagMoveArrow + 1, !up);
    setVisible(button, kTagMoveArrow + 3, !up);
}

// Shows or hides only the tagged blocker. The untagged one added first under the panel stays as it
// is.
void BattleUIMge::setBlockerVisible(bool visible)
{
    setVisible(panel(), kTagPanelBlocker, visible);
}

// Rebuilds the panel from nothing under the UI node for the current unit. It does nothing without
// both, and it ends tucked away by DownBZNodeAction.
void BattleUIMge::battleUIBzInterfaceNode()
{
    VIZeridu::SCNode* ui = uiNode();
    CFighter* unit = currentUnit();
    if (!ui || !unit)
        return;
    // Removing the old panel also drops any move still running on it, along with the callback that
    // would have cleared the flag.
    panelBusy = false;
    ui->removeChildByTag(kTagPanel, true);
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre(0.5f, 0.5f);

    VIZeridu::SCDragNode* root = VIZeridu::SCDragNode::node();
    root->setTag(kTagPanel);
    root->setContentSize(CCWinSize(690, 250));
    root->setAnchorPoint(CCPoint(0.5f, 0));
    root->setPosition(CCPoint(win.width / 2, 0));
    ui->addChild(root);
    root->addChild(panelBlocker());

    // The facing arrows are added only when both pictures resolve. The pair left visible, 1300 and
    // 1303, is the one updateBzInterfaceDir shows for a unit not facing left.
    VIZeridu::SCImage* back = addImage(root, "img/img1003.pn", CCPoint(0, 0), CCPoint(0, 0), kTagPanelBack);
    if (back && resolves("img/img1032.pn") && resolves("img/img1396.pn")) {
        addImage(back, "img/img1032.pn", AutoPos(43, 110), centre, kTagFacingArrow);
        addImage(back, "img/img1396.pn", AutoPos(41, 110), centre, kTagFacingArrow + 1, false);
        addImage(back, "img/img1032.pn", AutoPos(625, 110), centre, kTagFacingArrow + 2, false);
        addImage(back, "img/img1396.pn", AutoPos(625, 110), centre, kTagFacingArrow + 3);
    }
    if (back && resolves("battle/bat09.pn") && resolves("battle/bat10.pn") && resolves("battle/bat12.pn")) {
        VIZeridu::SCImage* frame = addImage(back, "battle/bat09.pn", AutoPos(272, 208), centre, kTagFlowFrame);
        // The fill starts one unit wide. setFolwImg later cuts it to strength*98/100, so strength
        // 50 gives 49.
        VIZeridu::SCImage* fill = frame ? VIZeridu::SCImage::imageWithFile("battle/bat10.pn", CCWinRect(0, 0, 1, 15)) : nullptr;
        if (fill) {
            fill->setTag(kTagFlowFill);
            fill->setPosition(AutoPos(1, 1));
            frame->addChild(fill);
        }
        // Tag -1: a fixed picture that is never looked up again.
        addImage(back, "battle/bat12.pn", AutoPos(205, 202), CCPoint(0, 0), -1);
        if (VIZeridu::SCNode* number = getNumImage(kDigits, 0, kDigitW, kDigitH, 0)) {
            number->setTag(kTagFlowNumber);
            number->setPosition(AutoPos(180, 202));
            back->addChild(number);
        }
    }
    // The five flow icons go in only when the background exists and all five resolve. Tags run
    // 1307 to 1311, and only 1311, the calm one, starts visible.
    bool icons = back != nullptr;
    static const char* const kIcons[] = {"img/img1490.pn", "img/img1491.pn", "img/img1492.pn", "img/img1493.pn",
                                         "img/img1494.pn"};
    for (const char* icon : kIcons)
        icons = icons && resolves(icon);
    for (int i = 0; icons && i < 5; ++i)
        addImage(back, kIcons[i], AutoPos(98, 211), centre, kTagFlowIcon + i, kTagFlowIcon + i == kTagFlowCalm);

    // The editor's frame is never taller than the panel allows; its drag limit is the range.
    const int range = unit->getFighterInfo().attackDistanceY;
    VIZeridu::SCDragNode* frame = VIZeridu::SCDragNode::node();
    frame->setTag(kTagEditorFrame);
    frame->setAnchorPoint(CCPoint(0, 0.5f));
    frame->setPosition(AutoPos(88, 116));
    // For example, a range of 200 gives a frame 146 tall, and a range of 90 gives 90.
    frame->setContentSize(CCWinSize(490.36f, static_cast<float>(std::min(146, range))));
    frame->setFrameVisibled(true);
    if (resolves("kernal/img1003.pn") && resolves("kernal/img1003.txt"))
        frame->setFrameWithFile("kernal/img1003.pn", "kernal/img1003.txt");
    root->addChild(frame);

    // Kept in curveEditor so that keptCurveEditor can reach it later without a search. The
    // battle's curveEditorShown is set at the same time.
    DrawBzNode* editor = DrawBzNode::newdrawBzNode();
    editor->setDraw_per(0.92f);
    editor->setYDraw_per(range);
    editor->setSampleCount(50);
    editor->setContentSize(CCWinSize(510, 200));
    editor->setTag(kTagEditor);
    curveEditor = editor;
    battleContext().battle()->curveEditorShown = 1;
    // Four control points on the baseline. updateBzData later moves points 2 to 4 up or down on
    // these same x values, and point 1 stays at the origin.
    editor->setBZpos(AutoPos(0, 0), AutoPos(128.01f, 0), AutoPos(291.21f, 0), AutoPos(510, 0));
    editor->setPosition(AutoPos(94, 20));
    editor->setEndOnButtonMoveClicked(this, callfuncN_selector(BattleUIMge::onEndMoveClicked));
    root->addChild(editor);

    // Added at z 50, so it stays above the tagged blocker added later at the default z, and the
    // button can still be tapped while the blocker shows.
    VIZeridu::SCButton* move = VIZeridu::SCButton::button(0);
    move->setContentSize(CCWinSize(140, 80));
    move->setTouchForce(true);
    move->setTag(kTagMoveButton);
    move->setAnchorPoint(CCPoint(0, 1));
    move->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::onMoveBzClicked));
    move->setPosition(AutoPos(120, 280));
    root->addChild(move, 50);
    // Starts the bob loop: startBob and UpdatebutMoveBzClicked call each other every second while
    // the panel is idle.
    startBob(move);
    // Arrows 10 and 11 are anchored at their top and 12 and 13 at their bottom, all at one point.
    if (resolves("battle/bat06.pn") && resolves("battle/bat07.pn")) {
        const CCPoint at = AutoPos(80, 35);
        addImage(move, "battle/bat06.pn", at, CCPoint(0.5f, 1), kTagMoveArrow);
        addImage(move, "battle/bat07.pn", at, CCPoint(0.5f, 1), kTagMoveArrow + 1, false);
        addImage(move, "battle/bat14.pn", at, CCPoint(0.5f, 0), kTagMoveArrow + 2);
        addImage(move, "battle/bat13.pn", at, CCPoint(0.5f, 0), kTagMoveArrow + 3, false);
    }

    // Only modes with a bomb limit get the counter. Its number is bombsLeft, which never goes
    // below 0, and UpdateTotalBomb replaces it.
    if (battleContext().mode().hasBombLimit()) {
        VIZeridu::SCDragNode* counter = VIZeridu::SCDragNode::node();
        counter->setContentSize(CCWinSize(350, 40));
        counter->setAnchorPoint(CCPoint(0, 1));
        counter->setTag(kTagBombCounter);
        counter->setPosition(AutoPos(320, 250));
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        button->setBackgroundImage("battle/bat08.pn");
        button->setTag(kTagBombButton);
        button->setAnchorPoint(CCPoint(0, 0));
        button->setPosition(CCPoint(0, 0));
        button->setTouchForce(true);
        counter->addChild(button);
        addImage(counter, "img/img1432.pn", AutoPos(46, 22), centre, kTagBombIcon);
        if (VIZeridu::SCNode* number = getNumImage(kDigits, static_cast<unsigned>(bombsLeft()), kDigitW, kDigitH, 0)) {
            number->setTag(kTagBombNumber);
            number->setAnchorPoint(centre);
            number->setPosition(AutoPos(60, 40));
            counter->addChild(number);
        }
        addImage(counter, "battle/bat05.pn", AutoPos(78, 0), CCPoint(0, 0), kTagBombDivider);
        root->addChild(counter);
    }
    // This second blocker is tagged and added last, so it covers the panel's controls whenever
    // setBlockerVisible shows it.
    VIZeridu::SCButton* blocker = panelBlocker();
    blocker->setTag(kTagPanelBlocker);
    root->addChild(blocker);

    // The panel is left tucked away: DownBZNodeAction slides it down and hides it at the end.
    DownBZNodeAction();
    if (battleContext().mode().hasRoomPanels())
        BattleChatNode();
}

// With no current unit, the unit is taken as facing left. A facing that is neither value gets the
// not-left arrows but the not-right layout.
void BattleUIMge::updateBzInterfaceDir()
{
    CFighter* unit = currentUnit();
    const int facing = unit ? unit->getDirection() : CFighter::kFacingLeft;
    VIZeridu::SCNode* root = panel();
    if (!root)
        return;
    CCNode* back = root->getChildByTag(kTagPanelBack);
    const bool left = facing == CFighter::kFacingLeft;
    setVisible(back, kTagFacingArrow, !left);
    setVisible(back, kTagFacingArrow + 3, !left);
    setVisible(back, kTagFacingArrow + 1, left);
    setVisible(back, kTagFacingArrow + 2, left);
    const bool right = facing == CFighter::kFacingRight;
    // Facing right anchors the frame's left edge at x 88. Otherwise its right edge is at x 590.
    // Either way y becomes 102 in place of the 116 set at build time.
    if (CCNode* frame = root->getChildByTag(kTagEditorFrame)) {
        frame->setAnchorPoint(CCPoint(right ? 0.0f : 1.0f, 0.5f));
        frame->setPosition(right ? AutoPos(88, 102) : AutoPos(590, 102));
    }
    if (CCNode* editor = root->getChildByTag(kTagEditor))
        editor->setPosition(right ? AutoPos(94, 20) : AutoPos(104, 20));
}

// Each y is one 0.1 s move. For example, {-224, -204, -232, -204} takes 0.4 s, dipping twice
// before it settles, and then the callback runs. An empty list runs the callback at once.
void BattleUIMge::movePanel(VIZeridu::SCNode* root, const std::vector<float>& ys,
                            void (BattleUIMge::*end)(CCNode*))
{
    // A new move replaces one still under way; x stays where it is.
    root->stopAllActions();
    const float x = root->getPosition().x;
    core2d::CCFiniteTimeAction* steps = nullptr;
    for (float y : ys) {
        core2d::CCFiniteTimeAction* step = core2d::CCMoveTo::actionWithDuration(0.1f, CCPoint(x, AutoPos_Y(y)));
        steps = steps ? core2d::CCSequence::actionOneTwo(steps, step) : step;
    }
    // The member pointer is cast to the callback type, as callfuncN_selector does.
    core2d::CCFiniteTimeAction* done = core2d::CCCallFuncN::actionWithTarget(this, static_cast<core2d::SEL_CallFuncN>(end));
    root->runAction(steps ? core2d::CCSequence::actionOneTwo(steps, done) : done);
}

// Shows the panel and bounces it up to y 0. The end callback clears panelBusy and restarts the
// bob. In room battles it also clears the chosen torpedo and refreshes the reload button.
void BattleUIMge::UpBZNodeAction()
{
    updateBzInterfaceDir();
    VIZeridu::SCNode* root = panel();
    if (!root)
        return;
    root->setIsVisible(true);
    setMoveArrows(dynamic_cast<VIZeridu::SCNode*>(root->getChildByTag(kTagMoveButton)), true);
    movePanel(root, {-10, 0, -3, 0}, &BattleUIMge::setMoveBzClickedType);
    playEffectMusic("buy.mp3", false);
    if (battleContext().mode().hasRoomPanels()) {
        reloadListOpen = false;
        battleContext().battle()->setCurUseTorpedoId(0);
        UpdateReloadTorpedoBut();
    }
}

// Also lifts the PvP tool lock. The blocker stays up until the bob restarts after the move, and
// arrows 11 and 13 show, so the next tap raises the panel.
void BattleUIMge::DownBZNodeAction()
{
    pvpToolLock = false;
    updateBzInterfaceDir();
    VIZeridu::SCNode* root = panel();
    if (!root)
        return;
    setBlockerVisible(true);
    setMoveArrows(dynamic_cast<VIZeridu::SCNode*>(root->getChildByTag(kTagMoveButton)), false);
    // Ends at -204 and then hides the root, unlike the tap-driven tuck, which ends at the same y
    // but leaves the panel visible.
    movePanel(root, {-224, -204, -232, -204}, &BattleUIMge::setDownMoveBzClickedType);
    if (battleContext().mode().hasRoomPanels())
        closeReloadTorpedo();
}

// End of a move: the panel is free again and the bob restarts.
void BattleUIMge::setMoveBzClickedType(CCNode*)
{
    panelBusy = false;
    UpdatebutMoveBzClicked(nullptr);
}

void BattleUIMge::setDownMoveBzClickedType(CCNode*)
{
    if (VIZeridu::SCNode* root = panel())
        root->setIsVisible(false);
    panelBusy = false;
    UpdatebutMoveBzClicked(nullptr);
}

// A tap while the panel moves only counts. For example, the first two taps return, and the third
// clears panelBusy and goes on, with the count back at 0.
void BattleUIMge::onMoveBzClicked(CCNode*)
{
    if (panelBusy) {
        // Taps while the panel moves are ignored, unless the player insists.
        if (++moveClicks < 3)
            return;
        panelBusy = false;
    }
    setBlockerVisible(true);
    moveClicks = 0;
    VIZeridu::SCNode* root = panel();
    VIZeridu::SCNode* button = root ? dynamic_cast<VIZeridu::SCNode*>(root->getChildByTag(kTagMoveButton)) : nullptr;
    if (!button)
        return;
    CCNode* upArrow = button->getChildByTag(kTagMoveArrow);
    // All four arrows must exist; otherwise the tap does nothing more, and the blocker stays
    // shown.
    for (int i = 0; i < 4; ++i)
        if (!button->getChildByTag(kTagMoveArrow + i))
            return;
    panelBusy = true;
    // Arrow 10 visible means the panel is up. It then tucks to -204 while the top bar and skill
    // gauge close. Otherwise it rises to 0 while they open.
    if (upArrow->getIsVisible()) {
        setMoveArrows(button, false);
        movePanel(root, {-214, -204}, &BattleUIMge::setMoveBzClickedType);
        ClosePvPPrepare();
        showSkillNode(false);
    } else {
        setMoveArrows(button, true);
        movePanel(root, {-20, 0}, &BattleUIMge::setMoveBzClickedType);
        showPvPPrepare();
        showSkillNode(true);
    }
}

// The position is reset before each cycle, so a restart from any point starts again at y 280. One
// cycle is 0.5 s up by 10 and 0.5 s back.
void BattleUIMge::startBob(CCNode* button)
{
    button->stopAllActions();
    button->setPosition(AutoPos(120, 280));
    button->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(0.5f, AutoPos(120, 290)),
        core2d::CCMoveTo::actionWithDuration(0.5f, AutoPos(120, 280)),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::UpdatebutMoveBzClicked)), nullptr));
}

// This is both the bob loop's next step and the end of every panel move. While busy it stops the
// loop, which restarts only when a move's callback clears the flag.
void BattleUIMge::UpdatebutMoveBzClicked(CCNode*)
{
    if (panelBusy)
        return;
    setBlockerVisible(false);
    VIZeridu::SCNode* root = panel();
    if (CCNode* button = root ? root->getChildByTag(kTagMoveButton) : nullptr)
        startBob(button);
}

DrawBzNode* BattleUIMge::keptCurveEditor()
{
    return curveEditor ? keptCurveEditor(uiNode()) : nullptr;
}

// The kept editor counts only if it still has the editor tag, its parent has the panel tag, and
// that panel hangs directly from the given UI node. A failed check returns null but keeps the
// pointer.
DrawBzNode* BattleUIMge::keptCurveEditor(VIZeridu::SCNode* ui)
{
    if (!curveEditor || curveEditor->getTag() != kTagEditor)
        return nullptr;
    CCNode* root = curveEditor->getParent();
    if (!root || root->getTag() != kTagPanel)
        return nullptr;
    return ui && root->getParent() == ui ? static_cast<DrawBzNode*>(curveEditor.get()) : nullptr;
}

// The lookup result is stored even when it is null. The next call then looks the editor up again.
DrawBzNode* BattleUIMge::getbattleBzNodeUI()
{
    // The editor the panel made, while it is still there; otherwise looked up (and kept).
    if (DrawBzNode* kept = keptCurveEditor())
        return kept;
    VIZeridu::SCNode* root = panel();
    DrawBzNode* editor = root ? dynamic_cast<DrawBzNode*>(root->getChildByTag(kTagEditor)) : nullptr;
    curveEditor = editor;
    return editor;
}

// Moves control points 2 to 4 to the given heights on the x values the panel set. For example,
// (30, 60, 0) lifts the middle two and leaves the end on the baseline.
void BattleUIMge::updateBzData(int y2, int y3, int y4)
{
    DrawBzNode* editor = getbattleBzNodeUI();
    if (!editor)
        return;
    editor->setBZpos(2, AutoPos(128.01f, static_cast<float>(y2)));
    editor->setBZpos(3, AutoPos(291.21f, static_cast<float>(y3)));
    editor->setBZpos(4, AutoPos(510, static_cast<float>(y4)));
}

void BattleUIMge::onEndMoveClicked(CCNode* sender)
{
    battleContext().battle()->onEndMoveClicked(sender);
}

// Rebuilds the count from bombsLeft. Without a counter, as in modes with no bomb limit, nothing
// happens.
void BattleUIMge::UpdateTotalBomb()
{
    VIZeridu::SCNode* root = panel();
    auto* counter = root ? dynamic_cast<VIZeridu::SCNode*>(root->getChildByTag(kTagBombCounter)) : nullptr;
    if (!counter)
        return;
    counter->removeChildByTag(kTagBombNumber, true);
    if (VIZeridu::SCNode* number = getNumImage(kDigits, static_cast<unsigned>(bombsLeft()), kDigitW, kDigitH, 0)) {
        number->setTag(kTagBombNumber);
        number->setAnchorPoint(CCPoint(0.5f, 0.5f));
        number->setPosition(AutoPos(60, 40));
        counter->addChild(number);
    }
}

// Acts on the editor tagged kTagScriptEditor directly under the UI node, not on the panel's own
// editor.
void BattleUIMge::setmoveBznode(bool show)
{
    VIZeridu::SCNode* ui = uiNode();
    if (DrawBzNode* editor = ui ? dynamic_cast<DrawBzNode*>(ui->getChildByTag(kTagScriptEditor)) : nullptr)
        editor->showMoveBzimgCall(show);
}

// ---- water flow ----

void BattleUIMge::showFlowNode(int direction)
{
    // The tiled layer spans about twice the window. For example, a 960-wide window with w at 812
    // gives cols = 1920 / 812 = 2, so the layer is 1624 wide. Any earlier layer is removed first.
    VIZeridu::SCNode* ui = runningUINode();
    if (!ui)
        return;
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    ui->removeChildByTag(kTagFlowLayer, true);
    const int w = static_cast<int>(AutoPos_W(812));
    const int h = static_cast<int>(AutoPos_H(512));
    if (w <= 0 || h <= 0)
        return;
    const int cols = static_cast<int>(2 * win.width / static_cast<float>(w));
    const int rows = static_cast<int>(2 * win.height / static_cast<float>(h));
    VIZeridu::SCDragNode* layer = VIZeridu::SCDragNode::node();
    layer->setTag(kTagFlowLayer);
    layer->setContentSize(core2d::CCSize(static_cast<float>(w * cols), static_cast<float>(h * rows)));
    if (resolves("img/img1482.pn"))
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if (VIZeridu::SCImage* tile = VIZeridu::SCImage::imageWithFile("img/img1482.pn")) {
                    tile->setScale(2);
                    tile->setPosition(CCPoint(static_cast<float>(col * w), static_cast<float>(row * h)));
                    layer->addChild(tile);
                }
    // Placed at z -1, below the UI node's other children.
    ui->addChild(layer, -1);

    static const char* const kMovements[] = {"object_1025_04", "object_1025_02", "object_1025_05", "object_1025_03"};
    const bool flowing = direction >= 1 && direction <= 4;
    if (flowing) {
        if (VIZeridu::SCArmatureNode* look = VIZeridu::SCArmatureNode::createWithJsonFile("object_1025")) {
            look->setAnchorPoint(CCPoint(0.5f, 0.5f));
            look->setPosition(CCPoint(win.width / 2, win.height / 2));
            // Only directions 1 to 4 reach this index, since flowing guards it. The look removes
            // itself after 1.7 s.
            look->playWithName(kMovements[direction - 1]);
            ui->addChild(look);
            look->runAction(core2d::CCSequence::actions(
                core2d::CCDelayTime::actionWithDuration(1.7f),
                core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::closeFlowNode)), nullptr));
        }
    }
    const float lw = layer->getContentSize().width, lh = layer->getContentSize().height;
    core2d::CCFiniteTimeAction* slide = core2d::CCDelayTime::actionWithDuration(1.2f);
    CCPoint from(0, 0), to(0, 0);
    switch (direction) {
    // In the example above, direction 1 slides the layer from x -664 to 0, and direction 2 from 0
    // to -664. Any other direction just waits 1.2 s at the origin before the layer goes.
    case 1: from = CCPoint(win.width - lw, 0); break;
    case 2: to = CCPoint(win.width - lw, 0); break;
    case 3: from = CCPoint(0, win.height - lh); break;
    case 4: to = CCPoint(0, win.height - lh); break;
    default: break;
    }
    layer->setPosition(from);
    if (flowing)
        slide = core2d::CCMoveTo::actionWithDuration(1.2f, to);
    layer->runAction(core2d::CCSequence::actions(
        slide, core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::closeFlowNode)), nullptr));

    // In a match the opponent's flow is not the local player's to show.
    if (battleContext().mode().replaysRemoteTurn())
        return;
    setFolwImg(direction);
}

// Removes the node only while it is still a direct child of the running UI node. A node already
// gone or on another scene is left alone.
void BattleUIMge::closeFlowNode(CCNode* node)
{
    VIZeridu::SCNode* ui = runningUINode();
    if (ui && node && node->getParent() == ui)
        ui->removeChild(node, true);
}

void BattleUIMge::setFolwImg(int direction)
{
    if (CFighter* unit = currentUnit())
        unit->drawnode();
    VIZeridu::SCNode* root = panel();
    auto* back = root ? dynamic_cast<VIZeridu::SCNode*>(root->getChildByTag(kTagPanelBack)) : nullptr;
    if (!back)
        return;
    // The icons change only when all five exist. Direction 1 shows 1308, 2 shows 1310, 3 shows
    // 1307 and 4 shows 1309, and any other value shows the calm 1311.
    bool icons = true;
    for (int i = 0; i < 5; ++i)
        icons = icons && back->getChildByTag(kTagFlowIcon + i);
    if (icons) {
        for (int i = 0; i < 5; ++i)
            setVisible(back, kTagFlowIcon + i, false);
        int shown = kTagFlowCalm;
        switch (direction) {
        case 1: shown = 1308; break;
        case 2: shown = 1310; break;
        case 3: shown = 1307; break;
        case 4: shown = 1309; break;
        default: break;
        }
        setVisible(back, shown, true);
    }
    // The battle's flowValue is clamped to 0 to 100. For example, 130 shows 100 with a fill 98
    // wide, and 37 shows 37 with a fill 36 wide after integer division.
    const int strength = std::clamp(battleContext().battle()->flowValue, 0, 100);
    back->removeChildByTag(kTagFlowNumber, true);
    if (VIZeridu::SCNode* number = getNumImage(kDigits, static_cast<unsigned>(strength), kDigitW, kDigitH, 0)) {
        number->setTag(kTagFlowNumber);
        number->setPosition(AutoPos(180, 202));
        back->addChild(number);
    }
    CCNode* frame = back->getChildByTag(kTagFlowFrame);
    if (VIZeridu::SCImage* fill = frame ? dynamic_cast<VIZeridu::SCImage*>(frame->getChildByTag(kTagFlowFill)) : nullptr)
        fill->setImage("battle/bat10.pn", CCWinRect(0, 0, static_cast<float>(strength * 98 / 100), 15));
}
