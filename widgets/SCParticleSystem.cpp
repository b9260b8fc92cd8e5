/*
 * Holds up to two particle effects by reference. initBarWithImage makes the one that is shown and
 * schedules updateParticle every frame; that call copies the widget's position, scale and rotation
 * onto the effect, adds a particle and advances it. The widget hands draw and visit to the effect,
 * so the effect renders in the widget's place. Leaving the stage stops the follow.
 * setTimingDestruction arranges a removal that runs the play-end handler first.
 */
#include "SCParticleSystem.h"

#include "CCParticleSystemQuad.h"
#include "CCRefPtr.h"
#include "SCAnimationHelp.h"

using core2d::CCParticleSystem;
using core2d::CCPoint;
using core2d::CCRefPtr;

namespace VIZeridu {

SCParticleSystem::SCParticleSystem() = default;

// The effects are never children, so no parent's exit or cleanup reaches them; they are taken down
// here instead.
SCParticleSystem::~SCParticleSystem()
{
    for (CCParticleSystem* e : {effect.get(), secondEffect.get()}) {
        if (e) {
            e->onExit();
            // The effect's own update keeps it in the scheduler, which holds a reference.
            e->cleanup();
        }
    }
}

SCParticleSystem* SCParticleSystem::progressBarWithImage(const char* dir, const char* fileName)
{
    SCParticleSystem* widget = new SCParticleSystem();
    widget->autorelease();
    // The widget is autoreleased before init, so on a failed init the pool still owns it and the
    // caller gets null.
    return widget->initBarWithImage(dir, fileName) ? widget : nullptr;
}

CCParticleSystem* SCParticleSystem::makeEffect(const char* fileName)
{
    // An unknown UI name gives a null path, and then no effect is made at all.
    SCString* path = SCAnimationHelp::getSingleton()->getRealUIResourcePath(fileName, true, false);
    return path ? core2d::CCParticleSystemQuad::particleWithFile(path->getData()) : nullptr;
}

bool SCParticleSystem::initBarWithImage(const char* dir, const char* fileName)
{
    if (!dir || !fileName || !SCNode::init())
        return false;
    CCParticleSystem* made = makeEffect(fileName);
    if (!made)
        return false;
    effect = made;
    // An interval of 0 means every frame. This is the only place the follow is scheduled, so a
    // widget made only through initboomPaoPao never moves or spawns.
    schedule(schedule_selector(SCParticleSystem::updateParticle), 0);
    return true;
}

bool SCParticleSystem::initboomPaoPao(const char* dir, const char* fileName)
{
    if (!dir || !fileName || !SCNode::init())
        return false;
    CCParticleSystem* made = makeEffect(fileName);
    if (!made)
        return false;
    secondEffect = made;
    return true;
}

void SCParticleSystem::updateParticle(float dt)
{
    if (!effect)
        return;
    effect->setPosition(getPosition());
    // Each axis on its own: the node refuses to report one scale for two different ones.
    if (effect->getScaleX() != getScaleX())
        effect->setScaleX(getScaleX());
    if (effect->getScaleY() != getScaleY())
        effect->setScaleY(getScaleY());
    if (effect->getRotation() != getRotation())
        effect->setRotation(getRotation());
    effect->addParticle();
    effect->update(dt);
}

void SCParticleSystem::setPosition(const CCPoint& position)
{
    if (effect)
        effect->setPosition(position);
    // The effect is drawn in the parent's coordinates, so it takes the same point as the widget
    // rather than a point relative to it.
    SCNode::setPosition(position);
}

void SCParticleSystem::onEnter()
{
    if (effect)
        effect->onEnter();
    SCNode::onEnter();
}

void SCParticleSystem::onExit()
{
    if (effect)
        effect->onExit();
    unschedule(schedule_selector(SCParticleSystem::updateParticle));
    SCNode::onExit();
}

void SCParticleSystem::draw()
{
    if (effect)
        effect->draw();
}

void SCParticleSystem::visit()
{
    if (effect)
        effect->visit();
}

void SCParticleSystem::setTimingDestruction(float seconds)
{
    // The selector would repeat at this interval, but its first run cleans the widget up, and that
    // takes it out of the scheduler.
    schedule(schedule_selector(SCParticleSystem::onDestructionParticle), seconds);
}

void SCParticleSystem::onDestructionParticle(float)
{
    // The parent may hold the last reference; the widget must outlive its own call.
    const CCRefPtr<SCParticleSystem> keepAlive(this);
    // The handler runs while the widget is still in its parent, so the script can still reach it
    // there.
    runScriptHandler(playEndHandler);
    cleanup();
    removeFromParentAndCleanup(true);
}

}  // namespace VIZeridu
