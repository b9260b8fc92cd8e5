/*
 * Exercises SimpleAudioEngine on a real OpenAL device: volume clamping, unplayable files, effect
 * ids, and music's preload, play, pause, resume, rewind and stop. SetUp points the bundle path at
 * a fresh folder, writes a short tone file there and fetches the shared engine. TearDown ends that
 * engine, so each test gets a new one. Log lines are captured so tests can count how often a file
 * is reported.
 */
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CCFileUtils.h"
#include "LogCapture.h"
#include "SimpleAudioEngine.h"
#include "TestDir.h"
#include "ToneFile.h"
#include "WaitUntil.h"

using SoundKit::SimpleAudioEngine;

namespace {

// Runs against OpenAL Soft's null output (set by the test main), which mixes in real time.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bundle path set here is what lets a bare "tone.wav" resolve in the effects test.
        core2d::CCFileUtils::setBundlePath(dir.path());
        tone = dir.file("tone.wav");
        soundtest::writeTone(tone, 0.2);
        audio = SimpleAudioEngine::sharedEngine();
    }
    void TearDown() override
    {
        SimpleAudioEngine::end();
    }
    // Polls until the condition holds or 30 s pass.
    template <class F> bool eventually(F condition) { return vqtest::waitUntil(condition, vqtest::kWaitMs, 10); }

    // Nanoseconds of sound the current OpenAL device has rendered; -1 without the clock.
    static int64_t deviceClockNs()
    {
        // Gives -1 when there is no current context, no device or no device-clock extension; the
        // entry point is looked up on every call.
        ALCcontext* context = alcGetCurrentContext();
        ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
        if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock"))
            return -1;
        auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
        ALCint64SOFT clock = -1;
        get(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
        return clock;
    }

    int linesMentioning(const std::string& text) const
    {
        int n = 0;
        // Counts lines, not occurrences: each line adds the bool of its test, 0 or 1, so a line
        // naming the file twice still adds 1.
        for (const std::string& l : log.lines())
            n += l.find(text) != std::string::npos;
        return n;
    }

    vqtest::LogCapture log;
    vqtest::TestDir dir;
    std::string tone;
    SimpleAudioEngine* audio = nullptr;
};

TEST_F(SoundTest, VolumesAreClampedToTheUnitRange)
{
    const struct {
        float given, kept;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c.given);
        audio->setBackgroundMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.given;
    }
}

TEST_F(SoundTest, UnplayableFilesDoNothingAndAreReportedOnce)
{
    // Three kinds of failure: a file that does not exist, 3000 bytes that are not audio, and a WAV
    // header cut short after its format tag.
    const std::string names[] = {dir.file("missing.wav"), dir.write("noise.mp3", std::string(3000, '\x5a')),
                                 dir.write("broken.wav", "RIFF....WAVEfmt cut short")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Three rounds of every call per file still leave one log line per name, so a file is
        // reported once, not once per attempt.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(audio->playEffect(name.c_str()), 0u);
            audio->preloadEffect(name.c_str());
            audio->playBackgroundMusic(name.c_str(), true);
            EXPECT_FALSE(audio->isBackgroundMusicPlaying());
            EXPECT_FALSE(audio->willPlayBackgroundMusic());
        }
        EXPECT_EQ(linesMentioning(name), 1);
    }
    // A null path also gets id 0 and starts no music.
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
    audio->playBackgroundMusic(nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, EffectsGetDistinctIdsAndSurviveUnloadAndEnd)
{
    audio->preloadEffect(tone.c_str());
    const unsigned first = audio->playEffect(tone.c_str());
    const unsigned second = audio->playEffect(tone.c_str(), true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio->stopEffect(second);
    audio->stopEffect(12345);  // never handed out

    // More effects than voices: the oldest give way, every call still plays.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(audio->playEffect(tone.c_str(), true), 0u);

    // Resolved against the bundle path set in SetUp.
    EXPECT_NE(audio->playEffect("tone.wav"), 0u);  // a name inside the bundle

    audio->unloadEffect(tone.c_str());
    EXPECT_NE(audio->playEffect(tone.c_str()), 0u);  // loaded again on demand

    // A new engine after end() still plays. The log must stay empty throughout, so neither running
    // out of voices nor end() reports anything.
    SimpleAudioEngine::end();
    audio = SimpleAudioEngine::sharedEngine();
    EXPECT_NE(audio->playEffect(tone.c_str()), 0u);
    const std::vector<std::string> lines = log.lines();
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SoundTest, MusicPausesResumesRewindsAndStops)
{
    audio->preloadBackgroundMusic(tone.c_str());
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(tone.c_str(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    // Rewinding paused music leaves it paused.
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A looping track outlives its own length several times over, measured on the clock of
    // the audio device that plays it.
    const int64_t start = deviceClockNs();
    ASSERT_GE(start, 0) << "the device has no clock";
    // Waits for 700 ms of device clock. The lambda also returns early if the music stops, so a
    // track that fails to loop fails the next check instead of waiting out the whole timeout.
    EXPECT_TRUE(eventually([&] { return deviceClockNs() - start >= 700'000'000 || !audio->isBackgroundMusicPlaying(); }));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // With either value of releaseData, stopping forgets the track: willPlayBackgroundMusic turns
    // false.
    for (bool releaseData : {true, false}) {
        audio->playBackgroundMusic(tone.c_str(), true);
        audio->stopBackgroundMusic(releaseData);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_FALSE(audio->willPlayBackgroundMusic());
    }
}

TEST_F(SoundTest, MusicWithoutLoopEndsByItself)
{
    const std::string stereo = dir.file("stereo.wav");
    // A two-channel 22050 Hz file played without loop must stop by itself within the wait, and
    // then counts as no longer queued.
    soundtest::writeTone(stereo, 0.5, 660.0, 2, 22050);
    audio->playBackgroundMusic(stereo.c_str(), false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !audio->isBackgroundMusicPlaying(); }));
    EXPECT_FALSE(audio->willPlayBackgroundMusic());
}

TEST_F(SoundTest, SetResourceChangesNothing)
{
    audio->setEffectsVolume(0.5f);
    // setResource leaves both the volume and later playback as they were.
    audio->setResource("anything");
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    EXPECT_NE(audio->playEffect(tone.c_str()), 0u);
}

}  // namespace
