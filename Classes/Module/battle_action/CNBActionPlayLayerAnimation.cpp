/*
 * Swaps a fighter's animation layers for the given LayerAnimation records while the action runs,
 * then gives the fighter back its own layers and display settings on stop. startWithTarget saves
 * the fighter's frame rate, layered mode and display begin and end call-backs. It records the
 * animations on layers 0 to kSavedLayers-1 and installs the given layers. After that, the `layers`
 * field holds the saved records, and stop reads them back. A run that does not loop is ended by
 * the fighter's display-end call-back, which sets `finished`. isDone also polls the frame index to
 * fire the per-frame call-back.
 */
#include "CNBActionPlayLayerAnimation.h"

#include "CCArray.h"
#include "CFighter.h"
#include "LayerAnimation.h"

using core2d::CCArray;
using core2d::CCPoint;

CNBActionPlayLayerAnimation::~CNBActionPlayLayerAnimation()
{
    // stop returns at once when there is no target, so a never-started action only releases its
    // array here.
    stop();
    CC_SAFE_RELEASE(layers);
}

bool CNBActionPlayLayerAnimation::initWithAnimations(CCArray* list, bool looping, float rate)
{
    // The duration is only nominal, because isDone decides when the action ends, not elapsed time.
    CNBActionInterval::initWithDuration(0.01f);
    // Retaining before releasing keeps the array alive when the same array is passed in again.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(layers);
    layers = list;
    loop = looping;
    fps = rate;
    return true;
}

void CNBActionPlayLayerAnimation::selectframeCall(core2d::CCObject* callee, core2d::SEL_CallFunc selector)
{
    frameCallee = callee;
    frameSelector = selector;
    // With lastFrame at 0, staying on frame 0 fires nothing; the first change to another frame
    // fires the call-back.
    lastFrame = 0;
}

void CNBActionPlayLayerAnimation::startWithTarget(CFighter* unit)
{
    // Returning before the base start leaves target unset, so isDone skips the frame call-back and
    // stop does nothing.
    if (!unit)
        return;
    CNBActionInterval::startWithTarget(unit);
    savedFps = unit->getDisplayFps();
    savedLayered = unit->getDisplayUseAnimationGroup();
    savedBeginTarget = unit->getTargetOnDisplayBegin();
    savedBeginSelector = unit->getSelectorOnDisplayBegin();
    savedEndTarget = unit->getTargetOnDisplayEnd();
    savedEndSelector = unit->getSelectorOnDisplayEnd();
    if (layers) {
        // Retained because it takes the given records' place in `layers` and is released like
        // them, by the destructor or the next init.
        CCArray* previous = CCArray::array();
        previous->retain();
        // Only layers that hold an animation are recorded; stop clears the group first, so empty
        // layers come back empty.
        for (int id = 0; id < kSavedLayers; ++id)
            if (VIZeridu::SCAnimation* layer = unit->getAnimationWithLayerId(id))
                previous->addObject(LayerAnimation::create(id, layer->getGroupId(), layer->getIdInGroup()));
        unit->clearAnimationGroup();
        unit->setDisplayUseAnimationGroup(true);
        unit->setDisplayFps(fps);
        unit->setCurFrameIndex(0);
        // A looping run keeps the fighter's own call-backs until stop; a single run replaces the
        // end call-back so that the end of the animation marks it finished.
        if (!loop) {
            unit->setSelectorOnDisplayBegin(nullptr, nullptr);
            unit->setSelectorOnDisplayEnd(this,
                                          callfuncO_selector(CNBActionPlayLayerAnimation::onPlayAnimationCompleted));
        }
        for (unsigned int i = 0; i < layers->count(); ++i) {
            auto* layer = static_cast<LayerAnimation*>(layers->objectAtIndex(i));
            unit->setAnimationForDisplay(layer->getLayerId(), layer->getGroupId(), layer->getAnimationId(),
                                         VIZeridu::EnumFrameAnchorCenter, CCPoint(0, 0));
        }
        // Directions 2, 4 and 6 are drawn mirrored; every other direction is not.
        const int d = unit->getDirection();
        unit->setTransMirror(d == 2 || d == 4 || d == 6);
        // Drops the records retained in init; from here on `layers` is the fighter's own saved
        // layers, which stop puts back.
        layers->release();
        layers = previous;
    }
    // The fighter is set to opaque white on every start with a unit, with or without layers.
    unit->setColor(core2d::ccColor4B{255, 255, 255, 255});
}

void CNBActionPlayLayerAnimation::onPlayAnimationCompleted(core2d::CCObject*)
{
    // After this, isDone reports done for a run that does not loop.
    finished = true;
    doStepZero();
}

bool CNBActionPlayLayerAnimation::isDone()
{
    // At most one call per isDone: if the frame moved from 3 to 6 between polls, the callee is
    // called once, and lastFrame becomes 6.
    if (frameCallee && frameSelector && target) {
        const int frame = target->getCurrentFrameIndex();
        if (frame != lastFrame) {
            lastFrame = frame;
            (frameCallee->*frameSelector)();
        }
    }
    // A looping action never reports done here; only stop ends it.
    return !loop && finished;
}

void CNBActionPlayLayerAnimation::stop()
{
    CFighter* unit = target;
    if (!unit)
        return;
    // The group is cleared before restoring, so none of the played layers stays under the saved
    // ones.
    unit->clearAnimationGroup();
    unit->setDisplayUseAnimationGroup(savedLayered);
    unit->setDisplayFps(savedFps);
    unit->setSelectorOnDisplayBegin(savedBeginTarget, savedBeginSelector);
    unit->setSelectorOnDisplayEnd(savedEndTarget, savedEndSelector);
    // The saved layers go back anchored at the foot, while start installed the played ones at the
    // centre.
    if (layers)
        for (unsigned int i = 0; i < layers->count(); ++i) {
            auto* layer = static_cast<LayerAnimation*>(layers->objectAtIndex(i));
            unit->setAnimationForDisplay(layer->getLayerId(), layer->getGroupId(), layer->getAnimationId(),
                                         VIZeridu::EnumFrameAnchorFoot, CCPoint(0, 0));
        }
    // Set so that a stopped action that does not loop reports done.
    finished = true;
    CNBActionInterval::stop();
}
