// The one road by which armature loading puts sprite sheets into the engine's frame cache.
#pragma once

namespace core2d {

class CCSpriteFrameCacheHelper {
public:
    static CCSpriteFrameCacheHelper* sharedSpriteFrameCacheHelper();
    static void purge();

    // Adds the frames of the sheet plistPath, cut from the image imagePath. Main thread only.
    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);

private:
    CCSpriteFrameCacheHelper() = default;
};

}  // namespace core2d
