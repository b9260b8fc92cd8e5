// A frame of a quad particle system with 2,000 living particles (step and draw), against a
// plain loop doing the same arithmetic on the same particle records plus one buffer upload and
// one draw of the same textured quads, on the same offscreen context. Each frame is finished
// (glFinish) so the GL work counts. Both sides run the same 600 frames from the same start: the
// particles drift out of view as frames pass, which makes later frames cheaper to draw, so runs of
// unequal length would not compare. Target: within 2x.
#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "CCParticleSystemQuad.h"
#include "CCPointExtension.h"
#include "CCTexture2D.h"
#include "support/BenchGL.h"

using namespace core2d;

namespace {

constexpr unsigned int kParticles = 2000;
constexpr float kFrame = 1.0f / 60;

// The pixel context with blending on (one, one minus source alpha), for both loops alike.
bool openContext()
{
    static bool open = [] {
        if (!vqbench::openPixelContext())
            return false;
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return true;
    }();
    return open;
}

// Fountain-like settings: every particle accelerates, spins and changes colour and size,
// and none dies during the run.
void configure(CCParticleSystem* system)
{
    system->setTexture(vqbench::whiteTexture<8>());
    system->setPosition(ccp(256, 128));
    system->setDuration(kCCParticleDurationInfinity);
    system->setLife(1e6f);
    system->setEmissionRate(1e6f);
    system->setAngle(90);
    system->setAngleVar(30);
    system->setSpeed(40);
    system->setSpeedVar(10);
    system->setGravity(ccp(0, -1));
    system->setRadialAccel(0.5f);
    system->setTangentialAccel(0.25f);
    system->setPosVar(ccp(50, 10));
    system->setStartSize(6);
    system->setStartSizeVar(2);
    system->setEndSize(12);
    system->setStartSpin(0);
    system->setStartSpinVar(90);
    system->setEndSpin(360);
    system->setStartColor(ccc4f(1, 0.5f, 0.2f, 1));
    system->setStartColorVar(ccc4f(0.2f, 0.2f, 0.2f, 0));
    system->setEndColor(ccc4f(0.2f, 0.2f, 1, 0.5f));
}

void BM_ParticleQuadFrame(benchmark::State& state)
{
    if (!openContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    CCParticleSystem::setRandomSeed(3);
    auto* system = new CCParticleSystemQuad();
    system->initWithTotalParticles(kParticles);
    configure(system);
    system->update(kFrame);  // fills every slot
    if (system->getParticleCount() != kParticles) {
        state.SkipWithError("the system did not fill");
        return;
    }
    for (auto _ : state) {
        system->update(kFrame);
        system->draw();
        glFinish();
    }
    system->cleanup();
    system->release();
}
// The frames both sides run.
constexpr int kFrames = 600;
BENCHMARK(BM_ParticleQuadFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

GLubyte toByte(float channel)
{
    return static_cast<GLubyte>(std::clamp(channel * 255, 0.0f, 255.0f));
}

void BM_ParticleReferencePlainLoop(benchmark::State& state)
{
    if (!openContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    // The same kind of particles, born once by the same rules.
    CCParticleSystem::setRandomSeed(3);
    auto* born = new CCParticleSystemQuad();
    born->initWithTotalParticles(kParticles);
    configure(born);
    std::vector<sCCParticle> particles(kParticles);
    for (sCCParticle& p : particles)
        born->initParticle(&p);
    born->cleanup();
    born->release();

    std::vector<ccV2F_C4B_T2F_Quad> quads(kParticles);
    // Every quad shows the whole 8-texel texture pulled half a texel inwards, as the system's
    // quads do: the same texels are read.
    const float low = 1.0f / 16, high = 15.0f / 16;
    for (ccV2F_C4B_T2F_Quad& q : quads) {
        q.bl.texCoords = {low, high};
        q.br.texCoords = {high, high};
        q.tl.texCoords = {low, low};
        q.tr.texCoords = {high, low};
    }
    const std::vector<uint16_t> indices = vqbench::quadIndices(kParticles);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(ccV2F_C4B_T2F_Quad)), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    const CCPoint gravity = ccp(0, -1);
    const CCPoint current = ccp(256, 128);

    for (auto _ : state) {
        for (unsigned int i = 0; i < kParticles; ++i) {
            sCCParticle& p = particles[i];
            p.timeToLive -= kFrame;
            const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            const CCPoint radial = length > 0 ? ccp(p.pos.x / length, p.pos.y / length) : ccp(0, 0);
            const CCPoint tangential = ccp(-radial.y, radial.x);
            const CCPoint accel = ccp(radial.x * p.radialAccel + tangential.x * p.tangentialAccel + gravity.x,
                                      radial.y * p.radialAccel + tangential.y * p.tangentialAccel + gravity.y);
            p.dir = ccp(p.dir.x + accel.x * kFrame, p.dir.y + accel.y * kFrame);
            p.pos = ccp(p.pos.x + p.dir.x * kFrame, p.pos.y + p.dir.y * kFrame);
            p.color.r += p.deltaColor.r * kFrame;
            p.color.g += p.deltaColor.g * kFrame;
            p.color.b += p.deltaColor.b * kFrame;
            p.color.a += p.deltaColor.a * kFrame;
            p.size = std::max(0.0f, p.size + p.deltaSize * kFrame);
            p.rotation += p.deltaRotation * kFrame;
            const float x = p.pos.x - (current.x - p.startPos.x);
            const float y = p.pos.y - (current.y - p.startPos.y);

            ccV2F_C4B_T2F_Quad& q = quads[i];
            const ccColor4B c = {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
            q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
            const float h = p.size / 2;
            const float r = -p.rotation * 0.017453292f;
            const float cr = std::cos(r);
            const float sr = std::sin(r);
            q.bl.vertices = {-h * cr + h * sr + x, -h * sr - h * cr + y};
            q.br.vertices = {h * cr + h * sr + x, h * sr - h * cr + y};
            q.tl.vertices = {-h * cr - h * sr + x, -h * sr + h * cr + y};
            q.tr.vertices = {h * cr - h * sr + x, h * sr + h * cr + y};
        }
        glBindTexture(GL_TEXTURE_2D, vqbench::whiteTexture<8>()->getName());
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(quads.size() * sizeof(ccV2F_C4B_T2F_Quad)), quads.data());
        glVertexPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(0));
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<const void*>(8));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(12));
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_ParticleReferencePlainLoop)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
