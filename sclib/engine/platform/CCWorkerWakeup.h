// How a worker thread is woken and stopped: its owner posts once per job and stops it once; the
// worker waits between jobs. A stop also cuts short every wait of a CCSocket that is handed this
// wake-up, so a worker blocked on the network leaves at once, not after its time-out.
#pragma once

#include <functional>
#include <memory>

namespace core2d {

class CCWorkerWakeup {
public:
    enum Result {
        kPosted = 0,    // a post was taken
        kTimedOut = 1,  // nothing came in time
        kStopped = 2,   // stop() was called (this wins over posts still pending)
    };

    CCWorkerWakeup();
    ~CCWorkerWakeup();
    CCWorkerWakeup(const CCWorkerWakeup&) = delete;
    CCWorkerWakeup& operator=(const CCWorkerWakeup&) = delete;

    // One more job: one wait returns kPosted for it.
    void post();
    // Every wait, present and later, returns kStopped until restart().
    void stop();
    bool isStopped() const;
    // Forgets the stop and any posts left, for the next worker. Only while no worker waits.
    void restart();

    Result wait();
    // Waits at most this long (0: just looks).
    Result waitFor(int milliseconds);

    // Runs handOver unless stopped, excluding stop() meanwhile; true when it ran. A worker hands
    // its results over this way, so nothing it makes arrives after stop() has returned.
    bool unlessStopped(const std::function<void()>& handOver);

    // The platform's side of it, which socket waits also watch.
    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace core2d
