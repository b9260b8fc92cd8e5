// Transient battle messages: the dialogue tip that waits for a tap, the flying tip, the effect
// tip, the touch marker on the map, the special-skill effect and the PvE start banner. Each
// removes itself through an action on its own node, so removing the node ends it.
#include <cstring>
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleUIHelpers.h"
#include "BattleUIMge.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCDirector.h"
#include "CFighter.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCArmatureNode.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "SCString.h"
#include "SCTextBox.h"
#include "TextParser.h"

using core2d::CCNode;
using core2d::CCPoint;
using battlehud::later;
using battlehud::winSize;

namespace {

constexpr const char* kFont = "MarkerFelt-Wide";

}  // namespace

// ---- dialogue tip ----

void BattleUIMge::BasicsTip(const char* text, TipSelector selector, core2d::CCObject* target, int luaHandler,
                            VIZeridu::SCString* portrait, bool dim, float portraitScale, unsigned char side)
{
    // Builds one tap-to-continue dialogue: a full-screen cover, a box with background, a portrait,
    // text and a next button. Several tips can be open at once, each as its own cover.
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // A selector needs its target: either missing falls back to the next story tip.
    if (!selector || !target) {
        selector = static_cast<TipSelector>(&BattleUIMge::gotoBattleClicked);
        target = this;
    }
    // Gives both tap areas the same handler. A Lua handler of 1 or more wins and is routed through
    // luaBattleClicked; otherwise the button uses the selector and target settled above.
    auto wire = [&](VIZeridu::SCButton* button) {
        if (luaHandler >= 1) {
            button->luaSetSelectorOnClicked(luaHandler);
            button->setSelectorOnButtonClicked(this, callfuncN_selector(BattleUIMge::luaBattleClicked));
        } else {
            button->setSelectorOnButtonClicked(target, selector);
        }
    };

    // The cover has drag enabled, is dimmed when asked, and sits at z 10 under the tag
    // kTagDialogueTip. Removing the cover removes the whole tip.
    VIZeridu::SCDragNode* cover = VIZeridu::SCDragNode::node();
    cover->setContentSize(win);
    cover->setDragEnabled(true, true);
    if (dim)
        cover->setBackgroundColor(core2d::ccc4(0, 0, 0, 160));
    cover->setTag(kTagDialogueTip);
    ui->addChild(cover, 10);

    VIZeridu::SCDragNode* box = VIZeridu::SCDragNode::node();
    box->setContentSize(CCWinSize(500, 300));
    box->setAnchorPoint(CCPoint(0.5f, 0));
    box->setPosition(CCPoint(win.width / 2, 0));
    cover->addChild(box);
    if (VIZeridu::SCImage* back = VIZeridu::SCImage::imageWithFile("kernal/duihuakuang.pn")) {
        // Side 1 moves the background 40 scaled units to the left.
        if (side == 1)
            back->setPosition(AutoPos(-40, 0));
        box->addChild(back);
    }

    // A screen-sized button with no image, so a tap anywhere on the cover runs the same handler as
    // the next button.
    VIZeridu::SCButton* tapTarget = VIZeridu::SCButton::button(0);
    tapTarget->setContentSize(win);
    wire(tapTarget);
    cover->addChild(tapTarget);

    // A null or empty portrait falls back to a default face image.
    const bool given = portrait && portrait->length() > 0;
    if (VIZeridu::SCImage* face = VIZeridu::SCImage::imageWithFile(given ? portrait->getData() : "img/img1169.pn")) {
        face->setAnchorPoint(CCPoint(0.5f, 0));
        face->setScale(portraitScale);
        // Sides 0 and 1 slide the face in over 0.1 s. Side 0 goes from x -200 to 12, or to -20 for
        // the default face. Side 1 goes from 800 to 560, or to 570 for the default face. Any other
        // side leaves the face where it was created.
        if (side == 0 || side == 1) {
            const float from = side == 0 ? -200.0f : 800.0f;
            const float to = side == 0 ? (given ? 12.0f : -20.0f) : (given ? 560.0f : 570.0f);
            face->setPosition(AutoPos(from, -10));
            face->runAction(core2d::CCMoveTo::actionWithDuration(0.1f, AutoPos(to, -10)));
        }
        box->addChild(face);
    }

    // Text is optional. Side 1 gets a narrower box, 250 instead of 280, placed at x 80 instead of
    // 134.
    if (text) {
        const float w = AutoPos_W(side == 1 ? 250.0f : 280.0f);
        VIZeridu::SCTextBox* words = VIZeridu::SCTextBox::boxWithWidthHeightFont(
            static_cast<unsigned>(w), static_cast<unsigned>(AutoPos_H(140)), kFont, getFontSize(10));
        if (words) {
            words->setParserDelegate(TextParser::getSingleton());
            words->setScrollHorizontal(false);
            words->setTag(1);
            words->setPosition(AutoPos(side == 1 ? 80.0f : 134.0f, 60));
            words->setText(text, core2d::ccc4(255, 255, 255, 255));
            box->addChild(words);
        }
    }

    VIZeridu::SCButton* next = VIZeridu::SCButton::button(0);
    // The int cast drops the fraction from the font size, so a size of 14.7 becomes 14.
    next->setTitle(LanguageTextParser::getSingleton()->valueOfKey("   "), kFont,
                   static_cast<float>(static_cast<int>(getFontSize(15))), core2d::ccc4(253, 230, 171, 255));
    next->setPosition(AutoPos(480, 10));
    next->setAnchorPoint(CCPoint(1, 0));
    wire(next);
    box->addChild(next);
}

