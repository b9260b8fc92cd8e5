// What a platform port must provide for sound: one shared engine object that plays short
// effects (preloaded into memory, addressed by ids) and one streamed background track.
// The facade `SimpleAudioEngine` forwards every call here; each port (linux/) defines
// `createPlatformAudioEngine` and a subclass.
#pragma once

#include <string>

namespace SoundKit {

class PlatformAudioEngine {
public:
    // The shared engine, made on first use (also after `end`).
    static PlatformAudioEngine* sharedEngine();
    // Stops every sound and releases the shared engine and its output device.
    static void end();
    // Which engine `sharedEngine` makes from now on: null restores the port's own. Ends the
    // engine in use, so the next call makes one of the new kind. Tests choose the recording
    // engine through this.
    using Factory = PlatformAudioEngine* (*)();
    static void setFactory(Factory factory);

    virtual ~PlatformAudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    virtual bool willPlayBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual float getEffectsVolume() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // 0 when the effect cannot be played (missing or undecodable file, no output).
    virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

// The port's own engine; defined once per platform folder.
PlatformAudioEngine* createPlatformAudioEngine();

}  // namespace SoundKit
