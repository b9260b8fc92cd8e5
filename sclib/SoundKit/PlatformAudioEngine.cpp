/*
 * Holds the one shared engine and the factory that makes it. sharedEngine builds the engine lazily
 * and end deletes it. setFactory ends the current engine first, so the next call builds one from
 * the new factory.
 */
#include "PlatformAudioEngine.h"

namespace SoundKit {

namespace {

PlatformAudioEngine* s_sharedEngine = nullptr;
PlatformAudioEngine::Factory s_factory = nullptr;

}  // namespace

PlatformAudioEngine* PlatformAudioEngine::sharedEngine()
{
    if (!s_sharedEngine)
        s_sharedEngine = s_factory ? s_factory() : createPlatformAudioEngine();
    return s_sharedEngine;
}

void PlatformAudioEngine::end()
{
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
}

void PlatformAudioEngine::setFactory(Factory factory)
{
    end();
    s_factory = factory;
}

}  // namespace SoundKit
