/*
 * Checks that, once RecordingAudioEngine is installed, calls made through the SimpleAudioEngine
 * facade land in its call log with their paths, loop flags, ids and volumes, and that the log
 * outlives end(). SetUp installs the recorder before any test reaches sharedEngine. TearDown ends
 * the shared engine before uninstalling, so the next test starts from a fresh engine.
 */
#include <gtest/gtest.h>

#include "RecordingAudioEngine.h"
#include "SimpleAudioEngine.h"

using SoundKit::RecordingAudioEngine;
using SoundKit::SimpleAudioEngine;

namespace {

class RecordingAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingAudioEngine::install(); }
    void TearDown() override
    {
        SimpleAudioEngine::end();
        RecordingAudioEngine::uninstall();
    }
};

TEST_F(RecordingAudioEngineTest, TheFacadeReachesTheRecorderWithPathsFlagsAndClampedVolumes)
{
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->playBackgroundMusic("common/Audio/bg.mp3", true);
    const unsigned int first = audio->playEffect("a.mp3");
    const unsigned int second = audio->playEffect("b.mp3", true);
    audio->stopEffect(first);
    // The recorder logs this as 1.0, as calls[4] checks, so the facade clamps the volume before
    // the recorder sees it.
    audio->setEffectsVolume(3.0f);

    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    const auto& calls = RecordingAudioEngine::calls();
    // Five entries: the music, the two effects, the stop and the volume, with calls[2] being the
    // looping "b.mp3".
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, "playBackgroundMusic");
    EXPECT_EQ(calls[0].path, "common/Audio/bg.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[3].op, "stopEffect");
    EXPECT_EQ(calls[3].id, first);
    EXPECT_FLOAT_EQ(calls[4].value, 1.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(RecordingAudioEngineTest, EndIsRecordedOnceAndTheLogSurvivesIt)
{
    SimpleAudioEngine::sharedEngine()->playEffect("a.mp3");
    SimpleAudioEngine::end();
    // The second end() adds no entry: callsOf("end") stays at one.
    SimpleAudioEngine::end();  // nothing left to end

    ASSERT_EQ(RecordingAudioEngine::callsOf("end").size(), 1u);
    EXPECT_EQ(RecordingAudioEngine::calls().front().op, "playEffect");
    // The next use makes a fresh recording engine, whose ids start again.
    EXPECT_EQ(SimpleAudioEngine::sharedEngine()->playEffect("b.mp3"), 1u);
}

}  // namespace
