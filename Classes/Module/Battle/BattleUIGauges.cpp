// Three controls at the HUD's left: the special-skill gauge that fills with the acting unit's
// SP and fires the player's special skill, the torpedo reload column of room battles, and the
// auto-attack switch of stage battles.
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "BattleUIHelpers.h"
#include "BattleUIMge.h"
#include "CCActionMove.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameNetSend.h"
#include "GlobalFunctionPictures.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "GlobalFunctionTips.h"
#include "Hero.h"
#include "Item.h"
#include "ItemProcessor.h"
#include "LanguageTextParser.h"
#include "PVPBattle.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCLabel.h"
#include "SCListBox.h"

using core2d::CCNode;
using core2d::CCPoint;
using battlehud::addImage;
using battlehud::later;
using battlehud::resolves;
using battlehud::setVisible;
using battlehud::winSize;

namespace {

// The digit picture and the width and height of one digit in it, passed to getNumImage for the
// torpedo counts.
char kDigits[] = "battle/bat11.pn";
constexpr float kDigitW = 9, kDigitH = 11;
// Height of the gauge fill at full SP; fillHeight scales SP 0 to 100 onto 0 to this.
constexpr float kFillHeight = 132;
const CCPoint kCentre(0.5f, 0.5f);

const char* text(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

// The gauge's fill height in design units for an SP value.
int fillHeight(int sp)
{
    // Truncates toward zero: SP 50 gives 50 × 132 / 100 = 66, SP 75 gives 99, and SP 100 gives the
    // full 132.
    return static_cast<int>(static_cast<float>(sp) * kFillHeight / 100.0f);
}

core2d::CCRect fillRect(int h)
{
    // The part of the fill picture to show, 146 wide, with its top at 132 − h and height h. So h
    // 66 gives (0, 66, 146, 66), and h 0 gives an empty rect at 132; anchored at the bottom, the
    // fill rises with SP.
    return core2d::CCRect(0, kFillHeight - static_cast<float>(h), 146, static_cast<float>(h));
}

VIZeridu::SCAnimationNode* animationNode(int first, int last)
{
    // Builds an animation from the plist frames first to last; when the factory returns none, the
    // caller gets null and adds nothing.
    VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        first, static_cast<unsigned>(last), VIZeridu::EnumFrameAnchorCenter);
    return animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
}

void addAnimation(VIZeridu::SCNode* parent, int first, int last, const CCPoint& at, int tag)
{
    if (VIZeridu::SCAnimationNode* node = parent ? animationNode(first, last) : nullptr) {
        node->setAnchorPoint(kCentre);
        node->setPosition(at);
        node->setTag(tag);
        parent->addChild(node);
    }
}

}  // namespace

// ---- special-skill gauge ----

void BattleUIMge::showKillSkillNode()
{
    VIZeridu::SCNode* ui = uiNode();
    CFighter* unit = currentUnit();
    // Nothing is built without the UI, an acting unit or the gauge's base picture.
    if (!ui || !unit || !resolves("img/img1240.pn"))
        return;
    // The gauge is rebuilt on each call, and the old one goes first so two never stack. The panel
    // counts as closed because the new gauge starts with its fire button hidden.
    ui->removeChildByTag(kTagGauge, true);
    specialPanelOpen = false;
    const core2d::CCSize win = winSize();
    const int h = fillHeight(unit->getSp());

    VIZeridu::SCDragNode* gauge = VIZeridu::SCDragNode::node();
    gauge->setAnchorPoint(kCentre);
    gauge->setContentSize(CCWinSize(128, 128));
    gauge->setTag(kTagGauge);
    // Rest position is 70 design units below the top; setShowSpSkill slides it 150 lower and
    // PackUp_skillNode brings it back here.
    gauge->setPosition(CCPoint(AutoPos_X(94), win.height - AutoPos_Y(70)));
    ui->addChild(gauge);

    addImage(gauge, "img/img1240.pn", AutoPos(64, 0), CCPoint(0.5f, 0), 1);
    addAnimation(gauge, 204701, 204701, AutoPos(72, 85), 3);
    // PackUp_skillNode finds the frame by tag 4, its level animation by 1 and the fill by 5 to
    // redraw them for a new SP. The level animation sits at height h, on the fill's top edge.
    if (VIZeridu::SCImage* frame = addImage(gauge, "img/img1570.pn", AutoPos(64, 20), CCPoint(0.5f, 0), 4))
        addAnimation(frame, 204501, 204501, AutoPos(73, static_cast<float>(h)), 1);
    if (VIZeridu::SCImage* fill = VIZeridu::SCImage::imageWithFile("img/img1571.pn", fillRect(h))) {
        fill->setAnchorPoint(CCPoint(0.5f, 0));
        fill->setPosition(AutoPos(64, 20));
        fill->setTag(5);
        gauge->addChild(fill);
    }

    // The fire button covers the whole 128 × 128 gauge but stays hidden until onshowSkillNode
    // reveals it at the end of the slide; a click goes to UseSkillButtonClicked.
    VIZeridu::SCButton* fire = VIZeridu::SCButton::button(0);
    fire->setContentSize(CCWinSize(128, 128));
    fire->setTouchForce(true);
    fire->setTag(kTagGaugeFire);
    fire->setAnchorPoint(kCentre);
    fire->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::UseSkillButtonClicked));
    fire->setPosition(AutoPos(64, 64));
    fire->setIsVisible(false);
    gauge->addChild(fire);
    addAnimation(fire, 202001, 202101, AutoPos(54, 74), -1);
    addImage(fire, "img/img1241.pn", AutoPos(-39, 64), CCPoint(0, 0.5f), -1);
    addImage(fire, "img/img1241.pn", AutoPos(167, 64), CCPoint(1, 0.5f), -1);
    addImage(fire, "img/img1230.pn", AutoPos(64, 64), kCentre, -1);
}

