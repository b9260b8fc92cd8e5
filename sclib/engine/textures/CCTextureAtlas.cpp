/*
 * Keeps a fixed-capacity array of quads in client memory next to two GL buffers: a dynamic vertex
 * buffer mirroring the quads and a static element buffer holding six indices per quad.
 * initWithTexture or resizeCapacity allocates both arrays, generates the buffers and fills the
 * indices. The editing methods change only the client array and set the dirty flag.
 * drawNumberOfQuads uploads the drawn range when the flag is set, then issues its draw calls block
 * by block.
 */
#include "CCTextureAtlas.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "CCAssert.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

// Byte sizes of one quad and of its six indices; every offset and length below is a count of quads
// times one of these.
constexpr size_t kQuadBytes = sizeof(ccV3F_C4B_T2F_Quad);
constexpr size_t kIndexBytes = 6 * sizeof(uint16_t);
// 16-bit indices reach 65536 vertices: quads are indexed in blocks of this many, each block
// drawn with the vertex pointers moved to its first quad.
constexpr unsigned int kQuadsPerBlock = 65536 / 4;

}  // namespace

CCTextureAtlas::CCTextureAtlas()
    : m_pIndices(nullptr),
      m_pBuffersVBO{0, 0},
      m_bDirty(false),
      m_uTotalQuads(0),
      m_uCapacity(0),
      m_pQuads(nullptr)
{
}

// Buffer names are nonzero only after glGenBuffers has run, so an atlas that never initialised
// makes no GL call here.
CCTextureAtlas::~CCTextureAtlas()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1])
        glDeleteBuffers(2, m_pBuffersVBO);
}

void CCTextureAtlas::setTexture(CCTexture2D* texture)
{
    m_pTexture = texture;
}

CCTextureAtlas* CCTextureAtlas::textureAtlasWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();  // the factory's own reference: the object never leaves it
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

CCTextureAtlas* CCTextureAtlas::textureAtlasWithFile(const char* file, unsigned int capacity)
{
    CCTextureAtlas* atlas = new CCTextureAtlas();
    if (!atlas->initWithFile(file, capacity)) {
        atlas->release();  // the factory's own reference: the object never leaves it
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithTexture(texture, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    // Runs once per object: the arrays must still be unallocated, and the GL buffers are generated
    // here without deleting earlier ones.
    CCAssert(texture != NULL, "");
    m_uTotalQuads = 0;
    m_uCapacity = capacity;
    setTexture(texture);
    CCAssert(m_pQuads == NULL && m_pIndices == NULL, "");

    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadBytes));
    m_pIndices = static_cast<uint16_t*>(std::calloc(capacity, kIndexBytes));
    // calloc of zero elements may return null, so a null counts as failure only when some capacity
    // was asked for; on failure the atlas is reset to empty.
    if (capacity && (!m_pQuads || !m_pIndices)) {
        std::free(m_pQuads);
        std::free(m_pIndices);
        m_pQuads = nullptr;
        m_pIndices = nullptr;
        m_uCapacity = 0;
        m_pTexture = nullptr;
        return false;
    }
    // The buffers must exist before initIndices fills and uploads them.
    glGenBuffers(2, m_pBuffersVBO);
    m_bDirty = true;
    initIndices();
    return true;
}

