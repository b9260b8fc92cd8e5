// The particle renderer that draws each particle as a textured, coloured, rotated square: one
// quad per particle in a vertex buffer refilled after every step, drawn with one call.
#pragma once

#include <GLES/gl.h>

#include <memory>

#include "CCParticleSystem.h"
#include "CCParticleVertexTypes.h"

namespace core2d {

class CCParticleSystemQuad : public CCParticleSystem {
public:
    // Quad corners are numbered with 16-bit indices, which reach this many quads.
    static constexpr uint32_t kMaxQuadParticles = 16384;

    CCParticleSystemQuad() = default;
    ~CCParticleSystemQuad() override;

    static CCParticleSystemQuad* particleWithFile(const char* file);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    // Every quad takes rect (points) of the texture, or of a 1 x 1 square without one, pulled
    // half a texel inwards on each side.
    void initTexCoordsWithRect(const CCRect& rect);
    void initIndices();
    // Uses the whole texture.
    void setTexture(CCTexture2D* texture) override;
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition) override;
    void postStep() override;
    void draw() override;

    // The quads as last written; the living particles' quads come first.
    const ccV2F_C4B_T2F_Quad* getQuads() const { return m_pQuads.get(); }

protected:
    void textureLoadedFromFile() override;

private:
    std::unique_ptr<ccV2F_C4B_T2F_Quad[]> m_pQuads;  // total-particles quads
    std::unique_ptr<GLushort[]> m_pIndices;          // six per quad, built once
    GLuint m_uQuadsID = 0;                           // the vertex buffer object
};

}  // namespace core2d
