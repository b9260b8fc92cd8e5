// Many textured quads sharing one texture, drawn with one call: the quads live in client
// memory and in a dynamic vertex buffer that is re-uploaded only for the range drawn after a
// change; the triangle indices live in a static element buffer.
#pragma once

#include <cstdint>

#include "CCObject.h"
#include "CCRefPtr.h"
#include "ccVertexTypes.h"

namespace core2d {

class CCTexture2D;

class CCTextureAtlas : public CCObject {
public:
    CCTextureAtlas();
    ~CCTextureAtlas() override;

    virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
    virtual unsigned int getCapacity() { return m_uCapacity; }
    virtual CCTexture2D* getTexture() { return m_pTexture; }
    // Retains the new texture, then releases the old one.
    virtual void setTexture(CCTexture2D* texture);
    virtual ccV3F_C4B_T2F_Quad* getQuads() { return m_pQuads; }
    // Replaces the array pointer; the old array is the caller's business.
    virtual void setQuads(ccV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

    static CCTextureAtlas* textureAtlasWithTexture(CCTexture2D* texture, unsigned int capacity);
    static CCTextureAtlas* textureAtlasWithFile(const char* file, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* file, unsigned int capacity);

    void updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    // Moves one quad, shifting those between the two positions.
    void insertQuadFromIndex(unsigned int oldIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeAllQuads() { m_uTotalQuads = 0; }
    void increaseTotalQuadsWith(unsigned int amount) { m_uTotalQuads += amount; }
    // Reallocates the arrays and buffers; the total is cut to the new capacity. False (and an
    // empty atlas) when memory runs out.
    bool resizeCapacity(unsigned int newCapacity);

    void drawQuads();
    void drawNumberOfQuads(unsigned int n);
    void drawNumberOfQuads(unsigned int n, unsigned int start);

    // The node that keeps indexes into the quads (a batch node for its sprites, an atlas
    // node for its items), or null; not retained. Scripts may not pull quads from under it.
    CCObject* getHolder() const { return m_pHolder; }
    void setHolder(CCObject* holder) { m_pHolder = holder; }

private:
    void initIndices();

    uint16_t* m_pIndices;       // 6 per quad of capacity; malloc'd
    unsigned int m_pBuffersVBO[2];  // quads, indices
    bool m_bDirty;              // quads changed since the last upload
    unsigned int m_uTotalQuads;
    unsigned int m_uCapacity;
    CCRefPtr<CCTexture2D> m_pTexture;
    ccV3F_C4B_T2F_Quad* m_pQuads;  // capacity quads; malloc'd
    CCObject* m_pHolder = nullptr;
};

}  // namespace core2d
