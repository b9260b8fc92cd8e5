/*
 * Keeps the shared registry of armature, animation and texture records by name, and for each
 * configuration path a CCRelativeData listing what that file registered, all guarded by one
 * recursive lock. Loading is passed to CCDataReaderHelper, which calls back into addArmatureData,
 * addAnimationData, addTextureData and addSpriteFrameFromFile. Each of these appends the name to
 * the file's lists through relativeData. removeArmatureFileInfo walks those lists to remove the
 * records and sheets, erases the file's entry and unlists the path in the reader so it can be read
 * again. The singleton is made lazily and torn down by purge, which stops the reader before
 * releasing the manager.
 */
#include "CCArmatureDataManager.h"

#include "CCDataReaderHelper.h"
#include "CCSpriteFrameCache.h"
#include "CCSpriteFrameCacheHelper.h"

namespace core2d {

namespace {

CCArmatureDataManager* s_sharedArmatureDataManager = nullptr;

// A null path or name becomes the empty string, so a null config path shares the entry of data
// added with the default "" argument.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

template <class T>
T* lookUp(CCMutableDictionary<std::string, T*>* dictionary, const char* id)
{
    // A null dictionary or a null id gives null without any lookup.
    return dictionary && id ? dictionary->objectForKey(id) : nullptr;
}

template <class T>
void removeFrom(CCMutableDictionary<std::string, T*>* dictionary, const char* id)
{
    // A null id removes nothing here, while an add with a null id stores the data under the empty
    // name.
    if (dictionary && id)
        dictionary->removeObjectForKey(id);
}

}  // namespace

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager()
{
    if (!s_sharedArmatureDataManager) {
        s_sharedArmatureDataManager = new CCArmatureDataManager();
        // On failure the pointer is nulled, so the next call builds and initialises a fresh
        // manager.
        if (!s_sharedArmatureDataManager->init())
            CC_SAFE_RELEASE_NULL(s_sharedArmatureDataManager);  // the reference of its own new
    }
    return s_sharedArmatureDataManager;
}

void CCArmatureDataManager::purge()
{
    CCSpriteFrameCacheHelper::purge();
    // The loader thread registers into the manager: it must have ended before the manager goes.
    CCDataReaderHelper::purge();
    CC_SAFE_RELEASE_NULL(s_sharedArmatureDataManager);  // the reference of its own new, with the shared pointer
}

CCArmatureDataManager::CCArmatureDataManager() = default;

CCArmatureDataManager::~CCArmatureDataManager()
{
    // Assigning null drops the reference each CCRefPtr holds on its dictionary.
    m_pAnimationDatas = nullptr;
    m_pArmatureDatas = nullptr;
    m_pTextureDatas = nullptr;
    m_relativeDatas.clear();
}

bool CCArmatureDataManager::init()
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    // Only dictionaries that are still null are made, so calling init again keeps the data already
    // registered.
    if (!m_pArmatureDatas)
        m_pArmatureDatas = decltype(m_pArmatureDatas)::adopt(new CCMutableDictionary<std::string, CCArmatureData*>());
    if (!m_pAnimationDatas)
        m_pAnimationDatas =
            decltype(m_pAnimationDatas)::adopt(new CCMutableDictionary<std::string, CCAnimationData*>());
    if (!m_pTextureDatas)
        m_pTextureDatas = decltype(m_pTextureDatas)::adopt(new CCMutableDictionary<std::string, CCTextureData*>());
    return true;
}

template <class T>
void CCArmatureDataManager::addRecord(CCMutableDictionary<std::string, T*>* dictionary,
                                      std::vector<std::string> CCRelativeData::*names, const char* id, T* data,
                                      const char* configFilePath)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    // Before init, or with null data, nothing is recorded, not even the name.
    if (!dictionary || !data)
        return;
    (relativeData(configFilePath).*names).push_back(orEmpty(id));
    dictionary->setObject(data, orEmpty(id));
}

void CCArmatureDataManager::addArmatureFileInfo(const char* configFilePath)
{
    // Making the entry first gives the file a record even when reading registers nothing.
    addRelativeData(configFilePath);
    // The flag is shared by all files, and the synchronous binary reader consults it while
    // parsing, so it must be set before addDataFromFile runs.
    m_autoLoadSpriteFile = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(orEmpty(configFilePath));
}

