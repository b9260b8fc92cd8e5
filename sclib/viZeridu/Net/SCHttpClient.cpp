#include "SCHttpClient.h"

#include <climits>
#include <string>
#include <system_error>

#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "SCMessageCenter.h"

using namespace core2d;

namespace VIZeridu {

namespace {

// The worker thread marks itself, so that a call of the loop from any other thread returns.
thread_local const SCHttpClient* t_worker = nullptr;

int clampToInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

SCHttpClient::SCHttpClient() = default;

SCHttpClient::~SCHttpClient()
{
    stop();
}

void SCHttpClient::setScriptHandlers(int errorHandler, int beginHandler, int completeHandler)
{
    m_errorHandler = errorHandler;
    m_beginHandler = beginHandler;
    m_completeHandler = completeHandler;
}

bool SCHttpClient::threadInit()
{
    if (m_thread.joinable())
        return true;
    m_stopRequest = false;
    try {
        m_thread = std::thread([this] {
            t_worker = this;
            excutable();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SCHttpClient::terminateThread()
{
    m_stopRequest = true;
    m_wake.stop();
    if (m_thread.joinable())
        m_thread.join();
    threadFinally();
}

void SCHttpClient::threadFinally()
{
    // The worker has been joined: its wake-up is made ready for the next one.
    m_wake.restart();
}

void SCHttpClient::getFile(const char* url, const char* savePath)
{
    if (!url || !savePath || !threadInit())
        return;
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCHttpClient::processOfGet), this, 0, false);
    {
        std::lock_guard<std::mutex> guard(m_jobLock);
        SCHttpGetDetail job;
        job.urlFile = url;
        job.saveFile = savePath;
        m_downloadJobs.push_back(job);
        m_jobs.push_back(SCHttpOperationDownload);
    }
    m_wake.post();
}

void SCHttpClient::requestWithStream(const char* host, short port, SCDataTransStream* stream)
{
    if (!host || !stream || !threadInit())
        return;
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCHttpClient::processOfRequest), this, 0,
                                                    false);
    {
        std::lock_guard<std::mutex> guard(m_jobLock);
        m_postJobs.emplace_back();
        m_postJobs.back().ip = host;
        m_postJobs.back().port = port;
        m_postJobs.back().stream = *stream;
        m_jobs.push_back(SCHttpOperationRequest);
    }
    m_wake.post();
}

void SCHttpClient::stop()
{
    terminateThread();
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfGet), this);
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfRequest), this);
    {
        std::lock_guard<std::mutex> guard(m_jobLock);
        m_jobs.clear();
        m_postJobs.clear();
        m_downloadJobs.clear();
    }
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_events.clear();
    m_postOutcomes.clear();
    m_progress = SCHttpGetDetail();
}

void SCHttpClient::excutable()
{
    if (t_worker != this)
        return;
    while (!m_stopRequest) {
        m_running = true;
        if (m_wake.wait() == core2d::CCWorkerWakeup::kStopped)
            break;
        std::unique_lock<std::mutex> lock(m_jobLock);
        if (m_jobs.empty())
            continue;
        const SCHttpOperation operation = m_jobs.front();
        m_jobs.pop_front();
        m_busy = true;
        if (operation == SCHttpOperationDownload && !m_downloadJobs.empty()) {
            const SCHttpGetDetail job = m_downloadJobs.front();
            m_downloadJobs.pop_front();
            lock.unlock();
            doHttpGet(job.urlFile.c_str(), job.saveFile.c_str());
        } else if (operation == SCHttpOperationRequest && !m_postJobs.empty()) {
            SCHttpRequestDetail job = m_postJobs.front();
            m_postJobs.pop_front();
            lock.unlock();
            doHttpRequest(job);
        } else {
            lock.unlock();
        }
        lock.lock();
        m_busy = false;
    }
    m_running = false;
}

bool SCHttpClient::idleLocked() const
{
    return !m_busy && m_jobs.empty();
}

void SCHttpClient::pushEvent(SCHttpGetResultStatus status, const char* url, int startPos)
{
    SCHttpGetDetail event;
    event.status = status;
    event.urlFile = url;
    event.startPos = startPos;
    std::lock_guard<std::mutex> guard(m_eventLock);
    if (status != SCHttpGetResultStatusError)
        m_progress = SCHttpGetDetail();
    m_events.push_back(event);
}

void SCHttpClient::pushErrorOfGet(const char* url)
{
    pushEvent(SCHttpGetResultStatusError, url, 0);
}

void SCHttpClient::pushBeginOfGet(const char* url, int startPos)
{
    pushEvent(SCHttpGetResultStatusBegin, url, startPos);
}

