#include "CNBActionDelayTime.h"

CNBActionDelayTime* CNBActionDelayTime::create(float duration)
{
    auto* action = new CNBActionDelayTime();
    action->initWithDuration(duration);
    return action;
}
