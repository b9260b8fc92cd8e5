#include "ProcessSignals.h"

#include <csignal>

#include "CCApplication.h"

using core2d::CCApplication;

namespace {

// Only async-signal-safe work here: each call stores one sig_atomic_t.
void onStopSignal(int)
{
    CCApplication::requestQuit();
}

void onMemoryWarningSignal(int)
{
    CCApplication::postMemoryWarning();
}

void install(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Socket reads and waits of other threads continue instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void installProcessSignals()
{
    install(SIGINT, onStopSignal);
    install(SIGTERM, onStopSignal);
    install(SIGUSR1, onMemoryWarningSignal);
}
