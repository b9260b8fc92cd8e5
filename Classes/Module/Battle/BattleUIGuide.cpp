// The guide overlays of the three guided stage levels: a bobbing arrow and hand on the aiming
// controls, text boxes with the next instruction and a pointing armature. A guide step is named
// by a code: hundreds the level (1-3), units the step in it.
#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionMove.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "DrawBzNode.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCArmatureNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCMainScene.h"
#include "SCNode.h"
#include "SCTextBox.h"
#include "TextParser.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

// The guide box frame is a skin picture plus the file of its rects; guideBox makes no box unless
// both resolve.
constexpr const char* kFont = "MarkerFelt-Wide";
constexpr const char* kSkin = "kernal/img1186.png";
constexpr const char* kSkinRects = "kernal/img1186.txt";
// Script-made nodes of the battle window (the curve editor 720 is the HUD's kTagScriptEditor).
constexpr int kScript721 = 721, kScriptFire = 722, kScriptDemoBar = 733, kScript774 = 774, kScript776 = 776;
// Level-1 bob: the offset grows by 2 per tick and wraps to 0 once past 70, so it runs 0, 2, … 70
// and then 0 again.
constexpr int kBobTop = 70, kBobStep = 2;
// Seconds for one sweep of the level-2 hand.
constexpr float kHandSweep = 2.1f;

core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

core2d::CCScheduler* scheduler()
{
    return core2d::CCScheduler::sharedScheduler();
}

const char* text(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

// Shows or hides the node of the tag under parent; a missing one is skipped.
void setShown(CCNode* parent, int tag, bool shown)
{
    if (CCNode* node = parent ? parent->getChildByTag(tag) : nullptr)
        node->setIsVisible(shown);
}

VIZeridu::SCImage* picture(const char* file, const CCPoint& at, const CCPoint& anchor, int tag)
{
    // Null when the file cannot be loaded, so each caller adds nothing then.
    VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile(file);
    if (!image)
        return nullptr;
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setTag(tag);
    return image;
}

// The pointing armature with the hand inside it at the offset; null when it cannot be made.
VIZeridu::SCArmatureNode* pointer(const CCPoint& at, const CCPoint& anchor, const CCPoint& handAt)
{
    // The armature takes the pointer tag, so each step removes the previous pointer by
    // kTagGuidePointer before adding a new one.
    VIZeridu::SCArmatureNode* armature = VIZeridu::SCArmatureNode::createWithJsonFile("object_1020");
    if (!armature)
        return nullptr;
    armature->playWithName("object_1020_01");
    armature->setAnchorPoint(anchor);
    armature->setPosition(at);
    armature->setTag(BattleUIMge::kTagGuidePointer);
    if (VIZeridu::SCImage* hand = picture("img/img1394.png", handAt, CCPoint(0.5f, 0.5f), -1))
        armature->addChild(hand);
    return armature;
}

// A white text box of the language key (tag 1), at the point in parent.
void addText(CCNode* parent, float w, float h, const CCPoint& at, const char* key)
{
    // The box gets tag 1, the tag that setBoxText and createNovice2_2 look up to change its words.
    VIZeridu::SCTextBox* box = VIZeridu::SCTextBox::boxWithWidthHeightFont(
        static_cast<unsigned>(w), static_cast<unsigned>(h), kFont, getFontSize(12));
    if (!box)
        return;
    box->setParserDelegate(TextParser::getSingleton());
    box->setScrollHorizontal(false);
    box->setTag(1);
    box->setPosition(at);
    box->setText(text(key), core2d::ccc4(255, 255, 255, 255));
    // An SCNode parent is added to through its own addChild, and any other parent through
    // CCNode's.
    if (auto* widget = dynamic_cast<VIZeridu::SCNode*>(parent))
        widget->addChild(box);
    else
        parent->addChild(box);
}

// A framed guide box of the skin; null when the skin does not resolve.
VIZeridu::SCDragNode* guideBox(int tag, const core2d::CCSize& size, const CCPoint& anchor, const CCPoint& at)
{
    // A missing skin or rect file leaves the caller without a box, so each step checks for null.
    if (resPath(nullptr, kSkin).isEmpty() || resPath(nullptr, kSkinRects).isEmpty())
        return nullptr;
    VIZeridu::SCDragNode* box = VIZeridu::SCDragNode::node();
    box->setDragEnabled(true, false);
    box->setTag(tag);
    box->setContentSize(size);
    box->setAnchorPoint(anchor);
    box->setPosition(at);
    box->setFrameWithFile(kSkin, kSkinRects);
    box->setFrameVisibled(true);
    return box;
}

void setBoxText(CCNode* box, const char* key)
{
    // Only a text box at tag 1 is changed; a box without one keeps its words.
    if (auto* words = dynamic_cast<VIZeridu::SCTextBox*>(box ? box->getChildByTag(1) : nullptr))
        words->setText(text(key), core2d::ccc4(255, 255, 255, 255));
}

}  // namespace

