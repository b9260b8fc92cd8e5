/*
 * Implements the mesh actions of the 3D grid. Most have a factory that hands the new action and
 * its init result to made, an init that sets grid size and duration through the base and then its
 * own parameters, and a copyWithZone that copies the base and runs that init again. Every update
 * rewrites vertices from the original ones, through eachVertex or originalVertex, so a frame's
 * shape never builds on the last frame's; an update returns at once when mesh() gives no grid.
 */
#include "CCGrid3DEffects.h"

#include <algorithm>
#include <cmath>

#include "CCActionSupport.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCPointExtension.h"

namespace core2d {

namespace {

// Single-precision constants, as the effects are defined with them.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr double kPiDouble = 3.14159265358979323846;

template <class T>
T* made(T* action, bool initialised)
{
    return ccAutoreleasedIf(action, initialised);
}

CCPoint inPixels(const CCPoint& points)
{
    // Positions come in points; the content scale factor turns them into pixels, the units of the
    // grid's content size, so (100, 50) at scale 2 becomes (200, 100).
    return ccpMult(points, CCDirector::sharedDirector()->getContentScaleFactor());
}

// Runs visit(i, j, vertex) over the original vertices of columns first .. last, rows first ..
// last, and writes what it leaves in vertex.
template <class Visit>
void eachVertex(CCGrid3D* grid, int firstColumn, int lastColumn, int firstRow, int lastRow, Visit visit)
{
    // Both bounds are inclusive because vertex columns and rows run from 0 to the cell count;
    // setVertex ignores positions outside the mesh.
    for (int i = firstColumn; i <= lastColumn; ++i) {
        for (int j = firstRow; j <= lastRow; ++j) {
            ccVertex3F v = grid->originalVertex(ccg(i, j));
            visit(i, j, v);
            grid->setVertex(ccg(i, j), v);
        }
    }
}

template <class Visit>
void eachVertex(CCGrid3D* grid, Visit visit)
{
    const ccGridSize& size = grid->getGridSize();
    // A grid of x by y cells has x + 1 by y + 1 vertices, so the last index is size.x, not size.x
    // - 1: a 4 x 3 grid visits 20 vertices.
    eachVertex(grid, 0, size.x, 0, size.y, visit);
}

}  // namespace

// -- CCWaves3D --

CCWaves3D* CCWaves3D::actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    CCWaves3D* action = new CCWaves3D();
    return made(action, action->initWithWaves(wav, amp, gridSize, duration));
}

bool CCWaves3D::initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nWaves = wav;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCWaves3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCWaves3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCWaves3D::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    // One full sine period per wave over the action: with 5 waves the phase runs from 0 to 10 pi
    // as time goes from 0 to 1.
    const float phase = kPi * time * m_nWaves * 2;
    const float strength = this->strength();
    eachVertex(grid, [&](int, int, ccVertex3F& v) {
        // The offset follows x + y, so the crests run diagonally across the mesh; the 0.01 factor
        // spreads one radian of phase over 100 pixels of x + y.
        const float offset = std::sin(phase + (v.y + v.x) * 0.01f) * strength;
        v.z += offset;
#ifndef NDEBUG
        CCLog("v.z offset is %f\n", offset);
#endif
    });
}

// -- CCFlipX3D, CCFlipY3D --

CCFlipX3D* CCFlipX3D::actionWithDuration(float duration)
{
    CCFlipX3D* action = new CCFlipX3D();
    return made(action, action->initWithSize(ccg(1, 1), duration));
}

bool CCFlipX3D::initWithSize(const ccGridSize& gridSize, float duration)
{
    // The flip moves the four corners of one cell by their positions, so any other size is refused
    // with a log line and init fails.
    if (gridSize.x != 1 || gridSize.y != 1) {
        CCLog("CCFlipX3D: the grid must be 1 x 1, not %d x %d", gridSize.x, gridSize.y);
        return false;
    }
    return CCGrid3DAction::initWithSize(gridSize, duration);
}

CCObject* CCFlipX3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFlipX3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    return copy.object();
}

