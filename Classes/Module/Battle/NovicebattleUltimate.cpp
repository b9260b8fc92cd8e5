// The tutorial battle's last lessons: the item bar and its sheep transformation, the tips that
// lead to the ultimate-skill card, the ultimate skill (cut-ins, planes, two volleys, the blast
// in slow motion), the victory and the hand-over to the login's server list.
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "BattleGeometry.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCPointExtension.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "MapobjFighter.h"
#include "Novicebattle.h"
#include "NovicebattleSupport.h"
#include "SCArmatureNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "ScriptGlobal.h"
#include "SkillFighter.h"

using core2d::CCNode;
using core2d::CCPoint;
using novice::winSize;

namespace {

// Sort key that juejiHurt gives each blast element once it is in the scene.
constexpr int kElementSortKey = 1000;

// A call-only action, used as a sequence's last step so that the callback receives the node that
// ran it.
core2d::CCFiniteTimeAction* callN(core2d::CCObject* target, core2d::SEL_CallFuncN call)
{
    return core2d::CCCallFuncN::actionWithTarget(target, call);
}

}  // namespace

// ---- item bar and sheep ----

void Novicebattle::gotoBattleClicked5(CCNode* sender)
{
    closeTip(sender);
    showItemNode();
}

// Builds the item bar near the top: a dimming cover, a frame with two side images and a caption,
// and three slots, of which only the first holds the usable item.
void Novicebattle::showItemNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
    bar->setContentSize(core2d::CCSize(win.width, AutoPos_W(90)));
    bar->setTag(kTagItemBar);
    bar->setPosition(CCPoint(0, win.height - AutoPos_Y(120)));
    ui->addChild(bar);

    // A modal cover: it takes every tap behind the bar's other children and does nothing.
    VIZeridu::SCButton* cover = VIZeridu::SCButton::button(0);
    cover->setTouchForce(true);
    cover->setContentSize(win);
    cover->setBackgroundColor(core2d::ccc4(0, 0, 0, 160));
    cover->setAnchorPoint(CCPoint(0, 1));
    // The bar sits AutoPos_Y(120) below the window top, so lifting the window-sized cover's
    // top-left corner 120 units above the bar's origin spreads it over the whole screen.
    cover->setPosition(AutoPos(0, 120));
    bar->addChild(cover);

    if (VIZeridu::SCImage* frame = VIZeridu::SCImage::imageWithFile("battle/bat01.pn")) {
        // The int cast drops the fraction so the frame lands on a whole pixel; the slot positions
        // do the same.
        frame->setPosition(CCPoint(static_cast<float>(static_cast<int>(win.width / 2 - AutoPos_X(30))), AutoPos_Y(-10)));
        bar->addChild(frame);
        VIZeridu::SCImage* left = VIZeridu::SCImage::imageWithFile("battle/bat05.pn");
        // The right image is made only when the left one loaded, and the two are placed only as a
        // pair.
        VIZeridu::SCImage* right = left ? VIZeridu::SCImage::imageWithFile("battle/bat05.pn") : nullptr;
        if (left && right) {
            left->setAnchorPoint(CCPoint(0, 0.5f));
            left->setPosition(AutoPos(20, 55));
            left->setTransform(2);
            frame->addChild(left);
            right->setAnchorPoint(CCPoint(1, 0.5f));
            right->setPosition(AutoPos(322, 55));
            frame->addChild(right);
        }
        if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(
                LanguageTextParser::getSingleton()->valueOfKey("str6223"), novice::kFont, getFontSize(10))) {
            label->setAnchorPoint(CCPoint(0.5f, 1));
            label->setPosition(AutoPos(164, 114));
            frame->addChild(label);
        }
    }
    // Without the slot background no slots or item button are built, though the bar and its cover
    // stay.
    if (resPath(nullptr, "img/img1512.pn").isEmpty())
        return;
    // Slot i sits offsets[i] design units right of the window centre: 0, 90 and 180.
    const float offsets[3] = {0, 90, 180};
    for (int i = 0; i < 3; ++i) {
        VIZeridu::SCDragNode* slot = VIZeridu::SCDragNode::node();
        slot->setContentSize(CCWinSize(68, 83));
        slot->setTag(i + 1);
        slot->setPosition(CCPoint(static_cast<float>(static_cast<int>(win.width / 2 + AutoPos_X(offsets[i]))), 0));
        // The first slot goes in at z 1, above the two empty slots at z 0.
        bar->addChild(slot, i == 0 ? 1 : 0);
        if (VIZeridu::SCImage* back = VIZeridu::SCImage::imageWithFile("img/img1512.pn"))
            slot->addChild(back);
        if (i != 0)
            continue;
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        // Without the item icon the button takes the slot's size, so it still has an area to tap.
        if (resPath(nullptr, "item/10007.pn").isEmpty())
            button->setContentSize(CCWinSize(68, 83));
        else
            button->setBackgroundImage("item/10007.pn");
        button->setPosition(CCPoint(0, 0));
        button->setTag(1);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(Novicebattle::itemSkillClicked));
        slot->addChild(button);
        novice::addAnimation(slot, 200501, 200501, AutoPos(4, 21), 2, 0.7f);
    }
}

