/*
 * Implements the facade as a lazily made singleton whose methods fetch the platform engine anew on
 * every call. Because of this, setFactory can replace the engine between calls without touching
 * this object. Paths become strings, with null turned into empty, and volumes are clamped before
 * forwarding; the facade stores nothing else.
 */
#include "SimpleAudioEngine.h"

#include <string>

#include "PlatformAudioEngine.h"

namespace SoundKit {

namespace {

SimpleAudioEngine* s_pEngine = nullptr;

// Going through sharedEngine each time also recreates the platform engine after
// PlatformAudioEngine::end has run.
PlatformAudioEngine* platform() { return PlatformAudioEngine::sharedEngine(); }

// A null name reaches the platform as the empty path, which opens nothing.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// Example: 1.5 gives 1, -0.2 gives 0, and 0.4 passes through unchanged.
float clampVolume(float volume)
{
    if (volume >= 1.0f)
        return 1.0f;
    if (volume < 0.0f)
        return 0.0f;
    return volume;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_pEngine)
        s_pEngine = new SimpleAudioEngine();
    return s_pEngine;
}

void SimpleAudioEngine::end()
{
    // The facade is deleted first, then the platform engine; the next sharedEngine call on either
    // makes a fresh one.
    delete s_pEngine;
    s_pEngine = nullptr;
    PlatformAudioEngine::end();
}

void SimpleAudioEngine::setResource(const char*) {}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) { platform()->preloadBackgroundMusic(text(path)); }

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop)
{
    platform()->playBackgroundMusic(text(path), loop);
}

// The release flag is dropped because the platform call takes no argument.
void SimpleAudioEngine::stopBackgroundMusic(bool) { platform()->stopBackgroundMusic(); }
void SimpleAudioEngine::pauseBackgroundMusic() { platform()->pauseBackgroundMusic(); }
void SimpleAudioEngine::resumeBackgroundMusic() { platform()->resumeBackgroundMusic(); }
void SimpleAudioEngine::rewindBackgroundMusic() { platform()->rewindBackgroundMusic(); }
bool SimpleAudioEngine::willPlayBackgroundMusic() { return platform()->willPlayBackgroundMusic(); }
bool SimpleAudioEngine::isBackgroundMusicPlaying() { return platform()->isBackgroundMusicPlaying(); }

float SimpleAudioEngine::getBackgroundMusicVolume() { return platform()->getBackgroundMusicVolume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    platform()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume() { return platform()->getEffectsVolume(); }
void SimpleAudioEngine::setEffectsVolume(float volume) { platform()->setEffectsVolume(clampVolume(volume)); }

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop)
{
    // The platform's id is returned unchanged, so 0 still means the effect was refused.
    return platform()->playEffect(text(path), loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { platform()->stopEffect(soundId); }
void SimpleAudioEngine::preloadEffect(const char* path) { platform()->preloadEffect(text(path)); }
void SimpleAudioEngine::unloadEffect(const char* path) { platform()->unloadEffect(text(path)); }

}  // namespace SoundKit
