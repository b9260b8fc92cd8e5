// Background, foreground and the memory warning of a launched client, driven by window events
// pushed to the view and by SIGUSR1.
#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCApplication.h"
#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCTextureCache.h"
#include "DatAnimationWriter.h"
#include "GlobalFunction.h"
#include "LaunchFixture.h"
#include "NetException.h"
#include "ProcessSignals.h"
#include "RecordingAudioEngine.h"
#include "SCAnimationFactory.h"
#include "SimpleAudioEngine.h"

using namespace core2d;
using SoundKit::RecordingAudioEngine;
using SoundKit::SimpleAudioEngine;

namespace {

SDL_Event windowEvent(Uint8 event)
{
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class LifeCycleTest : public vqtest::LaunchFixture {
protected:
    void SetUp() override
    {
        vqtest::LaunchFixture::SetUp();
        ASSERT_TRUE(launch());
    }

    void minimise() { CCEGLView::sharedOpenGLView().handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); }
    void restore() { CCEGLView::sharedOpenGLView().handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED)); }
    unsigned int framesDrawnBy(int loops)
    {
        const unsigned int before = CCDirector::sharedDirector()->getFrames();
        for (int i = 0; i < loops; ++i)
            frame();
        return CCDirector::sharedDirector()->getFrames() - before;
    }
    // A 2 x 2 image loaded into the texture cache; its name as stored, ".pn" for ".png" as every
    // shipped image is.
    std::string cachedImage(const std::string& name)
    {
        unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        CCImage image;
        const std::string path = dir.file(name + ".png");
        EXPECT_TRUE(image.initWithImageData(pixels, sizeof(pixels), kCCImageFormatRawData, 1, 1, 2, 2));
        EXPECT_TRUE(image.saveToFile(path.c_str(), false));
        EXPECT_EQ(std::rename(path.c_str(), dir.file(name + ".pn").c_str()), 0);
        EXPECT_NE(CCTextureCache::sharedTextureCache()->addImage(path.c_str()), nullptr);
        // Only the cache holds it now, as after the frame that loaded it.
        CCPoolManager::getInstance()->getCurReleasePool()->clear();
        return dir.file(name + ".pn");
    }
    static bool isCached(const std::string& path)
    {
        return CCTextureCache::sharedTextureCache()->textureForKey(path.c_str()) != nullptr;
    }
};

TEST_F(LifeCycleTest, MinimiseStopsEverythingOnceAndRestoreStartsTheFramesAgain)
{
    EXPECT_EQ(framesDrawnBy(3), 3u);
    // A tile animation cached by the factory and no longer used by any copy.
    const int group = 2101;
    vqfixture::DatFile file;
    file.images = {1};
    file.tiles = {{0, 0, 0, 8, 8}};
    file.frames = {{{0, 0, 0, 0}}};
    file.animations = {{5, {{0, 1}}}};
    dir.write("bundle/common/ani/dat/" + std::to_string(group) + ".dat", vqfixture::datAnimationBytes(file));
    VIZeridu::SCAnimationFactory* factory = VIZeridu::SCAnimationFactory::getSingleton();
    ASSERT_NE(factory->generateAnimationById(group, 5), nullptr);
    CCPoolManager::getInstance()->getCurReleasePool()->clear();
    ASSERT_EQ(VIZeridu::SCAnimationFactory::datGroups().at(group).animations.size(), 1u);

    SimpleAudioEngine::sharedEngine()->playEffect("click.wav");
    RecordingAudioEngine::clear();
    minimise();
    EXPECT_TRUE(NetException::getSingleton()->didEnterBkg());
    EXPECT_TRUE(VIZeridu::SCAnimationFactory::datGroups().at(group).animations.empty());
    EXPECT_EQ(RecordingAudioEngine::callsOf("end").size(), 1u);
    EXPECT_EQ(framesDrawnBy(3), 0u);
    // A sound asked for in the background makes a new engine, which a second minimise leaves.
    SimpleAudioEngine::sharedEngine()->playEffect("click.wav");
    minimise();
    EXPECT_EQ(RecordingAudioEngine::callsOf("end").size(), 1u);

    restore();  // no track was asked for: nothing to play again
    EXPECT_EQ(framesDrawnBy(2), 2u);
    restore();  // a restore without a minimise
    EXPECT_EQ(framesDrawnBy(1), 1u);
    EXPECT_TRUE(RecordingAudioEngine::callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(RecordingAudioEngine::callsOf("end").size(), 1u);
}

TEST_F(LifeCycleTest, RestoreReplaysTheLastTrackLooping)
{
    const std::string track = dir.write("bundle/common/Audio/sea.mp3", "not decoded");
    playBackgroundMusic("sea.mp3", false);
    RecordingAudioEngine::clear();
    minimise();
    restore();
    restore();
    const std::vector<SoundKit::SoundCall> plays = RecordingAudioEngine::callsOf("playBackgroundMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, track);
    EXPECT_TRUE(plays[0].loop);
    // The sound engine was ended before the track was played again on a new one.
    EXPECT_EQ(RecordingAudioEngine::calls().front().op, "end");
}

TEST_F(LifeCycleTest, MemoryWarningPurgesUnusedTexturesOnTheNextLoopTurn)
{
    installProcessSignals();
    CCApplication& app = CCApplication::sharedApplication();
    const std::string unused = cachedImage("unused");
    const std::string used = cachedImage("used");
    CCSprite* sprite = CCSprite::spriteWithFile(used.c_str());
    ASSERT_NE(sprite, nullptr);
    sprite->retain();

    // Before the first frame: the handler only flags it, and the first turn purges.
    std::raise(SIGUSR1);
    EXPECT_TRUE(isCached(unused));
    EXPECT_TRUE(app.runLoopOnce());
    EXPECT_FALSE(isCached(unused));
    EXPECT_TRUE(isCached(used));
    frame();
    EXPECT_TRUE(CCDirector::sharedDirector()->getRunningScene()->getIsRunning());

    // While paused and while in the background, the loop still turns and purges.
    CCDirector::sharedDirector()->pause();
    const std::string paused = cachedImage("paused");
    std::raise(SIGUSR1);
    EXPECT_TRUE(app.runLoopOnce());
    EXPECT_FALSE(isCached(paused));
    CCDirector::sharedDirector()->resume();
    minimise();
    const std::string background = cachedImage("background");
    std::raise(SIGUSR1);
    std::raise(SIGUSR1);
    EXPECT_TRUE(app.runLoopOnce());
    EXPECT_FALSE(isCached(background));
    restore();
    sprite->release();
}

}  // namespace
