/*
 * Implements the tile-grid actions declared in CCTiledGridEffects.h. Most updates read each tile
 * from the grid's original tiles, change it and write it back with setTile, so a frame never
 * builds on the previous frame's result; CCShatteredTiles3D writes only at its first update and
 * then leaves the tiles alone. Every factory creates its action with new, runs its init and hands
 * both to ccAutoreleasedIf through made. Each copy goes through CCGridAction's copy and then
 * re-runs the subclass's init with the same parameters. The seeded effects build their shuffled
 * order in startWithTarget, so before the start their updates find an empty order and write
 * nothing.
 */
#include "CCTiledGridEffects.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "CCActionSupport.h"
#include "CCDirector.h"
#include "ccRandom.h"
#include "ccUtils.h"

namespace core2d {

namespace {

constexpr float kPi = 3.1415927f;

template <class T>
T* made(T* action, bool initialised)
{
    return ccAutoreleasedIf(action, initialised);
}

// Runs visit(i, j, quad) over the original tiles and writes what it leaves in quad.
template <class Visit>
void eachTile(CCTiledGrid3D* grid, Visit visit)
{
    const ccGridSize& size = grid->getGridSize();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            ccQuad3 quad = grid->originalTile(ccg(i, j));
            visit(i, j, quad);
            grid->setTile(ccg(i, j), quad);
        }
    }
}

// The pointer to member picks the axis; all four corners move by the same amount, so the tile
// shifts without changing shape.
void moveCorners(ccQuad3& quad, float ccVertex3F::*axis, float by)
{
    quad.bl.*axis += by;
    quad.br.*axis += by;
    quad.tl.*axis += by;
    quad.tr.*axis += by;
}

// Each corner's x, then each corner's y, then (with z) each corner's z moves by its own
// random offset, drawn in that order.
void jitter(ccQuad3& quad, int range, bool withZ)
{
    for (float ccVertex3F::*axis : {&ccVertex3F::x, &ccVertex3F::y, &ccVertex3F::z}) {
        // Breaking rather than skipping is enough because z is the last axis in the list.
        if (axis == &ccVertex3F::z && !withZ)
            break;
        for (ccVertex3F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr})
            corner->*axis += ccGridJitter(range);
    }
}

// Fisher-Yates from the end: each i swaps with a j drawn from 0..i. Counting with i-- > 0 keeps
// the unsigned index from wrapping and makes length 0 a no-op. For length 3: i = 2 picks from
// 0..2, i = 1 from 0..1, i = 0 swaps with itself.
void shuffleOrder(int* array, unsigned int length)
{
    for (unsigned int i = length; i-- > 0;) {
        const unsigned int j = static_cast<unsigned int>(ccRandom()) % (i + 1);
        std::swap(array[i], array[j]);
    }
}

// Reseeds unless the seed is -1, then shuffles 0 .. count - 1.
std::vector<int> shuffledOrder(int seed, unsigned int count)
{
    // Reseeding makes a given seed yield the same order at every start; -1 leaves the engine's
    // random sequence where it is.
    if (seed != -1)
        ccSeedRandom(static_cast<uint32_t>(seed));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    shuffleOrder(order.data(), count);
    return order;
}

}  // namespace

// -- CCShakyTiles3D --

CCShakyTiles3D* CCShakyTiles3D::actionWithRange(int nRange, bool bShakeZ, const ccGridSize& gridSize, float duration)
{
    CCShakyTiles3D* action = new CCShakyTiles3D();
    return made(action, action->initWithRange(nRange, bShakeZ, gridSize, duration));
}

bool CCShakyTiles3D::initWithRange(int nRange, bool bShakeZ, const ccGridSize& gridSize, float duration)
{
    // The base init runs first; range and flag are stored only if it succeeds, and a failure
    // reaches the factory through the return value.
    if (!initWithSize(gridSize, duration))
        return false;
    m_nRandrange = nRange;
    m_bShakeZ = bShakeZ;
    return true;
}

