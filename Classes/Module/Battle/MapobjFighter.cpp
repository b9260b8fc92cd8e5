// The map object's life: construction, creation of placed objects and of gold, items and boxes,
// position and drawing, and what the object kinds share (effects played once on the object,
// searches of the map scene, texts floating over the windows).
#include "MapobjFighter.h"

#include <algorithm>

#include "BattleContext.h"
#include "BattleGeometry.h"
#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCActionMove.h"
#include "CCBone.h"
#include "CCDirector.h"
#include "SCParticleSystem.h"
#include "CCScheduler.h"
#include "BattleMge.h"
#include "CNBActionCallFunc.h"
#include "CNBActionDelayTime.h"
#include "CNBActionSequence.h"
#include "GlobalFunctionScreen.h"
#include "LanguageTextParser.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "SCLabel.h"
#include "SCMainScene.h"

using core2d::CCPoint;

namespace {

// Gold is drawn above the placed objects.
constexpr int kGoldSortKey = 1000;
// The scale initItemObj gives every gold, item and treasure-box armature.
constexpr float kGoldScale = 0.8f;

}  // namespace

MapobjFighter::MapobjFighter(BattleContext& battle) : CFighter(battle) {}

MapobjFighter::~MapobjFighter()
{
    // Every selector scheduled on this object is dropped first, so the scheduler never calls into
    // it after it is freed.
    core2d::CCScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this);
    // Releases the particle effect the object retained; with no particle this does nothing.
    CC_SAFE_RELEASE(particle);
}

// ---- creation ----

MapobjFighter* MapobjFighter::createMapobj(const MapObjInfo& info, BattleContext& battle)
{
    // The lambda runs the chosen init on the new object; made() then autoreleases it, or releases
    // it and returns null if the init fails.
    return made(battle, [&](MapobjFighter* o) { return o->initMapobj(info); });
}

MapobjFighter* MapobjFighter::createItemobj(const MapGoldObjInfo& info, BattleContext& battle)
{
    return made(battle, [&](MapobjFighter* o) { return o->initItemObj(info); });
}

MapobjFighter* MapobjFighter::createSkillobj(const BombSkillInfo& info, bool look, BattleContext& battle)
{
    return made(battle, [&](MapobjFighter* o) { return o->initSkillobj(info, look); });
}

MapobjFighter* MapobjFighter::createMoshui(const char* name, int count, BattleContext& battle)
{
    return made(battle, [&](MapobjFighter* o) { return o->initMoshuiFighter(name, count); });
}

// Fails before anything is set when there is no map scene or the row names no armature.
bool MapobjFighter::initMapobj(const MapObjInfo& info)
{
    VIZeridu::SCMainScene* scene = findMapScene();
    if (!scene || info.armature.isEmpty())
        return false;
    objInfo = info;
    setId(info.id);
    setMainScene(scene);
    playWithName(info.action.getData());
    initWithJsonFile(info.armature.getData());
    const core2d::CCSize& cell = scene->getCellSize();
    // The object sits on the corner of its cell: with 40x40 cells, cellX 3 and cellY 2 it is
    // placed at (120, 80).
    setPosition(CCPoint(cell.width * static_cast<float>(info.cellX), cell.height * static_cast<float>(info.cellY)));
    // The placed position is kept here and exposed through getStartPos.
    startPos = getPosition();
    initZoomPos();
    armatureFile = info.armature;
    hitActionName = info.hitAction;
    if (info.kind == kKindBarrier) {
        UpdateFlowPos();
    } else if (info.kind == kKindPlatform || info.kind == kKindSlidingPlatform ||
               info.kind == kKindLiftingPlatform) {
        // The first move waits behind the delay; a lifting platform's movement starts at once.
        addAction(CNBActionDelayTime::create(std::max(0.0f, static_cast<float>(info.param4) / 1000)));
        movebox_actionUpdate3();
    }
    setType(kTypeMapObject);
    return true;
}

bool MapobjFighter::initItemObj(const MapGoldObjInfo& info)
{
    // Same guard as initMapobj: without a scene or an armature nothing is changed.
    VIZeridu::SCMainScene* scene = findMapScene();
    if (!scene || info.armature.isEmpty())
        return false;
    setMainScene(scene);
    goldInfo = info;
    setId(info.id);
    playWithName(info.action.getData());
    initWithJsonFile(info.armature.getData());
    setCurScale(kGoldScale);
    armatureFile = info.armature;
    const core2d::CCSize& cell = scene->getCellSize();
    // Unlike placed objects this one is centred on its cell: with 40x40 cells, cell (3, 2) gives
    // (140, 100).
    setPosition(CCPoint(cell.width * (static_cast<float>(info.cellX) + 0.5f),
                        cell.height * (static_cast<float>(info.cellY) + 0.5f)));
    setSortKey(kGoldSortKey);
    // Keeping the key in drawSortKey lets draw() set it again on every frame.
    drawSortKey = kGoldSortKey;
    setType(kTypeMapObject);
    return true;
}

// ---- the element ----