CFighter* BattleUIMge::actingUnit() const
{
    BattleMge* battle = battleContext().battle();
    // The unit whose id is the battle manager's curAttackId.
    return battle->getcurBattlePlay(battle->curAttackId);
}

void BattleUIMge::NoviceLevelMag(int code)
{
    // Codes outside the cases do nothing. 302 and 303 reuse level two's last two steps, e.g. 303
    // runs createNovice2_4 as 203 does.
    switch (code) {
    case 100: createNovice1(); break;
    case 101: createNovice2(); break;
    case 102: createNovice3(); break;
    case 200: createNovice2_1(); break;
    case 201: createNovice2_2(); break;
    case 202:
    case 302: createNovice2_3(); break;
    case 203:
    case 303: createNovice2_4(); break;
    case 300: createNovice3_1(); break;
    case 301: createNovice3_2(); break;
    default: break;
    }
}

// ---- level 1 ----

void BattleUIMge::createNovice1()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Restarts the bob at 0 so the hand and arrow begin from their lowest, smallest look.
    guideBobOffset = 0;
    const float w = winSize().width;
    ui->removeChildByTag(kTagGuideArrowUI, true);
    if (VIZeridu::SCImage* arrow = picture("img/img1392.png", CCPoint(w * 0.5f - AutoPos_X(10), AutoPos_Y(112)),
                                           CCPoint(0.5f, 0), kTagGuideArrowUI)) {
        // Starts at 0.2, the scale LevelAction_1_up gives offset 0.
        arrow->setScale(0.2f);
        ui->addChild(arrow);
    }
    ui->removeChildByTag(kTagGuidePointer, true);
    if (VIZeridu::SCImage* hand = picture("img/img1394.png", CCPoint(w * 0.5f + AutoPos_X(5), AutoPos_Y(56)),
                                          CCPoint(0.5f, 0.5f), kTagGuidePointer))
        ui->addChild(hand);
    // Unscheduled first so repeated calls keep a single per-frame callback (interval 0).
    scheduler()->unscheduleSelector(schedule_selector(BattleUIMge::LevelAction_1_up), this);
    scheduler()->scheduleSelector(schedule_selector(BattleUIMge::LevelAction_1_up), this, 0, false);
    // Hides the fire control and script node 774 for this step, and passes the curve editor false,
    // true, false through setSelectMoveNum.
    setShown(ui, kScriptFire, false);
    setShown(ui, kScript774, false);
    if (auto* editor = dynamic_cast<DrawBzNode*>(ui->getChildByTag(kTagScriptEditor)))
        editor->setSelectMoveNum(false, true, false);
    ClosePvPPrepare();
}