namespace {

// The flip shared by both axes: axis 0 turns about the vertical axis (moving x), axis 1 about
// the horizontal one (moving y). The corners of one side are replaced by the shrinking
// distance, those of the other side move back by it; z lifts one side and lowers the other.
void flip(CCGrid3D* grid, float time, int axis)
{
    // As time goes from 0 to 1 the angle goes from 0 to pi: m = cos(angle / 2) falls from 1 to 0,
    // so delta grows to the full extent, while mz peaks at 1 halfway, which lifts the sides most
    // mid-flip.
    const float angle = kPi * time;
    const float mz = std::sin(angle);
    const float m = std::cos(angle / 2);
    const ccVertex3F v11 = grid->originalVertex(ccg(1, 1));
    const ccVertex3F v00 = grid->originalVertex(ccg(0, 0));
    const float far = axis == 0 ? v11.x : v11.y;
    const float near = axis == 0 ? v00.x : v00.y;

    ccGridSize a, b, c, d;
    float extent;
    // Which corners are replaced depends on whether the (1, 1) corner lies beyond the origin on
    // the moving axis; if it does not, the corner roles are swapped and the extent is read from
    // the (0, 0) corner.
    if (far > near) {
        a = ccg(0, 0), b = ccg(0, 1), c = ccg(1, 0), d = ccg(1, 1);
        extent = far;
    } else if (axis == 0) {
        a = ccg(1, 0), b = ccg(1, 1), c = ccg(0, 0), d = ccg(0, 1);
        extent = near;
    } else {
        a = ccg(0, 1), b = ccg(0, 0), c = ccg(1, 1), d = ccg(1, 0);
        extent = near;
    }
    // For an extent of 480 at time 0.5, m = cos(pi/4) = 0.707, so delta = 480 - 339.4 = 140.6 and
    // dz = |floor(480 * 1 / 4)| = 120.
    const float delta = extent - extent * m;
    const float dz = std::fabs(std::floor(extent * mz / 4));

    // About the vertical axis a and b are one side; about the horizontal one a and c.
    const ccGridSize order[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) {
        const bool replaced = axis == 0 ? k < 2 : (k == 0 || k == 2);
        ccVertex3F v = grid->originalVertex(order[k]);
        float& moved = axis == 0 ? v.x : v.y;
        if (replaced) {
            // The replaced side's coordinate is set to delta outright, not shifted by it, so it
            // travels from 0 at time 0 to the extent at time 1, while the other side falls back
            // from the extent by the same delta; the two sides cross over.
            moved = delta;
            v.z += dz;
        } else {
            moved -= delta;
            v.z -= dz;
        }
        grid->setVertex(order[k], v);
    }
}

}  // namespace

void CCFlipX3D::update(float time)
{
    if (CCGrid3D* grid = mesh())
        flip(grid, time, 0);
}

CCFlipY3D* CCFlipY3D::actionWithDuration(float duration)
{
    CCFlipY3D* action = new CCFlipY3D();
    return made(action, action->initWithSize(ccg(1, 1), duration));
}

CCObject* CCFlipY3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCFlipY3D> copy(pZone);
    // Copying goes through CCFlipX3D::copyWithZone, which copies the grid-action base into the
    // same zone in its turn.
    CCFlipX3D::copyWithZone(copy.zone());
    return copy.object();
}

void CCFlipY3D::update(float time)
{
    if (CCGrid3D* grid = mesh())
        flip(grid, time, 1);
}

// -- CCLens3D --

CCLens3D* CCLens3D::actionWithPosition(const CCPoint& pos, float r, const ccGridSize& gridSize, float duration)
{
    CCLens3D* action = new CCLens3D();
    return made(action, action->initWithPosition(pos, r, gridSize, duration));
}

bool CCLens3D::initWithPosition(const CCPoint& pos, float r, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    // setPosition returns early for an unchanged position, so m_position first takes a
    // placeholder; this makes the pixel position get computed even for (0, 0), unless pos is
    // itself (-1, -1).
    m_position = CCPoint(-1, -1);
    setPosition(pos);
    m_fRadius = r;
    m_fLensEffect = 0.7f;
    m_bDirty = true;
    return true;
}