void Novicebattle::itemSkillClicked(CCNode* button)
{
    if (button)
        button->setIsVisible(false);
    if (hero)
        hero->itemIconAction(100, LanguageTextParser::getSingleton()->valueOfKey("str6176"), 0);
    if (VIZeridu::SCNode* ui = uiNode()) {
        // Removing the bar also removes its cover; the sheep stage and the step change happen only
        // when the UI node exists.
        ui->removeChildByTag(kTagItemBar, true);
        allmonsterVariable_sheep();
        step = kStepSheep;
    }
}

void Novicebattle::allmonsterVariable_sheep()
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    // First pass: every monster on both sides stops drawing and a gas effect appears at its
    // position; the second pass follows 0.1 s later together with the transformation sound.
    for (const auto* side : {&leftMonsters, &rightMonsters})
        for (const auto& m : *side) {
            m->setIsDraw(false);
            m->setIsDrawNode(true);
            if (MapobjFighter* gas = MapobjFighter::createGasgathering("object_1012", 0.7f, false, battleContext())) {
                gas->setPosition(m->getPosition());
                scene->addElement(gas, kTagSheep);
            }
        }
    if (uiNode()) {
        later(0.1f, &Novicebattle::allmonsterVariable_sheep2);
        playEffectMusic("change_sheep.mp3", false);
    }
}

void Novicebattle::allmonsterVariable_sheep2(CCNode*)
{
    if (!mapScene() || !hero)
        return;
    // Second pass: each monster gets a sheep armature on its own UI node, skipped for a monster
    // without one, and then showHuiheNode runs with 2.
    for (const auto* side : {&leftMonsters, &rightMonsters})
        for (const auto& m : *side) {
            m->setIsDraw(false);
            if (VIZeridu::SCArmatureNode* sheep = VIZeridu::SCArmatureNode::createWithJsonFile("object_1011")) {
                sheep->playWithName("object_1011_01");
                sheep->setAnchorPoint(CCPoint(0.5f, 0.5f));
                if (m->getUINode())
                    m->getUINode()->addChild(sheep);
            }
        }
    showHuiheNode(2);
}

// ---- the tips before the ultimate skill ----

void Novicebattle::showAura(VIZeridu::SCNode* ui)
{
    // The energy bar makes way for the card while the hero's aura glows.
    if (CCNode* bar = ui->getChildByTag(kTagEnergyBar))
        bar->setIsVisible(false);
    // The aura is found by tag under the hero's back UI node, so nothing glows without a hero or
    // that node.
    if (hero && hero->getBackUINode())
        if (CCNode* aura = hero->getBackUINode()->getChildByTag(kTagAura))
            aura->setIsVisible(true);
}

