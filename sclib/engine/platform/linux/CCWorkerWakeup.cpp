/*
 * Wakes a worker by count and stops it. post() adds one to a counter under the mutex, and wait()
 * or waitFor() each use up one post. stop() sets a flag that outranks any pending posts and wakes
 * every waiter. It also makes the eventfd readable, so socket polls that include it return at
 * once. restart() clears the flag and the posts and drains the eventfd. unlessStopped() runs a
 * hand-over under the same lock, so it cannot interleave with stop().
 */
#include "CCWorkerWakeup.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "CCWorkerWakeupImpl.h"

namespace core2d {

CCWorkerWakeup::CCWorkerWakeup() : m_impl(new Impl())
{
    // Without the descriptor a stop still ends every wait here; socket waits then end at their
    // own time-out.
    m_impl->stopDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CCWorkerWakeup::~CCWorkerWakeup()
{
    if (m_impl->stopDescriptor >= 0)
        ::close(m_impl->stopDescriptor);
}

void CCWorkerWakeup::post()
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        // Posts are counted, not merged: two posts before any wait give two kPosted results.
        ++m_impl->posts;
    }
    m_impl->changed.notify_one();
}

void CCWorkerWakeup::stop()
{
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        if (m_impl->stopped)
            return;
        // A second stop returns early above, so waiters are notified once per stop.
        m_impl->stopped = true;
        if (m_impl->stopDescriptor >= 0) {
            const uint64_t one = 1;
            // The counter stays non-zero until restart(), so every later poll sees it too.
            (void)!::write(m_impl->stopDescriptor, &one, sizeof one);
        }
    }
    // notify_all rather than notify_one: every waiter must see the stop, not just one.
    m_impl->changed.notify_all();
}

bool CCWorkerWakeup::isStopped() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->stopped;
}

void CCWorkerWakeup::restart()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->stopped = false;
    // Pending posts are dropped, so a post made before the stop cannot wake the next wait.
    m_impl->posts = 0;
    if (m_impl->stopDescriptor >= 0) {
        uint64_t count = 0;
        (void)!::read(m_impl->stopDescriptor, &count, sizeof count);
    }
}

CCWorkerWakeup::Result CCWorkerWakeup::wait()
{
    std::unique_lock<std::mutex> lock(m_impl->lock);
    m_impl->changed.wait(lock, [this] { return m_impl->stopped || m_impl->posts > 0; });
    // A stop outranks pending posts: with stopped set and posts at 3, the wait returns kStopped
    // and leaves the count alone.
    if (m_impl->stopped)
        return kStopped;
    --m_impl->posts;
    return kPosted;
}

CCWorkerWakeup::Result CCWorkerWakeup::waitFor(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_impl->lock);
    // A zero or negative time becomes 0, so the predicate is checked once without waiting.
    const bool woken = m_impl->changed.wait_for(lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
                                                [this] { return m_impl->stopped || m_impl->posts > 0; });
    // False only when the predicate still fails at the time-out; wait_for retries after spurious
    // wake-ups.
    if (!woken)
        return kTimedOut;
    if (m_impl->stopped)
        return kStopped;
    --m_impl->posts;
    return kPosted;
}

bool CCWorkerWakeup::unlessStopped(const std::function<void()>& handOver)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (m_impl->stopped)
        return false;
    // handOver runs with the lock held, so no stop can come between the check and the hand-over;
    // it must not call members that take this lock, as std::mutex is not recursive.
    handOver();
    return true;
}

}  // namespace core2d
