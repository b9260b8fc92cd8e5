// The process-wide store of textures by name. Images are loaded at once (addImage) or
// decoded on a loader thread and turned into textures on the main thread, one per frame
// (addImageAsync). The cache holds one reference to every texture it stores.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CCMutableDictionary.h"
#include "CCObject.h"
#include "CCRefPtr.h"
#include "CCTexture2D.h"

namespace core2d {

class CCImage;
class CCTextureLoader;

// The int mode of the cache's loads: 0 a plain texture, 1 keep the pixel data only (no GL
// texture), 2 keep the pixel data and the GL texture. Other values act as 0.
typedef int TextureKeepMode;

// The name an image resource ships under: a path naming a ".png" or ".jpg" file (in any case,
// anywhere in the path) loses its last character, one naming ".jpeg" its last two more.
std::string ccShippedImageName(const std::string& path);

class CCTextureCache : public CCObject {
public:
    CCTextureCache();
    ~CCTextureCache() override;

    static CCTextureCache* sharedTextureCache();
    // Releases the cache; the loader thread ends and the next sharedTextureCache makes a new one.
    static void purgeSharedTextureCache();

    // The texture stored under the shipped name of path, loading it first when needed; null
    // when the file cannot be read or decoded or the texture cannot be made.
    CCTexture2D* addImage(const char* path, int keepMode = 0);
    // Loads path (as given) on the loader thread; the selector gets the texture on the main
    // thread, or null when the load failed. The target is retained until then.
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector, int keepMode = 0);
    CCTexture2D* addPVRImage(const char* path);
    // With a key the texture is cached and autoreleased; without one the caller owns it.
    CCTexture2D* addUIImage(CCImage* image, const char* key);

    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void reloadAllTextures() {}
    void dumpCachedTextureInfo();

    // Per-frame completion of asynchronous loads: at most one texture is made per call.
    void addImageAsyncCallBack(float dt);

private:
    CCRefPtr<CCMutableDictionary<std::string, CCTexture2D*>> m_pTextures;
    std::unique_ptr<CCTextureLoader> m_pLoader;  // from the first asynchronous request on
    bool m_bAsyncScheduled;
};

// A memory-cache block size recorded once at start-up.
class MemoryCache {
public:
    // A second call stops the program.
    static void initCacheSize(uint32_t bytes);
    static uint32_t blockSize();
};

}  // namespace core2d