void Novicebattle::Battle_Boss_plot3()
{
    // Closing this tip leads through Battle_Boss_plotEnd3 to Battle_play_plot_attack.
    tip("str61012", "img/people1003.pn", true, 1.0f, 1, &Novicebattle::Battle_Boss_plotEnd3);
}

void Novicebattle::Battle_Boss_plotEnd3(CCNode* sender)
{
    closeTip(sender);
    Battle_play_plot_attack();
}

void Novicebattle::Battle_play_plot_attack()
{
    playEffectMusic("zhuangtian.mp3", false);
    // 0.01 s later, with the tip already up, setUserAction brings the ultimate card in.
    once(0.01f, &Novicebattle::setUserAction);
    tip("str6179", "img/people1001.pn", true, 0.8f, 1, &Novicebattle::Battle_play_plot_attackEnd);
}

void Novicebattle::Battle_play_plot_attackEnd(CCNode* sender)
{
    closeTip(sender);
}

void Novicebattle::setUserAction(float)
{
    // The scheduler repeats a selector until it is unscheduled, so each one-shot callback here
    // unschedules itself first; the card then appears AutoPos_Y(135) below the top and, after 0.2
    // s, slides 150 units further down over 0.2 s.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::setUserAction), this);
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    showAura(ui);
    if (CCNode* card = ui->getChildByTag(kTagUltimateCard)) {
        const float h = winSize().height;
        card->setIsVisible(true);
        card->setPosition(CCPoint(0, h - AutoPos_Y(135)));
        card->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(0.2f),
            core2d::CCMoveTo::actionWithDuration(0.2f, CCPoint(0, h - AutoPos_Y(135) - AutoPos_Y(150))), nullptr));
    }
}

// ---- the ultimate skill ----

void Novicebattle::SkillClicked(CCNode* button)
{
    if (button)
        button->setIsVisible(false);
    if (hero) {
        hero->stopAction();
        hero->setjuejiEffcect("object_1042");
    }
    battleContext().hud()->EskillEffect("object_1042", "object_1047", hero.get());
    // From the click the skill runs on timers: exSkillAction at 4 s, the first volley at 6 s, the
    // second at 6.8 s and the blasts at 7.6 s.
    once(4.0f, &Novicebattle::exSkillAction);
    if (hero) {
        // This extra armature is removed 10.2 s later through removeUltimateArmature; without the
        // hero's UI node it is never added.
        if (VIZeridu::SCArmatureNode* armature = VIZeridu::SCArmatureNode::createWithJsonFile("object_1007")) {
            armature->playWithIndex(0);
            armature->setAnchorPoint(CCPoint(0.5f, 0.5f));
            armature->setPosition(AutoPos(0, 0));
            armature->setTag(kTagUltimateArmature);
            if (hero->getUINode()) {
                hero->getUINode()->addChild(armature);
                armature->runAction(novice::delayThen(10.2f, this, callfuncN_selector(Novicebattle::removeUltimateArmature)));
            }
        }
        hero->setPlayArmatureAction(7, true);
    }
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    showAura(ui);
    // The card slides back up to AutoPos_Y(135) below the top, and hSkillNodeClicked then hides it
    // and shows the energy bar again.
    if (CCNode* card = ui->getChildByTag(kTagUltimateCard))
        card->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(0.2f),
            core2d::CCMoveTo::actionWithDuration(0.2f, CCPoint(0, winSize().height - AutoPos_Y(135))),
            callN(this, callfuncN_selector(Novicebattle::hSkillNodeClicked)), nullptr));
}

void Novicebattle::removeUltimateArmature(CCNode* armature)
{
    // The hero removes it through its own call; without a hero it is taken from its parent
    // directly.
    if (hero)
        hero->removeAction_plistObj(armature);
    else if (armature)
        armature->removeFromParentAndCleanup(true);
}

