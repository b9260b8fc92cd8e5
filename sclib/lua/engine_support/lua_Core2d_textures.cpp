#include "lua_Core2d_textures.h"

#include <cstdint>
#include <string>

#include "tolua_entry.h"

namespace core2d_script {

namespace {

[[noreturn]] void refuse(const char* entry, const char* reason)
{
    throw toluafix::ScriptError(std::string("error in function '") + entry + "': " + reason);
}

bool isPowerOfTwo(unsigned int n)
{
    return n && !(n & (n - 1));
}

constexpr unsigned int kClampToEdge = 0x812F;

}  // namespace

void checkGiven(const char* entry, const void* argument)
{
    if (!argument)
        refuse(entry, "Argument must be non-nil");
}

void checkQuadSlot(const char* entry, core2d::CCTextureAtlas* atlas, unsigned int index)
{
    if (index >= atlas->getCapacity())
        refuse(entry, "index out of range");
}

void checkQuadInsert(core2d::CCTextureAtlas* atlas, const void* quad, unsigned int index)
{
    checkGiven("insertQuad", quad);
    checkQuadSlot("insertQuad", atlas, index);
    if (atlas->getTotalQuads() >= atlas->getCapacity())
        refuse("insertQuad", "the atlas is full");
}

void checkQuadIndex(const char* entry, core2d::CCTextureAtlas* atlas, unsigned int index)
{
    if (index >= atlas->getTotalQuads())
        refuse(entry, "index out of range");
}

// The atlas frees its quad array itself: memory a script box owns (freed again by the box's
// collector) or nil (the array would be lost and later dereferenced) must not become it.
void checkOwnQuads(core2d::CCTextureAtlas* atlas, const void* quads)
{
    if (!quads || quads != atlas->getQuads())
        refuse("setQuads", "only the atlas's own quads can be set");
}

void checkAtlasCapacity(const char* entry, unsigned int capacity)
{
    if (capacity > kMaxAtlasCapacity)
        refuse(entry, "capacity too large");
}

// A batch's sprites and an atlas node's items write into their quads by index: fewer quads
// would leave those indexes beyond the atlas.
void checkQuadsOfHolder(const char* entry, core2d::CCTextureAtlas* atlas)
{
    if (atlas->getHolder())
        refuse(entry, "the atlas's quads belong to the node that draws it");
}

void checkAtlasResize(core2d::CCTextureAtlas* atlas, unsigned int capacity)
{
    checkAtlasCapacity("resizeCapacity", capacity);
    if (capacity < atlas->getCapacity())
        checkQuadsOfHolder("resizeCapacity", atlas);
}

// The quads drawn are uploaded from the atlas's array: the range must lie inside it.
void checkDrawRange(core2d::CCTextureAtlas* atlas, unsigned int count, unsigned int start)
{
    if (uint64_t(start) + count > atlas->getCapacity())
        refuse("drawNumberOfQuads", "quads beyond the atlas's capacity");
}

void checkPowerOfTwo(const char* entry, core2d::CCTexture2D* texture)
{
    if (!isPowerOfTwo(texture->getPixelsWide()) || !isPowerOfTwo(texture->getPixelsHigh()))
        refuse(entry, "the texture's sides are not powers of two");
}

void checkTexParameters(core2d::CCTexture2D* texture, const core2d::ccTexParams* parameters)
{
    checkGiven("setTexParameters", parameters);
    if (parameters->wrapS != kClampToEdge || parameters->wrapT != kClampToEdge)
        checkPowerOfTwo("setTexParameters", texture);
}

// Textures are made from images in the formats up to RGB5A1; the engine stops on the others.
void checkAlphaPixelFormat(int format)
{
    if (format < core2d::kCCTexture2DPixelFormat_Automatic || format > core2d::kCCTexture2DPixelFormat_RGB5A1)
        refuse("setDefaultAlphaPixelFormat", "not a format textures are made in");
}

}  // namespace core2d_script

namespace CCTextureScript {

core2d::CCTexture2D* addImage(core2d::CCTextureCache* cache, const char* path, bool keep)
{
    return path ? cache->addImage(path, keep ? 1 : 0) : nullptr;
}

core2d::CCTextureAtlas* atlasWithTexture(core2d::CCTexture2D* texture, unsigned int capacity)
{
    if (!texture || capacity > core2d_script::kMaxAtlasCapacity)
        return nullptr;
    return core2d::CCTextureAtlas::textureAtlasWithTexture(texture, capacity);
}

core2d::CCTextureAtlas* atlasWithFile(const char* file, unsigned int capacity)
{
    if (!file || capacity > core2d_script::kMaxAtlasCapacity)
        return nullptr;
    return core2d::CCTextureAtlas::textureAtlasWithFile(file, capacity);
}

core2d::ccV3F_C4B_T2F_Quad firstQuad(core2d::CCTextureAtlas* atlas)
{
    core2d::ccV3F_C4B_T2F_Quad quad{};
    if (atlas->getCapacity() && atlas->getQuads())
        quad = atlas->getQuads()[0];
    return quad;
}

}  // namespace CCTextureScript
