// The post office of the engine protocol. Worker threads queue received command streams; once
// a frame the main thread hands each one to the receiver registered for its command: a member
// function of a native object or a script function.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "CCObject.h"

namespace VIZeridu {

class SCDataTransStream;

class SCMessageCenter : public core2d::CCObject {
public:
    // The receiver of one command: a native target and selector, or a script handler called
    // with value and name.
    struct Struct_Process {
        core2d::CCObject* target = nullptr;  // not retained
        core2d::SEL_CallFuncO selector = nullptr;
        int scriptHandler = 0;
        int value = 0;
        std::string name;
    };

    // Made on first use, on the main thread (it schedules its drain there).
    static SCMessageCenter* getSingleton();
    // Drops the instance with its queue and table.
    static void purgeSingleton();
    // What worker threads call: queues the stream into the current instance, or drops it when
    // scripts have purged the centre (the fresh one would have no receivers anyway). Takes
    // over the caller's reference either way, so the caller must not touch the stream again.
    // Never makes an instance, since only the main thread may schedule the drain. False, with
    // the stream dropped, when the queue already holds kMaxQueuedStreams or kMaxQueuedBytes:
    // the server sends faster than the game takes, and the poster ends its link.
    static bool postMessage(SCDataTransStream* stream);

    // Far beyond any real burst of the engine protocol.
    static constexpr size_t kMaxQueuedStreams = 100000;
    static constexpr size_t kMaxQueuedBytes = 32u << 20;
    // Most streams one frame hands out; the rest wait for the next frames.
    static constexpr size_t kMaxDeliveredPerFrame = 256;

    SCMessageCenter();
    ~SCMessageCenter() override;

    // Each registration replaces the command's receiver whole.
    void registCommand(unsigned short command, core2d::CCObject* target, core2d::SEL_CallFuncO selector);
    virtual void luaRegistCommand(int handler, unsigned short command, int value, const char* name);
    void unregistCommand(unsigned short command);
    // Native receivers call this when they go away.
    void unregistCommandForTarget(core2d::CCObject* target);

    // Queues the stream (retained). Any thread.
    void addMessage(SCDataTransStream* stream);
    // The oldest queued stream, autoreleased; null when none. Main thread only.
    SCDataTransStream* peekMessage();
    // Hands one stream to the receiver of its command.
    void processMessage(SCDataTransStream* stream);
    // The per-frame drain: the queued streams, including those arriving meanwhile, up to
    // kMaxDeliveredPerFrame.
    void messageProcessLoop(float dt);
    // The stream being handed to a script receiver, during that call only; null otherwise.
    SCDataTransStream* getDataTransStream() { return m_pCurrentStream; }

private:
    std::map<unsigned short, Struct_Process> m_commands;
    // Appends under the lock; false (nothing queued) when capped and the queue is full.
    bool enqueue(SCDataTransStream* stream, bool capped);

    struct Queued {
        SCDataTransStream* stream;  // holds one reference
        size_t size;                // its size when queued
    };
    std::deque<Queued> m_queue;
    size_t m_queuedBytes = 0;  // the sizes of the queued streams
    std::mutex m_queueLock;
    SCDataTransStream* m_pCurrentStream = nullptr;
};

}  // namespace VIZeridu
