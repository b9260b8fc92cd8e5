// The tutorial battle's controller: the run's state, the warning screen that launches the
// tutorial map, the fighters and the on-screen skill controls of the set-up, and the map's
// tear-down.
#include "Novicebattle.h"

#include <string>

#include "BattleContext.h"
#include "BattleMge.h"
#include "BattleUIMge.h"
#include "CCActionTransform.h"
#include "CCScheduler.h"
#include "CFighter.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "GlobalFunctionNoOps.h"
#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "GlobalFunctionSound.h"
#include "LanguageTextParser.h"
#include "NovicebattleSupport.h"
#include "QZMainScene.h"
#include "SCButton.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"
#include "SCMainScene.h"
#include "SCString.h"

using core2d::CCNode;
using core2d::CCPoint;
using novice::winSize;

namespace {

// Localized text for a language key.
const char* text(const char* key)
{
    return LanguageTextParser::getSingleton()->valueOfKey(key);
}

}  // namespace

// Belongs to the running battle context, not to the process; each battle has its own tutorial.
Novicebattle* Novicebattle::getSingleton()
{
    return BattleContext::running().tutorial();
}

Novicebattle::~Novicebattle() = default;

// Null when there is no game scene. Every UI step here then does nothing.
VIZeridu::SCNode* Novicebattle::uiNode()
{
    GameScene* scene = CMapMgr::getSingleton()->getGameScene();
    return scene ? scene->getUINode() : nullptr;
}

VIZeridu::SCMainScene* Novicebattle::mapScene()
{
    return CMapMgr::getSingleton()->getMainScene();
}

CFighter* Novicebattle::getBoss() const
{
    // Null when the right side holds kBossIndex or fewer monsters, for example after a failed
    // creation or with no map scene.
    return rightMonsters.size() > kBossIndex ? rightMonsters[kBossIndex].get() : nullptr;
}

void Novicebattle::tip(const char* key, const char* portrait, bool dim, float scale, int side,
                       void (Novicebattle::*selector)(CCNode*))
{
    // A null portrait is passed as an empty string.
    VIZeridu::SCString face(portrait ? portrait : "");
    // The HUD gets this object and selector as its callback. The lesson moves on from one tip to
    // the next through these selectors.
    battleContext().hud()->showBattleTip(text(key), static_cast<BattleUIMge::TipSelector>(selector), this,
                                               &face, dim, scale, static_cast<unsigned char>(side));
}

void Novicebattle::closeTip(CCNode*)
{
    // The sender is ignored; the tip is found by its tag.
    if (VIZeridu::SCNode* ui = uiNode())
        ui->removeChildByTag(kTagTip, true);
}

void Novicebattle::later(float seconds, void (Novicebattle::*call)(CCNode*))
{
    if (VIZeridu::SCNode* ui = uiNode())
        ui->runAction(novice::delayThen(seconds, this, static_cast<core2d::SEL_CallFuncN>(call)));
}

void Novicebattle::once(float seconds, void (Novicebattle::*call)(float))
{
    core2d::CCScheduler* scheduler = core2d::CCScheduler::sharedScheduler();
    const auto selector = static_cast<core2d::SEL_SCHEDULE>(call);
    // Unscheduling first means a repeat call restarts the timer instead of adding a second one.
    // The false argument schedules it unpaused.
    scheduler->unscheduleSelector(selector, this);
    scheduler->scheduleSelector(selector, this, seconds, false);
}

void Novicebattle::stopTimers()
{
    // Cancels every timer set through once.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
}

// ---- warning screen ----

void Novicebattle::MapCreation()
{
    // Resets the run's state before the warning screen, with six kills left to make, and then
    // shows the warning.
    isActive = false;
    hero = nullptr;
    isAiming = false;
    aimAngle = 0;
    step = kStepNone;
    slowMotionScale = 0;
    energy = 0;
    killsLeft = 6;
    Opening_Battle_plot();
}

