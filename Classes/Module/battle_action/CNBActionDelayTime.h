// A battle action that only waits.
#pragma once

#include "CNBAction.h"

class CNBActionDelayTime : public CNBActionInterval {
public:
    CNBActionDelayTime() { type = kDelayTime; }

    // A new wait of that many seconds.
    static CNBActionDelayTime* create(float duration);
};
