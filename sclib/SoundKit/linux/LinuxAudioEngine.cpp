/*
 * Plays sound through OpenAL. Short effects are decoded whole into buffers cached in m_effects
 * under their resolved path, and they play on a pool of at most 32 voices. One background track is
 * handed to a MusicStream that streams it. Each played effect gets a nonzero id stored on its
 * voice, and stopEffect matches on that id. When no device or context could be made, m_context and
 * m_music stay null, and the methods that would touch them return early through hasOutput.
 */
#include "LinuxAudioEngine.h"

#include <set>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace SoundKit {

namespace {

// A sound name is a resource name: a path, or a name inside the bundle.
std::string soundPath(const std::string& name)
{
    const char* resolved = core2d::CCFileUtils::fullPathFromRelativePath(name.c_str());
    return resolved ? std::string(resolved) : name;
}

// Each unplayable file is reported once per process, however often the game asks for it.
void reportUnplayable(const std::string& path)
{
    static std::set<std::string> reported;
    // insert reports false for a path already in the set, so the log line is written only the
    // first time.
    if (reported.insert(path).second)
        core2d::CCLog("SoundKit: cannot play \"%s\": file missing or not decodable", path.c_str());
}

}  // namespace

PlatformAudioEngine* createPlatformAudioEngine() { return new LinuxAudioEngine(); }

LinuxAudioEngine::LinuxAudioEngine()
{
    m_device = alcOpenDevice(nullptr);
    if (m_device) {
        m_context = alcCreateContext(m_device, nullptr);
        // The music stream is created only once a context is current, because it makes OpenAL
        // objects. That is why every music call checks hasOutput first.
        if (m_context && alcMakeContextCurrent(m_context)) {
            m_music = std::make_unique<MusicStream>();
            return;
        }
        // A device without a usable context is closed again, so hasOutput reports no output.
        if (m_context)
            alcDestroyContext(m_context);
        m_context = nullptr;
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    static bool reported = false;
    if (!reported) {
        reported = true;
        core2d::CCLog("SoundKit: no audio output device; sound is off");
    }
}

LinuxAudioEngine::~LinuxAudioEngine()
{
    if (!hasOutput())
        return;
    // The stream goes first because its destructor deletes its OpenAL source and buffers, which
    // needs the context still alive.
    m_music.reset();
    for (Voice& v : m_voices) {
        // Sources are stopped and deleted before the buffers, because OpenAL will not delete a
        // buffer still attached to a source.
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& entry : m_effects)
        alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool LinuxAudioEngine::prepareMusic(const std::string& path)
{
    const std::string file = soundPath(path);
    // A preloaded or paused track with the same resolved path is kept rather than decoded again,
    // so a paused one carries on from where it stopped.
    if (m_music->isLoaded() && !m_music->isPlaying() && m_music->path() == file)
        return true;
    if (m_music->load(file))
        return true;
    reportUnplayable(file);
    return false;
}

void LinuxAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (hasOutput())
        prepareMusic(path);
}

void LinuxAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    if (!hasOutput())
        return;
    // A track that is already playing starts again from the beginning.
    if (m_music->isPlaying())
        m_music->stop();
    if (prepareMusic(path))
        m_music->play(loop);
}

void LinuxAudioEngine::stopBackgroundMusic()
{
    if (hasOutput())
        m_music->stop();
}

void LinuxAudioEngine::pauseBackgroundMusic()
{
    if (hasOutput())
        m_music->pause();
}

void LinuxAudioEngine::resumeBackgroundMusic()
{
    if (hasOutput())
        m_music->resume();
}

void LinuxAudioEngine::rewindBackgroundMusic()
{
    if (hasOutput())
        m_music->rewind();
}

// A track is waiting (preloaded, playing or paused) and there is an output to hear it.
bool LinuxAudioEngine::willPlayBackgroundMusic() { return hasOutput() && m_music->isLoaded(); }

bool LinuxAudioEngine::isBackgroundMusicPlaying() { return hasOutput() && m_music->isPlaying(); }