CCObject* CCShakyTiles3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCShakyTiles3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    // Re-running init gives the copy the same range, z flag, grid size and duration.
    copy->initWithRange(m_nRandrange, m_bShakeZ, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCShakyTiles3D::update(float time)
{
    (void)time;
    // Time is ignored: every frame draws fresh offsets around the original tiles, so the tiles
    // tremble around their cells rather than wander.
    if (CCTiledGrid3D* grid = tiles())
        eachTile(grid, [&](int, int, ccQuad3& quad) { jitter(quad, m_nRandrange, m_bShakeZ); });
}

// -- CCShatteredTiles3D --

CCShatteredTiles3D* CCShatteredTiles3D::actionWithRange(int nRange, bool bShatterZ, const ccGridSize& gridSize,
                                                         float duration)
{
    CCShatteredTiles3D* action = new CCShatteredTiles3D();
    return made(action, action->initWithRange(nRange, bShatterZ, gridSize, duration));
}

bool CCShatteredTiles3D::initWithRange(int nRange, bool bShatterZ, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nRandrange = nRange;
    m_bOnce = false;
    m_bShatterZ = bShatterZ;
    return true;
}

CCObject* CCShatteredTiles3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCShatteredTiles3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithRange(m_nRandrange, m_bShatterZ, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCShatteredTiles3D::update(float time)
{
    (void)time;
    // m_bOnce is set only after the tiles were written, so a frame without a grid is retried
    // later; once set, this action writes no more and the shattered positions stay.
    if (m_bOnce)
        return;
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    eachTile(grid, [&](int, int, ccQuad3& quad) { jitter(quad, m_nRandrange, m_bShatterZ); });
    m_bOnce = true;
}

// -- CCShuffleTiles --

CCShuffleTiles* CCShuffleTiles::actionWithSeed(int s, const ccGridSize& gridSize, float duration)
{
    CCShuffleTiles* action = new CCShuffleTiles();
    return made(action, action->initWithSeed(s, gridSize, duration));
}

bool CCShuffleTiles::initWithSeed(int s, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nSeed = s;
    return true;
}

CCObject* CCShuffleTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCShuffleTiles> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithSeed(m_nSeed, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCShuffleTiles::shuffle(int* pArray, unsigned int nLen)
{
    shuffleOrder(pArray, nLen);
}

ccGridSize CCShuffleTiles::getDelta(const ccGridSize& pos) const
{
    const int rows = m_sGridSize.y;
    // Scripts can ask for any position, also before the order exists.
    if (pos.x < 0 || pos.y < 0 || pos.x >= m_sGridSize.x || pos.y >= rows || m_pTilesOrder.empty())
        return ccg(0, 0);
    // n is a cell index in the grid's column-major layout, so its target cell is (n / rows, n %
    // rows). Example: in a 3 x 2 grid whose order holds 4 at index 1, pos (0, 1) gets target (2,
    // 0) and delta (2, -1).
    const int n = m_pTilesOrder[static_cast<size_t>(pos.x) * rows + pos.y];
    return ccg(n / rows - pos.x, n % rows - pos.y);
}

void CCShuffleTiles::placeTile(const ccGridSize& pos, Tile* t)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid || !t)
        return;
    // Starts from the original tile, so the result depends only on the tile's current position,
    // not on earlier frames.
    ccQuad3 quad = grid->originalTile(pos);
    const CCPoint step = grid->getStep();
    // The offset is the position in cells times the grid step, passed through ccTruncatedInt, so
    // the tile moves by a whole number of units.
    moveCorners(quad, &ccVertex3F::x, static_cast<float>(ccTruncatedInt(t->position.x * step.x)));
    moveCorners(quad, &ccVertex3F::y, static_cast<float>(ccTruncatedInt(t->position.y * step.y)));
    grid->setTile(pos, quad);
}

void CCShuffleTiles::startWithTarget(CCNode* pTarget)
{
    // The base start runs first so the grid size is set before it is used here.
    CCTiledGrid3DAction::startWithTarget(pTarget);
    m_nTilesCount = static_cast<unsigned int>(m_sGridSize.x * m_sGridSize.y);
    // The order must exist before the loop, since getDelta returns (0, 0) while it is empty. Each
    // start rebuilds order and tiles, so a restart repeats the same order whenever the seed is not
    // -1.
    m_pTilesOrder = shuffledOrder(m_nSeed, m_nTilesCount);
    m_pTiles.assign(m_nTilesCount, Tile{});
    for (int i = 0; i < m_sGridSize.x; ++i) {
        for (int j = 0; j < m_sGridSize.y; ++j) {
            Tile& tile = m_pTiles[static_cast<size_t>(i) * m_sGridSize.y + j];
            tile.position = tile.startPosition = CCPoint(static_cast<float>(i), static_cast<float>(j));
            tile.delta = getDelta(ccg(i, j));
        }
    }
}

void CCShuffleTiles::update(float time)
{
    if (m_pTiles.empty())
        return;
    for (int i = 0; i < m_sGridSize.x; ++i) {
        for (int j = 0; j < m_sGridSize.y; ++j) {
            Tile& tile = m_pTiles[static_cast<size_t>(i) * m_sGridSize.y + j];
            // position is an offset in cells growing linearly from nothing to delta: delta (2, -1)
            // at time 0.5 gives (1, -0.5).
            tile.position = CCPoint(tile.delta.x * time, tile.delta.y * time);
            placeTile(ccg(i, j), &tile);
        }
    }
}

// -- The fade-out family --

CCFadeOutTRTiles* CCFadeOutTRTiles::actionWithSize(const ccGridSize& gridSize, float time)
{
    CCFadeOutTRTiles* action = new CCFadeOutTRTiles();
    return made(action, action->initWithSize(gridSize, time));
}

CCObject* CCFadeOutTRTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeOutTRTiles> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    return copy.object();
}

