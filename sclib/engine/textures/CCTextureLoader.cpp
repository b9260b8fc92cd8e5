#include "CCTextureLoader.h"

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

// Runs on the loader thread: the request's image decoded, or a failed result.
std::unique_ptr<_ImageInfo> decode(std::unique_ptr<_AsyncStruct> request)
{
    auto info = std::make_unique<_ImageInfo>();
    if (imageTypeForName(request->filename, info->imageType)) {
        auto image = std::make_unique<CCImage>();
        if (image->initWithImageFileThreadSafe(request->fullPath.c_str(), info->imageType))
            info->image = std::move(image);
    }
    info->asyncStruct = std::move(request);
    return info;
}

}  // namespace

CCTextureLoader::~CCTextureLoader()
{
    stop();
}

bool CCTextureLoader::start()
{
    return m_queue.start(
        [this](std::unique_ptr<_AsyncStruct>& request) { m_queue.pushResult(decode(std::move(request))); });
}

void CCTextureLoader::push(std::unique_ptr<_AsyncStruct> request)
{
    m_queue.push(std::move(request));
}

std::unique_ptr<_ImageInfo> CCTextureLoader::popResult()
{
    std::unique_ptr<_ImageInfo> info;
    m_queue.popResult(info);
    return info;
}

std::deque<std::unique_ptr<_ImageInfo>> CCTextureLoader::stop()
{
    auto left = m_queue.stop();
    // Requests never decoded are answered as failed ones, after the decoded.
    for (auto& request : left.requests) {
        left.results.push_back(std::make_unique<_ImageInfo>());
        left.results.back()->asyncStruct = std::move(request);
    }
    return std::move(left.results);
}

}  // namespace core2d