void BattleUIMge::setShowSpSkill()
{
    VIZeridu::SCNode* ui = uiNode();
    // Opens the panel only when a unique skill is prepared (id not 0), the UI exists and the panel
    // is not already open.
    if (ItemProcessor::getSingleton()->getstprepareInfo().unique_skill == 0 || !ui || specialPanelOpen)
        return;
    if (CCNode* gauge = ui->getChildByTag(kTagGauge)) {
        const core2d::CCSize win = winSize();
        // Any running slide is stopped first so an unfinished pack-up cannot pull the gauge back
        // up; after 0.3 s, onshowSkillNode swaps the gauge parts for the fire button.
        gauge->stopAllActions();
        gauge->runAction(core2d::CCSequence::actions(
            core2d::CCMoveTo::actionWithDuration(
                0.3f, CCPoint(gauge->getPositionX(), win.height - AutoPos_Y(70) - AutoPos_Y(150))),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::onshowSkillNode)), nullptr));
    }
    // The flag is set even when no gauge exists, so a second call returns early until
    // PackUp_skillNode clears it.
    specialPanelOpen = true;
    if (CFighter* unit = currentUnit())
        unit->showSPbuf();
    if (battleContext().mode().relaysPlay())
        battleContext().pvp()->pvp_1v1_send_state(13);
}

void BattleUIMge::onshowSkillNode(CCNode* gauge)
{
    if (!gauge)
        return;
    // Called with the gauge when the opening slide ends: the SP picture parts are hidden and only
    // the fire button shows.
    for (int tag : {2, 3, 4, 5, 7})
        setVisible(gauge, tag, false);
    setVisible(gauge, kTagGaugeFire, true);
}

void BattleUIMge::PackUp_skillNode()
{
    CFighter* unit = currentUnit();
    VIZeridu::SCNode* ui = uiNode();
    // Only an open panel with an acting unit is packed up. The flag is cleared before the gauge
    // lookup, so even without a gauge the panel counts as closed.
    if (!specialPanelOpen || !unit)
        return;
    specialPanelOpen = false;
    CCNode* gauge = ui ? ui->getChildByTag(kTagGauge) : nullptr;
    if (!gauge)
        return;
    const int sp = unit->getSp();
    for (int tag : {2, 3, 4, 5})
        setVisible(gauge, tag, true);
    // Part 7 comes back only at a full gauge of 100.
    if (sp == 100)
        setVisible(gauge, 7, true);
    setVisible(gauge, kTagGaugeFire, false);
    gauge->stopAllActions();
    gauge->runAction(
        core2d::CCMoveTo::actionWithDuration(0.3f, CCPoint(gauge->getPositionX(), winSize().height - AutoPos_Y(70))));
    // SP may have changed while the panel was open, so the fill and the level animation are
    // redrawn: at SP 0 the rect is empty and the level sits at height 0.
    const int h = fillHeight(sp);
    if (auto* fill = dynamic_cast<VIZeridu::SCImage*>(gauge->getChildByTag(5)))
        fill->setImage(fillRect(h), false);
    if (CCNode* frame = gauge->getChildByTag(4))
        if (CCNode* level = frame->getChildByTag(1))
            level->setPosition(AutoPos(73, static_cast<float>(h)));
}

