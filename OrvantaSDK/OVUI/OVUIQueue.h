// The road from workers to the main thread and the package's worker queues. Workers never touch
// a view: they hand a closure to the main queue, which the host drains once per game frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ovui {

class MainQueue {
public:
    // From any thread; runs on the main thread at the next drain, in the order posted.
    static void post(std::function<void()> work);
    // Runs what was queued before this call (work posted meanwhile waits for the next drain).
    // Returns how many ran.
    static size_t drain();
    static size_t pending();
    // Whether the caller runs on the main thread (the one that started the process).
    static bool isMainThread();
    // Runs the work on the main thread and waits until it has run (at once when called there).
    static void runAndWait(const std::function<void()>& work);
};

// One unit of work for a worker queue. Cancelling an operation that has not started keeps it
// from running; a running one sees isCancelled() and decides itself.
class Operation {
public:
    explicit Operation(std::function<void(Operation&)> body) : m_body(std::move(body)) {}
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    void run();

private:
    std::function<void(Operation&)> m_body;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
};
using OperationPtr = std::shared_ptr<Operation>;

class WorkQueue {
public:
    // width < 1: as many workers as the machine has cores, at most four.
    explicit WorkQueue(int width = -1);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void add(OperationPtr operation);
    OperationPtr add(std::function<void(Operation&)> body);
    // Blocks until every added operation has run or been skipped (tests and shutdown).
    void waitUntilAllOperationsAreFinished();
    int width() const { return m_width; }

private:
    void work();

    int m_width;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<OperationPtr> m_queue;
    size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace ovui