void Novicebattle::Opening_Battle_plot()
{
    // The opening runs as a chain of tips: this warning, then Opening_Battle_plot_End, then
    // Stat_Battle_plot, which launches the tutorial map.
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    VIZeridu::SCDragNode* overlay = VIZeridu::SCDragNode::node();
    overlay->setContentSize(win);
    overlay->setBackgroundColor(core2d::ccc4(0, 0, 0, 255));
    // A black overlay the size of the window covers the UI.
    overlay->setDragEnabled(true, true);
    overlay->setTag(kTagWarning);
    ui->addChild(overlay);
    playBackgroundMusic("warning.mp3", true);

    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text("str61007"), novice::kFont, getFontSize(15))) {
        label->setColor(core2d::ccc4(255, 0, 0, 255));
        label->setTag(kTagWarningText);
        // The label is centred across the window and placed 140 scaled units above the middle.
        label->setPosition(CCPoint((win.width - label->getContentSize().width) / 2, win.height / 2 + AutoPos_Y(140)));
        overlay->addChild(label);
    }
    if (VIZeridu::SCImage* picture = VIZeridu::SCImage::imageWithFile("img/img2103.pn")) {
        const core2d::CCSize game = getSGameSize();
        picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
        picture->setPosition(CCPoint(win.width / 2, win.height / 2));
        picture->setTag(kTagWarningPicture);
        // The picture is stretched to the game size from a 256×171 base. For example, a game width
        // of 1024 with AutoPos_W(256) = 256 gives a scaleX of 4.
        picture->setScaleX(game.width / AutoPos_W(256));
        picture->setScaleY(game.height / AutoPos_H(171));
        overlay->addChild(picture);
        // The first blink comes after 0.2 seconds.
        picture->runAction(novice::delayThen(0.2f, this, callfuncN_selector(Novicebattle::Opening_Battle_img)));
    }
    tip("str61008", "img/img1169.pn", false, 0.8f, 0, &Novicebattle::Opening_Battle_plot_End);
}

void Novicebattle::Opening_Battle_img(CCNode* picture)
{
    // Flips and goes again: the blinking lasts as long as the picture.
    if (!picture)
        return;
    // Toggles visibility; every call schedules the next one.
    picture->setIsVisible(!picture->getIsVisible());
    picture->runAction(novice::delayThen(0.2f, this, callfuncN_selector(Novicebattle::Opening_Battle_img)));
}

void Novicebattle::Opening_Battle_plot_End(CCNode* sender)
{
    closeTip(sender);
    if (VIZeridu::SCNode* ui = uiNode())
        if (CCNode* overlay = ui->getChildByTag(kTagWarning))
            overlay->removeChildByTag(kTagWarningText, true);
    // The second tip shows a different portrait, on side 1.
    tip("str61009", "img/people1001.pn", false, 0.8f, 1, &Novicebattle::Stat_Battle_plot);
}

void Novicebattle::Stat_Battle_plot(CCNode* sender)
{
    closeTip(sender);
    if (VIZeridu::SCNode* ui = uiNode()) {
        // The overlay goes first, then everything else on the UI node, so the map launches on an
        // empty UI.
        ui->removeChildByTag(kTagWarning, true);
        ui->removeAllChildrenWithCleanup(true);
    }
    // The run is now active for the map that follows.
    isActive = true;
    CMapMgr::getSingleton()->lualaunchMap(1100009200, 200000, text("str1001"), 2097152, 200000);
}

// ---- set-up ----

void Novicebattle::initNovicebattleData()
{
    CacheImg("ani/armature/object_1047/object_10470.pn");
    // Caches five sheets, object_10420 to object_10424.
    for (int i = 0; i <= 4; ++i)
        CacheImg(("ani/armature/object_1042/object_1042" + std::to_string(i) + ".pn").c_str());
    CMapMgr::getSingleton()->setShowTrajectory(true);
    CrSkillNodeUI();
    createUserData();
    createL_Monset();
    createR_Monset();
    showInit_img_NodeUI();
    step = kStepOpening;
    playBackgroundMusic("blackmusic.mp3", true);
}