CCObject* CCLens3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCLens3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithPosition(m_position, m_fRadius, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCLens3D::setPosition(const CCPoint& position)
{
    if (CCPoint::CCPointEqualToPoint(position, m_position))
        return;
    m_position = position;
    m_positionInPixels = inPixels(position);
    m_bDirty = true;
}

void CCLens3D::update(float time)
{
    (void)time;
    CCGrid3D* grid = mesh();
    // Vertices are computed again only after a position change; frames in between keep the mesh
    // written last.
    if (!grid || !m_bDirty)
        return;
    eachVertex(grid, [&](int, int, ccVertex3F& v) {
        const CCPoint vect = ccpSub(m_positionInPixels, ccp(v.x, v.y));
        const float r = ccpLength(vect);
        if (r < m_fRadius) {
            // depth goes from 1 at the centre to 0 at the rim, and exp(log(depth) * 0.7) is depth
            // to the power 0.7: r = 50 in a radius of 100 gives 0.5^0.7 = 0.616, so z rises by
            // 61.6 * 0.7 = 43.1.
            float depth = (m_fRadius - r) / m_fRadius;
            if (depth == 0)
                depth = 0.001f;
            const float l = std::log(depth) * m_fLensEffect;
            const float newRadius = std::exp(l) * m_fRadius;
            // The vertex exactly under the centre (r = 0) stays flat.
            if (r > 0)
                v.z += newRadius * m_fLensEffect;
        }
    });
    m_bDirty = false;
}

// -- CCRipple3D --

CCRipple3D* CCRipple3D::actionWithPosition(const CCPoint& pos, float r, int wav, float amp,
                                           const ccGridSize& gridSize, float duration)
{
    CCRipple3D* action = new CCRipple3D();
    return made(action, action->initWithPosition(pos, r, wav, amp, gridSize, duration));
}

bool CCRipple3D::initWithPosition(const CCPoint& pos, float r, int wav, float amp, const ccGridSize& gridSize,
                                  float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    setPosition(pos);
    m_fRadius = r;
    m_nWaves = wav;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCRipple3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCRipple3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithPosition(m_position, m_fRadius, m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCRipple3D::setPosition(const CCPoint& position)
{
    m_position = position;
    m_positionInPixels = inPixels(position);
}

void CCRipple3D::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    const float phase = kPi * time * m_nWaves * 2;
    const float strength = this->strength();
    eachVertex(grid, [&](int, int, ccVertex3F& v) {
        const float d = ccpDistance(m_positionInPixels, ccp(v.x, v.y));
        if (d < m_fRadius) {
            const float r = m_fRadius - d;
            // The amplitude falls with the square of the remaining distance: halfway to the rim it
            // is a quarter, and vertices at or beyond the radius do not move; r * 0.1 makes the
            // rings.
            const float fall = (r / m_fRadius) * (r / m_fRadius);
            v.z += std::sin(phase + r * 0.1f) * strength * fall;
        }
    });
}

// -- CCShaky3D --

CCShaky3D* CCShaky3D::actionWithRange(int range, bool shakeZ, const ccGridSize& gridSize, float duration)
{
    CCShaky3D* action = new CCShaky3D();
    return made(action, action->initWithRange(range, shakeZ, gridSize, duration));
}

bool CCShaky3D::initWithRange(int range, bool shakeZ, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nRandrange = range;
    m_bShakeZ = shakeZ;
    return true;
}

CCObject* CCShaky3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCShaky3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithRange(m_nRandrange, m_bShakeZ, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCShaky3D::update(float time)
{
    (void)time;
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    eachVertex(grid, [&](int, int, ccVertex3F& v) {
        // The jitter is added to the original position, not to last frame's, so offsets stay
        // within the range about the rest position and never accumulate.
        v.x += ccGridJitter(m_nRandrange);
        v.y += ccGridJitter(m_nRandrange);
        if (m_bShakeZ)
            v.z += ccGridJitter(m_nRandrange);
    });
}

// -- CCLiquid --

CCLiquid* CCLiquid::actionWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    CCLiquid* action = new CCLiquid();
    return made(action, action->initWithWaves(wav, amp, gridSize, duration));
}

bool CCLiquid::initWithWaves(int wav, float amp, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nWaves = wav;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCLiquid::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCLiquid> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithWaves(m_nWaves, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCLiquid::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    const float phase = kPi * time * m_nWaves * 2;
    const float strength = this->strength();
    // Only inner vertices move (columns and rows 1 to cells - 1), so the border stays on the
    // node's edges; a grid one cell wide or high moves nothing.
    eachVertex(grid, 1, m_sGridSize.x - 1, 1, m_sGridSize.y - 1, [&](int, int, ccVertex3F& v) {
        v.x += std::sin(phase + v.x * 0.01f) * strength;
        v.y += std::sin(phase + v.y * 0.01f) * strength;
    });
}

// -- CCWaves --

CCWaves* CCWaves::actionWithWaves(int wav, float amp, bool h, bool v, const ccGridSize& gridSize, float duration)
{
    CCWaves* action = new CCWaves();
    return made(action, action->initWithWaves(wav, amp, h, v, gridSize, duration));
}

bool CCWaves::initWithWaves(int wav, float amp, bool h, bool v, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    m_nWaves = wav;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    m_bHorizontal = h;
    m_bVertical = v;
    return true;
}

CCObject* CCWaves::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCWaves> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithWaves(m_nWaves, m_fAmplitude, m_bHorizontal, m_bVertical, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCWaves::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    const float phase = kPi * time * m_nWaves * 2;
    const float strength = this->strength();
    eachVertex(grid, [&](int, int, ccVertex3F& v) {
        // The horizontal shift below reads x after the vertical shift has already moved it when
        // both are set.
        if (m_bVertical)
            v.x += std::sin(phase + v.y * 0.01f) * strength;
        if (m_bHorizontal)
            v.y += std::sin(phase + v.x * 0.01f) * strength;
    });
}

// -- CCTwirl --

CCTwirl* CCTwirl::actionWithPosition(const CCPoint& pos, int t, float amp, const ccGridSize& gridSize,
                                     float duration)
{
    CCTwirl* action = new CCTwirl();
    return made(action, action->initWithPosition(pos, t, amp, gridSize, duration));
}

bool CCTwirl::initWithPosition(const CCPoint& pos, int t, float amp, const ccGridSize& gridSize, float duration)
{
    if (!initWithSize(gridSize, duration))
        return false;
    setPosition(pos);
    m_nTwirls = t;
    m_fAmplitude = amp;
    m_fAmplitudeRate = 1;
    return true;
}

CCObject* CCTwirl::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCTwirl> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    copy->initWithPosition(m_position, m_nTwirls, m_fAmplitude, m_sGridSize, m_fDuration);
    return copy.object();
}

void CCTwirl::setPosition(const CCPoint& position)
{
    m_position = position;
    m_positionInPixels = inPixels(position);
}

void CCTwirl::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    const CCPoint c = m_positionInPixels;
    // cos(pi/2 + 2 pi n t) equals -sin(2 pi n t), so the turn starts at 0, reaches -0.1 * strength
    // a quarter of a twirl in, and is back at 0 after each whole twirl.
    const float turn = std::cos(kHalfPi + time * kPi * m_nTwirls * 2) * 0.1f * strength();
    eachVertex(grid, [&](int i, int j, ccVertex3F& v) {
        // The angle grows with the vertex's distance in cells from the grid's middle, not with its
        // pixel distance from the twirl position, which serves only as the pivot.
        const float r = ccpLength(ccp(i - m_sGridSize.x / 2.0f, j - m_sGridSize.y / 2.0f));
        const float a = r * turn;
        // Rotates (x, y) about c by the angle a, clockwise for a positive a.
        const float dx = std::sin(a) * (v.y - c.y) + std::cos(a) * (v.x - c.x);
        const float dy = std::cos(a) * (v.y - c.y) - std::sin(a) * (v.x - c.x);
        v.x = c.x + dx;
        v.y = c.y + dy;
    });
}

// -- CCPageTurn3D --

CCPageTurn3D* CCPageTurn3D::actionWithSize(const ccGridSize& gridSize, float duration)
{
    CCPageTurn3D* action = new CCPageTurn3D();
    return made(action, action->initWithSize(gridSize, duration));
}

CCObject* CCPageTurn3D::copyWithZone(CCZone* pZone)
{
    CCZoneCopy<CCPageTurn3D> copy(pZone);
    CCGridAction::copyWithZone(copy.zone());
    return copy.object();
}

void CCPageTurn3D::update(float time)
{
    CCGrid3D* grid = mesh();
    if (!grid)
        return;
    // ay stays at -100 until time 0.25 and then drops, reaching -100 - 0.5625 * 500 = -381.25 at
    // time 1, so the page begins to curl only after a quarter of the duration.
    const float tt = std::max(0.0f, time - 0.25f);
    const float ay = -100 - tt * tt * 500;
    // theta falls from pi/2 at time 0 to 0 at time 1 along sqrt(time), so the cone closes fastest
    // at the start.
    const float theta = std::sqrt(time) * -kHalfPi + kHalfPi;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);

    eachVertex(grid, [&](int, int, ccVertex3F& p) {
        const float R = std::sqrt(p.x * p.x + (p.y - ay) * (p.y - ay));
        if (sinTheta == 0 || R == 0) {
            // The page has turned away completely: the cone has closed onto its axis.
            p.x = 0;
            p.y = R + ay;
            p.z = 0.5f;
            return;
        }
        const float r = R * sinTheta;
        // alpha is the vertex's angle about the apex and beta spreads it over the narrower cone;
        // once beta passes pi, x is pinned to 0.
        const float alpha = std::asin(p.x / R);
        const float beta = alpha / sinTheta;
        const float cosBeta = std::cos(beta);
        p.x = beta <= kPiDouble ? r * std::sin(beta) : 0;
        p.y = R + ay - r * (1 - cosBeta) * sinTheta;
        // z never drops below 0.5, so the page stays just above the z = 0 plane.
        p.z = std::max(0.5f, r * (1 - cosBeta) * cosTheta / 7);
    });
}

}  // namespace core2d
