// The armature reader's loader thread: it reads and parses queued configuration files in
// arrival order and queues each parse's context for the main thread. It never calls game or
// script code, never loads textures and never touches a request's target.
#pragma once

#include <memory>
#include <vector>

#include "CCDataReaderHelper.h"
#include "CCWorkerQueue.h"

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
    // The oldest parsed request, waiting for the thread while it has one to finish; null when
    // it has none.
    std::unique_ptr<_ParsedRequest> waitParsed();
    // Ends the thread once it has finished the file it is on, and returns every request it
    // had not handed over yet, parsed or not, in arrival order.
    std::vector<std::unique_ptr<_AsyncStructExt>> stop();

private:
    // Runs on the loader thread: the request's file read and parsed into a context of its own.
    static std::unique_ptr<_ParsedRequest> readAndParse(std::unique_ptr<_AsyncStructExt> request);

    CCWorkerQueue<std::unique_ptr<_AsyncStructExt>, std::unique_ptr<_ParsedRequest>> m_queue;
};

}  // namespace core2d
