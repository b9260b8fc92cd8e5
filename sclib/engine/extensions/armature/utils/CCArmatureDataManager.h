// The registry of loaded armature data: skeletons, movements and texture parts by name, and for
// each configuration file what it brought in (names and sprite sheets), so that one call unloads
// a file. Loading starts here, synchronously or on the reader's loader thread.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CCDatas.h"
#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

// What one configuration file brought in; lists keep their order and may repeat.
struct CCRelativeData {
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatures;
    std::vector<std::string> animations;
    std::vector<std::string> textures;
};

class CCArmatureDataManager : public CCObject {
public:
    // Made and initialised on first use; null when that fails.
    static CCArmatureDataManager* sharedArmatureDataManager();
    // Forgets everything: the sprite-frame helper, the reader (its loader thread ends, its
    // pending requests are dropped) and the manager with all data it holds.
    static void purge();

    ~CCArmatureDataManager() override;

    virtual bool init();

    // Reads the file now, with the sprite sheets it lists.
    void addArmatureFileInfo(const char* configFilePath);
    // Reads the file now without the sheets it lists, then loads the one sheet given.
    void addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    // Reads the file on the loader thread; target's selector is later called on the main
    // thread with the fraction of queued files that are done.
    void addArmatureFileInfoAsync(const char* configFilePath, CCObject* target, SEL_SCHEDULE selector);
    // Unloads every name and sprite sheet the file brought in; the file may then be read again.
    virtual void removeArmatureFileInfo(const char* configFilePath);

    // Each add records the name under the file and stores the data unless the name is taken
    // (the first data of a name stays). Lookups of unknown names give null.
    void addArmatureData(const char* id, CCArmatureData* armatureData, const char* configFilePath = "");
    CCArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);

    void addAnimationData(const char* id, CCAnimationData* animationData, const char* configFilePath = "");
    CCAnimationData* getAnimationData(const char* id);
    void removeAnimationData(const char* id);

    void addTextureData(const char* id, CCTextureData* textureData, const char* configFilePath = "");
    CCTextureData* getTextureData(const char* id);
    void removeTextureData(const char* id);

    // Records the sheet under the file, then adds its frames to the engine's frame cache.
    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath, const char* configFilePath = "");

    bool isAutoLoadSpriteFile();

    void addRelativeData(const char* configFilePath);
    // The entry of the file, made empty when there is none. While the file is loading on the
    // loader thread its lists may still grow: read them once its load has completed.
    CCRelativeData* getRelativeData(const char* configFilePath);

private:
    CCArmatureDataManager();

    // The entry of a path; the caller holds the data lock.
    CCRelativeData& relativeData(const char* configFilePath);
    // Records the name in the file's list and stores the data unless the name is taken.
    template <class T>
    void addRecord(CCMutableDictionary<std::string, T*>* dictionary, std::vector<std::string> CCRelativeData::*names,
                   const char* id, T* data, const char* configFilePath);

    friend class CCDataReaderHelper;
    // The loader thread registers data while the main thread looks it up: every access to the
    // dictionaries and the relative-data map takes this lock. It is recursive so that the
    // reader can hold it around an insert and the release of its own reference, after which
    // the loader thread never touches the record again.
    std::recursive_mutex m_dataMutex;

    CCRefPtr<CCMutableDictionary<std::string, CCArmatureData*>> m_pArmatureDatas;
    CCRefPtr<CCMutableDictionary<std::string, CCAnimationData*>> m_pAnimationDatas;
    CCRefPtr<CCMutableDictionary<std::string, CCTextureData*>> m_pTextureDatas;
    bool m_autoLoadSpriteFile = false;
    std::map<std::string, CCRelativeData> m_relativeDatas;
};

}  // namespace core2d