void MapobjFighter::setPosition(const CCPoint& p)
{
    CFighter::setPosition(p);
    // The role leaves its armature where it stood before (a step behind while it moves): an
    // object placed once would stay at its old place, so its armature is placed again.
    if (m_pMainScene)
        SCArmatureRole::setPosition(p);
    // The particle's y is flipped against the map height: on a 600-high map, p.y 100 puts it at
    // 500.
    if (particle && m_pMainScene)
        particle->setPosition(CCPoint(p.x, m_pMainScene->getMapSize().height - p.y));
    // A nonzero override is set again after every move; 0 leaves the key the base gave.
    if (sortKeyOverride != 0)
        setSortKey(sortKeyOverride);
}

void MapobjFighter::draw()
{
    // Only objects with a positive key, such as gold with 1000, set their sort key again here.
    if (drawSortKey > 0)
        setSortKey(drawSortKey);
    // The particle is visited before the fighter's own drawing, so the fighter is drawn over it.
    if (particle)
        particle->visit();
    CFighter::draw();
}

void MapobjFighter::setHitBone(core2d::CCBone* bone)
{
    // The ref pointer replaces whatever bone was held before, and null clears it.
    hitBone = bone;
}

bool MapobjFighter::holdsBox(MapobjFighter* box) const
{
    // Matches by pointer identity only.
    return std::any_of(boxList.begin(), boxList.end(), [box](const auto& held) { return held.get() == box; });
}

// ---- shared helpers ----

VIZeridu::SCMainScene* MapobjFighter::mapScene()
{
    // Before setMainScene has run, this falls back to the scene that findMapScene returns.
    return m_pMainScene ? m_pMainScene : findMapScene();
}

std::vector<CFighter*> MapobjFighter::unitsOnMap()
{
    std::vector<CFighter*> units;
    VIZeridu::SCMainScene* scene = mapScene();
    // Returns an empty list when there is no scene or no element array.
    if (!scene || !scene->arrayOfElement())
        return units;
    units.reserve(scene->arrayOfElement()->getVector().size());
    // Each element that is a CFighter is copied out, so callers may remove elements while they
    // loop over the copy.
    for (VIZeridu::SCSortObject* element : scene->arrayOfElement()->getVector())
        if (auto* unit = dynamic_cast<CFighter*>(element))
            units.push_back(unit);
    return units;
}

std::vector<MapobjFighter*> MapobjFighter::objectsOnMap()
{
    std::vector<MapobjFighter*> objects;
    for (CFighter* unit : unitsOnMap())
        if (unit->getType() == kTypeMapObject)
            if (auto* object = dynamic_cast<MapobjFighter*>(unit))
                objects.push_back(object);
    return objects;
}

void MapobjFighter::queueThen(CNBActionInterval* action, core2d::SEL_CallFunc then)
{
    auto* call = new CNBActionCallFunc();
    call->initWithTarget(this, then, 0);
    // The step runs on this object once the action has finished in the object's own action queue.
    addAction(CNBActionSequence::create(action, call));
}

VIZeridu::SCAnimationNode* MapobjFighter::playOnce(int id, float fps, core2d::SEL_CallFuncO done)
{
    // The same id serves as group and as index, and frames are anchored at their centre.
    VIZeridu::SCAnimation* animation =
        VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(id, id, VIZeridu::EnumFrameAnchorCenter);
    if (!animation)
        return nullptr;
    // The animation removes itself when it completes, then calls done on this object.
    animation->setAutoremoveOnComplete(true);
    animation->setSelectorOnComplete(this, done);
    animation->setFPS(fps);
    VIZeridu::SCAnimationNode* node = VIZeridu::SCAnimationNode::nodeWithAnimation(animation);
    if (!node)
        return nullptr;
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(node);
    return node;
}

void MapobjFighter::floatText(const char* key, float size)
{
    VIZeridu::SCBaseScene* running = getRunningScene();
    VIZeridu::SCNode* ui = running ? running->getUINode() : nullptr;
    // Nothing floats when there is no running scene, no UI node or no key.
    if (!ui || !key)
        return;
    VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(
        LanguageTextParser::getSingleton()->valueOfKey(key), getDefaultFontName(), getFontSize(size));
    if (!label)
        return;
    const core2d::CCSize window = core2d::CCDirector::sharedDirector()->getWinSize();
    label->setAnchorPoint(CCPoint(0.5f, 0));
    // The label starts 50 points above the window centre and rises to 150 above in one second: in
    // an 800x480 window it goes from (400, 290) to (400, 390).
    label->setPosition(CCPoint(window.width / 2, window.height / 2 + 50));
    ui->addChild(label);
    using namespace core2d;
    // Once the move ends, the battle manager's onDamageMoveEnd receives the label.
    label->runAction(CCSequence::actions(
        CCMoveTo::actionWithDuration(1.0f, CCPoint(window.width / 2, window.height / 2 + 150)),
        CCCallFuncN::actionWithTarget(battleContext().battle(), callfuncN_selector(BattleMge::onDamageMoveEnd)),
        nullptr));
}
