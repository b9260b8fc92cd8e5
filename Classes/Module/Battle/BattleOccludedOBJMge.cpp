/*
 * Keeps the registry of occluding map objects as a vector. getSingleton asks the running battle
 * context for its registry, while forgetObject goes through occludersIfMade so that it never
 * creates one. Entries are replaced by id when added but removed by object pointer, and the angle
 * query scans them in registration order.
 */
#include "BattleOccludedOBJMge.h"

#include <algorithm>
#include <cmath>

#include "BattleContext.h"
#include "BattleGeometry.h"
#include "CFighter.h"

BattleOccludedOBJMge* BattleOccludedOBJMge::getSingleton()
{
    return BattleContext::running().occluders();
}

void BattleOccludedOBJMge::forgetObject(CFighter* obj)
{
    if (BattleOccludedOBJMge* registry = BattleContext::running().occludersIfMade())
        registry->forget(obj);
}

void BattleOccludedOBJMge::forget(CFighter* obj)
{
    if (!obj)
        return;
    // Erase-remove drops every entry of the object, where delOccludedOBJInfo drops only the first.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [obj](const OccludedOBJPos& e) { return e.obj == obj; }),
        m_entries.end());
}

void BattleOccludedOBJMge::addOccludedOBJInfo(OccludedOBJPos entry)
{
    // Matching is on id, not pointer: re-adding an id moves it to the end, which changes which
    // neighbours getOccludedOBJAngle pairs.
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [&entry](const OccludedOBJPos& e) { return e.id == entry.id; });
    if (same != m_entries.end())
        m_entries.erase(same);
    m_entries.push_back(entry);
}

void BattleOccludedOBJMge::delOccludedOBJInfo(CFighter* obj)
{
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [obj](const OccludedOBJPos& e) { return e.obj == obj; });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void BattleOccludedOBJMge::delALLOccludedOBJInfo()
{
    m_entries.clear();
}

float BattleOccludedOBJMge::getOccludedOBJAngle(CFighter* unit, int range)
{
    // No entries or no unit gives 0, as does a single qualifying entry.
    if (m_entries.empty() || !unit)
        return 0;
    const core2d::CCPoint p = unit->getPosition();
    const int facing = unit->getDirection();
    float widest = 0;
    bool first = true;
    float previous = 0;
    for (const OccludedOBJPos& e : m_entries) {
        const int dist = truncToInt(std::hypot(e.pos.x - p.x, e.pos.y - p.y));
        // Only entries beyond the range are skipped, so an entry whose whole-number distance
        // equals the range still counts.
        if (dist > range)
            continue;
        // Only what lies on the side the unit faces; objects level with it in x always count.
        if ((facing == CFighter::kFacingRight && e.pos.x < p.x) || (facing == CFighter::kFacingLeft && e.pos.x > p.x))
            continue;
        const float bearing = getAngle(e.pos, p);
        // Each qualifying entry is compared only with the one that qualified before it: bearings
        // 10, 40, 20 give steps 30 and 20, so 15 is returned.
        if (!first)
            widest = std::max(widest, std::fabs(bearing - previous) * 0.5f);
        first = false;
        previous = bearing;
    }
    return widest;
}
