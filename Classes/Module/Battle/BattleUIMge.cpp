#include "BattleUIMge.h"

#include <string>

#include "CFighter.h"

BattleUIMge* BattleUIMge::s_singleton = nullptr;

BattleUIMge* BattleUIMge::getSingleton()
{
    if (!s_singleton)
        s_singleton = new BattleUIMge();
    return s_singleton;
}

void BattleUIMge::purgeSingleton()
{
    BattleUIMge* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

void BattleUIMge::drawD(int percent)
{
    record("drawD", {double(percent)});
}

void BattleUIMge::ScDrawCubicBezier(const core2d::CCPoint& p0, const core2d::CCPoint& p1, const core2d::CCPoint& p2,
                                    const core2d::CCPoint& p3, int steps, int, CFighter* unit)
{
    record("ScDrawCubicBezier", {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, double(steps),
                                 double(unit ? unit->getId() : 0)});
}

void BattleUIMge::updateBzDrawNode(int shown, int steps)
{
    record("updateBzDrawNode", {double(shown), double(steps)});
}

void BattleUIMge::EskillEffect(const char* effect, const char* second, CFighter* unit)
{
    record("EskillEffect", formatCallArgs({double(unit ? unit->getId() : 0)}) + " " + (effect ? effect : "") + "," +
                               (second ? second : ""));
}

void BattleUIMge::showLogTip(const char* text, int luaHandler)
{
    record("showLogTip", formatCallArgs({double(luaHandler)}) + " " + (text ? text : ""));
}
