/*
 * Reads armature configuration files, either at once on the calling thread or by queuing them on
 * CCDataReaderLoader, and dispatches by extension to the XML, JSON or binary reader. Both paths
 * list the path in s_arrConfigFileList, so a file is read once until removeConfigFile unlists it.
 * For queued files, a scheduled main-thread callback takes each parsed result, loads its sprite
 * sheets, updates the progress counters and calls the caller's selector, unscheduling itself when
 * nothing is pending. Decoded records reach CCArmatureDataManager through handOver. finishTrack
 * and appendTimedFrame build frame indices and closing frames for older file versions.
 */
#include "CCDataReaderHelper.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

#include "CCArmatureDataManager.h"
#include "CCCommon.h"
#include "CCDataReaderLoader.h"
#include "CCFileUtils.h"
#include "CCRefPtr.h"
#include "CCScheduler.h"

namespace core2d {

namespace {

CCDataReaderHelper* s_DataReaderHelper = nullptr;
// Paths read or queued, exactly as the callers gave them. Main thread only.
std::vector<std::string> s_arrConfigFileList;
// Selects which of the loader's two fetch calls addDataAsyncCallBack uses.
bool s_waitsForLoader = false;

bool isListed(const std::string& path)
{
    return std::find(s_arrConfigFileList.begin(), s_arrConfigFileList.end(), path) != s_arrConfigFileList.end();
}

std::string baseDirOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // For example, "data/hero.csb" gives "data/", and "hero.csb" gives the empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

constexpr float kPi = 3.14159265f;

// A frame count kept as a float, as a frame number; counts past the int range stop at its ends.
int32_t frameNumber(float frames)
{
    // For example, 7.9 truncates to 7, and 3e9 gives INT_MAX.
    if (frames >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (frames <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int32_t>(frames);
}

// Moves a skew of the earlier frame by a whole turn towards the later one when they lie more
// than half a turn apart.
void makeContinuous(float later, float& earlier)
{
    // For example, later 3.0 and earlier -3.0 lie 6.0 apart, more than pi, so earlier becomes
    // about 3.28, 0.28 from later.
    const float difference = later - earlier;
    if (difference < -kPi)
        earlier -= 2 * kPi;
    else if (difference > kPi)
        earlier += 2 * kPi;
}

}  // namespace

// Registers a record and drops the reader's reference under the manager's lock: once the main
// thread can find the record, the loader thread never touches its reference count again.
template <class T>
void CCDataReaderHelper::handOver(T* data, void (CCArmatureDataManager::*add)(const char*, T*, const char*),
                                  _DataInfo* dataInfo)
{
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    std::lock_guard<std::recursive_mutex> lock(manager->m_dataMutex);
    (manager->*add)(data->name.c_str(), data, dataInfo->configFile.c_str());
    data->release();  // the reader's new: the manager holds the record now, and the lock is still held
}

CCDataReaderHelper* CCDataReaderHelper::sharedDataReaderHelper()
{
    if (!s_DataReaderHelper)
        s_DataReaderHelper = new CCDataReaderHelper();
    return s_DataReaderHelper;
}

void CCDataReaderHelper::purge()
{
    // The list is cleared first, so every path can be read again after a purge.
    s_arrConfigFileList.clear();
    if (auto helper = CCRefPtr<CCDataReaderHelper>::adopt(s_DataReaderHelper)) {
        // The static is nulled before stopLoading, so a call made during it builds a new helper
        // rather than reaching this one.
        s_DataReaderHelper = nullptr;
        helper->stopLoading();
    }
}

CCDataReaderHelper::CCDataReaderHelper() = default;

CCDataReaderHelper::~CCDataReaderHelper()
{
    // stopLoading returns at once when no loader was started, so a helper that only read
    // synchronously is destroyed without touching the scheduler.
    stopLoading();
}

void CCDataReaderHelper::stopLoading()
{
    if (!m_pLoader)
        return;
    // The callback is unscheduled first, so it cannot run on a helper whose loader is gone.
    CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CCDataReaderHelper::addDataAsyncCallBack),
                                                       this);
    // stop hands back the requests that were not finished; their targets still hold the reference
    // taken when the request was queued.
    std::vector<std::unique_ptr<_AsyncStructExt>> dropped = m_pLoader->stop();
    m_pLoader.reset();
    // The counters are reset, so the next queued file starts its progress from zero.
    m_nTotalRequests = 0;
    m_nPendingRequests = 0;
    for (auto& request : dropped)
        CC_SAFE_RELEASE(request->target);  // addDataFromFileAsync's reference, back on the main thread
}

ArmatureConfigType CCDataReaderHelper::configTypeOf(const std::string& filePath)
{
    // The extension runs from the last dot and is compared case-sensitively, so "a.XML" and a path
    // without a dot both give kCCArmatureConfigNone.
    const std::string::size_type dot = filePath.rfind('.');
    if (dot == std::string::npos)
        return kCCArmatureConfigNone;
    const std::string extension = filePath.substr(dot);
    if (extension == ".xml")
        return kCCArmatureConfigXML;
    if (extension == ".json" || extension == ".ExportJson")
        return kCCArmatureConfigJSON;
    if (extension == ".csb")
        return kCCArmatureConfigBinary;
    return kCCArmatureConfigNone;
}

std::string CCDataReaderHelper::readConfigFile(const std::string& fullPath, int32_t configType)
{
    // Binary files open in "rb" so the bytes come unchanged; text formats open in "r".
    const char* mode = configType == kCCArmatureConfigBinary ? "rb" : "r";
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::getFileData(fullPath.c_str(), mode, &size);
    std::string content;
    // A missing or unreadable file gives an empty string, which the binary reader treats as
    // unreadable without logging.
    if (bytes)
        content.assign(reinterpret_cast<const char*>(bytes), size);
    delete[] bytes;
    return content;
}

void CCDataReaderHelper::parse(int32_t configType, const std::string& content, _DataInfo* dataInfo)
{
    switch (configType) {
    case kCCArmatureConfigXML:
        // The XML and JSON readers receive a C string, so their content ends at the first NUL
        // byte; the binary reader receives the full size.
        addDataFromCache(content.c_str(), dataInfo);
        break;
    case kCCArmatureConfigJSON:
        addDataFromJsonCache(content.c_str(), dataInfo);
        break;
    case kCCArmatureConfigBinary:
        addDataFromBinaryCache(content.data(), content.size(), dataInfo);
        break;
    default:
        // Formats without a reader here, and paths without a known extension, add nothing.
        break;
    }
}

void CCDataReaderHelper::addDataFromFile(const char* filePath)
{
    const std::string path = orEmpty(filePath);
    // The path is compared as given, so "a/b.csb" and "./a/b.csb" count as different files; a path
    // that is still queued also returns here.
    if (isListed(path))
        return;
    // The path is listed before reading, so a file that fails to read stays listed as well.
    s_arrConfigFileList.push_back(path);

    const ArmatureConfigType type = configTypeOf(path);
    const std::string content = readConfigFile(CCFileUtils::fullPathFromRelativePath(path.c_str()), type);
    _DataInfo dataInfo;
    dataInfo.configFile = path;
    dataInfo.baseDir = baseDirOf(path);
    parse(type, content, &dataInfo);
}

void CCDataReaderHelper::addDataFromFileAsync(const char* imagePath, const char* plistPath, const char* filePath,
                                              CCObject* target, SEL_SCHEDULE selector)
{
    const std::string path = orEmpty(filePath);
    if (isListed(path)) {
        // A file already read or queued still answers the caller with the current fraction, 1 when
        // nothing is queued. For example, 4 queued with 1 pending gives 0.75.
        if (target && selector) {
            const float progress = m_nTotalRequests == 0 && m_nPendingRequests == 0
                                       ? 1.0f
                                       : float(m_nTotalRequests - m_nPendingRequests) / float(m_nTotalRequests);
            (target->*selector)(progress);
        }
        return;
    }

    auto request = std::make_unique<_AsyncStructExt>();
    request->configFile = path;
    // Resolved here: the resolution reads the director, which belongs to the main thread.
    request->fullPath = CCFileUtils::fullPathFromRelativePath(path.c_str());
    request->baseDir = baseDirOf(path);
    request->configType = configTypeOf(path);
    request->autoLoadSpriteFile = CCArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile();
    request->imagePath = orEmpty(imagePath);
    request->plistPath = orEmpty(plistPath);
    request->selector = selector;

    if (!m_pLoader) {
        auto loader = std::make_unique<CCDataReaderLoader>();
        // When the thread cannot start, nothing is listed or counted, so a later call may try
        // again.
        if (!loader->start()) {
            CCLog("armature loader thread cannot start; %s is not loaded", path.c_str());
            return;
        }
        m_pLoader = std::move(loader);
    }
    s_arrConfigFileList.push_back(path);

    if (m_nPendingRequests == 0)
        CCScheduler::sharedScheduler()->scheduleSelector(schedule_selector(CCDataReaderHelper::addDataAsyncCallBack),
                                                         this, 0, false);
    ++m_nPendingRequests;
    ++m_nTotalRequests;
    if (target) {
        target->retain();  // by hand: the request crosses to the loader thread, which never touches counts
        request->target = target;
    }
    m_pLoader->push(std::move(request));
}

void CCDataReaderHelper::setWaitsForLoader(bool waits)
{
    s_waitsForLoader = waits;
}

void CCDataReaderHelper::addDataAsyncCallBack(float dt)
{
    (void)dt;
    std::unique_ptr<_ParsedRequest> parsed;
    if (m_pLoader)
        parsed = s_waitsForLoader ? m_pLoader->waitParsed() : m_pLoader->popParsed();
    if (!parsed)
        return;
    _AsyncStructExt* request = parsed->request.get();
    _DataInfo* dataInfo = parsed->dataInfo.get();

    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    // The sheet given with the request is loaded first, then the sheets named by the file itself.
    if (!request->imagePath.empty() && !request->plistPath.empty())
        manager->addSpriteFrameFromFile(request->plistPath.c_str(), request->imagePath.c_str(), "");
    // Sheets of a file read on the loader thread are recorded under the empty key.
    for (; !dataInfo->spriteSheetQueue.empty(); dataInfo->spriteSheetQueue.pop()) {
        const std::string& name = dataInfo->spriteSheetQueue.front();
        // For example, baseDir "data/" and name "hero0" give data/hero0.plist and data/hero0.png.
        const std::string plist = request->baseDir + name + ".plist";
        const std::string image = request->baseDir + name + ".png";
        manager->addSpriteFrameFromFile(plist.c_str(), image.c_str(), "");
    }

    // The bookkeeping is done before the call, which may queue more files or purge the reader.
    --m_nPendingRequests;
    // For example, with 3 queued, progress is 1/3 after the first result and 3/3 after the last,
    // when the total resets so the next batch counts afresh.
    const float progress = float(m_nTotalRequests - m_nPendingRequests) / float(m_nTotalRequests);
    if (m_nPendingRequests == 0) {
        m_nTotalRequests = 0;
        CCScheduler::sharedScheduler()->unscheduleSelector(
            schedule_selector(CCDataReaderHelper::addDataAsyncCallBack), this);
    }
    // Target and selector are copied out because freeing parsed frees the request that holds them,
    // and it is freed before the call.
    CCObject* target = request->target;
    SEL_SCHEDULE selector = request->selector;
    parsed.reset();
    if (target && selector)
        (target->*selector)(progress);
    CC_SAFE_RELEASE(target);  // addDataFromFileAsync's reference, after its last call
}

void CCDataReaderHelper::removeConfigFile(const char* configFile)
{
    const std::string path = orEmpty(configFile);
    // The search runs from the back, and std::next(it).base() turns the reverse iterator into the
    // forward iterator of the same element.
    auto it = std::find(s_arrConfigFileList.rbegin(), s_arrConfigFileList.rend(), path);
    if (it != s_arrConfigFileList.rend())
        s_arrConfigFileList.erase(std::next(it).base());
}

// The three register functions differ only in which manager add they pass to handOver.
void CCDataReaderHelper::registerArmatureData(CCArmatureData* data, _DataInfo* dataInfo)
{
    handOver(data, &CCArmatureDataManager::addArmatureData, dataInfo);
}

void CCDataReaderHelper::registerAnimationData(CCAnimationData* data, _DataInfo* dataInfo)
{
    handOver(data, &CCArmatureDataManager::addAnimationData, dataInfo);
}

void CCDataReaderHelper::registerTextureData(CCTextureData* data, _DataInfo* dataInfo)
{
    handOver(data, &CCArmatureDataManager::addTextureData, dataInfo);
}

void CCDataReaderHelper::appendTimedFrame(CCMovementBoneData* track, CCFrameData* frameData)
{
    track->addFrameData(frameData);
    // The frame is added first, and its index is the duration before its own duration is added.
    frameData->frameIndex = frameNumber(track->duration);
    track->duration += static_cast<float>(frameData->duration);
}

void CCDataReaderHelper::finishTrack(CCMovementBoneData* track, bool continuousRotation, bool closingFrame)
{
    CCArray& frames = track->frames;
    if (continuousRotation) {
        // Backwards, so that a corrected frame is then compared with its own predecessor.
        for (unsigned int i = frames.count(); i-- > 1;) {
            CCFrameData* later = static_cast<CCFrameData*>(frames.objectAtIndex(i));
            CCFrameData* earlier = static_cast<CCFrameData*>(frames.objectAtIndex(i - 1));
            makeContinuous(later->skewX, earlier->skewX);
            makeContinuous(later->skewY, earlier->skewY);
        }
    }
    // The closing frame copies the last frame, so the track holds its final pose up to the total
    // duration; an empty track gets no closing frame.
    if (closingFrame && frames.count() > 0) {
        auto closing = CCRefPtr<CCFrameData>::adopt(new CCFrameData());
        closing->copy(static_cast<CCFrameData*>(frames.lastObject()));
        closing->frameIndex = frameNumber(track->duration);
        track->addFrameData(closing);
    }
}

bool CCDataReaderHelper::staysInFolder(const std::string& name, const _DataInfo* dataInfo)
{
    // A ".." anywhere or a leading slash is refused: "fx/a.plist" and the empty name pass, while
    // "../a.plist", "a..b" and "/a" do not.
    if (name.find("..") == std::string::npos && (name.empty() || name[0] != '/'))
        return true;
    CCLog("armature file %s names \"%s\" outside its folder: refused", dataInfo->configFile.c_str(), name.c_str());
    return false;
}

void CCDataReaderHelper::addSpriteSheet(const std::string& name, _DataInfo* dataInfo)
{
    if (!staysInFolder(name, dataInfo))
        return;
    // For a load through the loader, sheets are only queued for the main-thread callback. A
    // synchronous load adds them now, recorded under the config file.
    if (dataInfo->request) {
        dataInfo->spriteSheetQueue.push(name);
        return;
    }
    const std::string base = dataInfo->baseDir + name;
    CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
        (base + ".plist").c_str(), (base + ".png").c_str(), dataInfo->configFile.c_str());
}

}  // namespace core2d
