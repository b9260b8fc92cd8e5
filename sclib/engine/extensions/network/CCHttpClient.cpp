#include "CCHttpClient.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>

#include <curl/curl.h>

#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "CCMemoryAdvice.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"
#include "CCWorkerQueue.h"

namespace core2d {

namespace {

CCHttpClient* s_instance = nullptr;

// Bytes libcurl hands over at once: fewer, larger chunks for large bodies.
constexpr long kReceiveBufferSize = 2 * 1024 * 1024;
// Buffers from this size on are backed by large pages where the platform can.
constexpr size_t kLargeBuffer = 4u << 20;
// The most header bytes one reply may have.
constexpr size_t kMaxHeaderSize = 1u << 20;

struct Sink {
    std::vector<char>* bytes;
    CURL* curl;                  // set for the body: asked for the announced length
    size_t limit;                // the most bytes this sink takes
    const CCWorkerWakeup* wake;  // a stop ends the transfer at the next chunk
    bool tooLarge = false;
};

// Makes room for at least `needed` bytes, ahead of time for an announced length (never past the
// limit, so a false announcement cannot claim more), else doubling.
void makeRoom(Sink& sink, size_t needed)
{
    std::vector<char>& bytes = *sink.bytes;
    if (needed <= bytes.capacity())
        return;
    size_t room = std::max(needed, bytes.capacity() * 2);
    curl_off_t length = -1;
    if (sink.curl && bytes.empty() &&
        curl_easy_getinfo(sink.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
        room = std::max(room, static_cast<size_t>(std::min<curl_off_t>(length, static_cast<curl_off_t>(sink.limit))));
    room = std::min(room, std::max(needed, sink.limit));
    bytes.reserve(room);
    if (room >= kLargeBuffer)
        ccAdviseLargeBuffer(bytes.data(), bytes.capacity());
}

size_t appendChunk(char* data, size_t size, size_t count, void* userdata)
{
    auto* sink = static_cast<Sink*>(userdata);
    const size_t n = size * count;
    if (sink->wake && sink->wake->isStopped())
        return 0;  // ends the transfer at once
    if (n > sink->limit - sink->bytes->size()) {
        sink->tooLarge = true;
        return 0;  // ends the transfer as a failure
    }
    try {
        makeRoom(*sink, sink->bytes->size() + n);
        sink->bytes->insert(sink->bytes->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return n;
}

// How long libcurl may sleep between looks at its transfer; a stop wakes it sooner.
constexpr int kPollMs = 1000;

// What one transfer needs to know of the client, read on the worker.
struct TransferSettings {
    long connectTimeout;
    long readTimeout;
    bool verifySSL;
    size_t maxBodySize;
    CURLM* multi;                 // the worker's; its sleep is what a stop cuts short
    const CCWorkerWakeup* wake;
};

// One easy handle with its header list, both freed when the transfer is over.
class CURLRaii {
public:
    CURLRaii(CCHttpResponse* response, const TransferSettings& settings)
        : m_curl(curl_easy_init()),
          m_body{&response->responseData, m_curl, settings.maxBodySize, settings.wake},
          m_header{&response->responseHeader, nullptr, kMaxHeaderSize, settings.wake}
    {
    }
    ~CURLRaii()
    {
        if (m_curl)
            curl_easy_cleanup(m_curl);
        if (m_headers)
            curl_slist_free_all(m_headers);
    }
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    template <class T>
    bool setOption(CURLoption option, T value)
    {
        return curl_easy_setopt(m_curl, option, value) == CURLE_OK;
    }

    // The options every transfer shares; false when one of them cannot be set.
    bool init(CCHttpRequest* request, char* errorText, const TransferSettings& settings)
    {
        if (!m_curl)
            return false;
        m_errorText = errorText;
        for (const std::string& line : request->headers) {
            curl_slist* grown = curl_slist_append(m_headers, line.c_str());
            if (!grown)
                return false;
            m_headers = grown;
        }
        bool ok = setOption(CURLOPT_ERRORBUFFER, errorText) && setOption(CURLOPT_TIMEOUT, settings.readTimeout) &&
                  setOption(CURLOPT_CONNECTTIMEOUT, settings.connectTimeout) && setOption(CURLOPT_NOSIGNAL, 1L) &&
                  setOption(CURLOPT_URL, request->url.c_str()) &&
                  setOption(CURLOPT_WRITEFUNCTION, appendChunk) && setOption(CURLOPT_WRITEDATA, &m_body) &&
                  setOption(CURLOPT_HEADERFUNCTION, appendChunk) && setOption(CURLOPT_HEADERDATA, &m_header) &&
                  setOption(CURLOPT_BUFFERSIZE, kReceiveBufferSize);
        if (ok && !settings.verifySSL)
            ok = setOption(CURLOPT_SSL_VERIFYPEER, 0L) && setOption(CURLOPT_SSL_VERIFYHOST, 0L);
        if (ok && m_headers)
            ok = setOption(CURLOPT_HTTPHEADER, m_headers);
        return ok;
    }

    bool setBody(const std::vector<char>& body)
    {
        // An empty body is still given as bytes: without any, libcurl would read the body from
        // standard input.
        return setOption(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data()) &&
               setOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }

    // Succeeds only when libcurl reports no error and the server answered exactly 200. The
    // transfer runs on the worker's multi handle, so that a stop ends it at once, also while it
    // is still connecting.
    bool perform(const TransferSettings& settings, int& responseCode)
    {
        if (curl_multi_add_handle(settings.multi, m_curl) != CURLM_OK)
            return false;
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;
        int running = 1;
        while (running && !settings.wake->isStopped()) {
            if (curl_multi_perform(settings.multi, &running) != CURLM_OK)
                break;
            if (running)
                curl_multi_poll(settings.multi, nullptr, 0, kPollMs, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(settings.multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl)
                result = message->data.result;
        curl_multi_remove_handle(settings.multi, m_curl);
        if (m_body.tooLarge || m_header.tooLarge) {
            std::snprintf(m_errorText, CURL_ERROR_SIZE, "reply %s larger than %zu bytes",
                          m_body.tooLarge ? "body" : "header", m_body.tooLarge ? m_body.limit : m_header.limit);
            // Nobody reads the part of an oversized reply: its memory goes back at once.
            std::vector<char>().swap(*m_body.bytes);
            std::vector<char>().swap(*m_header.bytes);
            return false;
        }
        if (result != CURLE_OK)
            return false;
        long code = 0;
        if (curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
            return false;
        responseCode = static_cast<int>(code);
        return code == 200;
    }

private:
    CURL* m_curl;
    Sink m_body;
    Sink m_header;
    curl_slist* m_headers = nullptr;
    char* m_errorText = nullptr;  // libcurl's error buffer, CURL_ERROR_SIZE bytes
};

bool processRequest(CCHttpRequest* request, CCHttpResponse* response, char* errorText,
                    const TransferSettings& settings)
{
    CURLRaii curl(response, settings);
    if (!curl.init(request, errorText, settings))
        return false;
    bool ok = false;
    switch (request->requestType) {
    case CCHttpRequest::kHttpGet:
        ok = curl.setOption(CURLOPT_FOLLOWLOCATION, 1L);
        break;
    case CCHttpRequest::kHttpPost:
        ok = curl.setOption(CURLOPT_POST, 1L) && curl.setBody(request->requestData);
        break;
    case CCHttpRequest::kHttpPut:
        ok = curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT") && curl.setBody(request->requestData);
        break;
    case CCHttpRequest::kHttpDelete:
        ok = curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE") && curl.setOption(CURLOPT_FOLLOWLOCATION, 1L);
        break;
    default:
        break;
    }
    return ok && curl.perform(settings, response->responseCode);
}

}  // namespace

// The queues and the thread, made on the first send. The worker never touches reference
// counts or the scheduler: requests (each with the reference taken by send) and responses
// (each with its creation reference) pass between the threads with the reference they hold.
struct CCHttpClient::Worker {
    CCWorkerQueue<CCHttpRequest*, CCHttpResponse*> queue;
    CURLM* multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Worker()
    {
        if (multi)
            curl_multi_cleanup(multi);
    }
};

CCHttpClient* CCHttpClient::getInstance()
{
    if (!s_instance)
        s_instance = new CCHttpClient();
    return s_instance;
}

void CCHttpClient::destroyInstance()
{
    CCHttpClient* instance = s_instance;
    if (!instance)
        return;
    s_instance = nullptr;
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks),
                                                      instance);
    instance->release();  // the reference of its own new, with the shared pointer
}

CCHttpClient::CCHttpClient()
{
    CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this,
                                                    0, true);
}

CCHttpClient::~CCHttpClient()
{
    if (s_instance == this)
        s_instance = nullptr;
    if (!m_worker)
        return;
    // A transfer under way sleeps in libcurl's poll: woken, it sees the stop and ends.
    CURLM* multi = m_worker->multi;
    auto left = m_worker->queue.stop([multi] {
        if (multi)
            curl_multi_wakeup(multi);
    });
    // The worker is gone: what it left is released here, on the main thread.
    for (CCHttpRequest* request : left.requests)
        request->release();  // send's reference, carried through the queue as a plain pointer
    for (CCHttpResponse* response : left.results)
        response->release();  // the worker's new, carried through the queue as a plain pointer
}

void CCHttpClient::lazyInitThreadSemphore()
{
    if (m_worker)
        return;
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_worker = std::make_unique<Worker>();
    m_worker->multi = curl_multi_init();
    if (!m_worker->multi)
        return;  // requests then wait unanswered, as when no thread can be started
    m_worker->queue.start([this](CCHttpRequest*& request) { serveRequest(request); });
}

void CCHttpClient::send(CCHttpRequest* request)
{
    lazyInitThreadSemphore();
    if (!request)
        return;
    ++m_pendingCount;
    request->retain();  // by hand: the worker must not touch counts; its response takes this one over
    m_worker->queue.push(request);
    // The dispatcher runs while an answer is expected; the worker cannot resume it itself.
    CCScheduler::sharedScheduler()->resumeTarget(this);
}

void CCHttpClient::serveRequest(CCHttpRequest* request)
{
    Worker& w = *m_worker;
    auto* response = new CCHttpResponse(request);
    // Every transfer starts with an empty error text, so a failure never shows another
    // request's error.
    w.errorText[0] = '\0';
    if (request->requestType >= CCHttpRequest::kHttpGet && request->requestType <= CCHttpRequest::kHttpDelete) {
        const size_t maxBody = request->maxBodySize ? request->maxBodySize : m_maxBodySize.load();
        const TransferSettings settings{m_timeoutForConnect, m_timeoutForRead, m_verifySSL, maxBody, w.multi,
                                        &w.queue.wakeup()};
        response->succeeded = processRequest(request, response, w.errorText, settings);
        if (!response->succeeded)
            response->errorBuffer = w.errorText;
    } else {
        response->errorBuffer = "unsupported request type";
    }

    w.queue.pushResult(response);
}

void CCHttpClient::dispatchResponseCallbacks(float)
{
    CCHttpResponse* response = nullptr;
    if (m_worker)
        m_worker->queue.popResult(response);
    // A callback may destroy the client; it stays alive until this call is over.
    CCRefPtr<CCHttpClient> alive(this);
    if (response) {
        --m_pendingCount;
        CCHttpRequest* request = response->getHttpRequest();
        CCObject* target = request->getTarget();
        SEL_HttpResponse selector = request->getSelector();
        if (target && selector)
            (target->*selector)(this, response);
        response->release();  // the worker's new, carried through the queue as a plain pointer
    }
    if (m_pendingCount == 0)
        CCScheduler::sharedScheduler()->pauseTarget(this);
}

}  // namespace core2d
