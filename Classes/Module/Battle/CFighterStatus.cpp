// What a battle unit shows about itself on its overlays: the HP and move-points bars, the name
// label, the marker of the unit whose turn it is, the special-power buff, item texts and effects,
// the bubble under the player's submarine, speech bubbles and numbers rising from the unit.
#include <algorithm>
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleMode.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionMove.h"
#include "CCActionTransform.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "PVPBattle.h"
#include "QzLookfaceParser.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCArmatureNode.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"

using core2d::CCPoint;
using VIZeridu::SCImage;

namespace {

// Bar size in design units; CCWinSize turns it into screen size, and each bar's shown width is
// that width times the share from shareOf.
constexpr float kBarWidth = 80, kBarHeight = 8;
const char* const kLifeFill = "img/img1147.pn";
const char* const kBarFrame = "img/img1148.pn";
const char* const kManaFill = "img/img1264.pn";
const char* const kHeader = "img/img1052.pn";
const char* const kSmallDigits = "img/img0065.pn";

// The shown share of a bar: the part of the whole, held to 0..1 (no bar overflows its frame,
// and a whole of 0 or less shows nothing).
float shareOf(int part, int whole)
{
    if (whole <= 0)
        return 0;
    // The division runs in double before narrowing to float. Example: part 30 of whole 120 gives
    // 0.25, a quarter of the bar; part 150 of 120 is held to 1, and a negative part to 0.
    return std::clamp(static_cast<float>(static_cast<double>(part) / whole), 0.0f, 1.0f);
}

// Every overlay label uses the default font, and its size goes through getFontSize, so the same
// number scales with the screen.
VIZeridu::SCLabel* label(const char* text, float size)
{
    return VIZeridu::SCLabel::labelWithStringFont(text, getDefaultFontName(), getFontSize(size));
}

}  // namespace

// ---- bars ----

SCImage* CFighter::makeBar(const char* fill, int fillTag, int frameTag, const CCPoint& at)
{
    // Both images are created before frontNode is checked. The result is null when frontNode or
    // either image is missing; otherwise the tagged fill, with the tagged frame as its child, is
    // added to frontNode at the given point.
    SCImage* bar = SCImage::imageWithFile(fill);
    SCImage* frame = SCImage::imageWithFile(kBarFrame);
    if (!frontNode || !bar || !frame)
        return nullptr;
    bar->setTag(fillTag);
    frame->setTag(frameTag);
    frame->setPosition(CCPoint(0, 0));
    // The frame is a child of the fill, so moving or removing the fill takes the frame with it.
    bar->addChild(frame);
    bar->setPosition(at);
    frontNode->addChild(bar);
    return bar;
}

// The first call creates the bar, placed lower when a name goes with it; later calls only resize
// its fill to the hp share. Example: hp 30 of max 120 shows a quarter of the width.
void CFighter::setMonsterLifeNode(int hp, int max, bool withName)
{
    // A max of 0 or less returns at once and leaves a bar that is already shown as it was.
    if (!frontNode || max <= 0)
        return;
    const float width = CCWinSize(kBarWidth, kBarHeight).width * shareOf(hp, max);
    // Once the bar exists, withName is ignored and no further name label is added.
    if (auto* bar = dynamic_cast<SCImage*>(frontNode->getChildByTag(kTagLifeFill))) {
        bar->setImage(kLifeFill, core2d::CCRect(0, 0, width, CCWinSize(kBarWidth, kBarHeight).height));
        return;
    }
    // A new bar's fill is cut to the current share straight away, not on the next update.
    if (SCImage* bar = makeBar(kLifeFill, kTagLifeFill, kTagLifeFrame, withName ? AutoPos(-55, -80) : AutoPos(-55, -60)))
        bar->setImage(core2d::CCRect(0, 0, width, CCWinSize(kBarWidth, kBarHeight).height));
    if (!withName)
        return;
    // The name shown here is the Hero singleton's, placed between the bar at -80 and the unit.
    if (VIZeridu::SCLabel* name = label(Hero::getSingleton()->getName(), 12)) {
        name->setColor(core2d::ccc4(0, 132, 255, 255));
        name->setPosition(AutoPos(-55, -70));
        frontNode->addChild(name);
    }
}

