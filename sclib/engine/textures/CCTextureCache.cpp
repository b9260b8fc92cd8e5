/*
 * Maps names to textures and builds textures in two ways. They are made at once from an image
 * file, a PVR file or a given image. Or they are made asynchronously: addImageAsync queues a
 * request for the loader thread and schedules addImageAsyncCallBack, which on the main thread
 * takes one decoded image per call, makes and stores the texture and answers the request's target.
 * The shared instance is created lazily by sharedTextureCache and dropped by
 * purgeSharedTextureCache. Every queued request retains its target, so each one is answered once,
 * whether decoded, failed or left over when the loader stops.
 */
#include "CCTextureCache.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <mutex>
#include <vector>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCPurgeHooks.h"
#include "CCScheduler.h"
#include "CCTextureLoader.h"

namespace core2d {

namespace {

CCTextureCache* g_sharedTextureCache = nullptr;

std::string lowerCase(std::string text)
{
    // The char goes through unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

void dropLast(std::string& text, size_t count)
{
    // Clamped so a count larger than the text empties it instead of underflowing.
    text.erase(text.size() - std::min(count, text.size()));
}

// Hands a finished request its texture (null when it failed) and lets go of its target.
void answer(_AsyncStruct& request, CCTexture2D* texture)
{
    if (!request.target)
        return;
    if (request.selector)
        (request.target->*request.selector)(texture);
    request.target->release();  // addImageAsync's reference, taken and given back on the main thread
    request.target = nullptr;
}

}  // namespace

std::string ccShippedImageName(const std::string& path)
{
    // Matching runs on a lower-cased copy while the cut applies to the original: "img.PNG" becomes
    // "img.PN" and "photo.jpeg" becomes "photo.jp"; the checks add up, so a path containing both
    // ".png" and ".jpg" loses two characters.
    const std::string lower = lowerCase(path);
    std::string name = path;
    if (contains(lower, ".png"))
        dropLast(name, 1);
    if (contains(lower, ".jpg"))
        dropLast(name, 1);
    if (contains(lower, ".jpeg"))
        dropLast(name, 2);
    return name;
}

CCTextureCache::CCTextureCache()
    : m_pTextures(decltype(m_pTextures)::adopt(new CCMutableDictionary<std::string, CCTexture2D*>())),
      m_bAsyncScheduled(false)
{
    // Constructing a second cache while the shared one exists fails this check.
    CCAssert(g_sharedTextureCache == NULL, "");
}

CCTextureCache::~CCTextureCache()
{
    if (m_pLoader) {
        // Results and requests still with the loader are answered with null, so every retained
        // target is released.
        for (auto& left : m_pLoader->stop())
            answer(*left->asyncStruct, nullptr);
        m_pLoader.reset();
    }
}

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!g_sharedTextureCache) {
        g_sharedTextureCache = new CCTextureCache();
        // A memory warning frees the textures nothing else holds.
        CCPurgeHooks::add(kCCPurgeTextureCache, &CCTextureCache::purgeSharedTextureCache, [] {
            // The hook reads the global when it runs, so after a purge it does nothing until a new
            // cache exists.
            if (g_sharedTextureCache)
                g_sharedTextureCache->removeUnusedTextures();
        });
    }
    return g_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache()
{
    CCTextureCache* cache = g_sharedTextureCache;
    if (!cache)
        return;
    // Cleared first, so the purge hook and sharedTextureCache no longer reach this instance while
    // it is torn down.
    g_sharedTextureCache = nullptr;
    // The scheduler holds the cache while its completion selector is scheduled.
    if (cache->m_bAsyncScheduled)
        CCScheduler::sharedScheduler()->unscheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack),
                                                          cache);
    cache->release();  // the reference of its own new, with the shared pointer
}

