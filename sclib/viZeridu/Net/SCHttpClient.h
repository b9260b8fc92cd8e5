// An HTTP/1.1 client on the engine's socket connection with one worker thread. It downloads a
// URL into a local file, continuing a partial file with a byte range and following redirects,
// and it posts engine command streams in a small envelope, handing the streams of the reply to
// the message centre. Results reach the main thread through two per-frame pollers.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CCWorkerQueue.h"
#include "SCDataTransStream.h"
#include "SCString.h"

namespace VIZeridu {

enum SCHttpOperation {
    SCHttpOperationRequest = 0,   // post a stream
    SCHttpOperationDownload = 1,  // download a file
};

enum SCHttpGetResultStatus : unsigned int {
    SCHttpGetResultStatusError = 0,
    SCHttpGetResultStatusBegin = 1,
    SCHttpGetResultStatusGetting = 2,
    SCHttpGetResultStatusComplete = 3,
};

// A download job, and a download event reported from it.
struct SCHttpGetDetail {
    SCHttpGetResultStatus status = SCHttpGetResultStatusError;
    std::string urlFile;
    std::string saveFile;
    int total = 0;     // bytes of the whole file, once known
    int current = 0;   // bytes of it on disk
    int startPos = 0;  // where this download resumed
};

// A post job.
struct SCHttpRequestDetail {
    std::string ip;
    short port = 0;
    SCDataTransStream stream;
};

class SCHttpClient;

// Told on the main thread what became of downloads and posts.
class SCHttpClientDelegate {
public:
    virtual ~SCHttpClientDelegate() = default;
    virtual void onHttpGetError(SCHttpClient* client, const char* url) { (void)client, (void)url; }
    virtual void onHttpGetBegin(SCHttpClient* client, const char* url) { (void)client, (void)url; }
    virtual void onHttpGetProgress(SCHttpClient* client, const char* url, int total, int current)
    {
        (void)client, (void)url, (void)total, (void)current;
    }
    virtual void onHttpGetSpeed(SCHttpClient* client, const char* url, int bytesPerSecond)
    {
        (void)client, (void)url, (void)bytesPerSecond;
    }
    virtual void onHttpGetComplete(SCHttpClient* client, const char* url) { (void)client, (void)url; }
    virtual void onHttpRequestError(SCHttpClient* client, SCHttpRequestDetail& request) { (void)client, (void)request; }
};

class SCHttpClient : public core2d::CCObject {
public:
    // Deepest chain of redirects a download follows.
    static constexpr int kMaxRedirects = 5;
    // Longest wait for the server while connecting, sending or receiving.
    static constexpr int kTimeOutMs = 30000;

    SCHttpClient();
    ~SCHttpClient() override;

    void setDelegate(SCHttpClientDelegate* delegate) { m_delegate = delegate; }
    SCHttpClientDelegate* getDelegate() const { return m_delegate; }
    // Script functions called with the URL on download error, begin and completion; 0 for none.
    void setScriptHandlers(int errorHandler, int beginHandler, int completeHandler);

    // Queues a download of url into the local file savePath. Main thread.
    void getFile(const char* url, const char* savePath);
    // Queues a post of a copy of the stream to host:port. Main thread.
    void requestWithStream(const char* host, short port, SCDataTransStream* stream);
    // Ends the worker (a job under way is abandoned quietly), unschedules both pollers and drops
    // every queued job and report.
    void stop();

    // Starts the worker (true when it runs), ends it, and tidies after it.
    bool threadInit();
    void terminateThread();
    void threadFinally();
    // Runs the job the worker has taken; returns at once on any other thread.
    void excutable();

    // Splits "http://host:port/path" (scheme optional, any case). False without a path; the
    // port is left as it was when the URL names none.
    static bool getParamsFromUrl(const char* url, SCString& host, unsigned short& port, SCString& path);
    // The whole post: the request head for host:port followed by the envelope and the stream's
    // bytes. bodyLength goes in as the stream's size and comes out as the body's size. False when
    // the body does not fit the envelope's 16-bit length.
    static bool makeResponseMsg(const unsigned char* stream, uint32_t& bodyLength, const char* proxyAddress,
                                const char* host, unsigned short proxyPort, unsigned short port,
                                const char* httpVersion, std::string& out);

    void processOfGet(float dt);
    void processOfRequest(float dt);

protected:
    void doHttpGet(const char* url, const char* path);
    void doHttpRequest(SCHttpRequestDetail& request);

    void pushErrorOfGet(const char* url);
    void pushBeginOfGet(const char* url, int startPos);
    void pushCompletedOfGet(const char* url);
    void pushGetting(const char* url, int total, int current);

private:
    // What became of one post, handed from the worker to the main thread.
    struct PostOutcome {
        bool failed = false;
        SCHttpRequestDetail request;
        std::vector<std::vector<unsigned char>> replies;  // the bytes of each reply stream
    };
    enum class GetResult { Done, Failed, Stopped };
    // One queued job: a download or a post, served in the order the main thread queued them.
    struct Job {
        SCHttpOperation operation = SCHttpOperationDownload;
        SCHttpGetDetail download;
        SCHttpRequestDetail post;
    };

    GetResult download(const std::string& url, const std::string& path, int depth);
    void pushEvent(SCHttpGetResultStatus status, const char* url, int startPos);
    bool stopRequested() const { return m_queue.isStopping(); }
    void callScript(int handler, const char* url);

    SCHttpClientDelegate* m_delegate = nullptr;
    int m_errorHandler = 0;
    int m_beginHandler = 0;
    int m_completeHandler = 0;

    // Jobs in, post outcomes out; a stop also ends the worker's connect, send or wait at once.
    core2d::CCWorkerQueue<Job, PostOutcome> m_queue;
    Job* m_servedJob = nullptr;  // the worker's alone: the job excutable() runs

    // Download reports: written by the worker, taken by the main thread. The progress is one
    // slot that later news overwrites.
    std::mutex m_eventLock;
    std::deque<SCHttpGetDetail> m_events;
    SCHttpGetDetail m_progress;  // status Getting while it holds news

    // The download speed shown to the delegate: a running mean over up to 5 one-second samples.
    float m_speedDeltaTime = 1;
    std::deque<int> m_speedSamples;
    int64_t m_bytesAtLastSample = 0;
};

}  // namespace VIZeridu
