// Decodes a sound file into interleaved signed 16-bit frames: mp3 through libmpg123,
// everything else (wav, ogg, caf, aiff ...) through libsndfile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SoundKit {

class AudioDecoder {
public:
    // Null when the file is missing, cannot be decoded, or has more than two channels.
    static std::unique_ptr<AudioDecoder> open(const std::string& path);

    virtual ~AudioDecoder() = default;

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }

    // Fills up to `frames` frames; returns how many were written, 0 at the end or on error.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Back to the first frame; false when the stream cannot seek.
    virtual bool rewind() = 0;

    // Decodes the rest of the stream, at most `maxFrames` frames.
    std::vector<int16_t> readAll(size_t maxFrames);

protected:
    int m_channels = 0;
    int m_sampleRate = 0;
};

}  // namespace SoundKit
