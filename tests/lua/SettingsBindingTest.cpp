// The settings store and the sound facade as scripts use them: values survive a purge through
// "UserDefault.xml" in the data folder; sounds play on OpenAL Soft's null output.
#include <chrono>
#include <thread>

#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "SimpleAudioEngine.h"
#include "BindingFixture.h"
#include "TestDir.h"
#include "ToneFile.h"
#include "WaitUntil.h"

using namespace core2d;

// Each test points the documents path at its own fresh folder, so the store's XML file and the
// tone file live there.
class SettingsBindingTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        // Set before any script reaches the shared store; the path test expects the store's file
        // inside this folder.
        CCFileUtils::setDocumentsPath(dir.path());
    }
    void TearDown() override
    {
        // Purging drops the shared store so the next test's store is made anew against its own
        // folder, and the audio engine is ended before the base fixture is torn down.
        CCUserDefault::purgeSharedUserDefault();
        SoundKit::SimpleAudioEngine::end();
        BindingFixture::TearDown();
    }

    vqtest::TestDir dir;
};

TEST_F(SettingsBindingTest, UnsetKeysReadTheFixedDefaults)
{
    // With a nil key nothing is stored and both reads give their defaults, so nilKey is 0 + 0 = 0.
    ok(R"(
        ud = CCUserDefault:sharedUserDefault()
        b, i, f, d, s = ud:getBoolForKey("none"), ud:getIntegerForKey("none"), ud:getFloatForKey("none"),
                        ud:getDoubleForKey("none"), ud:getStringForKey("none")
        b = tostring(b)
        path = CCUserDefault:getXMLFilePath()
        ud:setStringForKey(nil, "x")   -- a nil key stores nothing and reads the default
        nilKey = ud:getIntegerForKey(nil) + #ud:getStringForKey(nil)
    )");
    EXPECT_EQ(global("nilKey"), "0");
    EXPECT_EQ(global("b"), "false");
    EXPECT_EQ(global("i"), "0");
    EXPECT_EQ(global("f"), "0");
    EXPECT_EQ(global("d"), "0");
    EXPECT_EQ(global("s"), "");
    EXPECT_EQ(global("path"), dir.file("UserDefault.xml"));
}

TEST_F(SettingsBindingTest, ValuesComeBackFromTheFileAfterAPurge)
{
    // The integer 12.9 is stored as 12, a bool setter called without a value stores false, and a
    // string set to nil reads back empty; purging makes every later read come from the file.
    ok(R"(
        local ud = CCUserDefault:sharedUserDefault()
        ud:setStringForKey("name", "潜艇")
        ud:setStringForKey("cleared", "was set")
        ud:setStringForKey("cleared", nil)
        ud:setIntegerForKey("level", 12.9)
        ud:setBoolForKey("sound", true)
        ud:setBoolForKey("music")
        ud:setFloatForKey("volume", 0.5)
        ud:setDoubleForKey("ratio", 0.25)
        CCUserDefault:purgeSharedUserDefault()
        local again = CCUserDefault:sharedUserDefault()
        name, cleared, level = again:getStringForKey("name"), again:getStringForKey("cleared"), again:getIntegerForKey("level")
        sound, music = tostring(again:getBoolForKey("sound")), tostring(again:getBoolForKey("music"))
        volume, ratio = again:getFloatForKey("volume"), again:getDoubleForKey("ratio")
    )");
    EXPECT_EQ(global("name"), "潜艇");
    EXPECT_EQ(global("cleared"), "");
    EXPECT_EQ(global("level"), "12");
    EXPECT_EQ(global("sound"), "true");
    EXPECT_EQ(global("music"), "false");
    EXPECT_EQ(global("volume"), "0.5");
    EXPECT_EQ(global("ratio"), "0.25");
    // The integer is written as its own element in the file, not only kept in memory.
    EXPECT_NE(dir.read("UserDefault.xml").find("<level>12</level>"), std::string::npos);
}

TEST_F(SettingsBindingTest, ABoxKeptAcrossAPurgeIsRefused)
{
    // The global old keeps its box after the purge, and the calls below then try to use it.
    ok("old = CCUserDefault:sharedUserDefault() CCUserDefault:purgeSharedUserDefault()");
    EXPECT_NE(run("old:getIntegerForKey('level')").find("invalid 'self' in function 'getIntegerForKey'"), std::string::npos);
    EXPECT_NE(run("old:setStringForKey('a', 'b')").find("invalid 'self' in function 'setStringForKey'"), std::string::npos);
    // Once a new store exists, only a box of that store is served.
    ok("current = CCUserDefault:sharedUserDefault() current:setIntegerForKey('level', 3)");
    EXPECT_EQ(number("current:getIntegerForKey('level')"), 3);
    lua_getglobal(L, "old");
    lua_getglobal(L, "current");
    // Compares the objects behind the two boxes to learn whether the new store reuses the old
    // address.
    const bool sameStore = tolua_tousertype(L, -1, nullptr) == tolua_tousertype(L, -2, nullptr);
    lua_pop(L, 2);
    // The new store may have been made at the old one's address: then the old box is it.
    EXPECT_EQ(run("return old:getIntegerForKey('level')").empty(), sameStore);
}

TEST_F(SettingsBindingTest, EffectsAndMusicPlay)
{
    // A 0.2 s tone, short enough that the music ends well before the wait gives up.
    soundtest::writeTone(dir.file("tone.wav"), 0.2);
    lua_pushstring(L, dir.file("tone.wav").c_str());
    lua_setglobal(L, "tone");
    // setEffectsVolume(2) goes above the top of the range, and the reads below show it clamped.
    ok(R"(
        SimpleAudioEngine:setResource("ignored")
        audio = SimpleAudioEngine:sharedEngine()
        audio:preloadEffect(tone)
        id = audio:playEffect(tone)
        audio:stopEffect(id)
        audio:unloadEffect(tone)
        audio:setEffectsVolume(2)
        audio:setBackgroundMusicVolume(0.5)
        effects, music = audio:getEffectsVolume(), audio:getBackgroundMusicVolume()
        audio:playBackgroundMusic(tone)
        playing, will = tostring(audio:isBackgroundMusicPlaying()), tostring(audio:willPlayBackgroundMusic())
    )");
    // An effect id above 0 shows that playEffect started a sound.
    EXPECT_GT(number("id"), 0);
    EXPECT_EQ(global("effects"), "1");
    EXPECT_EQ(global("music"), "0.5");
    EXPECT_EQ(global("playing"), "true");
    EXPECT_EQ(global("will"), "true");
    // Played once: the 0.2 s track ends by itself.
    EXPECT_TRUE(vqtest::waitUntil([&] { return number("audio:isBackgroundMusicPlaying() and 1 or 0") == 0; },
                                  vqtest::kWaitMs, 10))
        << "the track still played after 30 s";
    // Pause, resume, rewind and stop must still run without error once the track has ended.
    ok("audio:pauseBackgroundMusic() audio:resumeBackgroundMusic() audio:rewindBackgroundMusic() audio:stopBackgroundMusic()");
}
