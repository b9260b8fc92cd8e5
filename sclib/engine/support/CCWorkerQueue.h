// One worker thread fed through a queue: the main thread pushes requests, the worker serves
// them one at a time in arrival order with the handler it was started with, and results go
// back through a second queue that the main thread drains. The worker sleeps on the platform's
// wake-up between requests, so a stop also ends the socket waits of whatever it is serving.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "CCThread.h"
#include "CCWorkerWakeup.h"

namespace core2d {

template <class Request, class Result>
class CCWorkerQueue {
public:
    // Serves one request on the worker thread; results go out through pushResult().
    using Handler = std::function<void(Request&)>;
    // What a stop hands back: requests never served and results never taken, in order.
    struct Leftovers {
        std::deque<Request> requests;
        std::deque<Result> results;
    };

    CCWorkerQueue() = default;
    // Stops the worker; its owner should have stopped it already, before the state its handler
    // uses went away.
    ~CCWorkerQueue() { stop(); }
    CCWorkerQueue(const CCWorkerQueue&) = delete;
    CCWorkerQueue& operator=(const CCWorkerQueue&) = delete;

    // Starts the worker, again after a stop too; true when it runs (also when it ran already).
    bool start(Handler handler)
    {
        if (m_thread.joinable())
            return true;
        m_wake.restart();
        m_handler = std::move(handler);
        // Requests queued meanwhile lost their posts with the restart.
        size_t waiting = 0;
        {
            std::lock_guard<std::mutex> guard(m_requestLock);
            waiting = m_requests.size();
        }
        for (size_t i = 0; i < waiting; ++i)
            m_wake.post();
        try {
            m_thread = std::thread(&CCWorkerQueue::run, this);
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    bool isRunning() const { return m_thread.joinable(); }

    // Queues a request; requests queued while no worker runs wait for the next start.
    void push(Request request)
    {
        {
            std::lock_guard<std::mutex> guard(m_requestLock);
            m_requests.push_back(std::move(request));
        }
        m_wake.post();
    }

    // Queues a result; the worker's handler calls it, and the main thread may too.
    void pushResult(Result result)
    {
        std::lock_guard<std::mutex> guard(m_resultLock);
        m_results.push_back(std::move(result));
    }

    // The oldest result; false when none waits.
    bool popResult(Result& out)
    {
        std::lock_guard<std::mutex> guard(m_resultLock);
        if (m_results.empty())
            return false;
        out = std::move(m_results.front());
        m_results.pop_front();
        return true;
    }

    // The oldest result, waiting for it while a request is queued or being served; false when
    // the worker has nothing left to give.
    bool waitResult(Result& out)
    {
        while (!popResult(out)) {
            if (!isBusy())
                return popResult(out);
            // Short sleeps: the worker may also finish a request without a result.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Every result waiting, oldest first.
    std::deque<Result> takeResults()
    {
        std::deque<Result> taken;
        std::lock_guard<std::mutex> guard(m_resultLock);
        taken.swap(m_results);
        return taken;
    }

    // A request is queued or being served.
    bool isBusy() const
    {
        std::lock_guard<std::mutex> guard(m_requestLock);
        return m_busy || !m_requests.empty();
    }
    // Nothing queued, nothing being served, no result waiting.
    bool isIdle() const
    {
        std::lock_guard<std::mutex> requests(m_requestLock);
        std::lock_guard<std::mutex> results(m_resultLock);
        return !m_busy && m_requests.empty() && m_results.empty();
    }

    // True from a stop until the next start: a long request checks it between its steps.
    bool isStopping() const { return m_wake.isStopped(); }
    // The wake-up to hand the worker's sockets and transfers, so that a stop ends their waits.
    const CCWorkerWakeup& wakeup() const { return m_wake; }

    // Ends the worker after the request it is serving; interrupt, when given, runs once the
    // stop is set, to cut short a wait the wake-up does not reach. Then hands back what is left.
    Leftovers stop(const std::function<void()>& interrupt = nullptr)
    {
        if (m_thread.joinable()) {
            m_wake.stop();
            if (interrupt)
                interrupt();
            m_thread.join();
        }
        Leftovers left;
        {
            std::lock_guard<std::mutex> guard(m_requestLock);
            left.requests.swap(m_requests);
        }
        left.results = takeResults();
        return left;
    }

private:
    void run()
    {
        CCThread thread;
        thread.createAutoreleasePool();
        // One post per request: each wake-up serves the oldest one.
        while (m_wake.wait() != CCWorkerWakeup::kStopped) {
            Request request;
            {
                std::lock_guard<std::mutex> guard(m_requestLock);
                if (m_requests.empty())
                    continue;
                request = std::move(m_requests.front());
                m_requests.pop_front();
                m_busy = true;
            }
            m_handler(request);
            std::lock_guard<std::mutex> guard(m_requestLock);
            m_busy = false;
        }
    }

    mutable std::mutex m_requestLock;
    std::deque<Request> m_requests;  // under m_requestLock
    bool m_busy = false;             // a request is being served; under m_requestLock
    mutable std::mutex m_resultLock;
    std::deque<Result> m_results;  // under m_resultLock
    CCWorkerWakeup m_wake;
    Handler m_handler;  // set before the thread starts, read only by it
    std::thread m_thread;
};

}  // namespace core2d
