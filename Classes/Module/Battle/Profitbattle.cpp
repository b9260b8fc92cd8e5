// The treasure battle's manager: message 2100, the start on the treasure map, the player's
// submarine, the on-screen display, the opening cover, the cruise, the clock, the end with
// message 2101 and the tear-down.
#include "Profitbattle.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleTrace.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCDirector.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "Hero.h"
#include "ItemProcessor.h"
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
#include "ScriptGlobal.h"
#include "SkillFighter.h"
#include "WSBodyReader.h"
#include "WSTransData.h"

using core2d::CCNode;
using core2d::CCPoint;

namespace {

constexpr const char* kFont = "MarkerFelt-Wide";
// kClockStep is the delay between clock ticks. The cover loses 10 shade every kCoverStep seconds
// from 250 until it reaches kCoverEnd: 10 steps, about one second.
constexpr float kClockStep = 0.99f;
constexpr float kCoverStep = 0.1f;
constexpr int kCoverEnd = 150;

core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

core2d::CCScheduler* scheduler()
{
    return core2d::CCScheduler::sharedScheduler();
}

// The frame animation of one frame as a node under parent; null when it does not resolve.
VIZeridu::SCAnimationNode* addFrame(CCNode* parent, int group, const CCPoint& at, int tag)
{
    // The group number serves both as the plist group and as the frame id. SCNode parents take the
    // node through SCNode::addChild, and any other parent through the base node's addChild.
    if (!parent)
        return nullptr;
    VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        group, static_cast<unsigned>(group), VIZeridu::EnumFrameAnchorCenter);
    VIZeridu::SCAnimationNode* node = animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
    if (!node)
        return nullptr;
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(at);
    node->setTag(tag);
    if (auto* widget = dynamic_cast<VIZeridu::SCNode*>(parent))
        widget->addChild(node);
    else
        parent->addChild(node);
    return node;
}

VIZeridu::SCArmatureNode* armature(const char* name, const char* movement, const CCPoint& at, int tag)
{
    VIZeridu::SCArmatureNode* node = VIZeridu::SCArmatureNode::createWithJsonFile(name);
    if (!node)
        return nullptr;
    node->playWithName(movement);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(at);
    // A tag of -1 leaves the node's tag as created.
    if (tag != -1)
        node->setTag(tag);
    return node;
}

bool resolves(const char* name)
{
    // An image is built only when its path resolves to something non-empty, so art that cannot be
    // found is left out instead of being created.
    return !resPath(nullptr, name).isEmpty();
}

}  // namespace


Profitbattle* Profitbattle::getSingleton()
{
    // The manager lives on the running battle context; whatever treasure manager that context
    // holds is returned.
    return BattleContext::running().treasure();
}

void Profitbattle::purgeSingleton()
{
    // The manager is taken out of the context before it is ended and released, so the context no
    // longer refers to it during the tear-down.
    Profitbattle* old = BattleContext::running().takeTreasure();
    if (old) {
        old->endProfitbattle();
        old->release();
    }
}

Profitbattle::~Profitbattle()
{
    // The display by now belongs to whoever came after: only the manager's own timers and
    // torpedo go here.
    scheduler()->unscheduleAllSelectorsForTarget(this);
    if (projectile)
        projectile->release();
}

VIZeridu::SCNode* Profitbattle::uiNode()
{
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    return scene ? scene->getUINode() : nullptr;
}

VIZeridu::SCMainScene* Profitbattle::mapScene()
{
    return CMapMgr::getSingleton()->getMainScene();
}

VIZeridu::SCNode* Profitbattle::strip()
{
    VIZeridu::SCNode* ui = uiNode();
    // The top bar is looked up by tag on every call. The result is null when the UI node or the
    // bar is missing, or when the child is not an SCNode.
    return ui ? dynamic_cast<VIZeridu::SCNode*>(ui->getChildByTag(kTagStrip)) : nullptr;
}

void Profitbattle::showNumber(int tag, int value, const CCPoint& at, const CCPoint& anchor)
{
    VIZeridu::SCNode* top = strip();
    if (!top)
        return;
    // The old digits go before the new ones are built, so a build that fails leaves no number
    // shown under that tag.
    top->removeChildByTag(tag, true);
    if (VIZeridu::SCNode* digits = numberNode("img/img0065.pn", value, 17, 25)) {
        digits->setTag(tag);
        digits->setAnchorPoint(anchor);
        digits->setPosition(at);
        top->addChild(digits);
    }
}

