#include "CCDataReaderLoader.h"

#include <system_error>

#include "CCThread.h"

namespace core2d {

CCDataReaderLoader::~CCDataReaderLoader()
{
    stop();
}

bool CCDataReaderLoader::start()
{
    try {
        s_loadingThread = std::thread(&CCDataReaderLoader::loadData, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CCDataReaderLoader::push(std::unique_ptr<_AsyncStructExt> request)
{
    {
        std::lock_guard<std::mutex> lock(s_requestQueueMutex);
        s_requestQueue.push_back(std::move(request));
    }
    s_sleepCondition.notify_one();
}

std::unique_ptr<_ParsedRequest> CCDataReaderLoader::popParsed()
{
    std::lock_guard<std::mutex> lock(s_parsedQueueMutex);
    if (s_parsedQueue.empty())
        return nullptr;
    std::unique_ptr<_ParsedRequest> parsed = std::move(s_parsedQueue.front());
    s_parsedQueue.pop_front();
    return parsed;
}

std::vector<std::unique_ptr<_AsyncStructExt>> CCDataReaderLoader::stop()
{
    if (s_loadingThread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(s_requestQueueMutex);
            need_quit = true;
        }
        s_sleepCondition.notify_one();
        s_loadingThread.join();
    }
    std::vector<std::unique_ptr<_AsyncStructExt>> left;
    for (auto& parsed : s_parsedQueue)
        left.push_back(std::move(parsed->request));
    s_parsedQueue.clear();
    for (auto& request : s_requestQueue)
        left.push_back(std::move(request));
    s_requestQueue.clear();
    return left;
}

void CCDataReaderLoader::loadData()
{
    CCThread thread;
    thread.createAutoreleasePool();
    for (;;) {
        std::unique_ptr<_AsyncStructExt> request;
        {
            std::unique_lock<std::mutex> lock(s_requestQueueMutex);
            s_sleepCondition.wait(lock, [this] { return need_quit || !s_requestQueue.empty(); });
            if (need_quit)
                return;  // what is left is dropped by the main thread
            request = std::move(s_requestQueue.front());
            s_requestQueue.pop_front();
        }

        request->fileContent = CCDataReaderHelper::readConfigFile(request->configFile, request->configType);

        auto parsed = std::make_unique<_ParsedRequest>();
        parsed->dataInfo = std::make_unique<_DataInfo>();
        _DataInfo* dataInfo = parsed->dataInfo.get();
        dataInfo->request = request.get();
        dataInfo->configFile = request->configFile;
        dataInfo->baseDir = request->baseDir;
        CCDataReaderHelper::parse(request->configType, request->fileContent, dataInfo);
        // The text is not needed any more; a queue of parsed large files should not hold it.
        std::string().swap(request->fileContent);
        parsed->request = std::move(request);

        std::lock_guard<std::mutex> lock(s_parsedQueueMutex);
        s_parsedQueue.push_back(std::move(parsed));
    }
}

}  // namespace core2d
