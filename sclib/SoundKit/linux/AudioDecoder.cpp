/*
 * Turns a sound file into interleaved signed 16-bit frames behind one interface.
 * AudioDecoder::open picks the back end by extension: names ending in .mp3, in any letter case, go
 * to an mpg123 decoder, and all others go to libsndfile. Both back ends accept only mono or stereo
 * at 1 to 384000 Hz. Each stores that layout in the base class's channel and rate fields, which
 * the base readAll uses to size its buffer while it pulls frames through the virtual read in
 * chunks.
 */
#include "AudioDecoder.h"

#include <algorithm>

#include <mpg123.h>
#include <sndfile.h>

namespace SoundKit {

namespace {

// The suffix is compared as given, so it must be written in lower case. Only ASCII A to Z in the
// path are folded, so "Song.MP3" matches ".mp3".
bool endsWithNoCase(const std::string& s, const char* suffix)
{
    const std::string tail(suffix);
    if (s.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = s[s.size() - tail.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i])
            return false;
    }
    return true;
}

bool usableLayout(int channels, long rate) { return (channels == 1 || channels == 2) && rate > 0 && rate <= 384000; }

class SndfileDecoder : public AudioDecoder {
public:
    ~SndfileDecoder() override
    {
        if (m_file)
            sf_close(m_file);
    }

    bool open(const std::string& path)
    {
        SF_INFO info{};
        m_file = sf_open(path.c_str(), SFM_READ, &info);
        // A handle opened for an unusable layout stays in m_file and is closed by the destructor.
        if (!m_file || !usableLayout(info.channels, info.samplerate))
            return false;
        m_channels = info.channels;
        m_sampleRate = info.samplerate;
        return true;
    }

    size_t read(int16_t* out, size_t frames) override
    {
        // libsndfile converts whatever sample format the file holds to 16-bit. A negative or zero
        // count becomes 0.
        sf_count_t got = sf_readf_short(m_file, out, static_cast<sf_count_t>(frames));
        return got > 0 ? static_cast<size_t>(got) : 0;
    }

    bool rewind() override { return sf_seek(m_file, 0, SEEK_SET) == 0; }

private:
    SNDFILE* m_file = nullptr;
};

class Mpg123Decoder : public AudioDecoder {
public:
    ~Mpg123Decoder() override
    {
        if (m_handle) {
            mpg123_close(m_handle);
            mpg123_delete(m_handle);
        }
    }

    bool open(const std::string& path)
    {
        m_handle = mpg123_new(nullptr, nullptr);
        if (!m_handle)
            return false;
        mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // On any failure below, the handle stays set, so the destructor closes and deletes it.
        if (mpg123_open(m_handle, path.c_str()) != MPG123_OK)
            return false;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK || !usableLayout(channels, rate))
            return false;
        // Pin the output to the first frame's layout as 16-bit samples for the whole stream.
        mpg123_format_none(m_handle);
        if (mpg123_format(m_handle, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
        m_channels = channels;
        m_sampleRate = static_cast<int>(rate);
        return true;
    }

    size_t read(int16_t* out, size_t frames) override
    {
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m_channels);
        unsigned char* dst = reinterpret_cast<unsigned char*>(out);
        size_t filled = 0;
        // Counts here are in bytes: for stereo a frame is 4 bytes, so 4096 frames ask for 16384.
        const size_t want = frames * frameBytes;
        while (filled < want) {
            size_t done = 0;
            int rc = mpg123_read(m_handle, dst + filled, want - filled, &done);
            filled += done;
            if (rc == MPG123_NEW_FORMAT || (rc == MPG123_OK && done > 0))
                continue;
            break;  // end of stream, error, or nothing more yet
        }
        // Bytes of a trailing partial frame are not counted in the result.
        return filled / frameBytes;
    }

    bool rewind() override { return mpg123_seek(m_handle, 0, SEEK_SET) >= 0; }

private:
    mpg123_handle* m_handle = nullptr;
};

}  // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::open(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // An mp3 that mpg123 cannot open gives null; it is not retried with libsndfile.
    if (endsWithNoCase(path, ".mp3")) {
        auto dec = std::make_unique<Mpg123Decoder>();
        if (dec->open(path))
            return dec;
        return nullptr;
    }
    auto dec = std::make_unique<SndfileDecoder>();
    if (dec->open(path))
        return dec;
    return nullptr;
}

std::vector<int16_t> AudioDecoder::readAll(size_t maxFrames)
{
    std::vector<int16_t> samples;
    const size_t chunk = 4096;
    size_t frames = 0;
    while (frames < maxFrames) {
        // With maxFrames 10000, the reads ask for 4096, 4096 and then 1808 frames.
        size_t want = std::min(chunk, maxFrames - frames);
        samples.resize((frames + want) * static_cast<size_t>(m_channels));
        size_t got = read(samples.data() + frames * static_cast<size_t>(m_channels), want);
        frames += got;
        // A short read means the end of the stream or an error, so the loop stops, and the final
        // resize trims the unfilled tail.
        if (got < want)
            break;
    }
    samples.resize(frames * static_cast<size_t>(m_channels));
    return samples;
}

}  // namespace SoundKit
