/*
 * Draws each particle as a textured, coloured square. The squares live in a dynamic vertex buffer
 * of four-corner quads and are indexed by a client-side array of 16-bit indices.
 * initWithTotalParticles checks the count limit, allocates quads and indices, sets the texture
 * coordinates and indices once, and sizes the buffer. After that, updateQuadWithParticle rewrites
 * only the colours and corner positions of slot m_uParticleIdx, postStep uploads the live prefix,
 * and draw issues one glDrawElements. The texture setters recompute the coordinates of every quad,
 * because per-particle updates never touch them.
 */
#include "CCParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

// kQuadBytes sizes buffer uploads; kVertexBytes, 20, is the stride between corners.
constexpr GLsizei kQuadBytes = sizeof(ccV2F_C4B_T2F_Quad);
constexpr GLsizei kVertexBytes = sizeof(ccV2F_C4B_T2F);

}  // namespace

CCParticleSystemQuad::~CCParticleSystemQuad()
{
    if (m_uQuadsID)
        glDeleteBuffers(1, &m_uQuadsID);
}

CCParticleSystemQuad* CCParticleSystemQuad::particleWithFile(const char* file)
{
    return createFromFile<CCParticleSystemQuad>(file);
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    // The cap is 16384 quads, or 65536 corners, so the highest index, 65535, still fits a
    // GLushort; checking first means nothing is allocated for a count that is too large.
    if (numberOfParticles > kMaxQuadParticles) {
        CCLog("Particle system: %u quads asked for, at most %u can be drawn", numberOfParticles, kMaxQuadParticles);
        return false;
    }
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    m_pQuads.reset(new (std::nothrow) ccV2F_C4B_T2F_Quad[numberOfParticles]());
    // Each quad needs six indices, for two triangles.
    m_pIndices.reset(new (std::nothrow) GLushort[numberOfParticles * 6]());
    if (!m_pQuads || !m_pIndices) {
        CCLog("Particle system: no memory for %u quads", numberOfParticles);
        // Whichever allocation succeeded is released, so the two arrays are null together.
        m_pQuads.reset();
        m_pIndices.reset();
        unscheduleUpdate();
        return false;
    }
    if (m_pTexture)
        initTexCoordsWithRect(CCRect(0, 0, static_cast<float>(m_pTexture->getPixelsWide()),
                                     static_cast<float>(m_pTexture->getPixelsHigh())));
    else
        initTexCoordsWithRect(CCRect(0, 0, 1, 1));
    // The indices depend only on the total count, so they are built once here.
    initIndices();

    // A second init reuses the existing buffer.
    if (!m_uQuadsID)
        glGenBuffers(1, &m_uQuadsID);
    glBindBuffer(GL_ARRAY_BUFFER, m_uQuadsID);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numberOfParticles) * kQuadBytes, m_pQuads.get(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& pointRect)
{
    // The rect is scaled by the content scale, while the divisors are the texture's pixel size, or
    // the rect's own size when there is no texture.
    const float s = CCDirector::sharedDirector()->getContentScaleFactor();
    const float x = pointRect.origin.x * s;
    const float y = pointRect.origin.y * s;
    const float w = pointRect.size.width * s;
    const float h = pointRect.size.height * s;

    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (m_pTexture) {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }

    // Each edge is pulled half a texel inwards; for example, x 0, w 32 and wide 64 give left 1/128
    // and right 63/128, so sampling stays off neighbouring texels.
    const float left = (2 * x + 1) / (2 * wide);
    const float right = left + (2 * w - 2) / (2 * wide);
    const float bottom = (2 * y + 1) / (2 * high);
    const float top = bottom + (2 * h - 2) / (2 * high);

    // Textures are stored upside down.
    for (uint32_t i = 0; i < m_uTotalParticles; ++i) {
        // Every quad, living or not, gets the same coordinates, because updates never rewrite
        // them.
        ccV2F_C4B_T2F_Quad& quad = m_pQuads[i];
        quad.bl.texCoords = {left, top};
        quad.br.texCoords = {right, top};
        quad.tl.texCoords = {left, bottom};
        quad.tr.texCoords = {right, bottom};
    }
}