void Novicebattle::hSkillNodeClicked(CCNode*)
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    if (CCNode* bar = ui->getChildByTag(kTagEnergyBar))
        bar->setIsVisible(true);
    if (CCNode* card = ui->getChildByTag(kTagUltimateCard))
        card->setIsVisible(false);
}

void Novicebattle::exSkillAction(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::exSkillAction), this);
    // The first cut-in with its five planes and the second, pulsing cut-in start together; the
    // first volley follows 2 s later.
    juejiShowNode();
    playEffectMusic("locknload.mp3", false);
    jueji2ShowNode();
    once(2.0f, &Novicebattle::exSkillClicked);
}

void Novicebattle::exSkillClicked(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::exSkillClicked), this);
    // The second volley is scheduled 0.8 s ahead before this first one fires.
    once(0.8f, &Novicebattle::exSkillClicked2);
    JueJiAttack();
    if (hero)
        hero->setPlayArmatureAction(1, true);
}

void Novicebattle::exSkillClicked2(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::exSkillClicked2), this);
    JueJiAttack();
    once(0.8f, &Novicebattle::exSkillClicked3);
}

void Novicebattle::exSkillClicked3(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::exSkillClicked3), this);
    juejiAction();
}

void Novicebattle::JueJiAttack()
{
    // Copies: a volley may change nothing of the sides, but the holders stay put meanwhile.
    const std::vector<core2d::CCRefPtr<CFighter>> left = leftMonsters, right = rightMonsters;
    // Monsters on the left get kFacingLeft shots and those on the right kFacingRight; step becomes
    // kStepUltimate after each volley.
    for (const auto& m : left)
        juejiattackobj(hero.get(), m.get(), CFighter::kFacingLeft);
    for (const auto& m : right)
        juejiattackobj(hero.get(), m.get(), CFighter::kFacingRight);
    step = kStepUltimate;
}

void Novicebattle::juejiattackobj(CFighter* from, CFighter* to, int direction)
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!from || !to || !scene)
        return;
    // The angle is taken from the hero's own position, while the shot starts 140 units ahead of it
    // in its facing: with AutoPos_X(140) = 140, a hero at (500, 300) facing right starts the shot
    // at (640, 300), and a target at (940, 300) gives a distance of 300, cut to a whole number.
    const CCPoint a = from->getPosition(), b = to->getPosition();
    const float angle = getAngle(a, b);
    const float ahead = AutoPos_X(140);
    const CCPoint start(a.x + (from->getDirection() == CFighter::kFacingLeft ? -ahead : ahead), a.y);
    const float distance = core2d::ccpDistance(b, start);
    SkillFighter* shot = SkillFighter::createSkill("torpedo_005", battleContext());
    if (!shot)
        return;
    shot->setMainScene(scene);
    shot->setPosition(start);
    shot->hitStep();
    shot->setDirection(direction);
    scene->addElement(shot);
    shot->setNovicebattle(start, static_cast<float>(static_cast<int>(distance)), angle);
    shot->setEffectValue(205601);
}

void Novicebattle::juejiAction()
{
    // TimeScaleMap puts the back image colour back to (0, 0) when the slow motion ends; meanwhile
    // every monster takes a blast.
    CMapMgr::getSingleton()->setBackImgColos(255, 255);
    openTimeScaleMap(0.05f);
    const std::vector<core2d::CCRefPtr<CFighter>> left = leftMonsters, right = rightMonsters;
    for (const auto& m : left)
        juejiHurt(m->getPosition(), m.get());
    for (const auto& m : right)
        juejiHurt(m->getPosition(), m.get());
}

