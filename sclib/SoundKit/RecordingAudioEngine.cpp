/*
 * Implements the recording engine on one process-wide call log that outlives every engine
 * instance, so a test can end the engine and still read its calls. Those calls include the final
 * "end" that the destructor writes. install swaps the factory before clearing the log. This order
 * matters because setFactory ends the current engine, and a recording engine's destructor appends
 * "end". Clearing afterwards leaves the log truly empty.
 */
#include "RecordingAudioEngine.h"

namespace SoundKit {

namespace {

std::vector<SoundCall>& log()
{
    // A function-local static built on first use, so the log exists before any engine does and
    // survives each engine's deletion.
    static std::vector<SoundCall> calls;
    return calls;
}

// The defaults fill unused fields with empty or zero, matching SoundCall's own defaults.
void record(const char* op, const std::string& path = std::string(), bool loop = false, float value = 0,
            unsigned int id = 0)
{
    log().push_back(SoundCall{op, path, loop, value, id});
}

PlatformAudioEngine* makeRecordingEngine() { return new RecordingAudioEngine(); }

}  // namespace

void RecordingAudioEngine::install()
{
    setFactory(makeRecordingEngine);
    log().clear();
}

void RecordingAudioEngine::uninstall() { setFactory(nullptr); }

const std::vector<SoundCall>& RecordingAudioEngine::calls() { return log(); }

void RecordingAudioEngine::clear() { log().clear(); }

std::vector<SoundCall> RecordingAudioEngine::callsOf(const std::string& op)
{
    std::vector<SoundCall> out;
    for (const SoundCall& c : log())
        if (c.op == op)
            out.push_back(c);
    return out;
}

// Each destruction, whether through end or through setFactory, appends exactly one "end" entry.
RecordingAudioEngine::~RecordingAudioEngine() { record("end"); }

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) { record("preloadBackgroundMusic", path); }

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // An empty path counts as not playing, so both queries report false after asking to play
    // nothing.
    m_musicPlaying = !path.empty();
    record("playBackgroundMusic", path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic()
{
    m_musicPlaying = false;
    record("stopBackgroundMusic");
}

void RecordingAudioEngine::pauseBackgroundMusic() { record("pauseBackgroundMusic"); }
void RecordingAudioEngine::resumeBackgroundMusic() { record("resumeBackgroundMusic"); }
void RecordingAudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }
bool RecordingAudioEngine::willPlayBackgroundMusic() { return m_musicPlaying; }
bool RecordingAudioEngine::isBackgroundMusicPlaying() { return m_musicPlaying; }
float RecordingAudioEngine::getBackgroundMusicVolume() { return m_musicVolume; }

void RecordingAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = volume;
    record("setBackgroundMusicVolume", std::string(), false, volume);
}

float RecordingAudioEngine::getEffectsVolume() { return m_effectsVolume; }

void RecordingAudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    record("setEffectsVolume", std::string(), false, volume);
}

unsigned int RecordingAudioEngine::playEffect(const std::string& path, bool loop)
{
    // Post-increment, so the first effect gets 1 and the next 2. The counter belongs to the
    // instance, so it restarts at 1 whenever a new engine is made.
    const unsigned int id = m_nextEffectId++;
    record("playEffect", path, loop, 0, id);
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned int soundId) { record("stopEffect", std::string(), false, 0, soundId); }
void RecordingAudioEngine::preloadEffect(const std::string& path) { record("preloadEffect", path); }
void RecordingAudioEngine::unloadEffect(const std::string& path) { record("unloadEffect", path); }

}  // namespace SoundKit