void BattleUIMge::LevelAction_1_up(float)
{
    // Each tick moves the hand up and grows the arrow: offset 20 gives hand y AutoPos_Y(76) and
    // scale 0.4, and offset 70 gives AutoPos_Y(126) and 0.9, the largest before the wrap.
    guideBobOffset += kBobStep;
    if (guideBobOffset > kBobTop)
        guideBobOffset = 0;
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    if (CCNode* hand = ui->getChildByTag(kTagGuidePointer))
        hand->setPosition(CCPoint(hand->getPosition().x, AutoPos_Y(static_cast<float>(guideBobOffset + 56))));
    if (CCNode* arrow = ui->getChildByTag(kTagGuideArrowUI))
        arrow->setScale(static_cast<float>(guideBobOffset) / 100 + 0.2f);
}

void BattleUIMge::createNovice2()
{
    // Level 2 ends the level-1 bob and removes its nodes from the UI, then builds the arrow and
    // hand on the acting unit.
    battleContext().battle()->setVnode(false, true);
    scheduler()->unscheduleSelector(schedule_selector(BattleUIMge::LevelAction_1_up), this);
    if (VIZeridu::SCNode* ui = uiNode())
        for (int tag : {kTagGuideHand, kTagGuideArrowUI, kTagGuidePointer, kTagGuideArrow})
            ui->removeChildByTag(tag, true);
    setLevel2Creat();
}

void BattleUIMge::createNovice3()
{
    // setlevelAction2 ends the hand loop and removes the unit's arrow and hand; the editor then
    // gets all three flags set true.
    setlevelAction2();
    VIZeridu::SCNode* ui = uiNode();
    if (ui) {
        if (auto* editor = dynamic_cast<DrawBzNode*>(ui->getChildByTag(kTagScriptEditor)))
            editor->setSelectMoveNum(true, true, true);
        ui->removeChildByTag(kTagGuideHand, true);
    }
    ClosePvPPrepare();
}

// ---- the level-2 arrow and hand on the acting unit ----

void BattleUIMge::setLevel2Creat()
{
    CFighter* unit = actingUnit();
    VIZeridu::SCDragNode* overlay = unit ? unit->getUINode() : nullptr;
    if (!overlay)
        return;
    // The old overlay nodes go first, and clearing guideArrowDone lets LAction_2_up keep looping.
    // The nodes sit on the unit's own UI node, so they follow the unit.
    overlay->removeChildByTag(kTagGuideArrow, true);
    overlay->removeChildByTag(kTagGuideHand, true);
    guideArrowDone = false;
    if (VIZeridu::SCImage* arrow = picture("img/img1392.png", CCPoint(0, 0), CCPoint(0.5f, 0), kTagGuideArrow)) {
        arrow->setRotation(-90);
        arrow->setScaleX(0.6f);
        overlay->addChild(arrow);
    }
    if (VIZeridu::SCImage* hand = picture("img/img1394.png", CCPoint(0, 0), CCPoint(0.5f, 0.8f), kTagGuideHand)) {
        overlay->addChild(hand);
        LAction_2_up(hand);
    }
}

void BattleUIMge::LAction_2_up(CCNode* hand)
{
    // The loop ends once guideArrowDone is set or the hand is gone.
    if (!hand || guideArrowDone)
        return;
    // Each pass snaps the hand back to the unit and sweeps it 200 units left over 2.1 s, then
    // calls itself with the same hand.
    hand->setPosition(CCPoint(0, 0));
    hand->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(kHandSweep, CCPoint(-200, 0)),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::LAction_2_up)), nullptr));
}

void BattleUIMge::setlevelAction2()
{
    // Runs once per level-2 arrow: the flag is set even without a unit, so a later call does
    // nothing until setLevel2Creat clears it.
    if (guideArrowDone)
        return;
    guideArrowDone = true;
    CFighter* unit = actingUnit();
    if (VIZeridu::SCDragNode* overlay = unit ? unit->getUINode() : nullptr) {
        overlay->removeChildByTag(kTagGuideHand, true);
        overlay->removeChildByTag(kTagGuideArrow, true);
    }
}

// ---- level 2 text steps ----