void Novicebattle::juejiHurt(CCPoint p, CFighter* unit)
{
    if (!unit)
        return;
    VIZeridu::SCMainScene* scene = mapScene();
    if (scene)
        if (MapobjFighter* blast = MapobjFighter::createGasgathering("boom02", 0.6f, true, battleContext())) {
            blast->setMainScene(scene);
            blast->setPosition(p);
            blast->playWithName("boom02_03");
            scene->addElement(blast);
            blast->setSortKey(kElementSortKey);
        }
    // Each monster takes 30000 damage; the hit animation goes on its UI node, and addAnimation
    // returns null when there is none.
    unit->doDamage(30000, false, 98);
    novice::addAnimation(unit->getUINode(), 204301, 204301, CCPoint(0, 0), -1, 1.5f);
    playEffectMusic("boom_01.mp3", false);
}

void Novicebattle::openTimeScaleMap(float scale)
{
    slowMotionScale = scale;
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    // Any running ramp is removed first, so the new one starts from scale; TimeScaleMap then runs
    // every 0.06 s.
    scheduler->unscheduleSelector(schedule_selector(Novicebattle::TimeScaleMap), this);
    scheduler->scheduleSelector(schedule_selector(Novicebattle::TimeScaleMap), this, 0.06f, false);
}

void Novicebattle::TimeScaleMap(float)
{
    CMapMgr* maps = CMapMgr::getSingleton();
    maps->setTimeScale(slowMotionScale);
    // Each tick sets the map's time scale and then adds 0.1. From 0.05 the first tick sets 0.05
    // (next 0.15) and the second sets 0.15 (next 0.25 ≥ 0.2); that second tick restores the back
    // image colour, draws the map items, sets the scheduler's time scale to 1 and stops the ramp.
    slowMotionScale += 0.1f;
    if (slowMotionScale >= 0.2f) {
        maps->setBackImgColos(0, 0);
        battleContext().battle()->setMapitemDraw(true);
        core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
        scheduler->setTimeScale(1.0f);
        scheduler->unscheduleSelector(schedule_selector(Novicebattle::TimeScaleMap), this);
    }
}

// ---- cut-ins ----

void Novicebattle::juejiShowNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // sx and sy are the window's size over AutoPos_W(960) and AutoPos_H(640). The cut-in starts 3
    // over that fit, shrinks to 0.5 over in 0.15 s and to the fit in 0.13 s, then
    // juejiActionShowNode grows it by 3 over 0.4 s and removes it.
    const float sx = win.width / AutoPos_W(960), sy = win.height / AutoPos_H(640);
    // A cut-in left over from an earlier run is removed before the new one goes in under the same
    // tag.
    ui->removeChildByTag(kTagCutIn, true);
    if (VIZeridu::SCImage* picture = VIZeridu::SCImage::imageWithFile("newimg/img1619.png")) {
        picture->setTag(kTagCutIn);
        picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
        picture->setPosition(CCPoint(win.width / 2, win.height / 2));
        picture->setScaleX(sx + 3);
        picture->setScaleY(sy + 3);
        ui->addChild(picture);
        picture->runAction(core2d::CCSequence::actions(
            core2d::CCScaleTo::actionWithDuration(0.15f, sx + 0.5f, sy + 0.5f),
            core2d::CCScaleTo::actionWithDuration(0.13f, sx, sy),
            callN(this, callfuncN_selector(Novicebattle::juejiActionShowNode)), nullptr));
    }
    VIZeridu::SCDragNode* layer = VIZeridu::SCDragNode::node();
    layer->setTag(kTagPlanes);
    ui->addChild(layer);
    if (!resPath(nullptr, "newimg/img1618.png").isEmpty()) {
        // Plane i starts at x = window width + o[i] on the top edge, waits 0.1 × i s and moves one
        // window width left to AutoPos_Y(-100) in 0.7 s. d[i] s into that move it triggers
        // PlaneAction2Node, and at the end it is removed; plane 1 moves at 0.1 s, blasts at 0.7 s
        // and goes at 0.8 s.
        const float o[5] = {-100, -360, -160, 160, 340};
        const float d[5] = {0.5f, 0.6f, 0.1f, 0.7f, 0.3f};
        for (int i = 0; i < 5; ++i) {
            VIZeridu::SCImage* plane = VIZeridu::SCImage::imageWithFile("newimg/img1618.png");
            if (!plane)
                continue;
            // The tag is the plane's index, which PlaneAction2Node uses to pick its blast point.
            plane->setTag(i);
            plane->setAnchorPoint(CCPoint(0.5f, 0.5f));
            const float x = static_cast<float>(static_cast<int>(win.width + AutoPos_X(o[i])));
            plane->setPosition(CCPoint(x, win.height));
            layer->addChild(plane);
            plane->runAction(core2d::CCSequence::actions(
                core2d::CCDelayTime::actionWithDuration(0.1f * static_cast<float>(i)),
                core2d::CCSpawn::actions(
                    core2d::CCMoveTo::actionWithDuration(
                        0.7f, CCPoint(static_cast<float>(static_cast<int>(x - win.width)), AutoPos_Y(-100))),
                    novice::delayThen(d[i], this, callfuncN_selector(Novicebattle::PlaneAction2Node)), nullptr),
                callN(this, callfuncN_selector(Novicebattle::PlaneActionCloseNode)), nullptr));
        }
    }
    playEffectMusic("feiji.mp3", false);
}