void Novicebattle::CrSkillNodeUI()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    // The ultimate-skill card starts hidden near the top-left. Its button calls SkillClicked.
    if (VIZeridu::SCImage* card = VIZeridu::SCImage::imageWithFile("img/img1240.pn")) {
        card->setTag(kTagUltimateCard);
        card->setIsVisible(false);
        card->setAnchorPoint(CCPoint(0, 0));
        card->setPosition(CCPoint(0, win.height - AutoPos_Y(135)));
        ui->addChild(card);
        novice::addAnimation(card, 202001, 202101, AutoPos(82, 75));
        if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(text("str6159"), novice::kFont, getFontSize(15))) {
            label->setAnchorPoint(CCPoint(0.5f, 0.5f));
            label->setPosition(AutoPos(100, -40));
            card->addChild(label);
        }
        VIZeridu::SCButton* button = VIZeridu::SCButton::button(0);
        button->setBackgroundImage("img/img1230.pn");
        button->setTouchForce(true);
        button->setAnchorPoint(CCPoint(0.5f, 0.5f));
        button->setPosition(AutoPos(92, 65));
        button->setSelectorOnButtonClicked(this, callfuncN_selector(Novicebattle::SkillClicked));
        card->addChild(button);
        // The glow's animation is slowed to 10 fps, and only when the glow and its animation
        // exist.
        if (VIZeridu::SCAnimationNode* glow = novice::addAnimation(card, 200501, 200501, AutoPos(52, 15)))
            if (glow->getAnimation())
                glow->getAnimation()->setFPS(10);
    }

    // The energy bar hangs from the top-left corner of the window. Its marker is tagged so that it
    // can be found later.
    VIZeridu::SCDragNode* bar = VIZeridu::SCDragNode::node();
    bar->setContentSize(CCWinSize(40, 140));
    bar->setAnchorPoint(CCPoint(0, 1));
    bar->setTag(kTagEnergyBar);
    bar->setPosition(CCPoint(0, win.height));
    ui->addChild(bar);
    novice::addAnimation(bar, 204701, 204701, AutoPos(92, 65));
    if (VIZeridu::SCImage* frame = VIZeridu::SCImage::imageWithFile("img/img1570.pn")) {
        frame->setPosition(AutoPos(92, 65));
        frame->setScale(0.7f);
        bar->addChild(frame);
    }
    // The fill shows none of its texture: the energy stays empty in the tutorial.
    if (VIZeridu::SCImage* fill = VIZeridu::SCImage::imageWithFile("img/img1571.pn", core2d::CCRect(0, 0, 146, 0))) {
        fill->setTag(kTagEnergyFill);
        fill->setAnchorPoint(CCPoint(0.5f, 0));
        fill->setPosition(AutoPos(92, 22));
        fill->setScale(0.7f);
        bar->addChild(fill);
    }
    novice::addAnimation(bar, 204501, 204501, AutoPos(92, 12), kTagEnergyMarker);
}

// Shared set-up for a fighter already added to the map: scene, facing, looping armature action 1,
// and role type.
void Novicebattle::fighterSetUp(CFighter* unit, int direction, int type)
{
    unit->setMainScene(mapScene());
    unit->setDirection(direction);
    unit->setPlayArmatureAction(1, true);
    unit->setType(type);
}

void Novicebattle::createUserData()
{
    // Without a map scene, no hero is made and hero keeps its previous value.
    VIZeridu::SCMainScene* scene = mapScene();
    if (!scene)
        return;
    // The hero's stats are fixed here and do not come from a table.
    battleFighterInfo info;
    info.idRole = kHeroId;
    info.nLookface = "sub_007";
    info.szName = "U-517";
    info.usPosX = 29;
    info.usPosY = 18;
    info.ucDir = CFighter::kFacingRight;
    info.nCurrLife = info.nMaxLife = 3000;
    info.nCurrMana = info.nMaxMana = 100;
    info.sp = 100;
    info.nAtk = 120;
    info.nDef = 30;
    info.attackDistance = 2500;
    info.ucMagicAmount = 1;
    info.ucCamp = 1;
    info.isarnmater = 0;
    info.nsort = 1;
    info.battleTorpedoinfo.Distance = 2500;

    CFighter* unit = CFighter::create(info, true, true, battleContext());
    if (!unit)
        return;
    // Added to the map under kHeroId, and the same id becomes the current player.
    scene->addElement(unit, kHeroId);
    unit->setIsMapCenter(true);
    fighterSetUp(unit, CFighter::kFacingRight, CFighter::kTypePlayer);
    unit->setHeroMana(true);
    unit->setMonsterLifeNode(3000, 3000, false);
    unit->addSkillinfo(kHeroId, info.battleTorpedoinfo);
    unit->initZoomPos();
    unit->showGan();
    hero = core2d::CCRefPtr<CFighter>(unit);
    const CCPoint at = unit->getPosition();
    // Centres the map on the hero's x, truncated to int, with the scene's full height as y.
    CMapMgr::getSingleton()->initMapCenterPosition(static_cast<int>(at.x), static_cast<int>(scene->getContentSize().height));
    novice::addAnimation(unit->getBackUINode(), 204801, 204801, AutoPos(10, 10), kTagAura);
    // The hero's aura starts hidden.
    if (CCNode* aura = unit->getBackUINode() ? unit->getBackUINode()->getChildByTag(kTagAura) : nullptr)
        aura->setIsVisible(false);
    battleContext().battle()->setcurPlayID(kHeroId);
}

