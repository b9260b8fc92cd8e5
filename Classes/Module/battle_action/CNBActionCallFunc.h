// A battle action that calls a member function of an object. The call happens when the action
// is asked whether it is done; a started call (inside a spawn) can first wait for an armature
// frame of its unit.
#pragma once

#include "CNBAction.h"

class CNBActionCallFunc : public CNBActionInterval {
public:
    CNBActionCallFunc() { type = kCallFunc; }

    // frameIndex <= 0: no wait. The callee is not retained.
    virtual bool initWithTarget(core2d::CCObject* callee, core2d::SEL_CallFunc selector, int frameIndex);

    // A positive frame past the unit's last frame is lowered to the last frame.
    void startWithTarget(CFighter* unit) override;
    // Not done while a started call waits for its frame; otherwise calls and is done.
    bool isDone() override;

private:
    core2d::CCObject* callee = nullptr;
    core2d::SEL_CallFunc selector = nullptr;
    int frameIndex = 0;
};
