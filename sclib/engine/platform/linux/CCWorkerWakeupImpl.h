// The Linux side of CCWorkerWakeup, shared with the socket waits: a counted wake-up on a mutex
// and a condition variable, plus an event descriptor that becomes readable once stopped, so
// that poll() on a socket returns as soon as the worker is stopped.
#pragma once

#include <condition_variable>
#include <mutex>

#include "CCWorkerWakeup.h"

namespace core2d {

struct CCWorkerWakeup::Impl {
    std::mutex lock;
    std::condition_variable changed;
    unsigned int posts = 0;  // under lock
    bool stopped = false;    // under lock
    int stopDescriptor = -1; // readable while stopped; -1 when none could be made
};

}  // namespace core2d
