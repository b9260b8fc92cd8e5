/*
 * Runs HTTP downloads and stream requests on a worker thread and relays their results on the main
 * thread. getFile and requestWithStream start the worker, schedule a per-frame poller and queue a
 * job, which the worker runs through excutable. Download events go into m_events and running
 * progress into m_progress, both under m_eventLock. processOfGet takes one event per frame,
 * reports progress and a smoothed speed, and calls the script handlers. processOfRequest turns
 * request outcomes into streams for the message centre. Each poller unschedules itself once
 * nothing is left to do or report.
 */
#include "SCHttpClient.h"

#include <climits>
#include <string>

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
    // Only the upper bound is clamped; it is used for speed values computed in 64 bits.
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
    // The lambda runs on the worker for each job and points m_servedJob at that job only while
    // excutable runs.
    return m_queue.start([this](Job& job) {
        t_worker = this;
        m_servedJob = &job;
        excutable();
        m_servedJob = nullptr;
    });
}

void SCHttpClient::terminateThread()
{
    // Jobs and outcomes left behind are dropped: stop() forgets them anyway.
    m_queue.stop();
    threadFinally();
}

void SCHttpClient::threadFinally()
{
    // Nothing to tidy: the worker has been joined, and the next start readies its wake-up.
}

void SCHttpClient::getFile(const char* url, const char* savePath)
{
    // When the worker can't start, the request is dropped with no event reported.
    if (!url || !savePath || !threadInit())
        return;
    // The poller is scheduled before the job is queued, so it is already running when the worker
    // first reports.
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCHttpClient::processOfGet), this, 0, false);
    Job job;
    job.operation = SCHttpOperationDownload;
    job.download.urlFile = url;
    job.download.saveFile = savePath;
    m_queue.push(std::move(job));
}

void SCHttpClient::requestWithStream(const char* host, short port, SCDataTransStream* stream)
{
    if (!host || !stream || !threadInit())
        return;
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(SCHttpClient::processOfRequest), this, 0,
                                                    false);
    Job job;
    job.operation = SCHttpOperationRequest;
    job.post.ip = host;
    job.post.port = port;
    // The stream's bytes and cursors are copied into the job, so the caller may change or release
    // its stream at once.
    job.post.stream = *stream;
    m_queue.push(std::move(job));
}

void SCHttpClient::stop()
{
    // The worker is ended before the events are cleared, so nothing arrives after the clear.
    terminateThread();
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfGet), this);
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfRequest), this);
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_events.clear();
    m_progress = SCHttpGetDetail();
}

void SCHttpClient::excutable()
{
    // Only the worker, while serving a job, gets past this check; called from any other thread,
    // excutable does nothing.
    if (t_worker != this || !m_servedJob)
        return;
    Job& job = *m_servedJob;
    if (job.operation == SCHttpOperationDownload)
        doHttpGet(job.download.urlFile.c_str(), job.download.saveFile.c_str());
    else
        doHttpRequest(job.post);
}

void SCHttpClient::pushEvent(SCHttpGetResultStatus status, const char* url, int startPos)
{
    SCHttpGetDetail event;
    event.status = status;
    event.urlFile = url;
    event.startPos = startPos;
    std::lock_guard<std::mutex> guard(m_eventLock);
    // A begin or a completion clears stale progress; an error leaves it as it was.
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
    // Only the latest figures are kept; processOfGet shows whatever is current when it polls.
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
    // m_speedDeltaTime counts down by frame time; when it reaches 0, a speed sample is taken and
    // the countdown restarts at 1 second.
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
                // The oldest sample is dropped first, so at most 5 are kept.
                if (m_speedSamples.size() >= 5)
                    m_speedSamples.pop_front();
                for (int sample : m_speedSamples)
                    sum += sample;
                // fresh is the bytes since the last sample. Example: with samples 100 and 200 and
                // fresh 600, the new sample is (300+600)/3 = 300, and the reported speed is
                // (100+200+300)/3 = 200.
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
    // The delegate is called after the lock is released, so it may call back into the client.
    if (progress.status == SCHttpGetResultStatusGetting && m_delegate) {
        m_delegate->onHttpGetProgress(this, progress.urlFile.c_str(), progress.total, progress.current);
        if (speed >= 0)
            m_delegate->onHttpGetSpeed(this, progress.urlFile.c_str(), speed);
    }
    // Done polling once nothing is queued, running or left to report. Looked at every frame:
    // the worker may still be finishing its job when its last report is taken.
    bool idle = !m_queue.isBusy();
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        idle = idle && m_events.empty() && m_progress.status != SCHttpGetResultStatusGetting;
    }
    if (idle)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(SCHttpClient::processOfGet), this);
    if (!haveEvent)
        return;

    // Each event restarts speed sampling. After a begin, bytes are counted from startPos, so a
    // resumed download's earlier bytes don't count as speed.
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
    // Outcomes are taken before the idle check, so an outcome finished this frame is still
    // reported.
    std::deque<PostOutcome> outcomes = m_queue.takeResults();
    // Done polling once nothing is queued, running or left to report; looked at every frame,
    // since the worker may still be finishing its job when its outcome is taken.
    if (m_queue.isIdle())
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
            // The first 2 bytes of each reply are its own size field. They are skipped because the
            // new stream has its own size field, which write updates.
            if (bytes.size() <= 2 || stream->write(bytes.data() + 2, static_cast<unsigned short>(bytes.size() - 2)))
                SCMessageCenter::getSingleton()->addMessage(stream);
            // The reference from new is released after the hand-over.
            stream->release();
        }
    }
}

}  // namespace VIZeridu
