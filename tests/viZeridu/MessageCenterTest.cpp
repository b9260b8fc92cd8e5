/*
 * Checks the message centre singleton: streams queued with addMessage or postMessage, from any
 * thread, wait until one scheduler tick hands each to the native target or script handler
 * registered for its command, and streams with no registration are logged and dropped. The fixture
 * installs a recording script engine before it takes the centre. Afterwards it purges the centre,
 * pops the autorelease pool and removes the engine, so each test gets a fresh singleton. The
 * helper post builds a stream, queues it and drops its own reference, which relies on the queue
 * retaining what it is given.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCScheduler.h"
#include "LogCapture.h"
#include "RecordingScriptEngine.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"

using namespace VIZeridu;
using core2d::CCObject;

namespace {

// A native receiver noting the command and first int of what it gets.
class Receiver : public CCObject {
public:
    // The object delivered is the queued stream itself, so its first int shows which post arrived
    // and in what order.
    void onStream(CCObject* object)
    {
        auto* s = static_cast<SCDataTransStream*>(object);
        seen.push_back(s->readInt());
    }
    std::vector<int> seen;
};

// Notes the script calls with their value and name, and what the centre offers meanwhile.
class ScriptRecorder : public vqtest::RecordingScriptEngine {
public:
    int executeFunctionWithIntegerString(int handler, int value, const char* text) override
    {
        // During a script call the centre offers the stream being delivered, and the recorder
        // reads it at that moment; LastRegistrationWins expects that stream's value here.
        SCDataTransStream* current = SCMessageCenter::getSingleton()->getDataTransStream();
        // The recorded text is the handler's name, a colon, then the current stream's first int,
        // or -1 when no stream is current; a null name gives an empty prefix, as in ":20".
        calls.push_back({std::string(text) + ":" + std::to_string(current ? current->readInt() : -1), handler,
                         static_cast<float>(value)});
        return 0;
    }
};

// Counts its own destruction, to see who frees a stream.
class CountedStream : public SCDataTransStream {
public:
    // The counter is held by reference, so the caller's int must outlive the stream.
    CountedStream(unsigned short command, int& freed) : SCDataTransStream(command), m_freed(freed) {}
    ~CountedStream() override { ++m_freed; }

private:
    int& m_freed;
};

// The caller gets the reference that comes with new and must release or hand it over.
SCDataTransStream* message(unsigned short command, int value)
{
    auto* s = new SCDataTransStream(command);
    s->writeInt(value);
    return s;
}

void post(unsigned short command, int value)
{
    SCDataTransStream* s = message(command, value);
    SCMessageCenter::getSingleton()->addMessage(s);
    s->release();  // the queue holds its own reference
}

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = new ScriptRecorder();
        core2d::CCScriptEngineManager::sharedManager()->setScriptEngine(script);
        script->release();
        center = SCMessageCenter::getSingleton();
    }
    void TearDown() override
    {
        // Purging first lets the centre let go of any queued streams and its table before the pool
        // pop frees autoreleased objects, so no stream or centre carries over into the next test.
        SCMessageCenter::purgeSingleton();
        core2d::CCPoolManager::getInstance()->pop();
        core2d::CCScriptEngineManager::sharedManager()->removeScriptEngine();
    }
    // A single tick of one sixtieth of a second; every test expects that one tick drains the whole
    // queue.
    static void frame() { core2d::CCScheduler::sharedScheduler()->tick(1.0f / 60); }

    vqtest::LogCapture log;
    ScriptRecorder* script = nullptr;
    SCMessageCenter* center = nullptr;
    // Purging in TearDown drops the centre's registration before the fixture destroys this
    // receiver.
    Receiver receiver;
};

TEST_F(MessageCenterTest, OneFrameDeliversTheWholeQueueInOrder)
{
    center->registCommand(1008, &receiver, callfuncO_selector(Receiver::onStream));
    post(1008, 1);
    post(1008, 2);
    // Posted from another thread, as the transport does.
    std::thread worker([] { post(1008, 3); });
    // Joining before the tick ensures the worker's message is already queued, behind the two
    // posted from the main thread.
    worker.join();
    frame();
    EXPECT_EQ(receiver.seen, (std::vector<int>{1, 2, 3}));
    // A null peek after the tick shows that delivery also emptied the queue.
    EXPECT_EQ(center->peekMessage(), nullptr);
}

TEST_F(MessageCenterTest, LastRegistrationWins)
{
    // Command 1608 is given a script handler first and a native target second, while 1009 gets
    // them in the reverse order; only the later registration of each is expected to fire.
    center->luaRegistCommand(41, 1608, 5, "ui");
    center->registCommand(1608, &receiver, callfuncO_selector(Receiver::onStream));
    center->registCommand(1009, &receiver, callfuncO_selector(Receiver::onStream));
    center->luaRegistCommand(42, 1009, 6, nullptr);
    post(1608, 10);
    post(1009, 20);
    frame();
    EXPECT_EQ(receiver.seen, (std::vector<int>{10}));
    ASSERT_EQ(script->calls.size(), 1u);
    EXPECT_EQ(script->calls[0].handler, 42);
    EXPECT_EQ(script->calls[0].value, 6);
    EXPECT_EQ(script->calls[0].what, ":20");  // empty name; the stream was current during the call
    EXPECT_EQ(center->getDataTransStream(), nullptr);
    // The replaced script handler 41 must not be passed to the engine for removal.
    EXPECT_TRUE(script->removedHandlers.empty()) << "the replaced handler is not the centre's to free";
}

TEST_F(MessageCenterTest, UnregisteredCommandsAreLoggedAndDropped)
{
    center->registCommand(1008, &receiver, callfuncO_selector(Receiver::onStream));
    center->registCommand(1009, &receiver, callfuncO_selector(Receiver::onStream));
    Receiver other;
    center->registCommand(1010, &other, callfuncO_selector(Receiver::onStream));
    // Removing by target drops both of the receiver's commands, but the other receiver's 1010
    // stays registered.
    center->unregistCommandForTarget(&receiver);
    center->luaRegistCommand(7, 1011, 0, "x");
    // Script registrations can be removed by command number alone.
    center->unregistCommand(1011);
    for (unsigned short command : {1008, 1009, 1010, 1011})
        post(command, command);
    frame();
    EXPECT_TRUE(receiver.seen.empty());
    EXPECT_EQ(other.seen, (std::vector<int>{1010}));
    EXPECT_TRUE(script->calls.empty());
    const std::vector<std::string> expected = {"ignore net message with command:1008",
                                               "ignore net message with command:1009",
                                               "ignore net message with command:1011"};
    const std::vector<std::string> lines = log.lines();
    // Exactly three lines are expected, in posting order; the delivered 1010 logs nothing.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

TEST_F(MessageCenterTest, QueuedStreamsLiveUntilDeliveredAndPurgeReleasesTheRest)
{
    SCDataTransStream* kept = message(1, 1);
    center->addMessage(kept);
    // The queue takes its own reference, raising the count from 1 to 2.
    EXPECT_EQ(kept->retainCount(), 2u);
    SCMessageCenter::purgeSingleton();
    // Purging a centre that still has a queued stream releases that reference without delivering
    // the stream.
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();

    // A fresh centre with an empty table, still drained by the scheduler.
    SCMessageCenter* fresh = SCMessageCenter::getSingleton();
    fresh->registCommand(1, &receiver, callfuncO_selector(Receiver::onStream));
    post(1, 9);
    frame();
    // The scheduler also drains a centre created after a purge.
    EXPECT_EQ(receiver.seen, (std::vector<int>{9}));
}

TEST_F(MessageCenterTest, WorkerPostHandsItsReferenceOver)
{
    // Once queued, the stream's count belongs to the main thread, whose drain releases it: the
    // worker must not release it too.
    center->registCommand(1008, &receiver, callfuncO_selector(Receiver::onStream));
    int freed = 0;
    auto* stream = new CountedStream(1008, freed);
    stream->writeInt(4);
    std::thread worker([stream] { SCMessageCenter::postMessage(stream); });
    worker.join();
    // A count of 1 shows the queue took over the worker's reference instead of adding one.
    EXPECT_EQ(stream->retainCount(), 1u);
    frame();
    EXPECT_EQ(receiver.seen, (std::vector<int>{4}));
    // The pool is popped before counting, so any autoreleased reference is gone by the check.
    core2d::CCPoolManager::getInstance()->pop();
    EXPECT_EQ(freed, 1);

    // Without a centre the post frees the stream itself.
    SCMessageCenter::purgeSingleton();
    std::thread late([&freed] { SCMessageCenter::postMessage(new CountedStream(1, freed)); });
    late.join();
    // With no centre, postMessage frees the stream itself, so the counter reaches 2.
    EXPECT_EQ(freed, 2);
}

}  // namespace
