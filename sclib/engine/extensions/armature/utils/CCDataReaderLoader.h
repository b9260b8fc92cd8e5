// The armature reader's loader thread: it reads and parses queued configuration files in
// arrival order and queues each parse's context for the main thread. It never calls game or
// script code, never loads textures and never touches a request's target.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CCDataReaderHelper.h"

namespace core2d {

// A parsed request on its way to the main thread; dataInfo->request points at request.
struct _ParsedRequest {
    std::unique_ptr<_AsyncStructExt> request;
    std::unique_ptr<_DataInfo> dataInfo;
};

class CCDataReaderLoader {
public:
    CCDataReaderLoader() = default;
    ~CCDataReaderLoader();
    CCDataReaderLoader(const CCDataReaderLoader&) = delete;
    CCDataReaderLoader& operator=(const CCDataReaderLoader&) = delete;

    // Starts the thread; false when it cannot be started.
    bool start();
    void push(std::unique_ptr<_AsyncStructExt> request);
    // The oldest parsed request, or null.
    std::unique_ptr<_ParsedRequest> popParsed();
    // Ends the thread once it has finished the file it is on, and returns every request it
    // had not handed over yet, parsed or not, in arrival order.
    std::vector<std::unique_ptr<_AsyncStructExt>> stop();

private:
    void loadData();

    // Requests and the worker's sleep share one lock: a request queued while the worker is
    // about to wait is seen by the wait's own check, so no wake-up is lost.
    std::mutex s_requestQueueMutex;
    std::condition_variable s_sleepCondition;
    std::deque<std::unique_ptr<_AsyncStructExt>> s_requestQueue;
    bool need_quit = false;

    std::mutex s_parsedQueueMutex;
    std::deque<std::unique_ptr<_ParsedRequest>> s_parsedQueue;

    std::thread s_loadingThread;
};

}  // namespace core2d
