// Effect objects: map elements that only show something for a while (a particle effect, a
// sprite-sheet animation such as a shot's trail bubbles, or an armature such as a charge
// gathering) and then close themselves, once, in the scheduler's scaled time.
#include <algorithm>
#include <string>

#include "CCParticleSystem.h"
#include "CCScheduler.h"
#include "GlobalFunctionSound.h"
#include "MapobjFighter.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCDragNode.h"
#include "SCMainScene.h"
#include "SCParticleSystem.h"

using core2d::CCPoint;

namespace {

// A plist effect that plays once closes at the latest after this.
constexpr float kPlayOnceLimit = 10;

}  // namespace

// ---- particle effect ----

MapobjFighter* MapobjFighter::createParticleSystemobj(const char* plist, const char* image, float life,
                                                      BattleContext& battle)
{
    // The setup is passed to made as a callback whose bool result is initParticleSystemObj's
    // success, so a false init reaches made before the object is handed out.
    return made(battle, [&](MapobjFighter* o) { return o->initParticleSystemObj(plist, image, life); });
}

bool MapobjFighter::initParticleSystemObj(const char* plist, const char* image, float life)
{
    // Without a map scene the effect has nowhere to live, so the init fails before anything is
    // loaded or scheduled.
    VIZeridu::SCMainScene* scene = findMapScene();
    if (!scene)
        return false;
    setMainScene(scene);
    // A particle from an earlier init is cleaned up and released first, so a second init does not
    // keep two references.
    if (particle) {
        particle->cleanup();
        CC_SAFE_RELEASE_NULL(particle);
    }
    // Both names must be non-empty. Otherwise no particle is made, but the timer below still runs
    // and the object closes after life with nothing to draw.
    if (plist && *plist && image && *image) {
        // For example, the explosion's sparks pass "5003" and "1000", which give
        // "ani/plist/5003.plist" and "ani/img/1000.png".
        const std::string plistPath = std::string("ani/plist/") + plist + ".plist";
        const std::string imagePath = std::string("ani/img/") + image + ".png";
        // The effect file names its own texture; the image path takes no part in the lookup.
        particle = VIZeridu::SCParticleSystem::progressBarWithImage(imagePath.c_str(), plistPath.c_str());
        if (particle) {
            // The object steps and draws it: the widget's own per-frame follow is let go.
            particle->cleanup();
            particle->setAnchorPoint(CCPoint(0.5f, 0.5f));
            // The object keeps its own reference, and the release above drops it if the object is
            // initialised again.
            particle->retain();
        }
    }
    // The elapsed time restarts at zero, and updateParticle adds the scheduler's dt to it until it
    // reaches life.
    particleElapsed = 0;
    particleLife = life;
    // An interval of 0 runs updateParticle on every scheduler tick, so life is counted in the dt
    // the scheduler hands out.
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(MapobjFighter::updateParticle), this, 0,
                                                            false);
    setType(kTypeEffect);
    return true;
}

// Scaling does nothing when no particle was loaded.
void MapobjFighter::setParticleSystemobj(float scale)
{
    if (particle)
        particle->setScale(scale);
}

void MapobjFighter::updateParticle(float dt)
{
    // The test comes before dt is added, so the closing tick does not step the particle. With life
    // 0.7 and dt 0.25, ticks step at 0, 0.25 and 0.5, reach 0.75, and the fourth tick closes. A
    // life of 0 or less closes on the first tick without a step.
    if (particleElapsed >= particleLife) {
        // The selector is unscheduled before closing so it cannot fire again on the closed object.
        core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(MapobjFighter::updateParticle),
                                                                  this);
        if (particle && particle->getEffect())
            particle->getEffect()->stopSystem();
        CallremoveMapobj();
        return;
    }
    particleElapsed += dt;
    if (particle)
        particle->updateParticle(dt);
}

// ---- plist effect ----

MapobjFighter* MapobjFighter::createplistFighter(int group, int id, const CCPoint& pos, float time, float fps,
                                                 BattleContext& battle)
{
    // This uses the same made callback pattern as the particle effect, with initplistFighter
    // deciding success.
    return made(battle, [&](MapobjFighter* o) { return o->initplistFighter(group, id, pos, time, fps); });
}