float LinuxAudioEngine::getBackgroundMusicVolume() { return m_musicVolume; }

void LinuxAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = volume;
    // The volume is stored even without output, so getBackgroundMusicVolume returns what was set.
    if (hasOutput())
        m_music->setVolume(volume);
}

float LinuxAudioEngine::getEffectsVolume() { return m_effectsVolume; }

void LinuxAudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    // Only voices already made are updated; later effects take m_effectsVolume in playEffect.
    // Without output, m_voices is empty.
    for (Voice& v : m_voices)
        alSourcef(v.source, AL_GAIN, volume);
}

ALuint LinuxAudioEngine::effectBuffer(const std::string& path)
{
    const std::string file = soundPath(path);
    auto found = m_effects.find(file);
    if (found != m_effects.end())
        return found->second;
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(file);
    std::vector<int16_t> samples;
    // Failures are not cached, so an unplayable path is decoded again on each request, though it
    // is reported only once.
    if (decoder)
        samples = decoder->readAll(kMaxEffectFrames);
    if (samples.empty()) {
        reportUnplayable(file);
        return 0;
    }
    ALuint buffer = 0;
    // Clears any earlier error so that the check after alBufferData sees only these two calls.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = decoder->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The data holds at most kMaxEffectFrames frames, which is 2,880,000; in stereo that is
    // 11,520,000 bytes, well inside ALsizei.
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 decoder->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        reportUnplayable(file);
        return 0;
    }
    m_effects.emplace(file, buffer);
    return buffer;
}

LinuxAudioEngine::Voice* LinuxAudioEngine::freeVoice()
{
    for (Voice& v : m_voices) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // An idle voice is reused first; a stopped voice and one that has never played both count
        // as idle.
        if (state != AL_PLAYING && state != AL_PAUSED)
            return &v;
    }
    if (m_voices.size() < kMaxVoices) {
        Voice v;
        alGetError();
        alGenSources(1, &v.source);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            m_voices.push_back(v);
            return &m_voices.back();
        }
    }
    // Every voice is busy: the effect started longest ago gives way.
    Voice* oldest = nullptr;
    for (Voice& v : m_voices) {
        if (!oldest || v.soundId < oldest->soundId)
            oldest = &v;
    }
    // Returns null only when no voice exists and a new source could not be made.
    return oldest;
}

unsigned int LinuxAudioEngine::playEffect(const std::string& path, bool loop)
{
    if (!hasOutput())
        return 0;
    ALuint buffer = effectBuffer(path);
    if (!buffer)
        return 0;
    Voice* voice = freeVoice();
    if (!voice)
        return 0;
    // Stopping first lets the buffer be swapped even on a voice taken from a running effect.
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, m_effectsVolume);
    alSourcePlay(voice->source);
    voice->soundId = m_nextSoundId++;
    // The unsigned counter wraps to 0 after its largest value.
    if (m_nextSoundId == 0)
        m_nextSoundId = 1;  // 0 always means "nothing played"
    return voice->soundId;
}

void LinuxAudioEngine::stopEffect(unsigned int soundId)
{
    for (Voice& v : m_voices) {
        // Id 0 matches nothing. A voice since reused for another effect carries a new id, so an
        // old id no longer stops it.
        if (soundId != 0 && v.soundId == soundId)
            alSourceStop(v.source);
    }
}

void LinuxAudioEngine::preloadEffect(const std::string& path)
{
    if (hasOutput())
        effectBuffer(path);
}

void LinuxAudioEngine::unloadEffect(const std::string& path)
{
    // Without output m_effects is empty, so this returns here.
    auto found = m_effects.find(soundPath(path));
    if (found == m_effects.end())
        return;
    for (Voice& v : m_voices) {
        ALint attached = 0;
        alGetSourcei(v.source, AL_BUFFER, &attached);
        // Every voice holding this buffer is detached before the buffer is deleted.
        if (static_cast<ALuint>(attached) == found->second) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &found->second);
    m_effects.erase(found);
}

}  // namespace SoundKit