void CCArmatureDataManager::addArmatureFileInfo(const char* imagePath, const char* plistPath,
                                                const char* configFilePath)
{
    addRelativeData(configFilePath);
    // The sheets named inside the file are skipped; only the sheet given here is loaded, after the
    // file is read, and it is recorded under this config path.
    m_autoLoadSpriteFile = false;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(orEmpty(configFilePath));
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void CCArmatureDataManager::addArmatureFileInfoAsync(const char* configFilePath, CCObject* target,
                                                     SEL_SCHEDULE selector)
{
    addRelativeData(configFilePath);
    // The reader copies the flag into the request when it queues the file, so later changes to the
    // flag do not affect this load.
    m_autoLoadSpriteFile = true;
    // Empty image and plist paths tell the callback that there is no extra sheet to load for this
    // request.
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync("", "", orEmpty(configFilePath), target,
                                                                      selector);
}

void CCArmatureDataManager::removeArmatureFileInfo(const char* configFilePath)
{
    // A copy: the loader thread may add to a file's lists while they are being unloaded.
    CCRelativeData data;
    {
        std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
        // For an unknown path relativeData makes an empty entry, so nothing is unloaded and the
        // entry is erased again below.
        data = relativeData(configFilePath);
    }
    for (const std::string& name : data.armatures)
        removeArmatureData(name.c_str());
    for (const std::string& name : data.animations)
        removeAnimationData(name.c_str());
    for (const std::string& name : data.textures)
        removeTextureData(name.c_str());
    for (const std::string& plist : data.plistFiles)
        CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plist.c_str());
    {
        std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
        // Erasing the entry forgets the lists, so a later load of the file starts with empty ones.
        m_relativeDatas.erase(orEmpty(configFilePath));
    }
    // Unlisting the path lets addDataFromFile and addDataFromFileAsync read it again instead of
    // returning early.
    CCDataReaderHelper::removeConfigFile(orEmpty(configFilePath));
}

void CCArmatureDataManager::addArmatureData(const char* id, CCArmatureData* armatureData,
                                            const char* configFilePath)
{
    // The member pointer selects which list of the file's entry receives the name.
    addRecord(m_pArmatureDatas.get(), &CCRelativeData::armatures, id, armatureData, configFilePath);
}

CCArmatureData* CCArmatureDataManager::getArmatureData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    // Lookups take the lock because the loader thread may be inserting into the same dictionary.
    return lookUp(m_pArmatureDatas.get(), id);
}

void CCArmatureDataManager::removeArmatureData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    removeFrom(m_pArmatureDatas.get(), id);
}

void CCArmatureDataManager::addAnimationData(const char* id, CCAnimationData* animationData,
                                             const char* configFilePath)
{
    addRecord(m_pAnimationDatas.get(), &CCRelativeData::animations, id, animationData, configFilePath);
}

CCAnimationData* CCArmatureDataManager::getAnimationData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    return lookUp(m_pAnimationDatas.get(), id);
}

void CCArmatureDataManager::removeAnimationData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    removeFrom(m_pAnimationDatas.get(), id);
}

void CCArmatureDataManager::addTextureData(const char* id, CCTextureData* textureData, const char* configFilePath)
{
    addRecord(m_pTextureDatas.get(), &CCRelativeData::textures, id, textureData, configFilePath);
}

CCTextureData* CCArmatureDataManager::getTextureData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    return lookUp(m_pTextureDatas.get(), id);
}

void CCArmatureDataManager::removeTextureData(const char* id)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    removeFrom(m_pTextureDatas.get(), id);
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                                   const char* configFilePath)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
        // Only the recording needs the lock; the frame-cache helper is called after it is
        // released.
        relativeData(configFilePath).plistFiles.push_back(orEmpty(plistPath));
    }
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

bool CCArmatureDataManager::isAutoLoadSpriteFile()
{
    return m_autoLoadSpriteFile;
}

void CCArmatureDataManager::addRelativeData(const char* configFilePath)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    // The returned reference is discarded: the call only makes sure the entry exists.
    relativeData(configFilePath);
}

CCRelativeData* CCArmatureDataManager::getRelativeData(const char* configFilePath)
{
    std::lock_guard<std::recursive_mutex> lock(m_dataMutex);
    // The pointer stays valid until removeArmatureFileInfo erases the entry or the manager is
    // destroyed, because std::map does not move its elements when others are inserted.
    return &relativeData(configFilePath);
}

CCRelativeData& CCArmatureDataManager::relativeData(const char* configFilePath)
{
    // operator[] inserts an empty CCRelativeData for an unknown path.
    return m_relativeDatas[orEmpty(configFilePath)];
}

}  // namespace core2d
