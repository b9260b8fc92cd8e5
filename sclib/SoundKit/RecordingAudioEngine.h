// A sound engine that plays nothing and writes down every call, so that tests can check which
// sounds the game asked for, with which flags, and when the engine was ended.
#pragma once

#include <string>
#include <vector>

#include "PlatformAudioEngine.h"

namespace SoundKit {

// One call as the engine received it. `op` is the operation's name ("playBackgroundMusic",
// "playEffect", "stopEffect", "setEffectsVolume", "end", ...); unused fields stay empty or 0.
struct SoundCall {
    std::string op;
    std::string path;
    bool loop = false;
    float value = 0;
    unsigned int id = 0;
};

class RecordingAudioEngine : public PlatformAudioEngine {
public:
    // Makes the recording engine the shared one (ending the engine in use) and clears the log;
    // `uninstall` gives the port's own engine back.
    static void install();
    static void uninstall();

    // Every call since `install` or `clear`, in order; kept across `end`.
    static const std::vector<SoundCall>& calls();
    static void clear();
    // The calls of one operation, in order.
    static std::vector<SoundCall> callsOf(const std::string& op);

    ~RecordingAudioEngine() override;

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
    // Ids count from 1, so a played effect is never reported as refused.
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

private:
    bool m_musicPlaying = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    unsigned int m_nextEffectId = 1;
};

}  // namespace SoundKit
