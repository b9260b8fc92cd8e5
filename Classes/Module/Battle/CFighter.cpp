// The battle unit's life: construction, creation from its record, position and drawing, and the
// record setters of the battle flow.
#include "CFighter.h"

#include <cmath>

#include "BattleContext.h"
#include "BattleOccludedOBJMge.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CMapMgr.h"
#include "FighterOverlay.h"
#include "GlobalFunctionScreen.h"
#include "SCMainScene.h"

using core2d::CCPoint;
using VIZeridu::SCDragNode;

namespace {

// Overlays are drawn by the unit itself: they are entered without a parent so that their
// actions and schedules run, and kept from the widgets' clean-up of nodes nobody added.
SCDragNode* makeOverlay()
{
    SCDragNode* node = FighterOverlay::overlay();
    if (!node)
        return nullptr;
    node->undoCleanupIfNotBeAdded();
    node->retain();
    node->setContentSize(CCWinSize(100, 100));
    node->onEnter();
    return node;
}

// Leaves the stage first: a node that is only released would keep its actions and schedules,
// and they would keep it.
void dropOverlay(SCDragNode*& node)
{
    if (!node)
        return;
    node->onExit();
    node->cleanup();
    node->release();
    node = nullptr;
}

}  // namespace

VIZeridu::SCMainScene* CFighter::findMapScene()
{
    core2d::CCScene* running = core2d::CCDirector::sharedDirector()->getRunningScene();
    return running ? dynamic_cast<VIZeridu::SCMainScene*>(running->getChildByTag(CMapMgr::MAP_SCENE_TAG)) : nullptr;
}

CFighter::CFighter(BattleContext& battle) : frontNode(makeOverlay()), backNode(makeOverlay()), context(&battle)
{
}

CFighter::~CFighter()
{
    dropActionQueue();
    dropOverlay(frontNode);
    dropOverlay(backNode);
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    // The occluder registry only compares pointers, but a later unit may take this address.
    if (BattleOccludedOBJMge* occluders = context->occludersIfMade())
        occluders->forget(this);
}

CFighter* CFighter::create(const battleFighterInfo& info, bool isArmature, bool unused, BattleContext& battle)
{
    auto* unit = new CFighter(battle);
    unit->autorelease();
    unit->initInfo(info, isArmature, unused);
    return unit;
}

void CFighter::initInfo(const battleFighterInfo& info, bool isArmature, bool)
{
    copyInfoData(info);
    setId(static_cast<int>(info.idRole));
    setMainScene(findMapScene());
    setIsArmature(isArmature);
    setDirection(info.ucDir);
    setPlayArmatureAction(1, true);  // played once the armature has loaded
    initWithJsonFile(info.nLookface.getData());
    standOnRecordCell();
    setSp(0);
}

void CFighter::copyInfoData(const battleFighterInfo& info)
{
    fighterInfo = info;
    const float r = static_cast<float>(info.attackDistance);
    setBZoffsetPos(AutoPos(80, -30), AutoPos(r * 0.3f, 0), AutoPos(r * 0.6f, 0), AutoPos(r, 0));
}

void CFighter::setBZoffsetPos(const CCPoint& p0, const CCPoint& p1, const CCPoint& p2, const CCPoint& p3)
{
    const CCPoint points[4] = {p0, p1, p2, p3};
    for (int i = 0; i < 4; ++i) {
        curveOffsets[i] = points[i];
        curveOffsetsFacing[i] = points[i];
        if (direction == kFacingLeft)
            curveOffsetsFacing[i].x = -points[i].x;
    }
    curveStep = std::fabs(p3.x) / 15;
}

void CFighter::updatePosData()
{
    standOnRecordCell();
}

void CFighter::standOnRecordCell()
{
    if (!m_pMainScene)
        return;
    const core2d::CCSize& cell = m_pMainScene->getCellSize();
    setPosition(CCPoint(cell.width * fighterInfo.usPosX, cell.height * fighterInfo.usPosY));
}

// ---- overlays, position and drawing ----

void CFighter::addChild(VIZeridu::SCNode* node)
{
    if (frontNode && node)
        frontNode->addChild(node);
}

void CFighter::removeChildByTag(int tag)
{
    if (frontNode)
        frontNode->removeChildByTag(tag, true);
}

void CFighter::setPosition(const CCPoint& position)
{
    if (!m_pMainScene)
        return;
    if (IsMapCenter)
        battleContext().map()->initMapCenterPosition(static_cast<int>(position.x), static_cast<int>(position.y));
    SCArmatureRole::setPosition(position);
    overlaysMoved = true;
}

void CFighter::placeOverlays()
{
    if (!overlaysMoved || !m_pMainScene)
        return;
    overlaysMoved = false;
    // Overlays live in screen orientation, the unit on the map (y downward).
    const CCPoint at(m_position.x, m_pMainScene->getMapSize().height - m_position.y);
    if (frontNode)
        frontNode->setPosition(at);
    if (backNode)
        backNode->setPosition(at);
}

void CFighter::draw()
{
    placeOverlays();
    if (!nameLabelPlaced && frontNode && getArmature()) {
        if (core2d::CCNode* label = frontNode->getChildByTag(kTagNameLabel)) {
            const float height = getArmature()->boundingBox().size.height;
            if (label->getPosition().y < height * 0.5f) {
                label->setPosition(CCPoint(0, height * 0.5f + AutoPos_Y(5)));
                nameLabelPlaced = true;
            }
        }
    }
    const bool overlays = IsDraw || IsDrawNode;
    if (backNode && overlays)
        backNode->visit();
    // A unit turned into another look shows only that look, a front-overlay child.
    if (IsDraw && statusEffect.stateId != kStateTransformed)
        SCArmatureRole::draw();
    if (frontNode && overlays)
        frontNode->visit();
}

// ---- frame-animation units ----

int CFighter::getRoleFrameIndex()
{
    if (getDisplayUseAnimationGroup())
        return getFrameIndex();
    if (VIZeridu::SCAnimation* animation = getAnimation())
        return static_cast<int>(animation->getCurrentFrameIndex());
    return 0;
}

int CFighter::getRoleFramesCount()
{
    if (getDisplayUseAnimationGroup())
        return getFramesCount();
    if (VIZeridu::SCAnimation* animation = getAnimation())
        return static_cast<int>(animation->getFrameCount() & 0xFF);
    return 0;
}

bool CFighter::isPlayAnimationCompleted()
{
    if (getDisplayUseAnimationGroup())
        return m_fElapsed >= m_fFrameTime * getFramesCount();
    if (VIZeridu::SCAnimation* animation = getAnimation())
        return animation->getIsCompleted();
    return true;
}

// ---- records ----

void CFighter::addSkillinfo(int, const TorpedoInfo& torpedo)
{
    baseSkill = torpedo;
}

void CFighter::setSoundData(const playSound_Data& sounds)
{
    soundSet = sounds;
}

void CFighter::setAtk_Def(int atk, int def, int ownAttack)
{
    fighterInfo.nAtk = atk;
    fighterInfo.nDef = def;
    fighterInfo.myuAtk = ownAttack;
}

void CFighter::setjuejiEffcect(const char* name)
{
    curSkill.skillInfo.text26 = name ? name : "";
}

void CFighter::updateEx_skillInfo(const ItemInfo& item)
{
    // The gold magnet carries its strength, its rounds and its reach.
    constexpr int kGoldMagnet = 11100000;
    if (item.idType != kGoldMagnet)
        return;
    curSkill.StateType = kGoldMagnet;
    curSkill.StateNum = item.data1;
    curSkill.Staterounds = item.param2;
    curSkill.data1 = item.param3;
}
