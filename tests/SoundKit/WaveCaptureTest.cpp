// Plays a tone through OpenAL Soft's wave-file back end and checks that the captured mix
// carries sound. OpenAL Soft reads its back end and configuration once per process, so the
// playing happens in a child process of its own.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "SimpleAudioEngine.h"
#include "TestDir.h"
#include "ToneFile.h"
#include "WaitUntil.h"

namespace {

uint32_t le(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
    return v;
}

// Peak absolute sample of a captured file, scaled to 0..1; -1 when it is no WAV we know.
double peakLevel(const std::string& wav)
{
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return -1;
    int format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::string id = wav.substr(at, 4);
        const size_t size = le(wav, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= wav.size()) {
            format = static_cast<int>(le(wav, body, 2));
            bits = static_cast<int>(le(wav, body + 14, 2));
            if (format == 0xFFFE && body + 26 <= wav.size())
                format = static_cast<int>(le(wav, body + 24, 2));  // sub-format of the extensible form
        } else if (id == "data") {
            // The size field may still be 0 while the writer runs: read what is there.
            double peak = 0;
            for (size_t p = body; p + static_cast<size_t>(bits / 8) <= wav.size(); p += static_cast<size_t>(bits / 8)) {
                double v = 0;
                if (format == 3 && bits == 32) {
                    uint32_t raw = le(wav, p, 4);
                    float f;
                    std::memcpy(&f, &raw, 4);
                    v = f;
                } else if (format == 1 && bits == 16) {
                    v = static_cast<int16_t>(le(wav, p, 2)) / 32768.0;
                } else if (format == 1 && bits == 8) {
                    v = (static_cast<uint8_t>(wav[p]) - 128) / 128.0;
                } else {
                    return -1;
                }
                peak = std::max(peak, std::fabs(v));
            }
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

void playToneIntoWaveFile(const std::string& folder)
{
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream(conf) << "[wave]\nfile = " << folder << "/mix.wav\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    const std::string tone = folder + "/a440.wav";
    soundtest::writeTone(tone, 0.3);
    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::sharedEngine();
    const bool played = audio->playEffect(tone.c_str()) != 0;
    // The back end writes the mix as it goes: played once the tone shows in the file.
    const bool heard = vqtest::waitUntil([&] { return peakLevel(vqtest::readFile(folder + "/mix.wav")) > 0.05; }, vqtest::kWaitMs, 5);
    SoundKit::SimpleAudioEngine::end();  // closes the device, which finishes the file
    std::exit(!played ? 3 : !heard ? 4 : 0);
}

TEST(WaveCapture, ToneReachesTheMixAndSilenceDoesNot)
{
    // The child runs this test again from the top: it must write into the parent's folder.
    static const char kFolderVar[] = "VQ_WAVE_CAPTURE_DIR";
    std::optional<vqtest::TestDir> dir;
    std::string folder;
    if (const char* inherited = std::getenv(kFolderVar)) {
        folder = inherited;
    } else {
        dir.emplace();
        folder = dir->path();
        setenv(kFolderVar, folder.c_str(), 1);
    }
    EXPECT_EXIT(playToneIntoWaveFile(folder), ::testing::ExitedWithCode(0), "");
    unsetenv(kFolderVar);
    const std::string mix = vqtest::readFile(folder + "/mix.wav");
    EXPECT_GT(peakLevel(mix), 0.05);

    // The same check on a silent capture shows it tells sound from silence.
    std::string silent = mix;
    ASSERT_GT(silent.size(), 100u);
    const size_t data = silent.find("data");
    ASSERT_NE(data, std::string::npos);
    std::fill(silent.begin() + static_cast<std::ptrdiff_t>(data) + 8, silent.end(), '\0');
    EXPECT_EQ(peakLevel(silent), 0.0);
}

}  // namespace