void BattleUIMge::createNovice2_1()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Level 2 opens with the curve editor and script nodes 721, fire and 774 hidden; the text box
    // is added only if the skin resolves.
    for (int tag : {static_cast<int>(kTagScriptEditor), kScript721, kScriptFire, kScript774})
        setShown(ui, tag, false);
    ClosePvPPrepare();
    const core2d::CCSize win = winSize();
    ui->removeChildByTag(kTagGuideBox, true);
    VIZeridu::SCDragNode* box = guideBox(kTagGuideBox, CCWinSize(600, 170), CCPoint(0.5f, 1),
                                         CCPoint(win.width * 0.5f, win.height - AutoPos_Y(100)));
    if (!box)
        return;
    ui->addChild(box);
    addText(box, AutoPos_W(490), AutoPos_H(110), AutoPos(30, 30), "str6037");
    VIZeridu::SCButton* next = VIZeridu::SCButton::button(0);
    next->setBackgroundImage("img/img1307.png");
    next->setTitle(text("str6038"), kFont, static_cast<float>(static_cast<int>(getFontSize(15))),
                   core2d::ccc4(0, 0, 0, 255));
    next->setAnchorPoint(CCPoint(1, 0));
    // Tag 2 lets onNextClicked remove this button once it is used.
    next->setTag(2);
    next->setPosition(AutoPos(600, 10));
    next->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::onNextClicked));
    box->addChild(next);
}

void BattleUIMge::onNextClicked(CCNode*)
{
    VIZeridu::SCNode* ui = uiNode();
    CCNode* box = ui ? ui->getChildByTag(kTagGuideBox) : nullptr;
    if (!box)
        return;
    // The same box gets the next text and loses its button. A pointer appears near the right edge,
    // script node 774 shows and the demo bar hides.
    setBoxText(box, "str6039");
    box->removeChildByTag(2, true);
    const core2d::CCSize win = winSize();
    ui->removeChildByTag(kTagGuidePointer, true);
    if (VIZeridu::SCArmatureNode* armature =
            pointer(CCPoint(win.width - AutoPos_X(30), AutoPos_Y(200)), CCPoint(0.5f, 0.5f), CCPoint(30, -20)))
        ui->addChild(armature);
    setShown(ui, kScript774, true);
    setShown(ui, kScriptDemoBar, false);
}

void BattleUIMge::createNovice2_2()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    if (CCNode* box = ui->getChildByTag(kTagGuideBox)) {
        // The box shrinks to 50 high and its words move to y −75, below the box's origin.
        box->setContentSize(CCWinSize(600, 50));
        if (CCNode* words = box->getChildByTag(1))
            words->setPosition(AutoPos(30, -75));
        setBoxText(box, "str6040");
    }
    // The pointer moves from the UI to the map scene, 300 to the right of the acting unit. Its y
    // is the map height less the unit's y, e.g. height 960 and y 300 give 660.
    ui->removeChildByTag(kTagGuidePointer, true);
    CFighter* unit = actingUnit();
    VIZeridu::SCMainScene* scene = mapScene();
    if (!unit || !scene)
        return;
    const CCPoint at = unit->getPosition();
    scene->removeChildByTag(kTagGuidePointer, true);
    if (VIZeridu::SCArmatureNode* armature =
            pointer(CCPoint(at.x + AutoPos_X(300), scene->getMapSize().height - at.y), CCPoint(0, 0.5f),
                    CCPoint(30, -20)))
        scene->addChild(armature);
}

void BattleUIMge::createNovice2_3()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // The box hides now, and LevelAction_3_up brings it back with new words after 1 s.
    setShown(ui, kTagGuideBox, false);
    scheduler()->unscheduleSelector(schedule_selector(BattleUIMge::LevelAction_3_up), this);
    scheduler()->scheduleSelector(schedule_selector(BattleUIMge::LevelAction_3_up), this, 1.0f, false);
}

