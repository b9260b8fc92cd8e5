#include "CCTextureLoader.h"

#include <system_error>

#include "CCThread.h"

namespace core2d {

namespace {

// The decoder to use, from the caller's name; false for names that are no image the loader reads.
bool imageTypeForName(const std::string& name, EImageFormat& type)
{
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (has(".jpg") || has(".jpeg") || has(".jp")) {
        type = kCCImageFormatJPG;
        return true;
    }
    if (has(".png") || has(".PNG") || has(".pn")) {
        type = kCCImageFormatPNG;
        return true;
    }
    return false;
}

}  // namespace

CCTextureLoader::~CCTextureLoader()
{
    stop();
}

bool CCTextureLoader::start()
{
    try {
        m_thread = std::thread(&CCTextureLoader::loadImage, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CCTextureLoader::push(std::unique_ptr<_AsyncStruct> request)
{
    {
        std::lock_guard<std::mutex> guard(m_requestMutex);
        m_requests.push_back(std::move(request));
    }
    m_wake.post();
}

std::unique_ptr<_ImageInfo> CCTextureLoader::popResult()
{
    std::lock_guard<std::mutex> guard(m_resultMutex);
    if (m_results.empty())
        return nullptr;
    std::unique_ptr<_ImageInfo> info = std::move(m_results.front());
    m_results.pop_front();
    return info;
}

std::deque<std::unique_ptr<_ImageInfo>> CCTextureLoader::stop()
{
    if (m_thread.joinable()) {
        m_wake.stop();
        m_thread.join();
    }
    std::deque<std::unique_ptr<_ImageInfo>> left;
    left.swap(m_results);
    for (auto& request : m_requests) {
        left.push_back(std::make_unique<_ImageInfo>());
        left.back()->asyncStruct = std::move(request);
    }
    m_requests.clear();
    return left;
}

void CCTextureLoader::loadImage()
{
    CCThread thread;
    thread.createAutoreleasePool();
    while (m_wake.wait() != CCWorkerWakeup::kStopped) {
        std::unique_ptr<_AsyncStruct> request;
        {
            std::lock_guard<std::mutex> guard(m_requestMutex);
            if (m_requests.empty())
                continue;
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        auto info = std::make_unique<_ImageInfo>();
        if (imageTypeForName(request->filename, info->imageType)) {
            auto image = std::make_unique<CCImage>();
            if (image->initWithImageFileThreadSafe(request->fullPath.c_str(), info->imageType))
                info->image = std::move(image);
        }
        info->asyncStruct = std::move(request);
        std::lock_guard<std::mutex> guard(m_resultMutex);
        m_results.push_back(std::move(info));
    }
    // What is left is answered by the main thread.
}

}  // namespace core2d