namespace {

// Shared stats for every tutorial monster. placeMonsters overwrites the id, look, name, cell and
// facing for each place.
battleFighterInfo monsterRecord()
{
    battleFighterInfo info;
    info.idRole = 45000;
    info.nLookface = "monster_002";
    info.szName = "怪物";
    info.nCurrLife = info.nMaxLife = 5000;
    info.nCurrMana = info.nMaxMana = 100;
    info.sp = 100;
    info.nAtk = 12;
    info.nDef = 0;
    info.attackDistance = 600;
    info.usPosX = 42;
    info.usPosY = 18;
    info.ucDir = 3;
    info.ucMagicAmount = 1;
    info.ucCamp = 1;
    info.isarnmater = 0;
    info.nsort = 1;
    return info;
}

// One monster's placement: role id, look, name key, cell, facing, and whether it starts undrawn.
struct MonsterPlace {
    int id;
    const char* look;
    const char* nameKey;
    int x, y;
    int direction;
    bool hidden;
};

constexpr MonsterPlace kLeft[] = {{4000, "monster_005", "str6232", 5, 7, 3, true},
                                  {4001, "monster_005", "str6232", 9, 17, 3, true},
                                  {4002, "monster_005", "str6232", 4, 25, 3, true}};
// On the right, only the third entry starts drawn, and it uses a different look and name.
constexpr MonsterPlace kRight[] = {{4000, "monster_005", "str6232", 55, 16, 2, true},
                                   {4001, "monster_005", "str6232", 51, 29, 2, true},
                                   {4002, "monster_001", "str6231", 48, 16, 2, false}};

}  // namespace

// Clears side first, so each call replaces the side's monsters. When there is no scene, the side
// stays empty. A failed creation is skipped, so a side can hold fewer than three monsters. The
// side holds a reference to each monster it adds.
static void placeMonsters(Novicebattle* tutorial, const MonsterPlace (&places)[3],
                          std::vector<core2d::CCRefPtr<CFighter>>& side, VIZeridu::SCMainScene* scene)
{
    side.clear();
    if (!scene)
        return;
    for (const MonsterPlace& place : places) {
        battleFighterInfo info = monsterRecord();
        info.idRole = static_cast<uint32_t>(place.id);
        info.nLookface = place.look;
        info.szName = LanguageTextParser::getSingleton()->valueOfKey(place.nameKey);
        info.usPosX = static_cast<uint16_t>(place.x);
        info.usPosY = static_cast<uint16_t>(place.y);
        info.ucDir = static_cast<uint8_t>(place.direction);
        CFighter* unit = CFighter::create(info, true, false, tutorial->battleContext());
        if (!unit)
            continue;
        scene->addElement(unit, place.id);
        unit->setMainScene(scene);
        unit->setDirection(place.direction);
        unit->setPlayArmatureAction(1, true);
        unit->setType(CFighter::kTypeMonster);
        // Hidden monsters are on the map but not drawn.
        if (place.hidden)
            unit->setIsDraw(false);
        unit->addSkillinfo(place.id, info.battleTorpedoinfo);
        side.emplace_back(unit);
    }
    (void)tutorial;
}

