// The one background track: decoded in slices into a small ring of OpenAL buffers that a
// feeder thread keeps topped up, so a long track never sits in memory whole.
#pragma once

#include <AL/al.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "AudioDecoder.h"

namespace SoundKit {

class MusicStream {
public:
    MusicStream() = default;
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Replaces the current track with a new one, queued up but silent; false when the file
    // cannot be decoded (the old track is gone either way).
    bool load(const std::string& path);
    // Plays the loaded track from where it stands.
    void play(bool loop);
    // Drops the track.
    void stop();
    void pause();
    void resume();
    // Back to the start, still playing when it was.
    void rewind();

    bool isLoaded();
    bool isPlaying();
    std::string path();

    float volume();
    void setVolume(float volume);

private:
    enum class State { Empty, Ready, Playing, Paused };

    void feedLoop();
    void startFeeder();
    void unloadLocked();
    void primeLocked();
    // Decodes one slice into the buffer; false when the track has nothing more to give.
    bool fillLocked(ALuint buffer);
    void refillLocked();

    static constexpr int kBufferCount = 4;
    static constexpr size_t kSliceFrames = 8192;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_feeder;
    bool m_quit = false;

    std::unique_ptr<AudioDecoder> m_decoder;
    std::string m_path;
    State m_state = State::Empty;
    bool m_loop = false;
    bool m_drained = false;  // the decoder reached its end (and will not loop)
    float m_volume = 1.0f;
    ALuint m_source = 0;
    ALuint m_buffers[kBufferCount] = {};
};

}  // namespace SoundKit