bool MapobjFighter::initplistFighter(int group, int id, const CCPoint& pos, float time, float fps)
{
    // If the animation cannot be built, the init fails before the scene is set or anything is
    // scheduled.
    VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        group, static_cast<unsigned int>(id), VIZeridu::EnumFrameAnchorCenter);
    if (!animation)
        return false;
    setMainScene(findMapScene());
    animation->setFPS(fps);
    // A time of 0 or less means play once: the finished animation removes itself and calls
    // colseplistobj. The 10-second timer then only backs this up, in case completion never comes.
    if (time <= 0) {
        animation->setAutoremoveOnComplete(true);
        animation->setSelectorOnComplete(this, callfuncO_selector(MapobjFighter::colseplistobj));
        time = kPlayOnceLimit;
    }
    VIZeridu::SCAnimationNode* node = VIZeridu::SCAnimationNode::nodeWithAnimation(animation);
    if (!node)
        return false;
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // The tag is how setPlistScale finds the node again.
    node->setTag(kTagEffectAnimation);
    node->setPosition(pos);
    addChild(node);
    // With a positive time this timer is the only close. For example, time 1.5 closes after 1.5
    // scaled seconds, and the handler unschedules itself so it fires once.
    core2d::CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(MapobjFighter::colseTimeGasgathering),
                                                            this, time, false);
    setIsDraw(false);
    setIsDrawNode(true);
    setType(kTypeEffect);
    return true;
}

void MapobjFighter::setPlistScale(float scale)
{
    // Scaling does nothing until frontNode exists and holds the tagged node.
    if (core2d::CCNode* node = frontNode ? frontNode->getChildByTag(kTagEffectAnimation) : nullptr)
        node->setScale(scale);
}

void MapobjFighter::colseplistobj(core2d::CCObject*)
{
    // Completion came first, so the backup timer is cancelled before the shared close runs.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(MapobjFighter::colseTimeGasgathering),
                                                              this);
    colseGasgathering(nullptr);
}

// ---- gas effect ----

MapobjFighter* MapobjFighter::createGasgathering(const VIZeridu::SCString& name, float time, bool timed,
                                                 BattleContext& battle)
{
    // This path does not go through made, and its init has no failure result, so an object is
    // always returned. It is autoreleased, so the caller must add it to a scene or retain it.
    auto* object = new MapobjFighter(battle);
    object->autorelease();
    object->initGasgathering(name, time, timed);
    return object;
}

void MapobjFighter::initGasgathering(const VIZeridu::SCString& name, float time, bool timed)
{
    setMainScene(findMapScene());
    // The movement name is the armature name plus "_01", and it is set before the JSON file is
    // loaded.
    playWithName((std::string(name.getData()) + "_01").c_str());
    // isActive stays true until colseGasgathering clears it.
    isActive = true;
    initWithJsonFile(name.getData());
    armatureFile = name;
    // A timed effect closes after time seconds, with a negative time clamped to the first tick. An
    // untimed one closes when the armature's display ends.
    if (timed)
        core2d::CCScheduler::sharedScheduler()->scheduleSelector(
            schedule_selector(MapobjFighter::colseTimeGasgathering), this, std::max(0.0f, time), false);
    else
        setSelectorOnDisplayEnd(this, callfuncO_selector(MapobjFighter::colseGasgathering));
    setType(kTypeEffect);
}

void MapobjFighter::setEffectMusic(const VIZeridu::SCString& name)
{
    // An empty name plays nothing and leaves effectSoundId as it was.
    if (name.isEmpty())
        return;
    // The sound is played with the loop flag set, and its id is kept so the close can stop it.
    effectSoundId = static_cast<int>(playEffectMusic(name.getData(), true));
}

// ---- closing ----

void MapobjFighter::colseTimeGasgathering(float)
{
    // A scheduled selector repeats, so it is unscheduled before the close runs.
    core2d::CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(MapobjFighter::colseTimeGasgathering),
                                                              this);
    colseGasgathering(nullptr);
}

void MapobjFighter::colseGasgathering(core2d::CCObject*)
{
    // isActive is cleared even when the early return below is taken.
    isActive = false;
    // Closed already (or never placed): the scene no longer holds the object.
    if (!m_pMainScene || !m_pMainScene->isContainElement(this))
        return;
    // The display-end selector is cleared so the armature cannot call this close a second time.
    setSelectorOnDisplayEnd(nullptr, nullptr);
    // Only a positive id is stopped, and it is zeroed so the sound is never stopped twice.
    if (effectSoundId > 0) {
        stopEffect(static_cast<unsigned int>(effectSoundId));
        effectSoundId = 0;
    }
    stopAction();
    // The front node's children are removed with cleanup before the object itself goes.
    if (frontNode)
        frontNode->removeAllChildrenWithCleanup(true);
    CallremoveMapobj();
}
