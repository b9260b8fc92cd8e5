/*
 * Gathers the quads of consecutive armatures into one shared atlas, each moved by its armature's
 * matrix, and draws them with one blend setting and one draw call. add starts a fresh run whenever
 * the texture or blend function differs from what is pending, grows the atlas when it runs short,
 * copies the moved quads in after those already pending, and hands itself to setPending. flush
 * draws, empties the atlas and lets go of its texture. One shared instance exists at a time, and
 * it is deleted with the texture cache purge.
 */
#include "CCArmatureBatch.h"

#include <algorithm>
#include <utility>

#include "CCPurgeHooks.h"
#include "CCTextureAtlas.h"

namespace core2d {

namespace {
CCArmatureBatch* s_shared = nullptr;
}

CCArmatureBatch* CCArmatureBatch::shared()
{
    // The purge hook is registered only when a new instance is made, so each instance gets one
    // registration.
    if (!s_shared) {
        s_shared = new CCArmatureBatch();
        // It holds GL buffers: it goes with the textures when the director ends.
        CCPurgeHooks::add(kCCPurgeTextureCache, &purgeShared);
    }
    return s_shared;
}

void CCArmatureBatch::purgeShared()
{
    delete s_shared;
    s_shared = nullptr;
}

CCArmatureBatch::~CCArmatureBatch() = default;

bool CCArmatureBatch::add(CCTextureAtlas* source, const GLfloat* m, ccBlendFunc blend)
{
    const unsigned int count = source->getTotalQuads();
    if (count == 0)
        return true;
    if (!m_pAtlas) {
        // The atlas starts with room for 64 quads; if its initialisation fails m_pAtlas stays
        // null, and the next add tries again.
        auto atlas = CCRefPtr<CCTextureAtlas>::adopt(new CCTextureAtlas());
        if (!atlas->initWithTexture(source->getTexture(), 64))
            return false;
        m_pAtlas = std::move(atlas);
    }
    const unsigned int pending = m_pAtlas->getTotalQuads();
    // Only quads already pending need drawing first; an empty atlas takes any texture and blend
    // function below.
    if (pending && (m_pAtlas->getTexture() != source->getTexture() || m_tBlend.src != blend.src ||
                    m_tBlend.dst != blend.dst))
        flushPending();
    const unsigned int total = m_pAtlas->getTotalQuads();
    // Growth at least doubles the capacity: with 60 of 64 quads pending and 10 more coming, it
    // grows to max(70, 128) = 128. On failure nothing has been copied yet.
    if (total + count > m_pAtlas->getCapacity() &&
        !m_pAtlas->resizeCapacity(std::max(total + count, m_pAtlas->getCapacity() * 2)))
        return false;
    // total is read after a possible flush, so a run that starts here takes this source's texture
    // and blend function.
    if (total == 0) {
        m_pAtlas->setTexture(source->getTexture());
        m_tBlend = blend;
    }
    // What GL would do with the vertices under the armature's matrix, done here once.
    auto move = [m](ccVertex3F& v) {
        const float x = v.x, y = v.y, z = v.z;
        // A column-major matrix with the translation in m[12..14]: under an identity matrix
        // translated by (10, 20, 0), the vertex (1, 2, 0) becomes (11, 22, 0).
        v.x = m[0] * x + m[4] * y + m[8] * z + m[12];
        v.y = m[1] * x + m[5] * y + m[9] * z + m[13];
        v.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    };
    const ccV3F_C4B_T2F_Quad* from = source->getQuads();
    for (unsigned int i = 0; i < count; ++i) {
        ccV3F_C4B_T2F_Quad quad = from[i];
        move(quad.bl.vertices);
        move(quad.br.vertices);
        move(quad.tl.vertices);
        move(quad.tr.vertices);
        // Quads go in after those pending, in source order, so drawing follows the order of the
        // walk.
        m_pAtlas->updateQuad(&quad, total + i);
    }
    setPending(this);
    return true;
}

void CCArmatureBatch::flush()
{
    if (!m_pAtlas || m_pAtlas->getTotalQuads() == 0)
        return;
    // The blend function of the pending run is set just before its single draw call.
    glBlendFunc(m_tBlend.src, m_tBlend.dst);
    m_pAtlas->drawQuads();
    m_pAtlas->removeAllQuads();
    // Not kept between frames: an unused texture must stay free to go.
    m_pAtlas->setTexture(nullptr);
}

}  // namespace core2d