void Novicebattle::juejiActionShowNode(CCNode*)
{
    VIZeridu::SCNode* ui = uiNode();
    CCNode* picture = ui ? ui->getChildByTag(kTagCutIn) : nullptr;
    if (!picture)
        return;
    const core2d::CCSize win = winSize();
    const float sx = win.width / AutoPos_W(960), sy = win.height / AutoPos_H(640);
    picture->setScaleX(sx);
    picture->setScaleY(sy);
    picture->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(0.4f, sx + 3, sy + 3),
        callN(this, callfuncN_selector(Novicebattle::juejiActionShowNodeclose)), nullptr));
}

void Novicebattle::juejiActionShowNodeclose(CCNode* picture)
{
    if (picture)
        picture->removeFromParentAndCleanup(true);
}

void Novicebattle::jueji2ShowNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    VIZeridu::SCImage* picture = VIZeridu::SCImage::imageWithFile("newimg/img1619.png");
    if (!picture)
        return;
    const core2d::CCSize win = winSize();
    const float sx = win.width / AutoPos_W(960), sy = win.height / AutoPos_H(640);
    // The second cut-in also takes kTagCutIn and moves between 0.5 and 0.3 over its fit in three
    // 0.1 s steps before jueji2ActionShowNode removes it.
    picture->setTag(kTagCutIn);
    picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->setPosition(CCPoint(win.width / 2, win.height / 2));
    picture->setScaleX(sx + 0.5f);
    picture->setScaleY(sy + 0.5f);
    ui->addChild(picture);
    picture->runAction(core2d::CCSequence::actions(
        core2d::CCScaleTo::actionWithDuration(0.1f, sx + 0.3f, sy + 0.3f),
        core2d::CCScaleTo::actionWithDuration(0.1f, sx + 0.5f, sy + 0.5f),
        core2d::CCScaleTo::actionWithDuration(0.1f, sx + 0.3f, sy + 0.3f),
        callN(this, callfuncN_selector(Novicebattle::jueji2ActionShowNode)), nullptr));
}

void Novicebattle::jueji2ActionShowNode(CCNode* picture)
{
    if (picture)
        picture->removeFromParentAndCleanup(true);
}