void CCParticleSystemQuad::initIndices()
{
    for (uint32_t i = 0; i < m_uTotalParticles; ++i) {
        // Quad i uses corners 4i to 4i+3; for i 2 the indices are 8,9,10,10,9,11 in corner order
        // bl, br, tl, which forms triangles bl-br-tl and tl-br-tr.
        const auto first = static_cast<GLushort>(i * 4);
        GLushort* six = &m_pIndices[i * 6];
        six[0] = first;
        six[1] = first + 1;
        six[2] = first + 2;
        six[3] = first + 3;
        six[4] = first + 2;
        six[5] = first + 1;
    }
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture)
{
    // Without a texture, the coordinates fall back to a 1 x 1 rect.
    if (!texture) {
        CCParticleSystem::setTexture(nullptr);
        initTexCoordsWithRect(CCRect(0, 0, 1, 1));
        return;
    }
    // The content size is in points, which is what initTexCoordsWithRect expects.
    const CCSize size = texture->getContentSize();
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect)
{
    // The base setter runs only when the GL texture actually changes, but the coordinates are
    // always recomputed from rect.
    if (!m_pTexture || !texture || texture->getName() != m_pTexture->getName())
        CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::textureLoadedFromFile()
{
    // This runs after the base class has loaded m_pTexture from the particle file, so the texture
    // is expected to be set.
    const CCSize size = m_pTexture->getContentSize();
    initTexCoordsWithRect(CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition)
{
    ccV2F_C4B_T2F_Quad& quad = m_pQuads[m_uParticleIdx];
    const ccColor4B color = {ccParticleColorByte(particle->color.r), ccParticleColorByte(particle->color.g),
                             ccParticleColorByte(particle->color.b), ccParticleColorByte(particle->color.a)};
    quad.bl.colors = color;
    quad.br.colors = color;
    quad.tl.colors = color;
    quad.tr.colors = color;

    // h is half the side; for example, size 10 at (100,50) gives bl (95,45) and tr (105,55).
    const float h = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation == 0) {
        quad.bl.vertices = {x - h, y - h};
        quad.br.vertices = {x + h, y - h};
        quad.tl.vertices = {x - h, y + h};
        quad.tr.vertices = {x + h, y + h};
        return;
    }
    // A positive rotation turns the square clockwise.
    const float r = -particle->rotation * 0.017453292f;
    const float c = std::cos(r);
    const float n = std::sin(r);
    // Each corner offset (±h, ±h) is rotated by r and then moved to the particle's position.
    quad.bl.vertices = {-h * c + h * n + x, -h * n - h * c + y};
    quad.br.vertices = {h * c + h * n + x, h * n - h * c + y};
    quad.tl.vertices = {-h * c - h * n + x, -h * n + h * c + y};
    quad.tr.vertices = {h * c - h * n + x, h * n + h * c + y};
}

void CCParticleSystemQuad::postStep()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_uQuadsID);
    // Only the live prefix is uploaded, at 80 bytes per quad.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_uParticleCount) * kQuadBytes, m_pQuads.get());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw()
{
    glBindTexture(GL_TEXTURE_2D, m_pTexture ? m_pTexture->getName() : 0);
    glBindBuffer(GL_ARRAY_BUFFER, m_uQuadsID);
    // The offsets follow ccV2F_C4B_T2F: position at 0, colour at 8 and texture coordinates at 12;
    // corners are consecutive, so index 4i+k addresses corner k of quad i.
    glVertexPointer(2, GL_FLOAT, kVertexBytes, reinterpret_cast<const GLvoid*>(0));
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexBytes, reinterpret_cast<const GLvoid*>(8));
    glTexCoordPointer(2, GL_FLOAT, kVertexBytes, reinterpret_cast<const GLvoid*>(12));

    const bool newBlend = m_tBlendFunc != ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    if (newBlend)
        glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    // The quads written by the last step. A particle added since (addParticle between two
    // steps, or on a system whose updates have not started or are paused) shows once stepped.
    const uint32_t stepped = std::min(m_uParticleIdx, m_uParticleCount);
    // The indices are read from client memory because no element buffer is bound; there are six
    // per quad.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(stepped * 6), GL_UNSIGNED_SHORT, m_pIndices.get());

    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
    // Unbinding keeps later client-side arrays from being read out of this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace core2d