void BattleUIMge::showBattleTip(const char* text, TipSelector selector, core2d::CCObject* target,
                                VIZeridu::SCString* portrait, bool dim, float portraitScale, unsigned char side)
{
    // A Lua handler of 0 makes the tip use the selector path.
    BasicsTip(text, selector, target, 0, portrait, dim, portraitScale, side);
}

// With no selector or target, a tap runs luaHandler when it is 1 or more. Otherwise the tap goes
// to gotoBattleClicked and the next story tip. The tip is always dimmed, at scale 1, on side 0.
void BattleUIMge::showLogTip(const char* text, int luaHandler)
{
    BasicsTip(text, nullptr, nullptr, luaHandler, nullptr, true, 1.0f, 0);
}

void BattleUIMge::luaBattleClicked(CCNode*)
{
    // A tip opened over another sits above it: the one shown last goes first.
    VIZeridu::SCNode* ui = uiNode();
    core2d::CCArray* children = ui ? ui->getChildren() : nullptr;
    if (!children)
        return;
    // Scans from the last child backwards and removes only the first match, so one tap closes one
    // tip.
    for (unsigned i = children->count(); i-- > 0;) {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child->getTag() == kTagDialogueTip) {
            ui->removeChild(child, true);
            return;
        }
    }
}

// Closes the top tip before asking for the next story tip, so a tip opened by showStoryTips is not
// the one removed.
void BattleUIMge::gotoBattleClicked(CCNode* sender)
{
    luaBattleClicked(sender);
    battleContext().battle()->showStoryTips();
}

// ---- flying tip, effect tip ----

void BattleUIMge::showTip(const char* text, float seconds, const core2d::ccColor4B& colour)
{
    VIZeridu::SCNode* ui = runningUINode();
    if (!ui)
        return;
    // The same words still flying start again rather than stack: a message that repeats
    // shows one tip.
    const std::string words = text ? text : "";
    // Finds the old label by dynamic_cast and tag. A null text is treated like an empty one on
    // both sides of the comparison.
    core2d::CCArray* shown = ui->getChildren();
    for (unsigned i = 0; shown && i < shown->count(); ++i) {
        auto* flying = dynamic_cast<VIZeridu::SCLabel*>(shown->objectAtIndex(i));
        const char* flyingWords = flying ? flying->getText() : nullptr;
        if (flying && flying->getTag() == kTagFlyingTip && words == (flyingWords ? flyingWords : "")) {
            ui->removeChild(flying, true);
            break;
        }
    }
    VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(words.c_str(), kFont, getFontSize(15));
    if (!label)
        return;
    const core2d::CCSize win = winSize();
    // The label starts 100 scaled units above centre, rises to 300 above over the given seconds,
    // and is then handed to closeFlowNode. Z order 1000 keeps it above the other HUD children.
    label->setPosition(CCPoint(win.width / 2, win.height / 2 + AutoPos_Y(100)));
    label->setTag(kTagFlyingTip);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    label->setColor(colour);
    ui->addChild(label, 1000);
    label->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(seconds, CCPoint(win.width / 2, win.height / 2 + AutoPos_Y(300))),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(BattleUIMge::closeFlowNode)), nullptr));
}