void Novicebattle::PlaneAction2Node(CCNode* plane)
{
    // The blast sound plays before any check, so it sounds even when the plane or the layer is
    // gone.
    playEffectMusic("boom_01.mp3", false);
    VIZeridu::SCNode* ui = uiNode();
    CCNode* layer = ui ? ui->getChildByTag(kTagPlanes) : nullptr;
    if (!plane || !layer)
        return;
    const core2d::CCSize win = winSize();
    const int i = plane->getTag();
    // Only tags 0 to 4 index the tables below.
    if (i < 0 || i > 4)
        return;
    const float h = static_cast<float>(static_cast<int>(win.height / 2));
    // Each plane blasts at a fixed point, not at its own position: plane 0 at AutoPos_X(150) from
    // the left and AutoPos_Y(250) above mid-height.
    const float x[5] = {AutoPos_X(150), AutoPos_X(250), AutoPos_X(300), win.width - AutoPos_X(250),
                        win.width - AutoPos_X(150)};
    const float y[5] = {h + AutoPos_Y(250), h + AutoPos_Y(350), h - AutoPos_Y(200), h + AutoPos_Y(150),
                        h + AutoPos_Y(100)};
    // At z -1 in the planes' layer it is drawn below the planes added at z 0, and it is removed
    // after 0.7 s.
    if (VIZeridu::SCAnimationNode* blast = novice::addAnimation(layer, 204301, 204301, CCPoint(x[i], y[i]), -1, 2, -1))
        blast->runAction(novice::delayThen(0.7f, this, callfuncN_selector(Novicebattle::PlaneActionCloseNode)));
}

void Novicebattle::PlaneActionCloseNode(CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

// ---- kills, victory and hand-over ----

int Novicebattle::endNovicebattle()
{
    // While more than 2 remain, the counter counts down and returns the new value; the call that
    // finds 2 or fewer sets it to 0 and wins. Starting from 4 the calls return 3, then 2, and the
    // third call wins and returns 0.
    if (killsLeft > 2)
        return --killsLeft;
    killsLeft = 0;
    WinNovicebattle();
    step = kStepWon;
    // Emptying the lists leaves JueJiAttack and juejiAction no targets afterwards.
    leftMonsters.clear();
    rightMonsters.clear();
    return killsLeft;
}

void Novicebattle::WinNovicebattle()
{
    if (hero)
        hero->setPlayArmatureAction(13, true);
    playEffectMusic("winner.mp3", false);
    CMapMgr::getSingleton()->setShowTrajectory(false);
    // goToNovicebattle2 shows the victory armature 2 s later.
    once(2.0f, &Novicebattle::goToNovicebattle2);
}

void Novicebattle::goToNovicebattle2(float)
{
    // Without the game scene it stays scheduled and tries again 2.0 s later.
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::goToNovicebattle2), this);
    const core2d::CCSize win = winSize();
    // 1.1 s after the victory armature starts, yunNovicebattle swaps it for a white cover;
    // goToNovicebattle leaves for the server list 3 s after this call.
    if (VIZeridu::SCArmatureNode* armature = VIZeridu::SCArmatureNode::createWithJsonFile("object_0022")) {
        armature->setAnchorPoint(CCPoint(0.5f, 0.5f));
        armature->setTag(kTagVictory);
        armature->setPosition(CCPoint(win.width / 2, win.height / 2));
        armature->playWithName("object_0022_01");
        ui->addChild(armature);
        armature->runAction(novice::delayThen(1.1f, this, callfuncN_selector(Novicebattle::yunNovicebattle)));
    }
    once(3.0f, &Novicebattle::goToNovicebattle);
}

void Novicebattle::yunNovicebattle(CCNode*)
{
    VIZeridu::SCNode* ui = uiNode();
    // Without a hero the victory armature is left in place and no white cover appears.
    if (!ui || !hero)
        return;
    ui->removeChildByTag(kTagVictory, true);
    VIZeridu::SCDragNode* white = VIZeridu::SCDragNode::node();
    white->setContentSize(winSize());
    white->setBackgroundColor(core2d::ccc4(255, 255, 255, 255));
    ui->addChild(white);
}

void Novicebattle::goToNovicebattle(float)
{
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(Novicebattle::goToNovicebattle), this);
    isActive = false;
    CMapMgr::getSingleton()->releaseObj();
    callScriptGlobal("openloginInterfaceServerList");
}