void BattleUIMge::UseSkillButtonClicked(CCNode* button)
{
    UseSkillClicked(button ? button->getTag() : 0);
}

void BattleUIMge::UseSkillClicked(int)
{
    BattleMge* battle = battleContext().battle();
    // No skill while the battle manager's moveMode is anything but 0.
    if (battle->moveMode != 0)
        return;
    CFighter* unit = currentUnit();
    if (unit) {
        // Only a full gauge fires: below 100 the panel just closes, and at exactly 100 the SP is
        // spent to 0 before the skill starts.
        if (unit->getSp() <= 99) {
            PackUp_skillNode();
            return;
        }
        if (unit->getSp() == 100)
            unit->setSp(0);
    }
    PackUp_skillNode();
    const int skill = ItemProcessor::getSingleton()->getstprepareInfo().unique_skill;
    // Outside relayed play the battle manager plays the skill here; in relayed play only the skill
    // id is sent, and this call plays nothing.
    if (!battleContext().mode().relaysPlay())
        battle->play_Killskills(skill, unit);
    else
        GameNetSend::getInstance()->send_pvp_Exskill(skill);
}

void BattleUIMge::showSkillNode(bool show)
{
    VIZeridu::SCNode* ui = uiNode();
    // Hides or shows the whole gauge without touching specialPanelOpen.
    if (CCNode* gauge = ui ? ui->getChildByTag(kTagGauge) : nullptr)
        gauge->setIsVisible(show);
}

// ---- torpedo reload column ----

void BattleUIMge::UpdateReloadTorpedoBut()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // The column is rebuilt on each call, so the count and icon follow the current torpedo;
    // removing the column also drops an open list inside it.
    ui->removeChildByTag(kTagReloadColumn, true);
    VIZeridu::SCDragNode* column = VIZeridu::SCDragNode::node();
    column->setDragEnabled(true, false);
    column->setContentSize(core2d::CCSize(AutoPos_W(80), winSize().height));
    column->setPosition(CCPoint(0, 100));
    column->setTag(kTagReloadColumn);
    ui->addChild(column);

    // An id of 0 or less means no torpedo item is chosen, so the button shows the default picture
    // and the hero's own count.
    const int current = battleContext().battle()->getCurUseTorpedoId();
    Item* item = current > 0 ? ItemProcessor::getSingleton()->getItem(static_cast<unsigned>(current)) : nullptr;
    VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
    if (resolves("battle/bat15.pn"))
        button->setBackgroundImage("battle/bat15.pn");
    // A chosen item shows an icon file built from its icon id, e.g. icon 35 gives "item/35.pn".
    const std::string title = item ? "item/" + std::to_string(item->getIconID()) + ".pn" : "img/img1432.pn";
    if (resolves(title.c_str()))
        button->setTitle(title.c_str(), false);
    button->setTag(kTagReloadButton);
    button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::ReloadTorpedoButtonClicked));
    button->setPosition(CCPoint(10, 0));
    column->addChild(button);

    int count = 0;
    if (item) {
        // With an item the count is its amount; without one it is the hero's limit less the
        // torpedoes used, e.g. 5 − 3 = 2.
        count = item->getData().usAmount;
    } else {
        const Hero* hero = Hero::getSingleton();
        count = hero->torpedoLimit - hero->torpedoesUsed;
    }
    // Digits are drawn unsigned: a limit already passed shows 0.
    if (VIZeridu::SCNode* number = getNumImage(kDigits, static_cast<unsigned>(count > 0 ? count : 0), kDigitW, kDigitH, 0)) {
        number->setAnchorPoint(CCPoint(1, 1));
        number->setPosition(AutoPos(80, 75));
        button->addChild(number);
    }
    // The flash plays only while torpedoes remain; after 0.7 s, colseReloadTorpedoPlist removes
    // it.
    if (count > 0)
        if (VIZeridu::SCAnimationNode* flash = animationNode(600001, 600001)) {
            flash->setAnchorPoint(kCentre);
            flash->setPosition(AutoPos(35, 35));
            flash->setTag(kTagReloadFlash);
            button->addChild(flash);
            flash->runAction(later(0.7f, this, callfuncN_selector(BattleUIMge::colseReloadTorpedoPlist)));
        }
}

