/*
 * Draws a particle system as GL point sprites. initWithTotalParticles allocates one zeroed
 * ccPointSprite per particle and a dynamic vertex buffer of the same capacity. During each step,
 * updateQuadWithParticle fills the slot at m_uParticleIdx, postStep copies the first
 * m_uParticleCount points into the buffer, and draw renders them with one GL_POINTS call. The size
 * and spin setters assert the limits of point sprites before forwarding to the base class. Init
 * must succeed before any update or draw, because both index m_pVertices and use the buffer id.
 */
#include "CCParticleSystemPoint.h"

#include <GLES/glext.h>

#include <new>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

// Stride of each attribute pointer and byte size of one particle in the buffer; the vertex-types
// header asserts it is 16.
constexpr GLsizei kPointBytes = sizeof(ccPointSprite);

}  // namespace

CCParticleSystemPoint::~CCParticleSystemPoint()
{
    // An id of 0 means no buffer was generated, because init never reached glGenBuffers.
    if (m_uVerticesID)
        glDeleteBuffers(1, &m_uVerticesID);
}

CCParticleSystemPoint* CCParticleSystemPoint::particleWithFile(const char* file)
{
    return createFromFile<CCParticleSystemPoint>(file);
}

bool CCParticleSystemPoint::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles))
        return false;
    // The array is value-initialised, so unused slots are zeros, and allocated with nothrow so a
    // failure returns false instead of throwing; a second init replaces the old array.
    m_pVertices.reset(new (std::nothrow) ccPointSprite[numberOfParticles]());
    if (!m_pVertices) {
        CCLog("Particle system: no memory for %u points", numberOfParticles);
        // Stops the scheduled update, so no step writes into the missing array.
        unscheduleUpdate();
        return false;
    }
    // A second init reuses the existing buffer, and glBufferData below resizes it.
    if (!m_uVerticesID)
        glGenBuffers(1, &m_uVerticesID);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVerticesID);
    // The full capacity is allocated once so postStep can overwrite it with glBufferSubData; for
    // example, 100 particles take 1600 bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(numberOfParticles) * kPointBytes, m_pVertices.get(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void CCParticleSystemPoint::updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition)
{
    // The base class packs living particles at the front and passes the slot it is filling in
    // m_uParticleIdx.
    ccPointSprite& point = m_pVertices[m_uParticleIdx];
    point.pos = {newPosition.x, newPosition.y};
    point.size = particle->size;
    point.color = {ccParticleColorByte(particle->color.r), ccParticleColorByte(particle->color.g),
                   ccParticleColorByte(particle->color.b), ccParticleColorByte(particle->color.a)};
}

void CCParticleSystemPoint::postStep()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_uVerticesID);
    // Only the live prefix is uploaded from offset 0; for example, 30 living particles send 480
    // bytes.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_uParticleCount) * kPointBytes, m_pVertices.get());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemPoint::draw()
{
    if (m_uParticleIdx == 0)
        return;

    // Point sprites make their own texture coordinates.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // With no texture, name 0 is bound.
    glBindTexture(GL_TEXTURE_2D, m_pTexture ? m_pTexture->getName() : 0);
    glEnable(GL_POINT_SPRITE_OES);
    // Coordinate replacement makes every sprite span the whole texture from 0 to 1.
    glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);

    glBindBuffer(GL_ARRAY_BUFFER, m_uVerticesID);
    // Offsets follow ccPointSprite: two position floats at 0, four colour bytes at 8, and the size
    // float at 12.
    glVertexPointer(2, GL_FLOAT, kPointBytes, reinterpret_cast<const GLvoid*>(0));
    glColorPointer(4, GL_UNSIGNED_BYTE, kPointBytes, reinterpret_cast<const GLvoid*>(8));
    glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
    glPointSizePointerOES(GL_FLOAT, kPointBytes, reinterpret_cast<const GLvoid*>(12));

    // The blend function is changed only when it differs from the engine default, and it is put
    // back after drawing.
    const bool newBlend = m_tBlendFunc != ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    if (newBlend)
        glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_uParticleIdx));

    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);

    // State is restored for the next node, including the texture coordinate array that was
    // disabled above.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
    glDisable(GL_POINT_SPRITE_OES);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void CCParticleSystemPoint::setStartSize(float size)
{
    // Only values passed through this setter are checked.
    CCAssert(size >= 0 && size <= 64, "point sizes reach 64 pixels");
    CCParticleSystem::setStartSize(size);
}

void CCParticleSystemPoint::setEndSize(float size)
{
    // The equal-to-start-size marker passes unchecked, because it is not a pixel size.
    CCAssert((size == kCCParticleStartSizeEqualToEndSize) || ( size >= 0 && size <= 64),
             "point sizes reach 64 pixels");
    CCParticleSystem::setEndSize(size);
}

void CCParticleSystemPoint::setStartSpin(float var)
{
    // ccPointSprite has no rotation field, so only zero is accepted.
    CCAssert(var == 0, "points cannot spin");
    CCParticleSystem::setStartSpin(var);
}

void CCParticleSystemPoint::setStartSpinVar(float var)
{
    CCAssert(var == 0, "points cannot spin");
    CCParticleSystem::setStartSpinVar(var);
}

void CCParticleSystemPoint::setEndSpin(float var)
{
    CCAssert(var == 0, "points cannot spin");
    CCParticleSystem::setEndSpin(var);
}

void CCParticleSystemPoint::setEndSpinVar(float var)
{
    CCAssert(var == 0, "points cannot spin");
    CCParticleSystem::setEndSpinVar(var);
}

}  // namespace core2d