// Tiles below the moving front x + y < (cols + rows) * time get values under 1 and shrink, falling
// fast through the sixth power; at time 0 the guard keeps every tile whole instead of dividing by
// zero. Example, 4 x 4 at time 0.5: tile (1, 1) gives (2 / 4)^6 ≈ 0.016, tile (3, 3) gives (6 /
// 4)^6 ≈ 11.4.
float CCFadeOutTRTiles::testFunc(const ccGridSize& pos, float time)
{
    const float nx = m_sGridSize.x * time;
    const float ny = m_sGridSize.y * time;
    if (nx + ny == 0)
        return 1;
    return std::pow((pos.x + pos.y) / (nx + ny), 6.0f);
}

void CCFadeOutTRTiles::turnOnTile(const ccGridSize& pos)
{
    setTile(pos, originalTile(pos));
}

void CCFadeOutTRTiles::turnOffTile(const ccGridSize& pos)
{
    setTile(pos, ccQuad3{});
}

void CCFadeOutTRTiles::transformTile(const ccGridSize& pos, float distance)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    ccQuad3 quad = grid->originalTile(pos);
    const CCPoint step = grid->getStep();
    const float dx = (step.x / 2) * (1 - distance);
    const float dy = (step.y / 2) * (1 - distance);
    quad.bl.x += dx, quad.bl.y += dy;
    quad.br.x -= dx, quad.br.y += dy;
    quad.tl.x += dx, quad.tl.y -= dy;
    quad.tr.x -= dx, quad.tr.y -= dy;
    grid->setTile(pos, quad);
}

void CCFadeOutTRTiles::update(float time)
{
    if (!tiles())
        return;
    for (int i = 0; i < m_sGridSize.x; ++i) {
        for (int j = 0; j < m_sGridSize.y; ++j) {
            const float distance = testFunc(ccg(i, j), time);
            // Only an exact 0 turns a tile off; every tile is rewritten each frame, so a smaller
            // time brings tiles back.
            if (distance == 0)
                turnOffTile(ccg(i, j));
            else if (distance < 1)
                transformTile(ccg(i, j), distance);
            else
                turnOnTile(ccg(i, j));
        }
    }
}

CCFadeOutBLTiles* CCFadeOutBLTiles::actionWithSize(const ccGridSize& gridSize, float time)
{
    CCFadeOutBLTiles* action = new CCFadeOutBLTiles();
    return made(action, action->initWithSize(gridSize, time));
}

CCObject* CCFadeOutBLTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeOutBLTiles> copy(pZone);
    // No parameters of its own, so the parent's copy is all it needs.
    CCFadeOutTRTiles::copyWithZone(copy.zone());
    return copy.object();
}

// The mirror of the base test, so tiles far from the origin fade first and every tile but (0, 0)
// reaches 0 at time 1; the guard keeps (0, 0) whole at every time. Example, 4 x 4 at time 0.5:
// tile (3, 3) gives (4 / 6)^6 ≈ 0.088, tile (1, 1) gives 64.
float CCFadeOutBLTiles::testFunc(const ccGridSize& pos, float time)
{
    const float nx = m_sGridSize.x * (1 - time);
    const float ny = m_sGridSize.y * (1 - time);
    if (pos.x + pos.y == 0)
        return 1;
    return std::pow((nx + ny) / (pos.x + pos.y), 6.0f);
}

