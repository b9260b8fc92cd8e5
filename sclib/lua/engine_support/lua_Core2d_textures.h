// Preconditions of the Core2d entries of textures, texture atlases and the texture cache that
// scripts can break. The engine stops the program on some (quad indexes, a full atlas, a nil
// path, mipmaps and wrapping of textures whose sides are not powers of two) and reads or frees
// memory it does not own on others (a quad array handed over by a script, a draw range beyond
// the quads, a nil parameter block or image). The entries test them first and raise a Lua
// error; the factories give nil.
#pragma once

#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "ccVertexTypes.h"

namespace core2d_script {

// Far beyond any atlas the game draws; this many quads take about 108 MiB.
constexpr unsigned int kMaxAtlasCapacity = 1u << 20;

void checkGiven(const char* entry, const void* argument);
void checkQuadSlot(const char* entry, core2d::CCTextureAtlas* atlas, unsigned int index);
void checkQuadInsert(core2d::CCTextureAtlas* atlas, const void* quad, unsigned int index);
void checkQuadIndex(const char* entry, core2d::CCTextureAtlas* atlas, unsigned int index);
void checkOwnQuads(core2d::CCTextureAtlas* atlas, const void* quads);
void checkAtlasCapacity(const char* entry, unsigned int capacity);
void checkDrawRange(core2d::CCTextureAtlas* atlas, unsigned int count, unsigned int start = 0);
void checkPowerOfTwo(const char* entry, core2d::CCTexture2D* texture);
void checkTexParameters(core2d::CCTexture2D* texture, const core2d::ccTexParams* parameters);
void checkAlphaPixelFormat(int format);
// The quads of an atlas a node holds are the node's: they are not removed or cut by scripts.
void checkQuadsOfHolder(const char* entry, core2d::CCTextureAtlas* atlas);
void checkAtlasResize(core2d::CCTextureAtlas* atlas, unsigned int capacity);

}  // namespace core2d_script

namespace CCTextureScript {
// The cache's texture for path, kept with its pixel data when keep is true; nil for a nil path.
core2d::CCTexture2D* addImage(core2d::CCTextureCache* cache, const char* path, bool keep);
// nil for a nil texture or file and for capacities no allocation should be asked for.
core2d::CCTextureAtlas* atlasWithTexture(core2d::CCTexture2D* texture, unsigned int capacity);
core2d::CCTextureAtlas* atlasWithFile(const char* file, unsigned int capacity);
// A copy of the atlas's first quad (zeros for an atlas without quads): a view into the quad
// array would outlive the array once the atlas grows or goes away.
core2d::ccV3F_C4B_T2F_Quad firstQuad(core2d::CCTextureAtlas* atlas);
}  // namespace CCTextureScript

#define toluafix_guard_CCTexture2D_setTexParameters(t, p) core2d_script::checkTexParameters(t, p)
#define toluafix_guard_CCTexture2D_generateMipmap(t) core2d_script::checkPowerOfTwo("generateMipmap", t)
#define toluafix_guard_CCTexture2D_setDefaultAlphaPixelFormat(f) core2d_script::checkAlphaPixelFormat(f)
#define toluafix_guard_CCTextureAtlas_setQuads(a, q) core2d_script::checkOwnQuads(a, q)
#define toluafix_guard_CCTextureAtlas_updateQuad(a, q, i) \
    (core2d_script::checkGiven("updateQuad", q), core2d_script::checkQuadSlot("updateQuad", a, i))
#define toluafix_guard_CCTextureAtlas_insertQuad(a, q, i) core2d_script::checkQuadInsert(a, q, i)
#define toluafix_guard_CCTextureAtlas_insertQuadFromIndex(a, from, to)    \
    (core2d_script::checkQuadIndex("insertQuadFromIndex", a, from), \
     core2d_script::checkQuadIndex("insertQuadFromIndex", a, to))
#define toluafix_guard_CCTextureAtlas_removeQuadAtIndex(a, i) \
    (core2d_script::checkQuadsOfHolder("removeQuadAtIndex", a), core2d_script::checkQuadIndex("removeQuadAtIndex", a, i))
#define toluafix_guard_CCTextureAtlas_removeAllQuads(a) core2d_script::checkQuadsOfHolder("removeAllQuads", a)
#define toluafix_guard_CCTextureAtlas_resizeCapacity(a, c) core2d_script::checkAtlasResize(a, c)
#define toluafix_guard_CCTextureAtlas_setTexture(a, t) core2d_script::checkGiven("setTexture", t)
#define toluafix_guard_CCTextureAtlas_drawNumberOfQuads(a, ...) core2d_script::checkDrawRange(a, __VA_ARGS__)
#define toluafix_guard_CCTextureCache_addUIImage(c, image, key) \
    (core2d_script::checkGiven("addUIImage", image), core2d_script::checkGiven("addUIImage", key))