void BattleUIMge::showEffectTip(const char* text)
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // A new effect tip replaces the old one instead of stacking on it.
    ui->removeChildByTag(kTagEffectTip, true);
    VIZeridu::SCDragNode* tip = VIZeridu::SCDragNode::node();
    tip->setTag(kTagEffectTip);
    tip->setPosition(CCPoint(0, win.height / 2));
    ui->addChild(tip);

    VIZeridu::SCAnimationFactory* factory = VIZeridu::SCAnimationFactory::getSingleton();
    // Two copies of one animation sweep in from the left and right edges to 190 scaled units
    // either side of centre in 0.6 s. Only the second copy schedules the removal, 1 s after it
    // arrives, so the tip lasts 1.6 s.
    const float halfGap = AutoPos_X(190);
    for (int copy = 0; copy < 2; ++copy) {
        VIZeridu::SCAnimation* sweep = factory->generateAnimationFormPlist(203701, 203701, VIZeridu::EnumFrameAnchorCenter);
        VIZeridu::SCAnimationNode* node = sweep ? VIZeridu::SCAnimationNode::nodeWithAnimation(sweep) : nullptr;
        if (!node)
            continue;
        node->setPosition(CCPoint(copy == 0 ? 0 : win.width, 0));
        tip->addChild(node);
        core2d::CCFiniteTimeAction* in =
            core2d::CCMoveTo::actionWithDuration(0.6f, CCPoint(win.width / 2 + (copy == 0 ? -halfGap : halfGap), 0));
        node->runAction(copy == 0 ? in
                                  : core2d::CCSequence::actions(in, later(1.0f, this, callfuncN_selector(BattleUIMge::effectTipEnd)),
                                                                nullptr));
    }
    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text ? text : "", kFont, getFontSize(12))) {
        label->setAnchorPoint(CCPoint(0.5f, 0.5f));
        label->setColor(core2d::ccc4(255, 132, 0, 123));
        label->setPosition(CCPoint(win.width / 2, 0));
        // The label pops from scale 0.3 to 2 in 0.2 s.
        label->setScale(0.3f);
        label->runAction(core2d::CCScaleTo::actionWithDuration(0.2f, 2));
        tip->addChild(label);
    }
}

void BattleUIMge::effectTipEnd(CCNode*)
{
    // Removal goes through pvpShowTipEnd, which removes whatever effect tip is current, found by
    // its tag.
    pvpShowTipEnd(nullptr);
}

void BattleUIMge::pvpShowTipEnd(core2d::CCObject*)
{
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagEffectTip, true);
}

// ---- touch marker ----

void BattleUIMge::showTouchPos(const CCPoint& mapPoint)
{
    // The marker goes on the map scene at the given map point, not on the HUD. An earlier marker
    // is removed first, so only one shows.
    VIZeridu::SCMainScene* map = mapScene();
    if (!map)
        return;
    map->removeChildByTag(kTagTouchMarker, true);
    VIZeridu::SCDragNode* marker = VIZeridu::SCDragNode::node();
    marker->setContentSize(core2d::CCSize(0, 0));
    marker->setTag(kTagTouchMarker);
    marker->setPosition(mapPoint);
    VIZeridu::SCAnimation* ripple =
        VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(206701, 206701, VIZeridu::EnumFrameAnchorCenter);
    if (ripple) {
        // The ripple plays at 15 frames per second and sits 20 units above the touched point.
        ripple->setFPS(15);
        if (VIZeridu::SCAnimationNode* node = VIZeridu::SCAnimationNode::nodeWithAnimation(ripple)) {
            node->setAnchorPoint(CCPoint(0.5f, 0.5f));
            node->setPosition(CCPoint(0, 20));
            marker->addChild(node);
        }
    }
    map->addChild(marker);
    // After 0.7 s, showTouchPosEnd removes the marker along with its actions.
    marker->runAction(later(0.7f, this, callfuncN_selector(BattleUIMge::showTouchPosEnd)));
}