void BattleUIMge::colseReloadTorpedoPlist(CCNode* flash)
{
    if (flash)
        flash->removeFromParentAndCleanup(true);
}

void BattleUIMge::ReloadTorpedoButtonClicked(CCNode*)
{
    // While a torpedo request is pending (pvpToolLock), the column neither opens nor closes and a
    // message shows instead.
    if (pvpToolLock) {
        showMessage(text("str6229"), 3);
        return;
    }
    // The button toggles: a closed list is built by addReloadTorpedo, and an open one slides away.
    if (!reloadListOpen) {
        addReloadTorpedo();
        return;
    }
    // The flag clears before the 0.1 s slide ends, so a click during it opens a new list;
    // addReloadTorpedo first removes the old one by tag.
    reloadListOpen = false;
    VIZeridu::SCNode* ui = uiNode();
    CCNode* column = ui ? ui->getChildByTag(kTagReloadColumn) : nullptr;
    if (!column)
        return;
    setVisible(column, kTagReloadHeader, false);
    if (CCNode* list = column->getChildByTag(kTagReloadList))
        list->runAction(core2d::CCSequence::actions(
            core2d::CCMoveTo::actionWithDuration(0.1f, AutoPos(-150, 85)),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::closeReloadTorpedoMoveEnd)),
            nullptr));
}

void BattleUIMge::closeReloadTorpedoMoveEnd(CCNode* list)
{
    playEffectMusic("zhuangtian.mp3", false);
    if (list)
        list->removeFromParentAndCleanup(true);
    reloadListOpen = false;
}

void BattleUIMge::addReloadTorpedo()
{
    VIZeridu::SCNode* ui = uiNode();
    auto* column = ui ? dynamic_cast<VIZeridu::SCNode*>(ui->getChildByTag(kTagReloadColumn)) : nullptr;
    // The list needs the column of UpdateReloadTorpedoBut; without it nothing opens.
    if (!column)
        return;
    const std::vector<ItemInfo> torpedoes = ItemProcessor::getSingleton()->getTorpedoItem();
    // With no torpedoes only a tip shows and reloadListOpen stays false, so the next click tries
    // again.
    if (torpedoes.empty()) {
        showTip(text("str2034"), 1, core2d::ccc4(255, 255, 255, 255));
        return;
    }
    // The old list and header go first so reopening never stacks them.
    column->removeChildByTag(kTagReloadList, true);
    column->removeChildByTag(kTagReloadHeader, true);
    VIZeridu::SCListBox* list = VIZeridu::SCListBox::boxWithWidthHeight(static_cast<unsigned>(AutoPos_W(110)),
                                                                       static_cast<unsigned>(AutoPos_H(258)));
    if (!list)
        return;
    list->setTag(kTagReloadList);
    list->setPosition(AutoPos(10, 85));
    column->addChild(list);
    addImage(column, "battle/bat16.pn", AutoPos(46, 353), CCPoint(0.5f, 0), kTagReloadHeader);

    // Each torpedo item gets one row holding a background, an icon button, its amount and its
    // name. The icon button is tagged with the item id, which selectTorpedoButtonClicked reads
    // back; when the background or icon does not resolve, the row has no button.
    for (const ItemInfo& torpedo : torpedoes) {
        VIZeridu::SCDragNode* row = VIZeridu::SCDragNode::node();
        row->setContentSize(CCWinSize(160, 86));
        VIZeridu::SCImage* back = addImage(row, "battle/bat15.pn", AutoPos(0, 43), CCPoint(0, 0.5f), -1);
        const std::string icon = "item/" + std::to_string(torpedo.uIcon) + ".pn";
        if (back && resolves(icon.c_str())) {
            VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
            button->setBackgroundImage(icon.c_str());
            button->setAnchorPoint(kCentre);
            button->setPosition(AutoPos(35, 45));
            button->setTag(torpedo.id);
            button->setScale(0.8f);
            button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::selectTorpedoButtonClicked));
            back->addChild(button);
        }
        if (VIZeridu::SCNode* number = getNumImage(kDigits, torpedo.usAmount, kDigitW, kDigitH, 0)) {
            number->setPosition(AutoPos(60, 68));
            row->addChild(number);
        }
        if (VIZeridu::SCLabel* name = VIZeridu::SCLabel::labelWithStringFont(
                torpedo.strName.getData(), "MarkerFelt-Wide", static_cast<float>(static_cast<int>(getFontSize(6))))) {
            name->setAnchorPoint(CCPoint(0.5f, 0));
            name->setPosition(AutoPos(37, 10));
            row->addChild(name);
        }
        list->addItem(row, 0);
    }
    reloadListOpen = true;
}

