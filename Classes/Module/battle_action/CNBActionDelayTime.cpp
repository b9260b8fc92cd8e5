/*
 * Creates waits as plain intervals; the quiet step is the shared stepQuietly, since a wait calls
 * nothing else.
 */
#include "CNBActionDelayTime.h"

#include "QuietStep.h"

CNBActionDelayTime* CNBActionDelayTime::create(float duration)
{
    auto* action = new CNBActionDelayTime();
    action->initWithDuration(duration);
    return action;
}

bool CNBActionDelayTime::stepQuiet(CFighter* unit, float dt, bool traced)
{
    return stepQuietly(this, unit, dt, traced);
}
