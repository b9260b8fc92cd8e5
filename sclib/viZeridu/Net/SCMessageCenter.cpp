#include "SCMessageCenter.h"

#include "CCCommon.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "SCDataTransStream.h"

using namespace core2d;

namespace VIZeridu {

namespace {
SCMessageCenter* s_instance = nullptr;
std::mutex s_instanceLock;
}  // namespace

SCMessageCenter* SCMessageCenter::getSingleton()
{
    std::lock_guard<std::mutex> guard(s_instanceLock);
    if (!s_instance)
        s_instance = new SCMessageCenter();
    return s_instance;
}

void SCMessageCenter::purgeSingleton()
{
    SCMessageCenter* instance;
    {
        std::lock_guard<std::mutex> guard(s_instanceLock);
        instance = s_instance;
        s_instance = nullptr;
    }
    if (!instance)
        return;
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCMessageCenter::messageProcessLoop), instance);
    // Released rather than deleted: when a receiver purges during the drain, the scheduler
    // still holds the instance until its tick is over.
    instance->release();
}

bool SCMessageCenter::postMessage(SCDataTransStream* stream)
{
    if (!stream)
        return true;
    // Held while queueing, so that a purge on the main thread cannot free the instance under it.
    std::lock_guard<std::mutex> guard(s_instanceLock);
    // The poster's reference becomes the queue's: once queued, the stream's count belongs to
    // the main thread, and a release here could meet the drain's release of the same count.
    // A stream not queued is still the poster's alone: nobody else has seen it.
    if (!s_instance) {
        stream->release();
        return true;
    }
    if (!s_instance->enqueue(stream, true)) {
        stream->release();
        return false;
    }
    return true;
}

bool SCMessageCenter::enqueue(SCDataTransStream* stream, bool capped)
{
    std::lock_guard<std::mutex> queue(m_queueLock);
    if (capped && (m_queue.size() >= kMaxQueuedStreams || m_queuedBytes + stream->getSize() > kMaxQueuedBytes))
        return false;
    m_queue.push_back({stream, stream->getSize()});
    m_queuedBytes += stream->getSize();
    return true;
}

SCMessageCenter::SCMessageCenter()
{
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCMessageCenter::messageProcessLoop), this, 0,
                                                     false);
}

SCMessageCenter::~SCMessageCenter()
{
    for (const Queued& queued : m_queue)
        queued.stream->release();
}

void SCMessageCenter::registCommand(unsigned short command, CCObject* target, SEL_CallFuncO selector)
{
    Struct_Process entry;
    entry.target = target;
    entry.selector = selector;
    m_commands[command] = entry;
}

void SCMessageCenter::luaRegistCommand(int handler, unsigned short command, int value, const char* name)
{
    Struct_Process entry;
    entry.scriptHandler = handler;
    entry.value = value;
    entry.name = name ? name : "";
    m_commands[command] = entry;
}

void SCMessageCenter::unregistCommand(unsigned short command)
{
    m_commands.erase(command);
}

void SCMessageCenter::unregistCommandForTarget(CCObject* target)
{
    for (auto it = m_commands.begin(); it != m_commands.end();) {
        if (it->second.target == target)
            it = m_commands.erase(it);
        else
            ++it;
    }
}

void SCMessageCenter::addMessage(SCDataTransStream* stream)
{
    if (!stream)
        return;
    stream->retain();
    enqueue(stream, false);
}

SCDataTransStream* SCMessageCenter::peekMessage()
{
    SCDataTransStream* stream = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        if (m_queue.empty())
            return nullptr;
        stream = m_queue.front().stream;
        m_queuedBytes -= m_queue.front().size;
        m_queue.pop_front();
    }
    stream->autorelease();
    return stream;
}

void SCMessageCenter::processMessage(SCDataTransStream* stream)
{
    if (!stream)
        return;
    const unsigned short command = stream->readCommand();
    auto found = m_commands.find(command);
    if (found == m_commands.end()) {
        CCLog("ignore net message with command:%d", command);
        return;
    }
    // A copy: the receiver may change the table while it runs.
    const Struct_Process entry = found->second;
    if (entry.target && entry.selector)
        (entry.target->*entry.selector)(stream);
    if (entry.scriptHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            m_pCurrentStream = stream;
            engine->executeFunctionWithIntegerString(entry.scriptHandler, entry.value, entry.name.c_str());
            // The script may have purged the centre while it ran.
            if (s_instance != this)
                return;
        }
    }
    m_pCurrentStream = nullptr;
}

void SCMessageCenter::messageProcessLoop(float)
{
    // Always the current instance: a receiver may purge this one and make another. A flood
    // from the server is spread over frames rather than freezing one.
    for (size_t delivered = 0; delivered < kMaxDeliveredPerFrame; ++delivered) {
        SCDataTransStream* stream = getSingleton()->peekMessage();
        if (!stream)
            break;
        getSingleton()->processMessage(stream);
    }
}

}  // namespace VIZeridu
