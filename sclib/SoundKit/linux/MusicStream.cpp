/*
 * Streams one music track through a ring of four OpenAL buffers of up to 8192 frames each. load
 * opens the decoder, makes the source and buffers the first time, fills and queues the ring, and
 * starts the feeder thread once. The feeder wakes every 20 ms, or when notified, and while Playing
 * swaps played buffers for fresh slices. Every member is guarded by m_mutex, which the feeder
 * holds except while waiting. The state returns to Empty on stop, on a failed rewind, or when the
 * track plays out.
 */
#include "MusicStream.h"

#include <chrono>
#include <vector>

namespace SoundKit {

MusicStream::~MusicStream()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        unloadLocked();
    }
    // Waking the feeder cuts its wait short. Its OpenAL objects are deleted only after it has been
    // joined.
    m_wake.notify_all();
    if (m_feeder.joinable())
        m_feeder.join();
    if (m_source) {
        alDeleteSources(1, &m_source);
        alDeleteBuffers(kBufferCount, m_buffers);
    }
}

void MusicStream::startFeeder()
{
    if (!m_feeder.joinable())
        m_feeder = std::thread(&MusicStream::feedLoop, this);
}

bool MusicStream::load(const std::string& path)
{
    // The file is opened before the lock is taken, so opening it does not hold up the feeder.
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The old track is dropped before the new decoder is checked, so a failed load also leaves the
    // stream Empty.
    unloadLocked();
    if (!decoder)
        return false;
    // The source and buffers are made once and reused by every later track.
    if (!m_source) {
        alGetError();
        alGenSources(1, &m_source);
        alGenBuffers(kBufferCount, m_buffers);
        if (alGetError() != AL_NO_ERROR) {
            m_source = 0;
            return false;
        }
        alSourcef(m_source, AL_GAIN, m_volume);
        // Music is not placed in space: it plays at the listener.
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    m_decoder = std::move(decoder);
    m_path = path;
    primeLocked();
    m_state = State::Ready;
    startFeeder();
    return true;
}

void MusicStream::play(bool loop)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Empty)
        return;
    m_loop = loop;
    alSourcePlay(m_source);
    m_state = State::Playing;
    m_wake.notify_all();
}

void MusicStream::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    unloadLocked();
}

void MusicStream::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Playing)
        return;
    alSourcePause(m_source);
    m_state = State::Paused;
}

void MusicStream::resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State::Paused)
        return;
    alSourcePlay(m_source);
    m_state = State::Playing;
    m_wake.notify_all();
}

void MusicStream::rewind()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Empty)
        return;
    alSourceStop(m_source);
    // Buffers can be detached only from a stopped source. Setting AL_BUFFER to 0 empties the whole
    // queue before priming again.
    alSourcei(m_source, AL_BUFFER, 0);
    if (!m_decoder->rewind()) {
        unloadLocked();
        return;
    }
    primeLocked();
    // A Ready or Paused track stays silent at the start until play or resume.
    if (m_state == State::Playing)
        alSourcePlay(m_source);
}

bool MusicStream::isLoaded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state != State::Empty;
}

bool MusicStream::isPlaying()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Playing;
}

std::string MusicStream::path()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_path;
}

float MusicStream::volume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

void MusicStream::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = volume;
    if (m_source)
        alSourcef(m_source, AL_GAIN, volume);
}

void MusicStream::unloadLocked()
{
    if (m_source) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);  // unqueues every buffer
    }
    // The source and buffers are kept for the next load.
    m_decoder.reset();
    m_path.clear();
    m_state = State::Empty;
    m_drained = false;
}

void MusicStream::primeLocked()
{
    m_drained = false;
    // Priming stops at the first buffer that gets no audio, so a very short track queues fewer
    // than four buffers.
    for (ALuint buffer : m_buffers) {
        if (!fillLocked(buffer))
            break;
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
}

bool MusicStream::fillLocked(ALuint buffer)
{
    if (m_drained)
        return false;
    const size_t channels = static_cast<size_t>(m_decoder->channels());
    std::vector<int16_t> slice(kSliceFrames * channels);
    size_t got = m_decoder->read(slice.data(), kSliceFrames);
    // When looping, the decoder is rewound at the end, so the next slice starts the track again
    // without a gap.
    if (got == 0 && m_loop && m_decoder->rewind())
        got = m_decoder->read(slice.data(), kSliceFrames);
    if (got == 0) {
        m_drained = true;
        return false;
    }
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Only the got frames are uploaded; the last slice of a track may hold fewer than 8192.
    alBufferData(buffer, format, slice.data(), static_cast<ALsizei>(got * channels * sizeof(int16_t)),
                 m_decoder->sampleRate());
    return true;
}

void MusicStream::refillLocked()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        // A buffer that gets no audio is left unqueued, so the queue shrinks as the end of the
        // track plays out.
        if (fillLocked(buffer))
            alSourceQueueBuffers(m_source, 1, &buffer);
    }
    if (m_state != State::Playing)
        return;
    ALint state = 0, queued = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // A source that runs out of queued audio stops by itself, which is how both an underrun and
    // the end of the track show up here.
    if (state == AL_PLAYING)
        return;
    if (queued > 0)
        alSourcePlay(m_source);  // the feeder fell behind; carry on
    else
        unloadLocked();  // the track has played to its end
}

void MusicStream::feedLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (m_state == State::Playing)
            refillLocked();
        // A slice lasts about 0.19 s at 44.1 kHz; checking every 20 ms keeps the ring full.
        m_wake.wait_for(lock, std::chrono::milliseconds(20));
    }
}

}  // namespace SoundKit
