// Handshakes with other threads through what the kernel reports of them: a test waits (bounded)
// until a thread sleeps inside the call under test, or until it has gone to sleep again some
// number of times, before it acts or concludes. No fixed sleep decides whether a wait had
// begun or whether a loop had its chance to act.
#pragma once

#include <vector>

namespace vqtest {

// The calling thread's kernel id.
int currentThreadId();
// The kernel ids of every thread of the process.
std::vector<int> threadIds();
// A thread that exists now and was not among before (waiting for it, bounded); 0 if none.
int newThread(const std::vector<int>& before);

// Polls the thread's scheduler state until it sleeps in the kernel (a blocking call, a
// condition wait); false when it has not within timeoutMs.
bool waitUntilBlocked(int threadId, int timeoutMs = 3000);
// The same for every thread started since before (at least one), for workers that may start
// helpers of their own.
bool waitUntilNewThreadsBlocked(const std::vector<int>& before, int timeoutMs = 3000);
// How many times the thread has gone to sleep of its own accord so far.
long sleepCount(int threadId);

}  // namespace vqtest
