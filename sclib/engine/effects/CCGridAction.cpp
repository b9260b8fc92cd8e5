/*
 * Implements the grid action bases, the amplitude wrappers and the two instant grid switches. When
 * a grid action starts, it either takes over a grid the node left for reuse or installs a fresh
 * grid of its own kind. Vertex and tile accessors look up the node's grid on every call through
 * targetGrid, so they do nothing once the node's grid no longer matches the action. A wrapper
 * forwards start and update to its inner action and sets that action's amplitude rate just before
 * each update.
 */
#include "CCGridAction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "CCActionComposite.h"
#include "CCActionSupport.h"
#include "CCCommon.h"
#include "CCNode.h"
#include "ccRandom.h"

namespace core2d {

int ccGridJitter(int range)
{
    // Widening to 64 bits first lets INT_MIN be negated without overflow; a negative range acts
    // like its absolute value. For example, range 3 gives a non-negative draw modulo 6 (0..5),
    // minus 3, so -3..2.
    const int64_t magnitude = std::llabs(int64_t{range});
    if (magnitude == 0)
        return 0;
    return static_cast<int>(ccRandom() % (2 * magnitude) - magnitude);
}

// -- CCGridAction --

CCGridAction* CCGridAction::actionWithSize(const ccGridSize& gridSize, float duration)
{
    CCGridAction* action = new CCGridAction();
    return ccAutoreleasedIf(action, action->initWithSize(gridSize, duration));
}

bool CCGridAction::initWithSize(const ccGridSize& gridSize, float duration)
{
    // The size is checked before the duration is set, so a refused action keeps neither its grid
    // size nor its duration.
    if (!acceptsGridSize(gridSize)) {
        CCLog("CCGridAction: a grid of %d x %d cells is refused", gridSize.x, gridSize.y);
        return false;
    }
    if (!CCActionInterval::initWithDuration(duration))
        return false;
    m_sGridSize = gridSize;
    return true;
}

bool CCGridAction::acceptsGridSize(const ccGridSize& gridSize) const
{
    return gridSize.x > 0 && gridSize.y > 0;
}

bool CCGridAction::drawsOn(CCGridBase* pGrid) const
{
    (void)pGrid;
    return false;
}

CCGridBase* CCGridAction::getGrid()
{
    // Scripts can make a plain grid action; it has no mesh to offer.
    CCLog("CCGridAction: a plain grid action has no grid to install");
    return nullptr;
}

CCGridBase* CCGridAction::targetGrid() const
{
    // Null when there is no target, the target has no grid, the grid is of another kind, or its
    // size differs from the action's.
    CCGridBase* grid = m_pTarget ? m_pTarget->getGrid() : nullptr;
    if (!grid || !drawsOn(grid))
        return nullptr;
    const ccGridSize& size = grid->getGridSize();
    return size.x == m_sGridSize.x && size.y == m_sGridSize.y ? grid : nullptr;
}

CCObject* CCGridAction::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCGridAction> copy(pZone);
    CCActionInterval::copyWithZone(copy.zone());
    // Runs the size check again, so the copy is only valid if this action's grid size passed.
    copy->initWithSize(m_sGridSize, m_fDuration);
    return copy.object();
}

void CCGridAction::startWithTarget(CCNode* pTarget)
{
    // This call must come first: targetGrid below reads m_pTarget, which the base sets here.
    CCActionInterval::startWithTarget(pTarget);

    CCGridBase* current = pTarget->getGrid();
    // Takes over the grid only while reuses remain and it is active, of this action's kind and of
    // equal size; reuse() is the grid's call, and the node's grid is left in place.
    if (current && current->getReuseGrid() > 0) {
        // A grid left for reuse that this action cannot continue on is replaced below.
        if (current->isActive() && targetGrid() == current) {
            current->reuse();
            return;
        }
    }
    CCGridBase* fresh = getGrid();
    // The plain action has no grid, so the node's grid is left as it was.
    if (!fresh)
        return;
    // The old grid is switched off before the new one is set, so only the fresh grid is active
    // afterwards.
    if (current && current->isActive())
        current->setActive(false);
    pTarget->setGrid(fresh);
    fresh->setActive(true);
}