// Nothing happens while the battle mode replays a remote turn. lower only picks the bar's position
// when the bar is first made.
void CFighter::setHeroMana(bool lower)
{
    if (!frontNode || battleContext().mode().replaysRemoteTurn())
        return;
    auto* bar = dynamic_cast<SCImage*>(frontNode->getChildByTag(kTagManaFill));
    if (!bar) {
        makeBar(kManaFill, kTagManaFill, kTagManaFrame, lower ? AutoPos(-55, -88) : AutoPos(-55, -68));
        return;  // full until the next update
    }
    const core2d::CCSize whole = CCWinSize(kBarWidth, kBarHeight);
    // shareOf also gives 0 when nMaxMana is 0 or less, so such a unit gets the 1-unit sliver as
    // well.
    float width = whole.width * shareOf(fighterInfo.nCurrMana, fighterInfo.nMaxMana);
    // An empty bar keeps a sliver.
    if (width == 0)
        width = 1;
    bar->setImage(core2d::CCRect(0, 0, width, whole.height));
}

// ---- name and turn marker ----

void CFighter::showName()
{
    // A unit has at most one name label: while kTagNameLabel is present, a second call returns.
    if (!frontNode || frontNode->getChildByTag(kTagNameLabel))
        return;
    VIZeridu::SCLabel* name = label(fighterInfo.szName.getData(), 15);
    if (!name)
        return;
    // Units other than kTypePlayer get red names; players keep the label's default colour.
    if (Type != kTypePlayer)
        name->setColor(core2d::ccc4(255, 0, 0, 255));
    name->setAnchorPoint(CCPoint(0.5f, 0));
    // The label is anchored at its bottom centre, so it sits half the unit's bounding-box height
    // above the node's origin.
    name->setPosition(CCPoint(0, boundingBox().size.height * 0.5f));
    name->setTag(kTagNameLabel);
    frontNode->addChild(name);
}

void CFighter::setShowHeader(bool show)
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    if (!frontNode)
        return;
    // Showing needs the map to report an open battle; otherwise a show request falls through to
    // the hide branch.
    if (show && battleContext().map()->getopenBattle()) {
        // The old marker is removed first, so a repeated show still leaves a single marker at the
        // base height.
        frontNode->removeChildByTag(kTagHeader, true);
        if (SCImage* marker = SCImage::imageWithFile(kHeader)) {
            marker->setAnchorPoint(CCPoint(0.5f, 0));
            marker->setPosition(AutoPos(0, 50));
            marker->setTag(kTagHeader);
            frontNode->addChild(marker);
        }
        // The selector is unscheduled before it is scheduled, so a repeated show leaves one timer
        // ticking at 0.2 s.
        scheduler->unscheduleSelector(schedule_selector(CFighter::updateShowHeader), this);
        scheduler->scheduleSelector(schedule_selector(CFighter::updateShowHeader), this, 0.2f, false);
        return;
    }
    // The timer is stopped here only when a marker was found; a timer left without a marker stops
    // itself on its next tick.
    if (frontNode->getChildByTag(kTagHeader)) {
        frontNode->removeChildByTag(kTagHeader, true);
        scheduler->unscheduleSelector(schedule_selector(CFighter::updateShowHeader), this);
    }
}

void CFighter::updateShowHeader(float)
{
    core2d::CCNode* marker = frontNode ? frontNode->getChildByTag(kTagHeader) : nullptr;
    // A marker removed by other code ends its own timer here.
    if (!marker) {
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CFighter::updateShowHeader), this);
        return;
    }
    // 50 -> 52 -> 55 -> 50; a marker anywhere else stays.
    const float y = marker->getPosition().y;
    // The exact float compares hold because every position comes from the same AutoPos calls. Each
    // 0.2 s tick moves one step, so a full bob takes 0.6 s.
    if (y == AutoPos(0, 55).y)
        marker->setPosition(AutoPos(0, 50));
    else if (y == AutoPos(0, 52).y)
        marker->setPosition(AutoPos(0, 55));
    else if (y == AutoPos(0, 50).y)
        marker->setPosition(AutoPos(0, 52));
}

// ---- special power and items ----

void CFighter::showSPbuf()
{
    // The buff lives on backNode and is replaced, not stacked, on each call; if the animation
    // fails, the old buff is still gone.
    if (!backNode)
        return;
    backNode->removeChildByTag(kTagSpBuff, true);
    VIZeridu::SCAnimation* animation = QzLookfaceParser::getAnimationByIndex(204801, 204801, VIZeridu::EnumFrameAnchorFoot);
    if (!animation)
        return;
    if (VIZeridu::SCAnimationNode* buff = VIZeridu::SCAnimationNode::nodeWithAnimation(animation)) {
        buff->setTag(kTagSpBuff);
        buff->setAnchorPoint(CCPoint(0.5f, 0.3f));
        buff->setPosition(AutoPos(0, -10));
        backNode->addChild(buff);
    }
}

void CFighter::unShowSPbuf()
{
    if (backNode)
        backNode->removeChildByTag(kTagSpBuff, true);
}

