// Particle files of arbitrary contents through the quad renderer: the property list, every
// setting, the texture named beside the file ("fire.png" exists there) or embedded as Base64
// of gzip data, then a few steps and draws. Needs a GL context: a hidden offscreen view.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCAutoreleasePool.h"
#include "CCParticleSystemQuad.h"
#include "CCTextureCache.h"
#include "FuzzScratchFile.h"
#include "FuzzView.h"

namespace {

// The scratch folder, holding the particle file and a small image beside it.
class ParticleFolder : public vqfuzz::ScratchFolder {
public:
    ParticleFolder() : ScratchFolder("particle")
    {
        if (!path().empty())
            vqfuzz::writeShippedImage(path(), "fire", 4, 4, 200);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool viewOpen = vqfuzz::openHiddenView();
    static const ParticleFolder scratch;
    static const std::string file = scratch.file("effect.plist");
    if (!viewOpen || scratch.path().empty() || !vqfuzz::writeFile(file, data, size))
        return 0;

    using namespace core2d;
    if (CCParticleSystemQuad* system = CCParticleSystemQuad::particleWithFile(file.c_str())) {
        for (float dt : {0.0f, 0.25f, 0.5f}) {
            system->update(dt);
            system->draw();
        }
        system->resetSystem();
        system->update(0.1f);
        system->cleanup();  // unschedules the step, so the pool's release frees it
    }
    CCPoolManager::getInstance()->pop();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}