void BattleUIMge::showTouchPosEnd(CCNode* sender)
{
    if (sender)
        sender->removeFromParentAndCleanup(true);
}

// ---- special-skill effect, start banner ----

void BattleUIMge::EskillEffect(const char* name, const char* name2, CFighter* unit)
{
    // Returns without doing anything when there is no UI, or when the name is null, empty or a
    // single space.
    VIZeridu::SCNode* ui = uiNode();
    if (!ui || !name || !*name || std::strcmp(name, " ") == 0)
        return;
    const core2d::CCSize win = winSize();
    const CCPoint centre(win.width / 2, win.height / 2);
    const std::string second = name2 ? name2 : "";
    // The opening armature from name2 plays its "_01" animation at centre and reports animation
    // events to jujiEffectEnd2 on the unit when a unit is given.
    if (VIZeridu::SCArmatureNode* opening = VIZeridu::SCArmatureNode::createWithJsonFile(second.c_str())) {
        opening->setTag(kTagSkillEffect2);
        opening->setAnchorPoint(CCPoint(0.5f, 0.5f));
        opening->setPosition(centre);
        opening->playWithName((second + "_01").c_str());
        if (unit)
            opening->setSelectorOnAnimationEvent(unit, movementEvent_selector(CFighter::jujiEffectEnd2));
        ui->addChild(opening);
    }
    // The main effect from name gets the same "_01" animation at centre but is added hidden.
    if (VIZeridu::SCArmatureNode* effect = VIZeridu::SCArmatureNode::createWithJsonFile(name)) {
        effect->setTag(kTagSkillEffect);
        effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
        effect->setPosition(centre);
        effect->playWithName((std::string(name) + "_01").c_str());
        effect->setIsVisible(false);
        ui->addChild(effect);
    }
}

// A dark full-screen cover with an armature on it. After 2.5 s the armature, tag 1, is removed;
// 0.3 s later the cover goes and the battle moves on, 2.8 s in all.
void BattleUIMge::pvestatBattleNode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // Any earlier start banner is removed first.
    ui->removeChildByTag(kTagStartBanner, true);
    VIZeridu::SCDragNode* banner = VIZeridu::SCDragNode::node();
    banner->setContentSize(win);
    banner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    banner->setPosition(CCPoint(win.width / 2, win.height / 2));
    banner->setBackgroundColor(core2d::ccc4(0, 0, 0, 180));
    banner->setDragEnabled(true, true);
    banner->setTag(kTagStartBanner);
    if (VIZeridu::SCArmatureNode* look = VIZeridu::SCArmatureNode::createWithJsonFile("object_1033")) {
        look->setPosition(CCPoint(win.width / 2, win.height / 2));
        look->playWithName("object_1033_02");
        look->setTag(1);
        look->setAnchorPoint(CCPoint(0.5f, 0.5f));
        banner->addChild(look);
    }
    ui->addChild(banner);
    banner->runAction(core2d::CCSequence::actions(
        later(2.5f, this, callfuncN_selector(BattleUIMge::battleExNextaction)),
        later(0.3f, this, callfuncN_selector(BattleUIMge::battleExNextaction2)), nullptr));
}

void BattleUIMge::battleExNextaction(CCNode* banner)
{
    // Tag 1 here is the armature added in pvestatBattleNode.
    if (banner)
        banner->removeChildByTag(1, true);
}

// Removes the banner before calling setNextAction, and a null sender still moves the battle on.
void BattleUIMge::battleExNextaction2(CCNode* banner)
{
    if (banner)
        banner->removeFromParentAndCleanup(true);
    battleContext().battle()->setNextAction();
}