CFighter* Profitbattle::refreshUnit()
{
    // The unit is fetched again from the battle manager each time, so playerUnit follows what the
    // manager holds now and becomes null once the unit is gone.
    playerUnit = battleContext().battle()->getcurBattlePlay(kPlayerId);
    return playerUnit;
}

void Profitbattle::once(float seconds, void (Profitbattle::*step)(float))
{
    const auto selector = static_cast<core2d::SEL_SCHEDULE>(step);
    // Unscheduling first means a repeated call replaces the timer's interval instead of adding a
    // second timer for the same step.
    scheduler()->unscheduleSelector(selector, this);
    scheduler()->scheduleSelector(selector, this, seconds, false);
}

void Profitbattle::setBattleData(int group, int seconds, int power, std::vector<boxData> schedule)
{
    templateGroup = group;
    secondsLeft = seconds;
    shotPower = power;
    boxSchedule = std::move(schedule);
    // At this point groupCount is the number of schedule entries, not the number of groups.
    groupCount = static_cast<int>(boxSchedule.size());
}

// ---- message 2100 ----

void Profitbattle::getprofitbattleData(HttpDataTrans::WSTransData* msg)
{
    int32_t group = 0, seconds = 0, power = 0, groups = 0;
    readWholeInt(msg, group);
    readWholeInt(msg, seconds);
    readWholeInt(msg, power);
    readWholeInt(msg, groups);
    // The counts are the server's: the schedule never holds more than the body describes, and
    // an entry needs all four of its values.
    std::vector<boxData> schedule;
    // Each group gives its wave and its entry count, then four values per entry. A short body ends
    // the schedule at the last complete entry: with 2 groups, where the second is cut after one
    // value of its first entry, only the first group's entries are kept.
    for (int32_t g = 0; g < groups; ++g) {
        int32_t wave = 0, n = 0;
        if (!readWholeInt(msg, wave) || !readWholeInt(msg, n))
            break;
        bool complete = true;
        for (int32_t i = 0; i < n && complete; ++i) {
            boxData entry;
            entry.wave = wave;
            complete = readWholeInt(msg, entry.boxId) && readWholeInt(msg, entry.boxType) && readWholeInt(msg, entry.life) &&
                       readWholeInt(msg, entry.count);
            if (complete)
                schedule.push_back(entry);
        }
        if (!complete)
            break;
    }

    // Tearing the map down deletes a running manager (this handler may be a member of it), so
    // only the values read above go on, to whichever manager is current afterwards.
    CMapMgr::getSingleton()->releaseObj();
    callScriptGlobal("colseAllBattlWnd");
    Profitbattle* fresh = getSingleton();
    fresh->setBattleData(group, seconds, power, std::move(schedule));
    // The server's group count replaces the entry count that setBattleData stored.
    fresh->groupCount = groups;
    fresh->MapCreation();
}

// ---- the start ----

void Profitbattle::MapCreation()
{
    // All per-battle state is reset here, because the same manager object can run again after a
    // tear-down.
    money = kStartMoney;
    goldTaken = 0;
    boxesBroken = 0;
    killSkillActive = false;
    trailTag = kTagTrailFirst;
    // The group picks the gold templates group x 1000 + 0 ... 2; a group from the server whose
    // ids cannot exist has none.
    const int64_t base = int64_t{templateGroup} * 1000;
    // Group 5 gives base 5000 and templates 5000 to 5002. A negative group, or one whose base
    // passes INT32_MAX - 2, gives -1.
    goldTemplateBase = base >= 0 && base <= INT32_MAX - 2 ? static_cast<int>(base) : -1;
    active = true;
    stopped = false;
    shotPending = false;
    projectileFlying = false;
    brokenList.clear();
    battleOver = false;
    killSkillUses = 1;
    waveCounter = 0;
    // The opening cover starts at shade 250; updateYunNode fades it from there.
    coverShade = 250;

    // The previous screen's UI is cleared before the treasure map is launched.
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeAllChildrenWithCleanup(true);
    CMapMgr::getSingleton()->lualaunchMap(1100009200, 100019, LanguageTextParser::getSingleton()->valueOfKey("str1001"),
                                          2097152, 100800);
    for (const char* image : {"ani/armature/boom01/boom010.pn", "ani/armature/boom02/boom020.pn",
                              "ani/armature/torpedo_005/torpedo_0050.pn", "ani/img/206901.pn", "ani/img/203401.pn",
                              "ani/armature/boom01/boom010.pn"})
        CacheImg(image);
}