CCTexture2D* CCTextureCache::addImage(const char* path, int keepMode)
{
    CCAssert(path != NULL, "");
    const std::string lower = lowerCase(path);
    const std::string key = ccShippedImageName(path);
    // Look-up and file read both use the shipped name, not the path as given.
    if (CCTexture2D* cached = m_pTextures->objectForKey(key))
        return cached;
    // PVR files take their own route, which ignores keepMode.
    if (contains(lower, ".pvr"))
        return addPVRImage(key.c_str());

    const bool jpeg = contains(lower, ".jpg") || contains(lower, ".jpeg") || contains(lower, ".jp");
    CCFileData data(key.c_str(), "rb");
    // The size is bounded because the decoder takes an int length.
    if (!data.getBuffer() || data.getSize() > static_cast<unsigned long>(INT_MAX))
        return nullptr;
    CCImage image;
    if (!image.initWithImageData(data.getBuffer(), static_cast<int>(data.getSize()),
                                 jpeg ? kCCImageFormatJPG : kCCImageFormatPNG))
        return nullptr;

    CCTexture2D* texture = new CCTexture2D();
    // The keep modes apply only to PNG loads; a JPEG always gets a plain texture.
    if (!jpeg) {
        if (keepMode == 2)
            texture->setKeepDataAndTexture(true);
        else if (keepMode == 1)
            texture->setKeepData(true);
    }
    if (!texture->initWithImage(&image))
        return nullptr;  // the texture has released itself
    // After the cache stores it, autorelease hands back the reference of new, so the texture lives
    // on through the cache.
    m_pTextures->setObject(texture, key);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path)
{
    CCAssert(path != NULL, "");
    std::string key = path;
    // PVR textures are keyed without the HD suffix and read from the full path of that key.
    CCFileUtils::ccRemoveHDSuffixFromFile(key);
    if (CCTexture2D* cached = m_pTextures->objectForKey(key))
        return cached;
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithPVRFile(CCFileUtils::fullPathFromRelativePath(key.c_str()))) {
        texture->release();  // the reference of new: a texture that did not load never leaves
        return nullptr;
    }
    m_pTextures->setObject(texture, key);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key)
{
    CCAssert(image != NULL, "");
    std::string forKey;
    if (key) {
        // A key is resolved to its full path before both look-up and storage.
        forKey = CCFileUtils::fullPathFromRelativePath(key);
        if (CCTexture2D* cached = m_pTextures->objectForKey(forKey))
            return cached;
    }
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initWithImage(image))
        return nullptr;
    // Without a key, the texture is neither stored nor autoreleased, so only the caller holds it.
    if (key) {
        m_pTextures->setObject(texture, forKey);
        texture->autorelease();
    }
    return texture;
}

void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector, int keepMode)
{
    CCAssert(path != NULL, "");
    // The cache is checked under the path as given, and a hit calls back at once without retaining
    // the target.
    if (CCTexture2D* cached = m_pTextures->objectForKey(path)) {
        if (target && selector)
            (target->*selector)(cached);
        return;
    }

    auto request = std::make_unique<_AsyncStruct>();
    request->filename = path;
    request->fullPath = CCFileUtils::fullPathFromRelativePath(path);
    request->target = target;
    request->selector = selector;
    request->keepMode = keepMode;
    CC_SAFE_RETAIN(target);  // by hand: the request crosses to the loader thread; answer gives it back

    // The loader thread starts with the first request; if it cannot start, the request is answered
    // as failed at once, which releases the target again.
    if (!m_pLoader) {
        auto loader = std::make_unique<CCTextureLoader>();
        if (!loader->start()) {
            CCLog("load texture semaphore init error\n");
            answer(*request, nullptr);
            return;
        }
        m_pLoader = std::move(loader);
        // The completion selector is scheduled once per cache, with interval 0, and stays
        // scheduled until purgeSharedTextureCache removes it.
        if (!m_bAsyncScheduled) {
            CCScheduler::sharedScheduler()->scheduleSelector(
                schedule_selector(CCTextureCache::addImageAsyncCallBack), this, 0, false);
            m_bAsyncScheduled = true;
        }
    }
    m_pLoader->push(std::move(request));
}

