// The particle renderer that draws each particle as one point sprite of the particle's size
// (GL_OES_point_sprite): cheaper than quads, but it cannot rotate particles and sizes stop at
// 64 pixels.
#pragma once

#include <GLES/gl.h>

#include <memory>

#include "CCParticleSystem.h"
#include "CCParticleVertexTypes.h"

namespace core2d {

class CCParticleSystemPoint : public CCParticleSystem {
public:
    CCParticleSystemPoint() = default;
    ~CCParticleSystemPoint() override;

    static CCParticleSystemPoint* particleWithFile(const char* file);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    void updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition) override;
    void postStep() override;
    void draw() override;

    // Points have no spin and at most 64 pixels: other values stop the program. Values read
    // from a particle file are not checked.
    void setStartSize(float size) override;
    void setEndSize(float size) override;
    void setStartSpin(float var) override;
    void setStartSpinVar(float var) override;
    void setEndSpin(float var) override;
    void setEndSpinVar(float var) override;

    // The points as last written; the living particles' points come first.
    const ccPointSprite* getVertices() const { return m_pVertices.get(); }

private:
    std::unique_ptr<ccPointSprite[]> m_pVertices;  // total-particles points
    GLuint m_uVerticesID = 0;                      // the vertex buffer object
};

}  // namespace core2d
