/*
 * Posted closures wait in one mutex-guarded deque until the main thread drains it, and runAndWait
 * blocks on top of post. WorkQueue keeps operations in its own deque and starts threads lazily;
 * they share one mutex, with a wake condition for new work and an idle condition for an empty,
 * quiet queue.
 */
#include "OVUIQueue.h"

#include <algorithm>

namespace ovui {

namespace {

struct MainWork {
    std::mutex lock;
    std::deque<std::function<void()>> queue;
};

// Recorded when this file's statics are initialized, so isMainThread means the thread that ran
// that initialization.
const std::thread::id s_mainThread = std::this_thread::get_id();

MainWork& mainWork()
{
    static MainWork s_work;
    return s_work;
}

}  // namespace

void MainQueue::post(std::function<void()> work)
{
    if (!work)
        return;
    MainWork& m = mainWork();
    std::lock_guard<std::mutex> hold(m.lock);
    m.queue.push_back(std::move(work));
}

size_t MainQueue::drain()
{
    MainWork& m = mainWork();
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        // The queue is swapped out under the lock and run after the lock is released, so a closure
        // may post again without deadlock.
        due.swap(m.queue);
    }
    for (auto& work : due)
        work();
    return due.size();
}

size_t MainQueue::pending()
{
    MainWork& m = mainWork();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.queue.size();
}

bool MainQueue::isMainThread()
{
    return std::this_thread::get_id() == s_mainThread;
}

void MainQueue::runAndWait(const std::function<void()>& work)
{
    if (isMainThread()) {
        work();
        return;
    }
    // Capturing these stack locals by reference holds because this call waits until done is set.
    std::mutex lock;
    std::condition_variable ran;
    bool done = false;
    post([&] {
        work();
        std::lock_guard<std::mutex> hold(lock);
        // Notifying under the lock keeps the waiter from returning and destroying ran in the
        // middle of notify_one.
        done = true;
        ran.notify_one();
    });
    std::unique_lock<std::mutex> hold(lock);
    ran.wait(hold, [&] { return done; });
}

void Operation::run()
{
    if (!m_cancelled && m_body)
        m_body(*this);
    m_body = nullptr;  // what the body captured goes with it, on the worker
    m_finished = true;
}

WorkQueue::WorkQueue(int width)
{
    if (width < 1) {
        const unsigned cores = std::thread::hardware_concurrency();
        // Example: 8 cores give 4 workers; an unknown count (0) gives 1.
        width = static_cast<int>(std::clamp(cores, 1u, 4u));
    }
    m_width = width;
}

WorkQueue::~WorkQueue()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Queued operations are cancelled but stay queued: workers still pop them, run() skips
        // each body, and a worker exits only once the deque is empty.
        m_stopping = true;
        for (auto& op : m_queue)
            op->cancel();
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void WorkQueue::add(OperationPtr operation)
{
    if (!operation)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_queue.push_back(std::move(operation));
    // Workers start when first needed, up to the queue's width.
    if (m_threads.size() < static_cast<size_t>(m_width) && m_queue.size() + m_running > m_threads.size())
        m_threads.emplace_back([this] { work(); });
    m_wake.notify_one();
}

OperationPtr WorkQueue::add(std::function<void(Operation&)> body)
{
    auto op = std::make_shared<Operation>(std::move(body));
    add(op);
    return op;
}

void WorkQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [this] { return m_queue.empty() && m_running == 0; });
}

void WorkQueue::work()
{
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;  // stopping with nothing left
        OperationPtr op = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running;
        hold.unlock();
        op->run();
        // Released before relocking, so a last reference dies outside the lock.
        op.reset();
        hold.lock();
        --m_running;
        if (m_queue.empty() && m_running == 0)
            m_idle.notify_all();
    }
}

}  // namespace ovui