void CFighter::itemIconAction(int itemId, const char* text, int)
{
    // Ids below 1 do nothing; the third argument is not read.
    if (itemId < 1 || !frontNode)
        return;
    // A tool's look replaces the one still playing: however often the tools come, a unit shows
    // one effect and one line of them.
    frontNode->removeChildByTag(kTagItemEffect, true);
    // A call without words keeps the line the last tool wrote.
    if (text) {
        frontNode->removeChildByTag(kTagItemText, true);
        if (core2d::CCNode* line = floatText(text))
            line->setTag(kTagItemText);
    }
    VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        203501, 203501, VIZeridu::EnumFrameAnchorCenter);
    if (!animation)
        return;
    // At 15 fps the effect removes itself when complete, and removeplistObj then clears whatever
    // still carries kTagItemEffect in frontNode.
    animation->setFPS(15);
    animation->setAutoremoveOnComplete(true);
    animation->setSelectorOnComplete(this, callfuncO_selector(CFighter::removeplistObj));
    if (VIZeridu::SCAnimationNode* effect = VIZeridu::SCAnimationNode::nodeWithAnimation(animation)) {
        effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
        effect->setTag(kTagItemEffect);
        effect->setPosition(AutoPos(10, -10));
        frontNode->addChild(effect);
    }
}

void CFighter::moveText(const char* text)
{
    // The line is not tagged, so several such lines may rise at once, unlike item text, which
    // replaces its predecessor.
    floatText(text);
}

core2d::CCNode* CFighter::floatText(const char* text)
{
    if (!text || !frontNode)
        return nullptr;
    // The label has size 20 and rises from y -20 to 80 over 1 s before it removes itself. It is
    // returned so that callers can tag it.
    VIZeridu::SCLabel* line = label(text, 20);
    if (!line)
        return nullptr;
    line->setAnchorPoint(CCPoint(0.5f, 0.5f));
    line->setPosition(AutoPos(0, -20));
    frontNode->addChild(line);
    line->runAction(core2d::CCSequence::actions(
        core2d::CCMoveTo::actionWithDuration(1, AutoPos(0, 80)),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::removeBattleAttackSkillIconNode)),
        nullptr));
    return line;
}

void CFighter::removeplistObj(core2d::CCObject*)
{
    // The completion argument is ignored; the effect is found again by its tag.
    if (frontNode)
        frontNode->removeChildByTag(kTagItemEffect, true);
}

