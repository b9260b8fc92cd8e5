// The engine's one entry point for sound: a background music track and short effects.
// It keeps no state beyond its instance and forwards every call to the platform's engine.
#pragma once

namespace SoundKit {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Deletes the instance and ends the platform engine, stopping every sound.
    static void end();

    // Kept for callers that name a resource set; sounds are opened by path.
    void setResource(const char* name);

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    // Data is always released with the track, so the flag changes nothing.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();

    // Volumes lie in 0..1; setters clamp.
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    unsigned int playEffect(const char* path, bool loop = false);
    void stopEffect(unsigned int soundId);
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

private:
    SimpleAudioEngine() = default;
};

}  // namespace SoundKit
