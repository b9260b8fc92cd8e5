/*
 * Tests a queue that hands int requests to one worker thread and collects string results for the
 * caller. start takes the handler that runs on the worker for each request, and the handler pushes
 * zero or more results. The caller takes them with popResult, takeResults or waitResult. stop ends
 * the worker and returns the requests not yet served and the results not yet taken, and a later
 * start serves any requests pushed in between. isBusy, isIdle and isStopping report the state that
 * the tests check at each step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CCWorkerQueue.h"
#include "WaitUntil.h"

using namespace core2d;

namespace {

using Queue = CCWorkerQueue<int, std::string>;

// Polls until at least count results have been taken, popping every ready result at each try, so
// it can return more than count if more arrive.
std::vector<std::string> drain(Queue& queue, size_t count)
{
    std::vector<std::string> got;
    vqtest::waitUntil([&] {
        std::string result;
        while (queue.popResult(result))
            got.push_back(result);
        return got.size() >= count;
    });
    return got;
}

}  // namespace

TEST(WorkerQueueTest, RequestsAreServedInOrderOnTheWorker)
{
    Queue queue;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = true;
    // The handler runs once per request, and elsewhere stays true only if every call ran off the
    // calling thread.
    ASSERT_TRUE(queue.start([&](int& n) {
        elsewhere = elsewhere && std::this_thread::get_id() != caller;
        // One request may give several results, all in order.
        for (int i = 0; i < n; ++i)
            queue.pushResult(std::to_string(n) + "." + std::to_string(i));
    }));
    for (int n : {1, 3, 2})
        queue.push(n);
    // Requests 1, 3 and 2 give one, three and two results, kept in request order.
    EXPECT_EQ(drain(queue, 6), (std::vector<std::string>{"1.0", "3.0", "3.1", "3.2", "2.0", "2.1"}));
    // Idle is reached once every request has been served and every result taken.
    EXPECT_TRUE(vqtest::waitUntil([&] { return queue.isIdle(); }));
    queue.stop();
    EXPECT_TRUE(elsewhere);
}

TEST(WorkerQueueTest, StopWaitsForTheRequestUnderWayAndHandsBackTheRest)
{
    Queue queue;
    std::promise<void> entered, released;
    std::shared_future<void> gate = released.get_future().share();
    bool sawStop = false;
    ASSERT_TRUE(queue.start([&](int& n) {
        if (n == 1) {
            entered.set_value();
            gate.wait();  // the interrupt below is the only thing that opens it
            sawStop = queue.isStopping();
        }
        queue.pushResult("done " + std::to_string(n));
    }));
    queue.push(1);
    queue.push(2);
    queue.push(3);
    entered.get_future().wait();
    // Request 1 is in the handler while 2 and 3 wait, so the queue is busy and not idle.
    EXPECT_TRUE(queue.isBusy());
    EXPECT_FALSE(queue.isIdle());

    // stop sets the stopping state, runs the interrupt that frees the handler, waits for it and
    // then hands back what is left.
    const Queue::Leftovers left = queue.stop([&] { released.set_value(); });
    EXPECT_TRUE(sawStop) << "the interrupt runs once the stop is set";
    EXPECT_FALSE(queue.isRunning());
    // The result of the request that was under way is kept for the caller, not dropped.
    EXPECT_EQ(left.results, (std::deque<std::string>{"done 1"}));
    // Unserved requests come back in the order they were pushed.
    EXPECT_EQ(left.requests, (std::deque<int>{2, 3}));
    EXPECT_TRUE(queue.isIdle());
}

TEST(WorkerQueueTest, RequestsQueuedWhileStoppedAreServedAfterTheNextStart)
{
    Queue queue;
    auto echo = [&](int& n) { queue.pushResult(std::to_string(n)); };
    ASSERT_TRUE(queue.start(echo));
    queue.push(1);
    EXPECT_EQ(drain(queue, 1), (std::vector<std::string>{"1"}));
    queue.stop();

    // Requests pushed while the queue is stopped are queued, not lost.
    queue.push(2);
    queue.push(3);
    // Nothing serves them until the worker runs again.
    EXPECT_TRUE(queue.isBusy());
    ASSERT_TRUE(queue.start(echo));
    EXPECT_EQ(drain(queue, 2), (std::vector<std::string>{"2", "3"}));
    EXPECT_FALSE(queue.isStopping());
}

TEST(WorkerQueueTest, ResultsCanBeTakenAllAtOnceAndFromTheMainThread)
{
    Queue queue;
    queue.pushResult("a");  // a failure the main thread reports itself, with no worker
    queue.pushResult("b");
    // Results alone do not make the queue busy, but they do keep it from being idle.
    EXPECT_FALSE(queue.isBusy());
    EXPECT_FALSE(queue.isIdle());
    EXPECT_EQ(queue.takeResults(), (std::deque<std::string>{"a", "b"}));
    EXPECT_TRUE(queue.isIdle());
    // popResult on an empty queue returns false and leaves its argument as it was.
    std::string none = "untouched";
    EXPECT_FALSE(queue.popResult(none));
    EXPECT_EQ(none, "untouched");
}

TEST(WorkerQueueTest, WaitResultWaitsForTheRequestUnderWayAndNotForNothing)
{
    Queue queue;
    std::promise<void> entered, released;
    std::shared_future<void> gate = released.get_future().share();
    ASSERT_TRUE(queue.start([&](int& n) {
        if (n == 1) {
            entered.set_value();
            gate.wait();
        }
        if (n != 3)  // a request may also end without a result
            queue.pushResult(std::to_string(n));
    }));
    std::string result;
    EXPECT_FALSE(queue.waitResult(result)) << "nothing queued: nothing to wait for";

    queue.push(1);
    entered.get_future().wait();
    // Releases the gate from another thread while the main thread waits below.
    std::thread opener([&] { released.set_value(); });
    ASSERT_TRUE(queue.waitResult(result));  // returns only once the served request's result is in
    EXPECT_EQ(result, "1");
    opener.join();

    queue.push(3);
    queue.push(2);
    ASSERT_TRUE(queue.waitResult(result)) << "the request without a result is passed over";
    EXPECT_EQ(result, "2");
    // Both requests are served and their result taken, so nothing is left to wait for.
    EXPECT_FALSE(queue.waitResult(result));
    queue.stop();
}