void Profitbattle::initProfitbattleData()
{
    // The map centre is kept this far ahead of the unit: half the screen width plus
    // AutoPos_X(100), so the view runs ahead of the submarine.
    viewLead = static_cast<int>(winSize().width * 0.5f + AutoPos_X(100));
    createUserData();
    createUI();
    StartMoveGlod();
    // initWnode comes last because its fade, once done, starts autoMove, which moves the unit
    // created by createUserData.
    initWnode();
    playBackgroundMusic("blackmusic.mp3", true);
    if (VIZeridu::SCMainScene* scene = mapScene())
        if (SkillFighter* warm = SkillFighter::createSkill("torpedo_005", battleContext())) {
            // Loads the torpedo's look before the first shot; it is never drawn or kept.
            warm->setMainScene(scene);
            warm->setPosition(AutoPos(10, 10));
            warm->hitStep();
            warm->setIsDraw(false);
            scene->addElement(warm);
        }
}

void Profitbattle::createUserData()
{
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    const int subType = ItemProcessor::getSingleton()->getstprepareInfo().submarineid;
    // Only the look, name and portrait come from the submarine type chosen in preparation; every
    // other stat is fixed here.
    const battleFighterInfo sub = Hero::getSingleton()->getTypeIDSubInfo(subType);
    battleFighterInfo info;
    info.idRole = kPlayerId;
    info.nLookface = sub.nLookface;
    info.szName = sub.szName;
    info.usPosX = 18;
    info.usPosY = 18;
    info.ucDir = CFighter::kFacingRight;
    info.nCurrLife = info.nMaxLife = 0;
    info.nCurrMana = 100;
    info.nMaxMana = 0;
    info.sp = 100;
    info.nAtk = 120;
    info.nDef = 30;
    info.attackDistance = 0;
    info.ucMagicAmount = 1;
    info.ucCamp = 1;
    info.isarnmater = 0;
    info.nsort = 1;
    info.poto_icon = ItemProcessor::getSingleton()->getSubModeDataInfo(static_cast<unsigned>(subType)).fetter_photo;

    CFighter* unit = CFighter::create(info, true, true, battleContext());
    if (!unit)
        return;
    unit->setId(kPlayerId);
    scene->addElement(unit, kPlayerId);
    unit->setMainScene(scene);
    unit->setDirection(CFighter::kFacingRight);
    unit->setPlayArmatureAction(5, true);
    playerUnit = unit;
    const CCPoint at = unit->getPosition();
    // unitX and unitY keep the unit's position as whole numbers; autoMove steps from these, not
    // from the node's own position.
    unitX = static_cast<int>(at.x);
    unitY = static_cast<int>(at.y);
    CMapMgr::getSingleton()->initMapCenterPosition(unitX + viewLead, unitY);

    if (VIZeridu::SCAnimationNode* marker = addFrame(unit->getBackUINode(), 204801, AutoPos(10, 10), kTagMarker))
        marker->setIsVisible(false);
    if (VIZeridu::SCLabel* name = VIZeridu::SCLabel::labelWithStringFont(info.szName.getData(), kFont, getFontSize(15))) {
        name->setAnchorPoint(CCPoint(0.5f, 0.5f));
        name->setPosition(AutoPos(0, 100));
        if (VIZeridu::SCDragNode* front = unit->getUINode())
            front->addChild(name);
    }
    battleContext().battle()->setcurPlayID(kPlayerId);
}