void CFighter::removeBattleAttackSkillIconNode(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void CFighter::removeItemIcon()
{
    // Each icon is tagged kTagItemIcon plus its item id, so each id in itemIconIds names one
    // child. The list is cleared even without frontNode.
    if (frontNode)
        for (int id : itemIconIds)
            frontNode->removeChildByTag(kTagItemIcon + id, true);
    itemIconIds.clear();
}

// ---- the bubble under the player's submarine ----

void CFighter::showGan()
{
    // Only player units get the bubble, and only once while it exists.
    if (Type != kTypePlayer || !backNode || backNode->getChildByTag(kTagBubble))
        return;
    VIZeridu::SCArmatureNode* bubble = VIZeridu::SCArmatureNode::createWithJsonFile("object_1043");
    if (!bubble)
        return;
    bubble->setAnchorPoint(CCPoint(0.5f, 0.5f));
    bubble->setTag(kTagBubble);
    bubble->setPosition(AutoPos(0, -93));
    bubble->playWithName("object_1043_01");
    // The end of the first movement hands over to GanEffectAction2, which switches to the second
    // movement.
    bubble->setSelectorOnAnimationEvent(this, movementEvent_selector(CFighter::GanEffectAction2));
    backNode->addChild(bubble);
}

void CFighter::GanEffectAction2(core2d::CCArmature*, core2d::MovementEventType type, const char*)
{
    if (type != core2d::COMPLETE && type != core2d::LOOP_COMPLETE)
        return;
    auto* bubble = backNode ? dynamic_cast<VIZeridu::SCArmatureNode*>(backNode->getChildByTag(kTagBubble)) : nullptr;
    if (!bubble)
        return;
    bubble->playWithName("object_1043_02");
    // The handler is cleared after the second movement starts, so its own end does not start it
    // again.
    bubble->setSelectorOnAnimationEvent(nullptr, nullptr);
}

void CFighter::GanEffectActionShow(bool show)
{
    // The bubble is hidden, not removed, so its animation keeps its place.
    if (core2d::CCNode* bubble = backNode ? backNode->getChildByTag(kTagBubble) : nullptr)
        bubble->setIsVisible(show);
}

void CFighter::unShowBubble()
{
    if (backNode)
        backNode->removeChildByTag(kTagBubble, true);
}

// ---- speech bubbles and numbers ----

void CFighter::setBattleChatType(int type)
{
    if (!frontNode)
        return;
    frontNode->removeChildByTag(kTagSpeech, true);
    // The image number is the type plus 16: type 3 loads "battle/bat19.pn".
    const std::string name = "battle/bat" + std::to_string(static_cast<long long>(type) + 16) + ".pn";
    SCImage* speech = SCImage::imageWithFile(name.c_str());
    if (!speech)
        return;
    // The bubble pops from scale 0.1 through 1.2, 0.8 and 1.1 to 1.0 in four 0.1 s steps and stays
    // 5 s before closeBattleChatType removes it, about 5.4 s in all.
    speech->setScale(0.1f);
    speech->setAnchorPoint(CCPoint(0.5f, 0));
    speech->setPosition(AutoPos(0, 80));
    speech->setTag(kTagSpeech);
    frontNode->addChild(speech);
    using namespace core2d;
    speech->runAction(CCSequence::actions(
        CCScaleTo::actionWithDuration(0.1f, 1.2f), CCScaleTo::actionWithDuration(0.1f, 0.8f),
        CCScaleTo::actionWithDuration(0.1f, 1.1f), CCScaleTo::actionWithDuration(0.1f, 1.0f),
        CCDelayTime::actionWithDuration(5), CCCallFuncN::actionWithTarget(this, callfuncN_selector(CFighter::closeBattleChatType)),
        nullptr));
}

void CFighter::closeBattleChatType(core2d::CCNode* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

void CFighter::piaoTextNum(int n)
{
    // Only positive numbers are shown. The number goes on the main scene, not the unit, so it
    // stays behind if the unit moves.
    if (!m_pMainScene || n <= 0)
        return;
    VIZeridu::SCNode* number = getNumberImage(static_cast<unsigned int>(n), false, kSmallDigits, 17, 25, 0);
    if (!number)
        return;
    number->setTag(kTagMapNumber);
    // Map y is flipped against the map height. Example: map height 1000 and unit y 300 place the
    // number at y 700.
    number->setPosition(CCPoint(m_position.x, m_pMainScene->getMapSize().height - m_position.y));
    m_pMainScene->addChild(number);
    using namespace core2d;
    // After rising 20 units in 0.8 s and waiting 0.2 s, the node goes to
    // BattleMge::onDamageMoveEnd, not to this unit.
    number->runAction(CCSequence::actions(
        CCMoveBy::actionWithDuration(0.8f, CCPoint(0, AutoPos_Y(20))), CCDelayTime::actionWithDuration(0.2f),
        CCCallFuncN::actionWithTarget(battleContext().battle(), callfuncN_selector(BattleMge::onDamageMoveEnd)),
        nullptr));
}

void CFighter::unShowMoveTip()
{
    // The tip is looked for on the unit itself, not on frontNode.
    removeChildByTag(kTagMoveTip);
}

void CFighter::removeAction_plistObj(core2d::CCNode* node)
{
    if (frontNode && node)
        frontNode->removeChild(node, true);
}

VIZeridu::SCNode* CFighter::getNumberImage(unsigned int value, bool flag, const char* name, float w, float h,
                                           float overlap)
{
    // Without a name, the large digit strip is used, with flag choosing between the two, and 41x57
    // cells that overlap by AutoPos_X(12).
    if (!name) {
        name = flag ? "img/img0057.png" : "img/img0056.png";
        w = 41;
        h = 57;
        overlap = AutoPos_X(12);
    }
    // A name that resolves to an empty path gives null before any node is built.
    if (resPath(nullptr, name).length() == 0)
        return nullptr;
    // Counts decimal digits; a value of 0 gives a count of 0 and an empty node of zero width.
    int count = 0;
    for (unsigned int rest = value; rest; rest /= 10)
        ++count;
    VIZeridu::SCNode* node = VIZeridu::SCNode::node();
    if (!node)
        return nullptr;
    // Example: value 305 with w 17 and overlap 0 gives count 3, pitch 17 and width 51. Slots are
    // filled from the right: 5 at x 34, 0 at x 17, 3 at x 0.
    const float pitch = w - overlap;
    node->setContentSize(core2d::CCSize(pitch * static_cast<float>(count), h));
    unsigned int rest = value;
    for (int slot = count - 1; slot >= 0; --slot, rest /= 10) {
        const float digit = static_cast<float>(rest % 10);
        // Digit d is cut from the strip at x = w*d, one cell wide.
        SCImage* picture = SCImage::imageWithFile(name, core2d::CCRect(w * digit, 0, w, h));
        if (!picture)
            continue;
        picture->setAnchorPoint(CCPoint(0, 0.5f));
        picture->setPosition(CCPoint(pitch * static_cast<float>(slot), h / 2));
        node->addChild(picture);
    }
    return node;
}
