// Reads armature configuration files into armature data and registers it with the data manager.
// Each file is read once until it is removed. Loads run on the caller's thread or on one loader
// thread whose results complete on the main thread, one per frame, reporting the fraction done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <queue>
#include <string>

#include "CCDatas.h"
#include "CCObject.h"
#include "rapidjson/fwd.h"

namespace tinyxml2 {
class XMLElement;
}

namespace core2d {

class CCArmatureDataManager;
class CCDataReaderLoader;
class CsbLoader;
struct stExpCsbNode;

// The format of a configuration file, from the text after the last "." of its path.
enum ArmatureConfigType {
    kCCArmatureConfigNone = -1,  // nothing is parsed
    kCCArmatureConfigXML = 0,
    kCCArmatureConfigJSON = 1,
    kCCArmatureConfigBinary = 2,
};

// One file queued for the loader thread; the reader owns it until it completes.
struct _AsyncStructExt {
    std::string configFile;   // the path as the caller gave it
    std::string fullPath;     // where the file is read, resolved on the main thread
    std::string fileContent;  // filled on the loader thread
    int32_t configType = kCCArmatureConfigNone;
    std::string baseDir;      // the path up to its last "/", or empty
    CCObject* target = nullptr;  // retained until the request completes or is dropped
    SEL_SCHEDULE selector = nullptr;
    bool autoLoadSpriteFile = false;  // the manager's flag when the request was made
    std::string imagePath;    // one more sprite sheet to load on completion, when both are set
    std::string plistPath;
};

// The context of one parse, handed to every decode step.
struct _DataInfo {
    _AsyncStructExt* request = nullptr;  // null on the synchronous path
    // Sprite sheets a file parsed on the loader thread names; the main thread loads them.
    std::queue<std::string> spriteSheetQueue;
    float contentScale = 0;  // multiplies every position read
    std::string configFile;  // the key under which the manager records what the file adds
    std::string baseDir;     // prefix of the file's sprite sheets and particle lists
    float toolVersion = 0;   // version of the exporting tool (XML files)
    float dataVersion = 0;   // governs how later parts of the file are read
};

class CCDataReaderHelper : public CCObject {
public:
    static CCDataReaderHelper* sharedDataReaderHelper();
    // Off by default. On, the frame that looks for a finished file waits for the loader thread
    // instead of trying again a frame later: each file is then handed over on the same frame
    // however busy the machine is, which runs on a fixed clock step need to repeat themselves.
    static void setWaitsForLoader(bool waits);
    // Forgets every file read; ends the loader thread, dropping pending requests (their
    // targets are released without a call).
    static void purge();

    ~CCDataReaderHelper() override;

    static ArmatureConfigType configTypeOf(const std::string& filePath);

    // Reads and registers the file now, unless it was read, or queued, before.
    void addDataFromFile(const char* filePath);
    // Queues the file for the loader thread. A file read or queued before answers at once
    // (with 1, or the running batch's fraction) and is not read again. target may be null;
    // it is called only together with a selector.
    void addDataFromFileAsync(const char* imagePath, const char* plistPath, const char* filePath, CCObject* target,
                              SEL_SCHEDULE selector);
    // Main-thread completion of one parsed request, scheduled every frame while any is pending.
    void addDataAsyncCallBack(float dt);

    // Lets the file be read again.
    static void removeConfigFile(const char* configFile);

    // Format entry points: the whole file as text.
    static void addDataFromCache(const char* fileContent, _DataInfo* dataInfo);
    static void addDataFromJsonCache(const char* fileContent, _DataInfo* dataInfo);
    // The binary form holds NUL bytes, so it comes with its size. A file that fails any check of
    // its sizes and offsets registers nothing.
    static void addDataFromBinaryCache(const char* fileContent, size_t size, _DataInfo* dataInfo);