CCFiniteTimeAction* CCGridAction::reverse()
{
    return CCReverseTime::actionWithAction(ccAutoreleasedCopy(this));
}

// -- CCGrid3DAction --

CCGridBase* CCGrid3DAction::getGrid()
{
    return CCGrid3D::gridWithSize(m_sGridSize);
}

bool CCGrid3DAction::acceptsGridSize(const ccGridSize& gridSize) const
{
    return CCGrid3D::isSizeSupported(gridSize);
}

bool CCGrid3DAction::drawsOn(CCGridBase* pGrid) const
{
    return dynamic_cast<CCGrid3D*>(pGrid) != nullptr;
}

ccVertex3F CCGrid3DAction::vertex(const ccGridSize& pos)
{
    CCGrid3D* grid = mesh();
    // With no matching grid, this reads a zero vertex instead of failing.
    return grid ? grid->vertex(pos) : ccVertex3F{0, 0, 0};
}

ccVertex3F CCGrid3DAction::originalVertex(const ccGridSize& pos)
{
    CCGrid3D* grid = mesh();
    return grid ? grid->originalVertex(pos) : ccVertex3F{0, 0, 0};
}

void CCGrid3DAction::setVertex(const ccGridSize& pos, const ccVertex3F& vertex)
{
    if (CCGrid3D* grid = mesh())
        grid->setVertex(pos, vertex);
}

// -- CCTiledGrid3DAction --

CCGridBase* CCTiledGrid3DAction::getGrid()
{
    return CCTiledGrid3D::gridWithSize(m_sGridSize);
}

bool CCTiledGrid3DAction::acceptsGridSize(const ccGridSize& gridSize) const
{
    return CCTiledGrid3D::isSizeSupported(gridSize);
}

bool CCTiledGrid3DAction::drawsOn(CCGridBase* pGrid) const
{
    return dynamic_cast<CCTiledGrid3D*>(pGrid) != nullptr;
}

ccQuad3 CCTiledGrid3DAction::tile(const ccGridSize& pos)
{
    CCTiledGrid3D* grid = tiles();
    return grid ? grid->tile(pos) : ccQuad3{};
}

ccQuad3 CCTiledGrid3DAction::originalTile(const ccGridSize& pos)
{
    CCTiledGrid3D* grid = tiles();
    return grid ? grid->originalTile(pos) : ccQuad3{};
}

void CCTiledGrid3DAction::setTile(const ccGridSize& pos, const ccQuad3& coords)
{
    if (CCTiledGrid3D* grid = tiles())
        grid->setTile(pos, coords);
}

// -- Amplitude wrappers --

CCAmplitudeWrapper::~CCAmplitudeWrapper() = default;

bool CCAmplitudeWrapper::initWithAction(CCAction* pAction, float duration)
{
    CCActionInterval* inner = dynamic_cast<CCActionInterval*>(pAction);
    if (!inner) {
        CCLog("CCAmplitudeWrapper: the wrapped action does not run for a duration");
        return false;
    }
    if (!CCActionInterval::initWithDuration(duration))
        return false;
    // Resets the rate, so re-initialising also drops any rate set earlier.
    m_fRate = 1;
    m_pOther = inner;
    // Only effects marked CCAmplitudeRated get their amplitude rate set in update.
    m_bHasAmplitude = dynamic_cast<CCAmplitudeRated*>(inner) != nullptr;
    return true;
}

void CCAmplitudeWrapper::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOther->startWithTarget(pTarget);
}

void CCAmplitudeWrapper::update(float time)
{
    // For example, CCAccelDeccelAmplitude at time 0.25 with rate 2 gives curve 0.5, raised to 2,
    // so amplitude rate 0.25.
    if (m_bHasAmplitude)
        m_pOther->setAmplitudeRate(std::pow(curve(time), m_fRate));
    m_pOther->update(time);
}