void Profitbattle::createUI()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    const float w = win.width, h = win.height;
    if (VIZeridu::SCArmatureNode* opening = armature("object_1027", "object_1027_01", CCPoint(w / 2, h / 2), kTagOpening))
        ui->addChild(opening);

    VIZeridu::SCDragNode* top = VIZeridu::SCDragNode::node();
    top->setContentSize(core2d::CCSize(w, AutoPos_H(50)));
    top->setTag(kTagStrip);
    top->setPosition(CCPoint(0, h - AutoPos_Y(50)));
    ui->addChild(top);
    // The clock reschedules itself through a delayed call on its own digits node: every kClockStep
    // seconds UpdateTime replaces the node and starts the next delay on the new one.
    if (VIZeridu::SCNode* seconds = numberNode("img/img0065.pn", secondsLeft, 17, 25)) {
        seconds->setTag(kTagSeconds);
        seconds->setAnchorPoint(CCPoint(0.5f, 0.5f));
        seconds->setPosition(CCPoint(w / 2, AutoPos_Y(25)));
        top->addChild(seconds);
        seconds->runAction(core2d::CCSequence::actions(
            core2d::CCDelayTime::actionWithDuration(kClockStep),
            core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Profitbattle::UpdateTime)), nullptr));
    }
    const struct {
        const char* file;
        float scale;
        CCPoint at;
        bool hidden;
    } pictures[] = {{"newimg/money1.pn", 0.5f, CCPoint(64, 0), false},
                    {"img/img1518.pn", 0.5f, CCPoint(250, 0), false}};
    for (const auto& p : pictures)
        if (resolves(p.file))
            if (VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile(p.file)) {
                image->setAnchorPoint(CCPoint(0.5f, 0));
                image->setScale(p.scale);
                image->setPosition(p.at);
                top->addChild(image);
            }
    // The gold and broken-box counters start from the values MapCreation reset, drawn in the same
    // small digits as the clock.
    showNumber(kTagGoldTaken, goldTaken, CCPoint(100, 23), CCPoint(0, 0.5f));
    showNumber(kTagBoxesBroken, boxesBroken, CCPoint(290, 23), CCPoint(0, 0.5f));
    if (resolves("ani/img/204201.pn"))
        if (VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile("ani/img/204201.pn")) {
            image->setAnchorPoint(CCPoint(0.5f, 0));
            image->setPosition(CCPoint(250, 0));
            image->setIsVisible(false);
            top->addChild(image);
        }
    if (resolves("img/img1497.pn"))
        if (VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile("img/img1497.pn")) {
            image->setAnchorPoint(CCPoint(0.5f, 0));
            image->setScale(0.8f);
            image->setPosition(CCPoint(w / 2 - AutoPos_X(50), AutoPos_Y(-10)));
            top->addChild(image);
        }

    VIZeridu::SCDragNode* control = VIZeridu::SCDragNode::node();
    control->setContentSize(CCWinSize(50, 50));
    control->setTag(kTagKillControl);
    control->setPosition(CCPoint(0, 0));
    ui->addChild(control);
    addFrame(control, 600501, CCPoint(100, 100), kTagKillAnimation);
    // The kill-skill button sits over the frame animation at the same point and calls
    // KillSkillClicked when clicked.
    VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
    if (resolves("img/img1566.pn"))
        button->setBackgroundImage("img/img1566.pn");
    button->setTouchForce(true);
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(100, 100));
    button->setSelectorOnButtonClicked(this, callfuncN_selector(Profitbattle::KillSkillClicked));
    control->addChild(button);

    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(
            LanguageTextParser::getSingleton()->valueOfKey("str6224"), kFont, getFontSize(12))) {
        label->setColor(core2d::ccc4(0, 255, 0, 255));
        label->setPosition(CCPoint(10, -40));
        top->addChild(label);
    }
    showNumber(kTagUsesLeft, killSkillUses, CCPoint(65, -42), CCPoint(0, 0));

    if (resolves("battle/bat02.pn")) {
        VIZeridu::SCButton* exit = VIZeridu::SCButton::button(0);
        exit->setBackgroundImage("battle/bat02.pn");
        exit->setAnchorPoint(CCPoint(1, 1));
        exit->setTag(kTagExit);
        exit->setTouchForce(true);
        exit->setPosition(CCPoint(w - AutoPos_X(20), h - AutoPos_Y(20)));
        // The exit button calls the battle manager's TwiceConfirmExit, not a method of this
        // manager.
        exit->setSelectorOnButtonClicked(battleContext().battle(), callfuncN_selector(BattleMge::TwiceConfirmExit));
        ui->addChild(exit);
    }
}

void Profitbattle::initWnode()
{
    VIZeridu::SCNode* ui = uiNode();
    if (ui) {
        const core2d::CCSize win = winSize();
        const CCPoint centre(win.width / 2, win.height / 2);
        VIZeridu::SCDragNode* cover = VIZeridu::SCDragNode::node();
        cover->setContentSize(win);
        cover->setTag(kTagCover);
        // The shade is used for all four channels, so the cover darkens and turns transparent
        // together as the shade falls.
        const auto s = static_cast<uint8_t>(coverShade);
        cover->setBackgroundColor(core2d::ccc4(s, s, s, s));
        ui->addChild(cover);
        if (VIZeridu::SCArmatureNode* a = armature("object_0022", "object_0022_01", centre, -1))
            cover->addChild(a);
        if (VIZeridu::SCArmatureNode* a = armature("object_0078", "object_0078_01", centre, 2)) {
            a->setIsVisible(false);
            cover->addChild(a);
        }
        if (VIZeridu::SCArmatureNode* a = armature("object_1000", "object_1000_01", centre, 3)) {
            a->setIsVisible(false);
            cover->addChild(a);
        }
    }
    // The fade runs on the scheduler even when there is no UI node; each step then returns early.
    scheduler()->scheduleSelector(schedule_selector(Profitbattle::updateYunNode), this, kCoverStep, false);
}