CCFadeOutUpTiles* CCFadeOutUpTiles::actionWithSize(const ccGridSize& gridSize, float time)
{
    CCFadeOutUpTiles* action = new CCFadeOutUpTiles();
    return made(action, action->initWithSize(gridSize, time));
}

CCObject* CCFadeOutUpTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeOutUpTiles> copy(pZone);
    CCFadeOutTRTiles::copyWithZone(copy.zone());
    return copy.object();
}

// Rows only. Example, 4 rows at time 0.5: row 0 gives 0 and turns off, row 1 about 0.016 and
// shrinks, row 3 about 11.4 and stays whole.
float CCFadeOutUpTiles::testFunc(const ccGridSize& pos, float time)
{
    const float ny = m_sGridSize.y * time;
    if (ny == 0)
        return 1;
    return std::pow(pos.y / ny, 6.0f);
}

// Only the bottom and top edges move toward the centre line, so the tile keeps its width.
void CCFadeOutUpTiles::transformTile(const ccGridSize& pos, float distance)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    ccQuad3 quad = grid->originalTile(pos);
    const float dy = (grid->getStep().y / 2) * (1 - distance);
    quad.bl.y += dy;
    quad.br.y += dy;
    quad.tl.y -= dy;
    quad.tr.y -= dy;
    grid->setTile(pos, quad);
}

CCFadeOutDownTiles* CCFadeOutDownTiles::actionWithSize(const ccGridSize& gridSize, float time)
{
    CCFadeOutDownTiles* action = new CCFadeOutDownTiles();
    return made(action, action->initWithSize(gridSize, time));
}

CCObject* CCFadeOutDownTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFadeOutDownTiles> copy(pZone);
    CCFadeOutUpTiles::copyWithZone(copy.zone());
    return copy.object();
}

// Row 0 is guarded and always returns 1; at time 1 the numerator is 0, so every other row turns
// off.
float CCFadeOutDownTiles::testFunc(const ccGridSize& pos, float time)
{
    const float ny = m_sGridSize.y * (1 - time);
    if (pos.y == 0)
        return 1;
    return std::pow(ny / pos.y, 6.0f);
}

// -- CCTurnOffTiles --

CCTurnOffTiles* CCTurnOffTiles::actionWithSize(const ccGridSize& size, float d)
{
    // Seed 0 is reseeded like any seed other than -1, so this order is the same at every start.
    return actionWithSeed(0, size, d);
}

CCTurnOffTiles* CCTurnOffTiles::actionWithSeed(int s, const ccGridSize& gridSize, float duration)
{
    CCTurnOffTiles* action = new CCTurnOffTiles();
    return made(action, action->initWithSeed(s, gridSize, duration));
}

bool CCTurnOffTiles::initWithSeed(int s, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nSeed = s;
    return true;
}

CCObject* CCTurnOffTiles::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCTurnOffTiles> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithSeed(m_nSeed, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCTurnOffTiles::shuffle(int* pArray, unsigned int nLen)
{
    shuffleOrder(pArray, nLen);
}

void CCTurnOffTiles::turnOnTile(const ccGridSize& pos)
{
    setTile(pos, originalTile(pos));
}

void CCTurnOffTiles::turnOffTile(const ccGridSize& pos)
{
    setTile(pos, ccQuad3{});
}

void CCTurnOffTiles::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    m_nTilesCount = static_cast<unsigned int>(m_sGridSize.x * m_sGridSize.y);
    m_pTilesOrder = shuffledOrder(m_nSeed, m_nTilesCount);
}

void CCTurnOffTiles::update(float time)
{
    const unsigned int rows = static_cast<unsigned int>(m_sGridSize.y);
    // off counts how many leading entries of the shuffled order are off now: 12 tiles at time 0.5
    // give 6. The rest are restored from their originals each frame. Order values are column-major
    // cell indices: with 4 rows, 9 is cell (2, 1).
    const unsigned int off = static_cast<unsigned int>(ccTruncatedInt(time * m_nTilesCount));
    for (unsigned int i = 0; i < m_pTilesOrder.size(); ++i) {
        const unsigned int n = static_cast<unsigned int>(m_pTilesOrder[i]);
        const ccGridSize pos = ccg(static_cast<int>(n / rows), static_cast<int>(n % rows));
        if (i < off)
            turnOffTile(pos);
        else
            turnOnTile(pos);
    }
}

// -- CCWavesTiles3D --

CCWavesTiles3D* CCWavesTiles3D::actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    CCWavesTiles3D* action = new CCWavesTiles3D();
    return made(action, action->initWithWaves(wav, amp, gridSize, duration));
}

