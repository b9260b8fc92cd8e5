// The texture cache's loader thread: it decodes requested image files and queues the images
// for the main thread. It never touches GL, reference counts or the cache's dictionary.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "CCImage.h"
#include "CCObject.h"
#include "CCWorkerQueue.h"

namespace core2d {

// One asynchronous request, as the caller made it.
struct _AsyncStruct {
    std::string filename;  // the caller's path: the cache key and the source of the format
    std::string fullPath;  // where the file is read, resolved on the main thread
    // Retained by the cache until the request is answered, on the main thread only: a holder
    // would let the loader thread release it when a request dies there.
    CCObject* target = nullptr;
    SEL_CallFuncO selector = nullptr;
    int keepMode = 0;
};

// A decoded request; a null image means the request failed.
struct _ImageInfo {
    std::unique_ptr<_AsyncStruct> asyncStruct;
    std::unique_ptr<CCImage> image;
    EImageFormat imageType = kCCImageFormatPNG;
};

class CCTextureLoader {
public:
    CCTextureLoader() = default;
    // Stops the thread after the file it is decoding; requests and results not yet taken are
    // handed back through takeLeftovers first, so their targets can be answered.
    ~CCTextureLoader();
    CCTextureLoader(const CCTextureLoader&) = delete;
    CCTextureLoader& operator=(const CCTextureLoader&) = delete;

    // Starts the thread; false when it cannot be started.
    bool start();
    void push(std::unique_ptr<_AsyncStruct> request);
    // The oldest decoded result, or null.
    std::unique_ptr<_ImageInfo> popResult();
    // Stops the thread and returns every request it had not finished, as failed results,
    // after the decoded ones.
    std::deque<std::unique_ptr<_ImageInfo>> stop();

private:
    CCWorkerQueue<std::unique_ptr<_AsyncStruct>, std::unique_ptr<_ImageInfo>> m_queue;
};

}  // namespace core2d