CCFiniteTimeAction* CCAmplitudeWrapper::reverse()
{
    CCFiniteTimeAction* innerReverse = m_pOther->reverse();
    if (!innerReverse)
        return nullptr;
    // The new wrapper keeps the duration but not the rate; it starts at 1.
    CCAmplitudeWrapper* wrapper = makeEmpty();
    return ccAutoreleasedIf(wrapper, wrapper->initWithAction(innerReverse, m_fDuration));
}

CCObject* CCAmplitudeWrapper::copyInto(CCZone* pZone)
{
    CCAmplitudeWrapper* copy = static_cast<CCAmplitudeWrapper*>(pZone->m_pCopyObject);
    CCActionInterval::copyWithZone(pZone);
    copy->initWithAction(ccAutoreleasedCopy(m_pOther), m_fDuration);
    // The rate is set after initWithAction, because initWithAction resets it to 1.
    copy->m_fRate = m_fRate;
    return copy;
}

CCAccelDeccelAmplitude* CCAccelDeccelAmplitude::actionWithAction(CCAction* pAction, float duration)
{
    return make<CCAccelDeccelAmplitude>(pAction, duration);
}

CCObject* CCAccelDeccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCAccelDeccelAmplitude> copy(pZone);
    return copyInto(copy.zone());
}

float CCAccelDeccelAmplitude::curve(float time) const
{
    float f = time * 2;
    // For the second half, time is mirrored: time 0.75 gives f = 1.5, then 0.5; time 1 gives 0.
    if (f > 1)
        f = 1 - (f - 1);
    return f;
}

CCAccelAmplitude* CCAccelAmplitude::actionWithAction(CCAction* pAction, float duration)
{
    return make<CCAccelAmplitude>(pAction, duration);
}

CCObject* CCAccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCAccelAmplitude> copy(pZone);
    return copyInto(copy.zone());
}

float CCAccelAmplitude::curve(float time) const
{
    return time;
}

CCDeccelAmplitude* CCDeccelAmplitude::actionWithAction(CCAction* pAction, float duration)
{
    return make<CCDeccelAmplitude>(pAction, duration);
}

CCObject* CCDeccelAmplitude::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCDeccelAmplitude> copy(pZone);
    return copyInto(copy.zone());
}

float CCDeccelAmplitude::curve(float time) const
{
    return 1 - time;
}

// -- CCStopGrid, CCReuseGrid --

CCStopGrid* CCStopGrid::action()
{
    return ccAutoreleased(new CCStopGrid());
}

CCObject* CCStopGrid::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCStopGrid> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    return copy.object();
}

void CCStopGrid::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    CCGridBase* grid = pTarget->getGrid();
    // An inactive grid or no grid at all is left untouched.
    if (grid && grid->isActive())
        grid->setActive(false);
}

CCReuseGrid* CCReuseGrid::actionWithTimes(int times)
{
    CCReuseGrid* action = new CCReuseGrid();
    return ccAutoreleasedIf(action, action->initWithTimes(times));
}

bool CCReuseGrid::initWithTimes(int times)
{
    m_nTimes = times;
    return true;
}

CCObject* CCReuseGrid::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCReuseGrid> copy(pZone);
    CCActionInstant::copyWithZone(copy.zone());
    copy->initWithTimes(m_nTimes);
    return copy.object();
}

void CCReuseGrid::startWithTarget(CCNode* pTarget)
{
    CCActionInstant::startWithTarget(pTarget);
    CCGridBase* grid = pTarget->getGrid();
    if (grid && grid->isActive()) {
        // Added in 64 bits and clamped to 0..INT32_MAX, so a negative count can lower the
        // remaining reuses but never below zero; for example, 2 plus -5 gives 0.
        const int64_t count = int64_t{grid->getReuseGrid()} + m_nTimes;
        grid->setReuseGrid(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(count, INT32_MAX))));
    }
}

}  // namespace core2d