void BattleUIMge::LevelAction_3_up(float)
{
    // Unscheduled on its first call, so it runs once.
    scheduler()->unscheduleSelector(schedule_selector(BattleUIMge::LevelAction_3_up), this);
    // Removes the scene pointer of createNovice2_2 before a new one is put at the bottom right of
    // the UI.
    if (VIZeridu::SCMainScene* scene = mapScene())
        scene->removeChildByTag(kTagGuidePointer, true);
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    setShown(ui, kScript776, true);
    if (CCNode* box = ui->getChildByTag(kTagGuideBox)) {
        box->setIsVisible(true);
        setBoxText(box, "str6041");
    }
    const core2d::CCSize win = winSize();
    ui->removeChildByTag(kTagGuidePointer, true);
    if (VIZeridu::SCArmatureNode* armature =
            pointer(CCPoint(win.width - AutoPos_X(69), AutoPos_Y(40)), CCPoint(0.5f, 0), CCPoint(30, -20)))
        ui->addChild(armature);
}

void BattleUIMge::createNovice2_4()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // The last level-2 step reuses the box that createNovice2_3 hid; without that box nothing
    // shows.
    ui->removeChildByTag(kTagGuidePointer, true);
    CCNode* box = ui->getChildByTag(kTagGuideBox);
    if (!box)
        return;
    box->setIsVisible(true);
    setBoxText(box, "str6042");
    // The icon takes the arrow tag inside the box, 60 left of the box's origin, and is added only
    // when the box is an SCNode.
    box->removeChildByTag(kTagGuideArrow, true);
    if (VIZeridu::SCImage* icon = picture("img/img1169.png", CCPoint(-60, 0), CCPoint(0.5f, 0.5f), kTagGuideArrow)) {
        icon->setScale(0.6f);
        if (auto* widget = dynamic_cast<VIZeridu::SCNode*>(box))
            widget->addChild(icon);
    }
    // After 1.2 s, close2_4 gets the box itself from CCCallFuncN and removes it along with its
    // text and icon.
    box->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(1.2f),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::close2_4)), nullptr));
}

void BattleUIMge::close2_4(CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// ---- level 3 ----

void BattleUIMge::createNovice3_1()
{
    VIZeridu::SCNode* ui = uiNode();
    CFighter* unit = actingUnit();
    // Level 3 waits for a full gauge: with no unit, or SP under 100, nothing shows.
    if (!ui || !unit || unit->getSp() < 100)
        return;
    const core2d::CCSize win = winSize();
    // Both boxes are rebuilt, and each one is skipped on its own if the skin does not resolve.
    for (int tag : {kTagGuideBox, kTagGuideBox2})
        ui->removeChildByTag(tag, true);
    if (VIZeridu::SCDragNode* box = guideBox(kTagGuideBox, CCWinSize(130, 110), CCPoint(0, 1),
                                             CCPoint(AutoPos_X(170), win.height - AutoPos_Y(180)))) {
        ui->addChild(box);
        addText(box, AutoPos_W(100), AutoPos_H(70), AutoPos(20, 20), "str6043");
    }
    if (VIZeridu::SCDragNode* box = guideBox(kTagGuideBox2, CCWinSize(520, 130), CCPoint(0.5f, 0.5f),
                                             CCPoint(win.width * 0.5f, win.height * 0.5f - AutoPos_Y(100)))) {
        ui->addChild(box);
        addText(box, AutoPos_W(500), AutoPos_H(90), AutoPos(20, 20), "str6044");
    }
    ui->removeChildByTag(kTagGuidePointer, true);
    // The pointer goes near the left edge, 270 below the top.
    if (VIZeridu::SCArmatureNode* armature =
            pointer(CCPoint(AutoPos_X(60), win.height - AutoPos_Y(270)), CCPoint(0.5f, 0), CCPoint(0, 0)))
        ui->addChild(armature);
}

void BattleUIMge::createNovice3_2()
{
    // Removes both text boxes and the pointer that createNovice3_1 made.
    if (VIZeridu::SCNode* ui = uiNode())
        for (int tag : {kTagGuideBox, kTagGuideBox2, kTagGuidePointer})
            ui->removeChildByTag(tag, true);
}