    // XML decode steps. An element without a name it needs gives null, and so does an animation
    // of an armature that is not registered.
    static CCArmatureData* decodeArmature(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);
    static CCBoneData* decodeBone(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);
    static CCDisplayData* decodeBoneDisplay(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);
    static CCAnimationData* decodeAnimation(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);
    static CCMovementData* decodeMovement(const tinyxml2::XMLElement* element, CCArmatureData* armatureData,
                                          _DataInfo* dataInfo);
    // parentElement is the track of the bone's parent in the same movement, or null.
    static CCMovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* element,
                                                  const tinyxml2::XMLElement* parentElement, _DataInfo* dataInfo);
    // parentFrame is the parent track's key frame in force where this one starts, or null.
    static CCFrameData* decodeFrame(const tinyxml2::XMLElement* element, const tinyxml2::XMLElement* parentFrame,
                                    _DataInfo* dataInfo);
    static CCTextureData* decodeTexture(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);
    static CCContourData* decodeContour(const tinyxml2::XMLElement* element, _DataInfo* dataInfo);

    // Binary decode steps, over a tree the loader has checked.
    static CCArmatureData* decodeArmature(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCBoneData* decodeBone(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    // Null when the node is not a display.
    static CCDisplayData* decodeBoneDisplay(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCAnimationData* decodeAnimation(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCMovementData* decodeMovement(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCMovementBoneData* decodeMovementBone(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCFrameData* decodeFrame(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCTextureData* decodeTexture(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static CCContourData* decodeContour(CsbLoader* loader, stExpCsbNode* node, _DataInfo* dataInfo);
    static void decodeNode(CCBaseData* node, CsbLoader* loader, stExpCsbNode* csbNode, _DataInfo* dataInfo);

    // JSON decode steps; each returns a new object with one reference.
    static CCArmatureData* decodeArmature(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCBoneData* decodeBone(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCDisplayData* decodeBoneDisplay(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCAnimationData* decodeAnimation(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCMovementData* decodeMovement(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCMovementBoneData* decodeMovementBone(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCFrameData* decodeFrame(const rapidjson::Value& json, _DataInfo* dataInfo);
    static CCTextureData* decodeTexture(const rapidjson::Value& json);
    static CCContourData* decodeContour(const rapidjson::Value& json);
    // The pose part of a bone or a frame.
    static void decodeNode(CCBaseData* node, const rapidjson::Value& json, _DataInfo* dataInfo);

private:
    CCDataReaderHelper();

    // The bytes of the file at a resolved path as text; empty when it cannot be read.
    static std::string readConfigFile(const std::string& fullPath, int32_t configType);
    // Parses one file's text with the reader of its type.
    static void parse(int32_t configType, const std::string& content, _DataInfo* dataInfo);
    // Ends the loader thread and drops what it had not completed.
    void stopLoading();

    // Shared by every format: hands a decoded record to the manager under the file's key and
    // drops the reader's reference.
    static void registerArmatureData(CCArmatureData* data, _DataInfo* dataInfo);
    static void registerAnimationData(CCAnimationData* data, _DataInfo* dataInfo);
    static void registerTextureData(CCTextureData* data, _DataInfo* dataInfo);
    template <class T>
    static void handOver(T* data, void (CCArmatureDataManager::*add)(const char*, T*, const char*),
                         _DataInfo* dataInfo);
    // Old files give each key frame's length: the frame starts where the track ended so far.
    static void appendTimedFrame(CCMovementBoneData* track, CCFrameData* frameData);
    // What the older formats leave to the reader once a track's frames are in: rotations made
    // continuous between neighbouring frames, and a closing copy of the last frame where the
    // track ends.
    static void finishTrack(CCMovementBoneData* track, bool continuousRotation, bool closingFrame);
    // A sprite sheet a file names (without its extension): loaded now on the synchronous path,
    // queued for the main thread on the loader thread.
    static void addSpriteSheet(const std::string& name, _DataInfo* dataInfo);
    // Whether a name a file gives for something beside it stays inside the file's folder; a
    // name that holds ".." or starts with "/" is refused with a log line.
    static bool staysInFolder(const std::string& name, const _DataInfo* dataInfo);

    friend class CCDataReaderLoader;

    std::unique_ptr<CCDataReaderLoader> m_pLoader;  // while a loader thread runs
    int32_t m_nTotalRequests = 0;    // requests of the running batch
    int32_t m_nPendingRequests = 0;  // of which not yet completed
};

}  // namespace core2d
