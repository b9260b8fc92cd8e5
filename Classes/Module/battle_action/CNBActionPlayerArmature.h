// A battle action that plays one armature action of its unit and then gives the unit back the
// action it had. An untimed one lasts as long as the armature's movement, a timed one the given
// seconds (on the engine scheduler).
#pragma once

#include "CNBAction.h"

class CNBActionPlayerArmature : public CNBActionInterval {
public:
    CNBActionPlayerArmature() { type = kPlayerArmature; }
    ~CNBActionPlayerArmature() override;

    // A new action playing actionId (numbered as CFighter::setPlayArmatureAction numbers them).
    static CNBActionPlayerArmature* create(int actionId, bool timed, float seconds);

    void startWithTarget(CFighter* unit) override;
    // Stops (restoring the previous action) once finished.
    bool isDone() override;
    // The previous action plays again, remembered.
    void stop() override;

    // The timer of a timed action and the movement end of an untimed one.
    void up(float dt);
    void playEnd(core2d::CCObject* sender);

private:
    int actionId = 0;
    bool timed = false;
    float seconds = 0;
    bool finished = false;
    int previousActionId = 0;
};
