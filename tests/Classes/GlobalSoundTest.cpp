/*
 * Tests the global sound helpers against a recording audio engine: the background track remembered
 * in strBackgroudMusic, the music and effect switches, effect ids, volumes, and the volume file
 * InitMusicVolume reads and rewrites.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRoots.h"
#include "GlobalFunction.h"
#include "RecordingAudioEngine.h"
#include "SimpleAudioEngine.h"

using SoundKit::RecordingAudioEngine;

namespace {

// The switches and the remembered track are globals that outlive each test, so both SetUp and
// TearDown set them back to on and empty.
class GlobalSound : public testing::Test {
protected:
    void SetUp() override
    {
        RecordingAudioEngine::install();
        strBackgroudMusic = "";
        ableBackgroundMusic = true;
        ableEffectMusic = true;
        bg = roots.inBundle("common/Audio/bg.mp3", "music");
        hit = roots.inBundle("common/Audio/hit.mp3", "effect");
    }
    void TearDown() override
    {
        // The audio engine is ended while the recorder is still installed.
        SoundKit::SimpleAudioEngine::end();
        RecordingAudioEngine::uninstall();
        strBackgroudMusic = "";
        ableBackgroundMusic = true;
        ableEffectMusic = true;
    }

    vqtest::GameRoots roots;
    std::string bg, hit;
};

// While music is off the request only records the name; switching on plays it, and looping,
// although the request asked for no loop.
TEST_F(GlobalSound, MusicAskedForWhileOffPlaysWhenSwitchedOnLooping)
{
    setBackGroundMusicEnable(false);
    playBackgroundMusic("bg.mp3", false);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(strBackgroudMusic.str(), "bg.mp3");

    setBackGroundMusicEnable(true);
    const auto plays = RecordingAudioEngine::callsOf("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, bg);
    EXPECT_TRUE(plays[0].loop);
}

TEST_F(GlobalSound, TheRememberedTrackCanBePassedBackIn)
{
    // Long enough to live outside the string object, so a reuse of a freed buffer would show.
    const std::string longName = "a-background-track-with-a-long-name.mp3";
    const std::string path = roots.inBundle("common/Audio/" + longName, "music");
    playBackgroundMusic(longName.c_str(), false);
    // The argument points into the very text this call replaces, yet the test expects the right
    // path to be played and remembered.
    playBackgroundMusic(strBackgroudMusic.getData(), true);
    const auto plays = RecordingAudioEngine::callsOf("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].path, path);
    EXPECT_EQ(strBackgroudMusic.str(), longName);
}

// With nothing remembered, switching on and playLastBackgroudMusc play nothing. Empty and null
// names are neither played nor remembered, and switching off stops the music exactly once.
TEST_F(GlobalSound, SwitchingOnBeforeAnyTrackPlaysNothingAndOffStops)
{
    setBackGroundMusicEnable(true);
    playLastBackgroudMusc();
    playBackgroundMusic("", true);
    playBackgroundMusic(nullptr, true);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(strBackgroudMusic.str(), "");

    setBackGroundMusicEnable(false);
    EXPECT_EQ(RecordingAudioEngine::callsOf("stopBackgroundMusic").size(), 1u);
}

// A name that resolves to no file is remembered but not played; once the file turns up in the
// writable common/Audio folder, playLastBackgroudMusc plays it looping.
TEST_F(GlobalSound, AnUnresolvedTrackIsRememberedAndReplayedOnceItExists)
{
    playBackgroundMusic("later.mp3", false);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playBackgroundMusic").empty());
    EXPECT_FALSE(isMusicExist("later.mp3"));

    const std::string later = roots.inWritable("common/Audio/later.mp3", "downloaded");
    EXPECT_TRUE(isMusicExist("later.mp3"));
    playLastBackgroudMusc();
    const auto plays = RecordingAudioEngine::callsOf("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, later);
    EXPECT_TRUE(plays[0].loop);
}

// 0 means nothing was played: a missing, null or empty name, or effects switched off. Otherwise
// the engine's id comes back, and stopEffect hands that same id on.
TEST_F(GlobalSound, EffectsGiveZeroWhenOffOrUnresolvedAndTheEnginesIdOtherwise)
{
    EXPECT_EQ(playEffectMusic("missing.mp3", false), 0u);
    EXPECT_EQ(playEffectMusic(nullptr, false), 0u);
    EXPECT_EQ(playEffectMusic("", false), 0u);
    setEffectMusicEnable(false);
    EXPECT_EQ(playEffectMusic("hit.mp3", false), 0u);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playEffect").empty());

    setEffectMusicEnable(true);
    const unsigned int id = playEffectMusic("hit.mp3", true);
    EXPECT_NE(id, 0u);
    stopEffect(id);
    const auto plays = RecordingAudioEngine::callsOf("playEffect");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, hit);
    EXPECT_TRUE(plays[0].loop);
    ASSERT_EQ(RecordingAudioEngine::callsOf("stopEffect").size(), 1u);
    EXPECT_EQ(RecordingAudioEngine::callsOf("stopEffect")[0].id, id);
}

TEST_F(GlobalSound, VolumesGoToAndComeFromTheEngine)
{
    // Volumes are handed to the engine and read back from it unchanged.
    setBackgroundMusicVolume(0.25f);
    setEffectsVolume(0.75f);
    EXPECT_FLOAT_EQ(getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(getEffectsVolume(), 0.75f);
}

// The file holds the volume in tenths as four bytes, most significant first. Missing or short
// files read as 5, values over 10 read as 10, and extra bytes are ignored; in every case here the
// file is rewritten as four bytes holding the value used.
TEST(InitMusicVolume, ReadsTheStoredTenthsAndWritesThemBack)
{
    struct Case {
        const char* name;
        std::string bytes;  // the file before; "-" for no file
        float volume;
        std::string after;
    };
    // The default of five tenths in that layout, expected after every unreadable file.
    const std::string five("\0\0\0\x05", 4);
    const Case cases[] = {
        {"seven", std::string("\0\0\0\x07", 4), 0.7f, std::string("\0\0\0\x07", 4)},
        {"missing", "-", 0.5f, five},
        {"empty", "", 0.5f, five},
        {"cut short", std::string("\0\x07", 2), 0.5f, five},
        {"zero", std::string("\0\0\0\0", 4), 0.0f, std::string("\0\0\0\0", 4)},
        {"ten and more bytes", std::string("\0\0\0\x0a\xff", 5), 1.0f, std::string("\0\0\0\x0a", 4)},
        {"eleven", std::string("\0\0\0\x0b", 4), 1.0f, std::string("\0\0\0\x0a", 4)},
        {"largest unsigned", std::string("\xff\xff\xff\xff", 4), 1.0f, std::string("\0\0\0\x0a", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqtest::TestDir dir;
        // The "-" case names a file that is never written.
        const std::string path = c.bytes == "-" ? dir.file("volume") : dir.write("volume", c.bytes);
        EXPECT_FLOAT_EQ(InitMusicVolume(path.c_str()), c.volume);
        EXPECT_EQ(vqtest::readFile(path), c.after);
    }
}

}  // namespace