bool CCWavesTiles3D::initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nWaves = wav;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCWavesTiles3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCWavesTiles3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCWavesTiles3D::update(float time)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    // phase runs through m_nWaves full sine periods over the action: 2 waves at time 0.25 give π.
    // Each tile's z comes from its bottom-left corner's x + y scaled by 0.01, and all four corners
    // share it, keeping the tile flat.
    const float phase = kPi * time * m_nWaves * 2;
    const float strength = this->strength();
    eachTile(grid, [&](int, int, ccQuad3& quad) {
        const float z = std::sin(phase + (quad.bl.y + quad.bl.x) * 0.01f) * strength;
        quad.bl.z = quad.br.z = quad.tl.z = quad.tr.z = z;
    });
}

// -- CCJumpTiles3D --

CCJumpTiles3D* CCJumpTiles3D::actionWithJumps(int j, float amp, const ccGridSize& gridSize, float duration)
{
    CCJumpTiles3D* action = new CCJumpTiles3D();
    return made(action, action->initWithJumps(j, amp, gridSize, duration));
}

bool CCJumpTiles3D::initWithJumps(int j, float amp, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nJumps = j;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCJumpTiles3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCJumpTiles3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithJumps(m_nJumps, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCJumpTiles3D::update(float time)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    const float z1 = std::sin(kPi * time * m_nJumps * 2) * strength();
    // z2 is z1 half a period later, and sin(a + π) = -sin(a), so tiles with even and odd i + j
    // move in opposite directions. Example: 1 jump at time 0.25 gives z1 = strength() and z2 =
    // -strength().
    const float z2 = std::sin(kPi * (time * m_nJumps * 2 + 1)) * strength();
    eachTile(grid, [&](int i, int j, ccQuad3& quad) { moveCorners(quad, &ccVertex3F::z, (i + j) % 2 == 0 ? z1 : z2); });
}

// -- CCSplitRows, CCSplitCols --

CCSplitRows* CCSplitRows::actionWithRows(int nRows, float duration)
{
    CCSplitRows* action = new CCSplitRows();
    return made(action, action->initWithRows(nRows, duration));
}

bool CCSplitRows::initWithRows(int nRows, float duration)
{
    // Stored even if init fails; the grid is one column of nRows tiles, and update walks exactly
    // those rows.
    m_nRows = nRows;
    return initWithSize(ccg(1, nRows), duration);
}

CCObject* CCSplitRows::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSplitRows> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithRows(m_nRows, m_fDuration);
    return copy.object();
}

void CCSplitRows::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    // Read once per start, so a running split keeps the size it started with.
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

void CCSplitRows::update(float time)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    for (int j = 0; j < m_nRows; ++j) {
        ccQuad3 quad = grid->originalTile(ccg(0, j));
        // Even rows go left, odd rows right, by width * time: a 960-pixel window at time 0.5 moves
        // each row 480 pixels.
        const float direction = j % 2 == 0 ? -1.0f : 1.0f;
        moveCorners(quad, &ccVertex3F::x, direction * m_winSize.width * time);
        grid->setTile(ccg(0, j), quad);
    }
}

CCSplitCols* CCSplitCols::actionWithCols(int nCols, float duration)
{
    CCSplitCols* action = new CCSplitCols();
    return made(action, action->initWithCols(nCols, duration));
}

bool CCSplitCols::initWithCols(int nCols, float duration)
{
    m_nCols = nCols;
    // The grid is one row of nCols tiles, matching the columns update walks.
    return initWithSize(ccg(nCols, 1), duration);
}

CCObject* CCSplitCols::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCSplitCols> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithCols(m_nCols, m_fDuration);
    return copy.object();
}

void CCSplitCols::startWithTarget(CCNode* pTarget)
{
    CCTiledGrid3DAction::startWithTarget(pTarget);
    m_winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
}

void CCSplitCols::update(float time)
{
    CCTiledGrid3D* grid = tiles();
    if (!grid)
        return;
    for (int i = 0; i < m_nCols; ++i) {
        ccQuad3 quad = grid->originalTile(ccg(i, 0));
        // Even columns go down, odd columns up, by height * time.
        const float direction = i % 2 == 0 ? -1.0f : 1.0f;
        moveCorners(quad, &ccVertex3F::y, direction * m_winSize.height * time);
        grid->setTile(ccg(i, 0), quad);
    }
}

}  // namespace core2d