void CCTextureCache::addImageAsyncCallBack(float dt)
{
    (void)dt;
    if (!m_pLoader)
        return;
    // At most one result per call, so a burst of loads is spread over several frames.
    std::unique_ptr<_ImageInfo> info = m_pLoader->popResult();
    if (!info)
        return;
    _AsyncStruct& request = *info->asyncStruct;
    CCTexture2D* texture = nullptr;
    if (info->image) {
        // An earlier request for the same path may have stored it meanwhile.
        texture = m_pTextures->objectForKey(request.filename);
        if (!texture) {
            texture = new CCTexture2D();
            // Asynchronous textures are made in RGBA4444, unlike addImage's.
            texture->setUseRGBA4444(true);
            if (request.keepMode == 2)
                texture->setKeepDataAndTexture(true);
            else if (request.keepMode == 1)
                texture->setKeepData(true);
            if (texture->initWithImage(info->image.get())) {
                m_pTextures->setObject(texture, request.filename);
                texture->autorelease();
            } else {
                texture = nullptr;  // it has released itself
            }
        }
    }
    // A failed decode or texture still answers, with null.
    answer(request, texture);
}

CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    if (!key)
        return nullptr;
    // Looks up the full path of key.
    return m_pTextures->objectForKey(CCFileUtils::fullPathFromRelativePath(key));
}

void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    if (!texture)
        return;
    // Every key mapping to this texture is removed, so a texture stored under several names leaves
    // all of them.
    for (const std::string& key : m_pTextures->allKeysForObject(texture))
        m_pTextures->removeObjectForKey(key);
}

void CCTextureCache::removeTextureForKey(const char* key)
{
    if (!key)
        return;
    m_pTextures->removeObjectForKey(CCFileUtils::fullPathFromRelativePath(key));
}

void CCTextureCache::removeAllTextures()
{
    m_pTextures->removeAllObjects();
}

void CCTextureCache::removeUnusedTextures()
{
    std::vector<std::string> unused;
    // A retain count of 1 is the cache's own reference. Keys are collected first and removed in a
    // second pass, so the dictionary is not changed while it is walked.
    for (const std::string& key : m_pTextures->allKeys())
        if (m_pTextures->objectForKey(key)->retainCount() == 1)
            unused.push_back(key);
    for (const std::string& key : unused)
        m_pTextures->removeObjectForKey(key);
}

void CCTextureCache::dumpCachedTextureInfo()
{
    uint64_t count = 0;
    uint64_t totalBytes = 0;
    for (const std::string& key : m_pTextures->allKeys()) {
        CCTexture2D* texture = m_pTextures->objectForKey(key);
        const uint64_t bpp = texture->bitsPerPixelForFormat();
        const uint64_t bits = bpp * texture->getPixelsWide() * texture->getPixelsHigh();
        // bits / 8 gives bytes and bits / 8192 kilobytes: 1024 x 1024 at 32 bpp is 33554432 bits,
        // or 4096 KB.
        totalBytes += bits / 8;
        ++count;
        CCLog("core2d: \"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB", key.c_str(),
              static_cast<unsigned long>(texture->retainCount()), static_cast<unsigned long>(texture->getName()),
              static_cast<unsigned long>(texture->getPixelsWide()),
              static_cast<unsigned long>(texture->getPixelsHigh()), static_cast<long>(bpp),
              static_cast<unsigned long>(bits / 8192));
    }
    CCLog("core2d: CCTextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)", static_cast<long>(count),
          static_cast<unsigned long>(totalBytes / 1024), static_cast<double>(totalBytes) / 1048576.0);
}

namespace {
std::mutex s_memoryCacheMutex;
bool s_memoryCacheInitialised = false;
// The default block size until initCacheSize records another.
uint32_t s_block_size = 10u * 1024u * 1024u;
}  // namespace

void MemoryCache::initCacheSize(uint32_t bytes)
{
    std::lock_guard<std::mutex> guard(s_memoryCacheMutex);
    if (s_memoryCacheInitialised)
        CCAssert(0, "");
    s_memoryCacheInitialised = true;
    s_block_size = bytes;
}

uint32_t MemoryCache::blockSize()
{
    // Read under the same mutex as initCacheSize, so a caller sees either the default or the
    // recorded size.
    std::lock_guard<std::mutex> guard(s_memoryCacheMutex);
    return s_block_size;
}

}  // namespace core2d