void Novicebattle::createL_Monset()
{
    placeMonsters(this, kLeft, leftMonsters, mapScene());
}

void Novicebattle::createR_Monset()
{
    placeMonsters(this, kRight, rightMonsters, mapScene());
}

// The opening iris is a ring image framed by black bands. After 0.1 seconds it scales up 8 times
// over 0.5 seconds, which opens the view, and then MoveAction runs.
void Novicebattle::showInit_img_NodeUI()
{
    VIZeridu::SCNode* ui = uiNode();
    if (!ui)
        return;
    const core2d::CCSize win = winSize();
    VIZeridu::SCDragNode* iris = VIZeridu::SCDragNode::node();
    iris->setContentSize(win);
    iris->setAnchorPoint(CCPoint(0.5f, 0.5f));
    iris->setPosition(CCPoint(win.width / 2, win.height / 2));
    iris->setTag(kTagIris);
    if (VIZeridu::SCImage* ring = VIZeridu::SCImage::imageWithFile("img/img1082.pn")) {
        ring->setAnchorPoint(CCPoint(0.5f, 0.5f));
        ring->setPosition(CCPoint(win.width / 2, win.height / 2));
        iris->addChild(ring);
    }
    // Four black bands around a central square, each overlapping its edge.
    const int side = static_cast<int>(AutoPos_W(540)), high = static_cast<int>(AutoPos_H(540));
    const int overlapX = static_cast<int>(AutoPos_W(20)), overlapY = static_cast<int>(AutoPos_H(20));
    const int left = static_cast<int>((win.width - side) / 2), bottom = static_cast<int>((win.height - high) / 2);
    const core2d::CCRect bands[4] = {
        {0, 0, static_cast<float>(left + overlapX), win.height},
        {static_cast<float>(left + side - overlapX), 0, win.width - (left + side - overlapX), win.height},
        {0, 0, win.width, static_cast<float>(bottom + overlapY)},
        {0, static_cast<float>(bottom + high - overlapY), win.width, win.height - (bottom + high - overlapY)}};
    for (const core2d::CCRect& r : bands) {
        VIZeridu::SCDragNode* band = VIZeridu::SCDragNode::node();
        band->setContentSize(r.size);
        band->setPosition(r.origin);
        band->setBackgroundColor(core2d::ccc4(0, 0, 0, 255));
        iris->addChild(band);
    }
    ui->addChild(iris);
    iris->runAction(core2d::CCSequence::actions(core2d::CCDelayTime::actionWithDuration(0.1f),
                                                core2d::CCScaleTo::actionWithDuration(0.5f, 8),
                                                core2d::CCCallFuncN::actionWithTarget(
                                                    this, callfuncN_selector(Novicebattle::MoveAction)),
                                                nullptr));
}

// ---- the map goes ----

void Novicebattle::forgetMap()
{
    // Timers stop before the nodes and references go, so a scheduled step cannot run against a
    // half-removed map.
    stopTimers();
    // The lesson's screen goes with its map; a delayed lesson step finds no hero and stops.
    if (VIZeridu::SCNode* ui = uiNode())
        // (Two cut-ins may carry their tag at once.)
        for (int tag : {kTagIris, kTagEnergyBar, kTagUltimateCard, kTagCurvePanel, kTagItemBar, kTagVictory,
                        kTagCutIn, kTagCutIn, kTagPlanes})
            ui->removeChildByTag(tag, true);
    hero = nullptr;
    // Both sides drop their references, so getBoss returns null from here on.
    leftMonsters.clear();
    rightMonsters.clear();
    isAiming = false;
    shotInFlight = false;
}

// Does the same as forgetMap, and also returns every counter and flag to its starting value.
// Unlike MapCreation, it shows no warning screen.
void Novicebattle::resetForTesting()
{
    forgetMap();
    isActive = false;
    lastTouch = CCPoint();
    charge = aimAngle = 0;
    step = kStepNone;
    slowMotionScale = 0;
    // Six kills, the same start value that MapCreation uses.
    killsLeft = 6;
    energy = salvoLanded = 0;
    chargeSoundPlayed = false;
    storyLength = storyShown = storyPanel = 0;
    typingSoundId = 0;
}
