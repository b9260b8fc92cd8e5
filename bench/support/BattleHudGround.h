// The battle HUD's test ground for a benchmark: one of the battle tests' fixtures, set up and
// torn down by hand around one benchmark (headless video, null sound), and the bundle's picture
// that a reference's plain sprites show.
#pragma once

#include <cstdlib>

#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GlobalFunctionResources.h"
#include "SCString.h"

namespace vqbench {

template <class Fixture>
class HudGround : public Fixture {
public:
    HudGround()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~HudGround() override
    {
        if (opened)
            this->TearDown();
    }
    // Sets the ground up, then what the benchmark adds (ready); false on any failure.
    bool open()
    {
        this->SetUp();
        opened = !this->HasFailure();
        return opened && ready();
    }
    void TestBody() override {}

protected:
    virtual bool ready() { return true; }

private:
    bool opened = false;
};

// The bundle's picture as the HUD finds it, loaded as a plain texture; null if it is missing.
inline core2d::CCTexture2D* bundleTexture(const char* file)
{
    const VIZeridu::SCString path = resPath(nullptr, file);
    return path.isEmpty() ? nullptr : core2d::CCTextureCache::sharedTextureCache()->addImage(path.getData());
}

}  // namespace vqbench
