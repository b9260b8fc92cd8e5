// Instruments for tests of battle actions and the action queue: a probe action that writes
// every question, start, step and its own end into a shared log, and a call-back target that
// writes its calls there too.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CFighter.h"
#include "CNBAction.h"
#include "CNBActionBezierMove.h"

namespace vqtest {

using EventLog = std::vector<std::string>;

// An interval action that logs "<name>.isDone", "<name>.start", "<name>.step <dt>" and
// "<name>.gone"; it is done once `done` is set, or by its duration when `byDuration` is set.
// onStep runs after each step.
class ProbeAction : public CNBActionInterval {
public:
    ProbeAction(EventLog& log, std::string name, bool done = false) : log(log), name(std::move(name)), done(done) {}
    ~ProbeAction() override { log.push_back(name + ".gone"); }

    bool isDone() override
    {
        log.push_back(name + ".isDone");
        return done || (byDuration && CNBActionInterval::isDone());
    }
    void startWithTarget(CFighter* unit) override
    {
        log.push_back(name + ".start");
        CNBActionInterval::startWithTarget(unit);
    }
    void step(float dt) override
    {
        log.push_back(name + ".step " + format(dt));
        CNBActionInterval::step(dt);
        if (onStep)
            onStep();
    }
    void update(float t) override { updates.push_back(t); }

    static std::string format(float v)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(v));
        return text;
    }

    EventLog& log;
    std::string name;
    bool done = false;
    bool byDuration = false;
    std::vector<float> updates;
    std::function<void()> onStep;
};

// A call-back target: each call appends "<name>" (or "<name> <index>" for the Bézier frame
// call) to the log.
class CallRecorder : public core2d::CCObject {
public:
    explicit CallRecorder(EventLog& log) : log(log) {}
    void called() { log.push_back("called"); }
    void ended() { log.push_back("ended"); }
    void frame() { log.push_back("frame"); }
    void point(core2d::CCObject* action)
    {
        log.push_back("point " + std::to_string(static_cast<CNBActionBezierMove*>(action)->getIndex()));
    }

    EventLog& log;
};

}  // namespace vqtest