void BattleUIMge::selectTorpedoButtonClicked(CCNode* button)
{
    if (!button)
        return;
    if (pvpToolLock) {
        showMessage(text("str6228"), 3);
        return;
    }
    // The tag is the item id from addReloadTorpedo's row. A request is sent only for an id above 0
    // that ItemProcessor still returns, and the request then locks the column until pvpToolLock is
    // cleared.
    const int id = button->getTag();
    if (id > 0 && ItemProcessor::getSingleton()->getItem(static_cast<unsigned>(id))) {
        GameNetSend::getInstance()->send_pvp_useTorpedoItem(id);
        pvpToolLock = true;
    } else {
        showMessage(text("str6227"), 3);
    }
}

void BattleUIMge::closeReloadTorpedo()
{
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagReloadColumn, true);
}

// ---- auto-attack switch ----

void BattleUIMge::createAutoAttackNodeScreen()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Rebuilt on each call; both buttons share one spot, and only the off button starts visible.
    ui->removeChildByTag(kTagAutoAttack, true);
    VIZeridu::SCDragNode* node = VIZeridu::SCDragNode::node();
    node->setContentSize(CCWinSize(100, 100));
    node->setAnchorPoint(CCPoint(0, 0.5f));
    node->setPosition(AutoPos(0, 160));
    node->setTag(kTagAutoAttack);
    ui->addChild(node);
    for (int tag : {kTagAutoOff, kTagAutoOn}) {
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        const char* look = tag == kTagAutoOff ? "newimg/img1868.pn" : "newimg/img1869.pn";
        if (resolves(look))
            button->setBackgroundImage(look);
        button->setPosition(AutoPos(10, 50));
        button->setAnchorPoint(CCPoint(0, 0.5f));
        button->setTouchForce(true);
        button->setTag(tag);
        button->setIsVisible(tag == kTagAutoOff);
        button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::autoattackClicked));
        node->addChild(button);
    }
}

void BattleUIMge::autoattackClicked(CCNode* button)
{
    // Switching needs the auto-attack item in stock; without it a red tip shows for 1.5 s.
    if (!ItemProcessor::getSingleton()->getItem(kAutoAttackItem)) {
        showTip(text("str6236"), 1.5f, core2d::ccc4(255, 0, 0, 255));
        return;
    }
    BattleMge* battle = battleContext().battle();
    // No switch after the battle timed out or while auto attack is already on.
    if (battle->timedOut || battle->autoAttack)
        return;
    // The item use is sent before the buttons are looked up, so it goes out even when the switch's
    // nodes are gone.
    GameNetSend::getInstance()->send_useItem(kAutoAttackItem);
    VIZeridu::SCNode* ui = uiNode();
    CCNode* node = ui ? ui->getChildByTag(kTagAutoAttack) : nullptr;
    CCNode* off = node ? node->getChildByTag(kTagAutoOff) : nullptr;
    CCNode* on = node ? node->getChildByTag(kTagAutoOn) : nullptr;
    if (!button || !off || !on)
        return;
    // The clicked button's tag picks the new state; playAutoattackStat then runs with the flag
    // already changed.
    if (button->getTag() == kTagAutoOff) {
        off->setIsVisible(false);
        battle->autoAttack = true;
    } else if (button->getTag() == kTagAutoOn) {
        off->setIsVisible(true);
        battle->autoAttack = false;
    }
    battle->playAutoattackStat();
}

void BattleUIMge::setCloseButAutoAttack()
{
    VIZeridu::SCNode* ui = uiNode();
    CCNode* node = ui ? ui->getChildByTag(kTagAutoAttack) : nullptr;
    CCNode* off = node ? node->getChildByTag(kTagAutoOff) : nullptr;
    CCNode* on = node ? node->getChildByTag(kTagAutoOn) : nullptr;
    if (!off || !on)
        return;
    // Puts the switch back to its off look and turns auto attack off, only when both buttons
    // exist.
    off->setIsVisible(true);
    on->setIsVisible(false);
    battleContext().battle()->autoAttack = false;
    battleContext().battle()->playAutoattackStat();
}
