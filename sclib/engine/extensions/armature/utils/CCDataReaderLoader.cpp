/*
 * Reads and parses armature configuration files on a worker thread and hands the results back to
 * the caller. push queues a request, the worker runs readAndParse on it and queues the result, and
 * the caller collects results with popParsed or waitParsed. Each result owns its request and a
 * fresh _DataInfo that points back at that request, so the two travel together. stop ends the
 * worker and returns every request not yet collected.
 */
#include "CCDataReaderLoader.h"

namespace core2d {

std::unique_ptr<_ParsedRequest> CCDataReaderLoader::readAndParse(std::unique_ptr<_AsyncStructExt> request)
{
    request->fileContent = CCDataReaderHelper::readConfigFile(request->fullPath, request->configType);

    auto parsed = std::make_unique<_ParsedRequest>();
    parsed->dataInfo = std::make_unique<_DataInfo>();
    _DataInfo* dataInfo = parsed->dataInfo.get();
    // This raw pointer stays valid after the request is moved into parsed below, because moving a
    // unique_ptr keeps the object at the same address.
    dataInfo->request = request.get();
    dataInfo->configFile = request->configFile;
    dataInfo->baseDir = request->baseDir;
    CCDataReaderHelper::parse(request->configType, request->fileContent, dataInfo);
    // The text is not needed any more; a queue of parsed large files should not hold it.
    std::string().swap(request->fileContent);
    parsed->request = std::move(request);
    return parsed;
}

CCDataReaderLoader::~CCDataReaderLoader()
{
    // Any requests still queued are returned by stop and dropped here, so they are never parsed or
    // delivered.
    stop();
}

bool CCDataReaderLoader::start()
{
    // The lambda runs on the worker thread, one request at a time in queue order.
    return m_queue.start(
        [this](std::unique_ptr<_AsyncStructExt>& request) { m_queue.pushResult(readAndParse(std::move(request))); });
}

void CCDataReaderLoader::push(std::unique_ptr<_AsyncStructExt> request)
{
    m_queue.push(std::move(request));
}

std::unique_ptr<_ParsedRequest> CCDataReaderLoader::popParsed()
{
    std::unique_ptr<_ParsedRequest> parsed;
    m_queue.popResult(parsed);
    return parsed;
}

std::unique_ptr<_ParsedRequest> CCDataReaderLoader::waitParsed()
{
    std::unique_ptr<_ParsedRequest> parsed;
    m_queue.waitResult(parsed);
    return parsed;
}

std::vector<std::unique_ptr<_AsyncStructExt>> CCDataReaderLoader::stop()
{
    auto left = m_queue.stop();
    std::vector<std::unique_ptr<_AsyncStructExt>> requests;
    // Parsed results are older than the requests still waiting, so putting them first keeps
    // arrival order; each result's _DataInfo is freed with it.
    for (auto& parsed : left.results)
        requests.push_back(std::move(parsed->request));
    for (auto& request : left.requests)
        requests.push_back(std::move(request));
    return requests;
}

}  // namespace core2d
