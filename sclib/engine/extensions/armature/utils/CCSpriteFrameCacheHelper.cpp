/*
 * Creates one shared helper the first time it is asked for, and forwards sprite sheet loading to
 * the engine's sprite frame cache.
 */
#include "CCSpriteFrameCacheHelper.h"

#include "CCSpriteFrameCache.h"

namespace core2d {

namespace {

CCSpriteFrameCacheHelper* s_spriteFrameCacheHelper = nullptr;

}  // namespace

CCSpriteFrameCacheHelper* CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()
{
    if (!s_spriteFrameCacheHelper)
        s_spriteFrameCacheHelper = new CCSpriteFrameCacheHelper();
    return s_spriteFrameCacheHelper;
}

void CCSpriteFrameCacheHelper::purge()
{
    CC_SAFE_DELETE(s_spriteFrameCacheHelper);
}

void CCSpriteFrameCacheHelper::addSpriteFrameFromFile(const char* plistPath, const char* imagePath)
{
    // If either path is null, nothing is added and no error is reported.
    if (!plistPath || !imagePath)
        return;
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

}  // namespace core2d
