// The Linux sound engine: OpenAL Soft output (ALSOFT_DRIVERS picks the back end; "null" for
// headless runs, "wave" to capture the mix in a file), effects decoded whole into OpenAL
// buffers, and one streamed music track. Without any output device it stays silent and
// every call does nothing.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "MusicStream.h"
#include "PlatformAudioEngine.h"

namespace SoundKit {

class LinuxAudioEngine : public PlatformAudioEngine {
public:
    LinuxAudioEngine();
    ~LinuxAudioEngine() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool willPlayBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    float getBackgroundMusicVolume() override;
    void setBackgroundMusicVolume(float volume) override;

    float getEffectsVolume() override;
    void setEffectsVolume(float volume) override;
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    struct Voice {
        ALuint source = 0;
        unsigned int soundId = 0;  // the id of the effect it plays or played last
    };

    bool hasOutput() const { return m_context != nullptr; }
    // The decoded effect's buffer, loading it on first use; 0 when it cannot be played.
    ALuint effectBuffer(const std::string& path);
    Voice* freeVoice();
    // Loads the track unless it is the one already waiting; false when it cannot be played.
    bool prepareMusic(const std::string& path);

    static constexpr size_t kMaxVoices = 32;
    static constexpr size_t kMaxEffectFrames = 48000 * 60;  // effects are short; a minute at most

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::unique_ptr<MusicStream> m_music;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::unordered_map<std::string, ALuint> m_effects;
    std::vector<Voice> m_voices;
    unsigned int m_nextSoundId = 1;
};

}  // namespace SoundKit