void Profitbattle::updateYunNode(float)
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    // Each step lowers the shade by 10: 250 reaches 150 after 10 steps. At that point the cover
    // hides, autoMove starts every frame (interval 0) and this step unschedules itself.
    coverShade -= 10;
    auto* cover = dynamic_cast<VIZeridu::SCDragNode*>(ui->getChildByTag(kTagCover));
    if (coverShade <= kCoverEnd) {
        if (cover)
            cover->setIsVisible(false);
        scheduler()->scheduleSelector(schedule_selector(Profitbattle::autoMove), this, 0, false);
        scheduler()->unscheduleSelector(schedule_selector(Profitbattle::updateYunNode), this);
        return;
    }
    if (cover) {
        const auto s = static_cast<uint8_t>(coverShade);
        cover->setBackgroundColor(core2d::ccc4(s, s, s, s));
    }
}

void Profitbattle::autoMove(float)
{
    // Each frame moves the unit one unit right and recentres the map with the lead. The step
    // unschedules itself once the battle manager no longer has the unit.
    CFighter* unit = refreshUnit();
    if (!unit) {
        scheduler()->unscheduleSelector(schedule_selector(Profitbattle::autoMove), this);
        return;
    }
    ++unitX;
    unit->setPosition(CCPoint(static_cast<float>(unitX), static_cast<float>(unitY)));
    CMapMgr::getSingleton()->initMapCenterPosition(unitX + viewLead, unitY);
}

// ---- the clock and the end ----

void Profitbattle::UpdateTime(CCNode*)
{
    // Returning without starting a new delay ends the clock chain; the same happens when the strip
    // or the new digits are missing below.
    if (stopped || !uiNode())
        return;
    // At zero every timer of this manager stops and the battle ends. Otherwise the count drops
    // first and is then redrawn: from 6 it becomes 5, which is below 6, so it shows in the large
    // digits with the countdown sound.
    if (secondsLeft <= 0) {
        scheduler()->unscheduleAllSelectorsForTarget(this);
        EndBattle(nullptr);
        return;
    }
    --secondsLeft;
    VIZeridu::SCNode* top = strip();
    if (!top)
        return;
    top->removeChildByTag(kTagSeconds, true);
    const bool large = secondsLeft < 6;
    VIZeridu::SCNode* seconds = large ? numberNode("img/img0056.pn", secondsLeft, 40, 57)
                                      : numberNode("img/img0065.pn", secondsLeft, 17, 25);
    if (large)
        playEffectMusic("countdown_01.mp3", false);
    if (!seconds)
        return;
    seconds->setTag(kTagSeconds);
    seconds->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Ticks place the digits AutoPos_X(20) right of where createUI put the first ones.
    seconds->setPosition(CCPoint(winSize().width / 2 + AutoPos_X(20), AutoPos_Y(25)));
    top->addChild(seconds);
    seconds->runAction(core2d::CCSequence::actions(
        core2d::CCDelayTime::actionWithDuration(kClockStep),
        core2d::CCCallFuncN::actionWithTarget(this, callfuncN_selector(Profitbattle::UpdateTime)), nullptr));
}

void Profitbattle::endProfitbattle()
{
    scheduler()->unscheduleAllSelectorsForTarget(this);
    // The node actions that call back (the clock, the kill skill's digits, the trail marks)
    // go with the manager, once: afterwards the nodes of those tags may be a later battle's.
    const bool first = !stopped;
    if (VIZeridu::SCNode* ui = first ? uiNode() : nullptr) {
        if (VIZeridu::SCNode* top = strip())
            if (CCNode* seconds = top->getChildByTag(kTagSeconds))
                seconds->stopAllActions();
        if (CCNode* digits = ui->getChildByTag(kTagKillDigits))
            digits->stopAllActions();
        if (CCNode* button = ui->getChildByTag(kTagKillControl))
            button->stopAllActions();
    }
    if (VIZeridu::SCMainScene* scene = first ? mapScene() : nullptr)
        for (int tag = kTagTrailFirst; tag <= kTagTrailLast; ++tag)
            scene->removeChildByTag(tag, true);
    stopped = true;
    active = false;
    killSkillActive = false;
    if (projectile) {
        projectile->stopAction();
        // The projectile is released and nulled here, so the destructor does not release it a
        // second time.
        projectile->release();
        projectile = nullptr;
    }
    playerUnit = nullptr;
}