void CCTextureAtlas::initIndices()
{
    if (!m_uCapacity)
        return;
    for (unsigned int i = 0; i < m_uCapacity; ++i) {
        // Two triangles per quad over its four vertices, numbered from the start of its block:
        // quad 1 gets 4,5,6,7,6,5, and quad 16384 wraps back to 0,1,2,3,2,1, which is why drawing
        // rebases the vertex pointers per block.
        const uint16_t first = static_cast<uint16_t>((i % kQuadsPerBlock) * 4);
        uint16_t* index = m_pIndices + size_t(i) * 6;
        index[0] = first;
        index[1] = first + 1;
        index[2] = first + 2;
        index[3] = first + 3;
        index[4] = first + 2;
        index[5] = first + 1;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // The vertex buffer is sized for the whole capacity here and afterwards only updated in place,
    // so its size changes only through resizeCapacity.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * kQuadBytes), m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * kIndexBytes), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The index checks keep their ">= 0" half: it is part of the text a failed check prints.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtype-limits"

void CCTextureAtlas::updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    CCAssert(index >= 0 && index < m_uCapacity, "");
    // Writing past the end grows the total to index + 1: with 3 quads, updating index 7 makes the
    // total 8, and quads 3 to 6 keep whatever the array held.
    m_uTotalQuads = std::max(index + 1, m_uTotalQuads);
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    CCAssert(index < m_uCapacity, "");
    const unsigned int oldTotal = m_uTotalQuads;
    ++m_uTotalQuads;
    CCAssert(m_uTotalQuads <= m_uCapacity, "");
    // Shifts the tail up one slot to open index: with 3 quads, inserting at 1 moves quads 1 and 2
    // to 2 and 3. An index at or past the old total is written with no shift.
    if (index < oldTotal)
        std::memmove(&m_pQuads[index + 1], &m_pQuads[index], (oldTotal - index) * kQuadBytes);
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void CCTextureAtlas::insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex)
{
    CCAssert(newIndex >= 0 && newIndex < m_uTotalQuads, "");
    CCAssert(oldIndex >= 0 && oldIndex < m_uTotalQuads, "");
    if (oldIndex == newIndex)
        return;
    // The quad is copied out before the memmove overwrites its slot. Moving from 4 to 1 shifts
    // quads 1-3 up to 2-4; moving from 1 to 4 shifts 2-4 down to 1-3; either way the saved quad
    // lands at newIndex.
    const ccV3F_C4B_T2F_Quad saved = m_pQuads[oldIndex];
    if (oldIndex > newIndex)
        std::memmove(&m_pQuads[newIndex + 1], &m_pQuads[newIndex], (oldIndex - newIndex) * kQuadBytes);
    else
        std::memmove(&m_pQuads[oldIndex], &m_pQuads[oldIndex + 1], (newIndex - oldIndex) * kQuadBytes);
    m_pQuads[newIndex] = saved;
    m_bDirty = true;
}

#pragma GCC diagnostic pop

void CCTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    CCAssert(index < m_uTotalQuads, "");
    // Counts the quads after the removed one, which move down to close the gap: with 5 quads,
    // removing index 1 moves 3.
    const unsigned int after = m_uTotalQuads - index - 1;
    if (after)
        std::memmove(&m_pQuads[index], &m_pQuads[index + 1], after * kQuadBytes);
    --m_uTotalQuads;
    m_bDirty = true;
}

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity)
{
    if (newCapacity == m_uCapacity)
        return true;
    // Shrinking drops the quads beyond the new capacity.
    m_uTotalQuads = std::min(m_uTotalQuads, newCapacity);
    m_uCapacity = newCapacity;

    // realloc keeps the old block when it fails, so the member is overwritten only on success or
    // when the new capacity is zero.
    void* quads = m_pQuads ? std::realloc(m_pQuads, size_t(newCapacity) * kQuadBytes)
                           : std::calloc(newCapacity, kQuadBytes);
    if (quads || !newCapacity)
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    void* indices = m_pIndices ? std::realloc(m_pIndices, size_t(newCapacity) * kIndexBytes)
                               : std::calloc(newCapacity, kIndexBytes);
    if (indices || !newCapacity)
        m_pIndices = static_cast<uint16_t*>(indices);
    if (newCapacity && (!quads || !indices)) {
        // On failure each array is freed once: the new block if its realloc succeeded, otherwise
        // the old block still held in the member.
        std::free(quads ? quads : m_pQuads);
        std::free(indices ? indices : m_pIndices);
        m_pQuads = nullptr;
        m_pIndices = nullptr;
        m_uTotalQuads = 0;
        m_uCapacity = 0;
        return false;
    }
    // The buffers are recreated at the new size and the indices rebuilt for every slot of the new
    // capacity.
    glDeleteBuffers(2, m_pBuffersVBO);
    glGenBuffers(2, m_pBuffersVBO);
    m_bDirty = true;
    initIndices();
    return true;
}

void CCTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n)
{
    drawNumberOfQuads(n, 0);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start)
{
    if (!n)
        return;
    // A null texture binds texture 0.
    glBindTexture(GL_TEXTURE_2D, m_pTexture ? m_pTexture->getName() : 0);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    if (m_bDirty) {
        // Only the drawn range is uploaded, at its own byte offset, and then the flag is cleared.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(start * kQuadBytes),
                        static_cast<GLsizeiptr>(n * kQuadBytes), &m_pQuads[start]);
        m_bDirty = false;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    const unsigned int end = start + n;
    // Each pass draws the quads inside one 16384-quad block. Drawing 1000 quads from 16000 issues
    // 384 quads against block 0, then 616 against block 16384, whose vertex pointers start at
    // 16384 * kQuadBytes.
    for (unsigned int from = start; from < end;) {
        const unsigned int block = from / kQuadsPerBlock * kQuadsPerBlock;
        const unsigned int to = std::min(end, block + kQuadsPerBlock);
        // With a bound buffer the "pointers" are byte offsets into it: build them from integers,
        // since arithmetic on a null pointer is undefined.
        const size_t base = size_t(block) * kQuadBytes;
        auto offset = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
        constexpr GLsizei stride = sizeof(ccV3F_C4B_T2F);
        glVertexPointer(3, GL_FLOAT, stride, offset(offsetof(ccV3F_C4B_T2F, vertices)));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, offset(offsetof(ccV3F_C4B_T2F, colors)));
        glTexCoordPointer(2, GL_FLOAT, stride, offset(offsetof(ccV3F_C4B_T2F, texCoords)));
        // The index offset stays absolute (from * kIndexBytes) because the element buffer holds
        // indices for every quad of capacity.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((to - from) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(from) * kIndexBytes));
        from = to;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace core2d
