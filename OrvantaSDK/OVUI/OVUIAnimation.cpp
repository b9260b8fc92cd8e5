/*
 * Keeps a static list of running animations: run appends one with its start time, cancel only
 * marks it, and each tick gives every animation its eased progress, removes the finished ones and
 * then runs their completions.
 */
#include "OVUIAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "OVUIClock.h"

namespace ovui {

namespace {

struct Running {
    uint64_t id;
    double start;
    double duration;
    Animation::Step step;
    Animation::Completion completion;
    bool cancelled = false;
};

std::vector<Running>& running()
{
    static std::vector<Running> s_running;
    return s_running;
}

uint64_t s_nextId = 1;

// Ease in and out, as the platform's default curve.
float ease(double t)
{
    return static_cast<float>(0.5 - 0.5 * std::cos(t * M_PI));
}

}  // namespace

uint64_t Animation::run(double duration, Step step, Completion completion)
{
    const uint64_t id = s_nextId++;
    running().push_back({id, Clock::now(), duration > 0 ? duration : 0, std::move(step), std::move(completion)});
    return id;
}

void Animation::cancel(uint64_t id)
{
    for (Running& r : running())
        if (r.id == id)
            r.cancelled = true;
}

size_t Animation::tick()
{
    const double now = Clock::now();
    // Steps and completions may start or cancel animations: take the finished ones out first.
    std::vector<Running> ended;
    // Ids are taken first, so animations started during this tick wait for the next one; each is
    // looked up again because steps may change the list.
    std::vector<uint64_t> ids;
    for (const Running& r : running())
        ids.push_back(r.id);
    for (uint64_t id : ids) {
        auto& list = running();
        auto it = std::find_if(list.begin(), list.end(), [id](const Running& r) { return r.id == id; });
        if (it == list.end())
            continue;
        // Cancelled or zero-length animations jump to t = 1; e.g. 0.5 s started at 10.0 and ticked
        // at 10.25 gives t = 0.5, eased to 0.5.
        const double t = it->cancelled || it->duration <= 0 ? 1.0 : std::min(1.0, (now - it->start) / it->duration);
        // Copied because the entry may be erased, or the list reallocated, before the step runs.
        Animation::Step step = it->step;
        const bool done = t >= 1.0;
        if (done) {
            ended.push_back(std::move(*it));
            list.erase(it);
        }
        if (step)
            step(ease(t));
    }
    for (Running& r : ended)
        if (r.completion)
            r.completion(!r.cancelled);
    return running().size();
}

size_t Animation::runningCount()
{
    return running().size();
}

void Animation::clearAll()
{
    running().clear();
}

}  // namespace ovui
