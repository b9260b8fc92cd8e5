// Leaving a battle: the exit button's confirmation, and the exit itself with the message a
// player-versus-player battle owes its opponent. Kept apart from the manager's core: the tips and
// the game's senders lead back to the platform layer and the HUD, which call the manager, so
// only this file depends on them.
#include "BattleContext.h"
#include "BattleMge.h"

#include "BattleMgeScene.h"
#include "BattleMode.h"
#include "CCDirector.h"
#include "CMonsterMgr.h"
#include "GameNetMsg.h"
#include "GameNetSend.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionTips.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "Profitbattle.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCNode.h"

using core2d::CCPoint;

// Refuses with the str6069 tip when rendDataLegal(1016) reports false. In modes whose result
// guards the exit, it refuses with str6070 when result is above 99, and does nothing on a defeat
// or victory result. Otherwise it builds the dialog: a dimmed full-window cover tagged
// exitDialogTag, a centred framed panel, and two buttons. Confirm runs EndGame and cancel runs
// DestoryTwiceConfirmExit.
void BattleMge::TwiceConfirmExit(core2d::CCNode*)
{
    if (!GameNetMsg::getInstance()->rendDataLegal(1016)) {
        showMessage(LanguageTextParser::getSingleton()->valueOfKey("str6069"), 3);
        return;
    }
    if (battleContext().mode().resultGuardsExit()) {
        if (result > 99) {
            showMessage(LanguageTextParser::getSingleton()->valueOfKey("str6070"), 3);
            return;
        }
        if (result == kResultDefeat || result == kResultVictory)
            return;
    }
    VIZeridu::SCNode* ui = battlescene::uiNode();
    if (!ui)
        return;
    // Removing any earlier dialog first keeps only one under exitDialogTag when the exit button is
    // pressed again while the dialog is open.
    ui->removeChildByTag(exitDialogTag, true);
    const core2d::CCSize win = core2d::CCDirector::sharedDirector()->getWinSize();
    VIZeridu::SCDragNode* cover = VIZeridu::SCDragNode::node();
    if (!cover)
        return;
    cover->setContentSize(win);
    cover->setDragEnabled(true, false);
    cover->setBackgroundColor(core2d::ccColor4B{0, 0, 0, 100});
    cover->setTag(exitDialogTag);
    // At z 10000 the cover draws above UI children added at lower z. Everything in the dialog
    // hangs from it, so removing this one tag removes the whole dialog.
    ui->addChild(cover, 10000);

    // A full-window button with no click handler, added before the panel so that the panel and its
    // buttons draw above it.
    if (VIZeridu::SCButton* swallow = VIZeridu::SCButton::button(0)) {
        swallow->setContentSize(win);
        swallow->setTouchForce(true);
        cover->addChild(swallow);
    }
    // Returns null only when the node cannot be made. If either resource path resolves empty, the
    // panel keeps its size but shows no frame.
    auto framed = [](const char* image, const char* rects, const core2d::CCSize& size) {
        VIZeridu::SCDragNode* panel = VIZeridu::SCDragNode::node();
        if (!panel)
            return panel;
        panel->setContentSize(size);
        const VIZeridu::SCString imagePath = resPath(nullptr, image), rectPath = resPath(nullptr, rects);
        if (!imagePath.isEmpty() && !rectPath.isEmpty()) {
            panel->setFrameWithFile(imagePath.getData(), rectPath.getData());
            panel->setFrameVisibled(true);
        }
        return panel;
    };
    // Each nested piece below is skipped on its own when it fails to load. Only a missing outer
    // panel ends the call, which then leaves a cover with no buttons.
    VIZeridu::SCDragNode* panel = framed("kernal/Window.pn", "kernal/Window.txt", CCWinSize(496, 273));
    if (!panel)
        return;
    panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    panel->setPosition(CCPoint(win.width / 2, win.height / 2));
    cover->addChild(panel);
    if (VIZeridu::SCDragNode* inner = framed("kernal/window1.pn", "kernal/window1.txt", CCWinSize(471, 196))) {
        inner->setPosition(AutoPos(10, 17));
        panel->addChild(inner);
        if (VIZeridu::SCImage* world = VIZeridu::SCImage::imageWithFile("newimg/world14.pn")) {
            world->setTag(20010);
            inner->addChild(world);
        }
        if (VIZeridu::SCDragNode* box = framed("kernal/window5.pn", "kernal/window5.txt", CCWinSize(412, 89)))
            inner->addChild(box);
        if (VIZeridu::SCImage* mark = VIZeridu::SCImage::imageWithFile("newimg/img1614.pn")) {
            mark->setTag(20011);
            inner->addChild(mark);
        }
        if (VIZeridu::SCLabel* text = VIZeridu::SCLabel::labelWithStringFont(
                LanguageTextParser::getSingleton()->valueOfKey("str21051"), getDefaultFontName(), getFontSize(12))) {
            text->setColor(core2d::ccColor4B{0, 132, 255, 255});
            inner->addChild(text);
        }
    }
    // Captures panel and this. The background is set only when resPath resolves the image, but the
    // button is added and wired either way. The z values 1000 and 1001 keep both buttons above the
    // inner frame.
    auto button = [&](const char* image, int tag, int z, core2d::SEL_CallFuncN handler) {
        VIZeridu::SCButton* b = VIZeridu::SCButton::button(0);
        if (!b)
            return;
        if (!resPath(nullptr, image).isEmpty())
            b->setBackgroundImage(image);
        b->setTag(tag);
        b->setSelectorOnButtonClicked(this, handler);
        panel->addChild(b, z);
    };
    button("newimg/img1616.pn", kTagExitConfirm, 1000, callfuncN_selector(BattleMge::EndGame));
    button("img/but1007.pn", kTagExitCancel, 1001, callfuncN_selector(BattleMge::DestoryTwiceConfirmExit));
}

// Removes the cover with all of its children. When there is no UI node or no dialog, it does
// nothing.
void BattleMge::DestoryTwiceConfirmExit(core2d::CCNode*)
{
    if (VIZeridu::SCNode* ui = battlescene::uiNode())
        ui->removeChildByTag(exitDialogTag, true);
}

// Order matters here. The curve editor flag and MonsterPosFace are cleared and the dialog, screen
// and exit button are removed before the exit message is sent. onColseBattleScreenClicked runs
// last of all.
void BattleMge::EndGame(core2d::CCNode*)
{
    curveEditorShown = 0;
    MonsterPosFace::DestroyObject();
    DestoryTwiceConfirmExit(nullptr);
    if (VIZeridu::SCNode* ui = battlescene::uiNode()) {
        ui->removeChildByTag(screenTag, true);
        ui->removeChildByTag(exitButtonTag, true);
        ui->removeChildByTag(exitDialogTag, true);
    }
    // Only modes whose reportsExit is true tell the server about the exit. Other modes just close
    // the screen.
    if (battleContext().mode().reportsExit())
        GameNetSend::getInstance()->send_pvp_exit();
    onColseBattleScreenClicked();
}