void SCHttpClient::pushCompletedOfGet(const char* url)
{
    pushEvent(SCHttpGetResultStatusComplete, url, 0);
}

void SCHttpClient::pushGetting(const char* url, int total, int current)
{
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_progress.status = SCHttpGetResultStatusGetting;
    m_progress.urlFile = url;
    m_progress.total = total;
    m_progress.current = current;
}

void SCHttpClient::callScript(int handler, const char* url)
{
    if (!handler)
        return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine())
        engine->executeFunctionWithString(handler, url);
}

void SCHttpClient::processOfGet(float dt)
{
    m_speedDeltaTime -= dt;
    SCHttpGetDetail progress;
    int speed = -1;
    SCHttpGetDetail event;
    bool haveEvent = false;
    {
        std::lock_guard<std::mutex> guard(m_eventLock);
        // A queued event replaces the progress: progress of a download never shows before its
        // begin, nor after its end.
        if (!m_events.empty()) {
            event = m_events.front();
            m_events.pop_front();
            haveEvent = true;
            m_progress = SCHttpGetDetail();
        } else if (m_progress.status == SCHttpGetResultStatusGetting) {
            progress = m_progress;
            if (m_speedDeltaTime <= 0) {
                int64_t sum = 0;
                if (m_speedSamples.size() >= 5)
                    m_speedSamples.pop_front();
                for (int sample : m_speedSamples)
                    sum += sample;
                const int64_t fresh = progress.current - m_bytesAtLastSample;
                m_speedSamples.push_back(
                    clampToInt((sum + fresh) / static_cast<int64_t>(m_speedSamples.size() + 1)));
                sum = 0;
                for (int sample : m_speedSamples)
                    sum += sample;
                speed = clampToInt(sum / static_cast<int64_t>(m_speedSamples.size()));
                m_bytesAtLastSample = progress.current;
                m_speedDeltaTime = 1;
            }
        }
    }
    if (progress.status == SCHttpGetResultStatusGetting && m_delegate) {
        m_delegate->onHttpGetProgress(this, progress.urlFile.c_str(), progress.total, progress.current);
        if (speed >= 0)
            m_delegate->onHttpGetSpeed(this, progress.urlFile.c_str(), speed);
    }
    // Done polling once nothing is queued, running or left to report. Looked at every frame:
    // the worker may still be finishing its job when its last report is taken.
    bool idle;
    {
        std::lock_guard<std::mutex> jobs(m_jobLock);
        std::lock_guard<std::mutex> events(m_eventLock);
        idle = idleLocked() && m_events.empty() && m_progress.status != SCHttpGetResultStatusGetting;
    }
    if (idle)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfGet), this);
    if (!haveEvent)
        return;

    m_speedSamples.clear();
    m_speedDeltaTime = 1;
    if (event.status == SCHttpGetResultStatusBegin)
        m_bytesAtLastSample = event.startPos;
    const char* url = event.urlFile.c_str();
    switch (event.status) {
    case SCHttpGetResultStatusError:
        if (m_delegate)
            m_delegate->onHttpGetError(this, url);
        callScript(m_errorHandler, url);
        break;
    case SCHttpGetResultStatusBegin:
        if (m_delegate)
            m_delegate->onHttpGetBegin(this, url);
        callScript(m_beginHandler, url);
        break;
    case SCHttpGetResultStatusComplete:
        if (m_delegate)
            m_delegate->onHttpGetComplete(this, url);
        callScript(m_completeHandler, url);
        break;
    default:
        break;
    }
}

void SCHttpClient::processOfRequest(float)
{
    std::deque<PostOutcome> outcomes;
    {
        std::lock_guard<std::mutex> guard(m_eventLock);
        outcomes.swap(m_postOutcomes);
    }
    // Done polling once nothing is queued, running or left to report; looked at every frame,
    // since the worker may still be finishing its job when its outcome is taken.
    bool idle;
    {
        std::lock_guard<std::mutex> jobs(m_jobLock);
        std::lock_guard<std::mutex> events(m_eventLock);
        idle = idleLocked() && m_postOutcomes.empty();
    }
    if (idle)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfRequest), this);
    for (PostOutcome& outcome : outcomes) {
        if (outcome.failed) {
            if (m_delegate)
                m_delegate->onHttpRequestError(this, outcome.request);
            continue;
        }
        // Streams are made here, on the main thread, so that their reference counts are never
        // touched by two threads.
        for (const std::vector<unsigned char>& bytes : outcome.replies) {
            auto* stream = new SCDataTransStream();
            if (bytes.size() <= 2 || stream->write(bytes.data() + 2, static_cast<unsigned short>(bytes.size() - 2)))
                SCMessageCenter::getSingleton()->addMessage(stream);
            stream->release();
        }
    }
}

}  // namespace VIZeridu
