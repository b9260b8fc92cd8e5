// Playing the game's music and effects, and the switches and volume file that govern them.
#include "GlobalFunctionSound.h"

#include <cstdint>
#include <string>

#include "GlobalFunctionResources.h"
#include "SCButton.h"
#include "SCFile.h"
#include "SCInputStream.h"
#include "SCNavigationController.h"
#include "SCOutputStream.h"
#include "SimpleAudioEngine.h"

using VIZeridu::SCString;
using SoundKit::SimpleAudioEngine;

SCString strBackgroudMusic;
bool ableBackgroundMusic = true;
bool ableEffectMusic = true;

namespace {

// The resolved path of a sound file, empty when it does not exist. An empty name would find
// the sound folder itself.
SCString audioPath(const char* name)
{
    if (!name || !*name)
        return SCString();
    return resPath(nullptr, (std::string("common/Audio/") + name).c_str());
}

}  // namespace

void playBackgroundMusic(const char* name, bool loop)
{
    if (!name || !*name)
        return;
    // The caller may pass the remembered name itself, so name is not read after this.
    strBackgroudMusic = SCString(name);
    if (!ableBackgroundMusic)
        return;
    const SCString path = audioPath(strBackgroudMusic.getData());
    if (!path.isEmpty())
        SimpleAudioEngine::sharedEngine()->playBackgroundMusic(path.getData(), loop);
}

unsigned int playEffectMusic(const char* name, bool loop)
{
    if (!ableEffectMusic)
        return 0;
    return playEffectFile(audioPath(name).getData(), loop);
}

SCString effectMusicPath(const char* name)
{
    return audioPath(name);
}

unsigned int playEffectFile(const char* path, bool loop)
{
    if (!ableEffectMusic || !path || !*path)
        return 0;
    return SimpleAudioEngine::sharedEngine()->playEffect(path, loop);
}

void stopBackgroundMusic(bool release)
{
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(release);
}

void stopEffect(unsigned int id)
{
    SimpleAudioEngine::sharedEngine()->stopEffect(id);
}

bool isMusicExist(const char* name)
{
    return !audioPath(name).isEmpty();
}

void setBackgroundMusicVolume(float volume)
{
    SimpleAudioEngine::sharedEngine()->setBackgroundMusicVolume(volume);
}

float getBackgroundMusicVolume()
{
    return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume();
}

void setEffectsVolume(float volume)
{
    SimpleAudioEngine::sharedEngine()->setEffectsVolume(volume);
}

float getEffectsVolume()
{
    return SimpleAudioEngine::sharedEngine()->getEffectsVolume();
}

float InitMusicVolume(const char* path)
{
    if (!path)
        return 0.5f;
    const SCString file(path);
    uint32_t tenths = 5;
    // A first run has no file yet: no need for the failed-read alert.
    if (VIZeridu::SCFile::isFileExists(file)) {
        VIZeridu::SCInputStream in(file);
        // A file too short for its one integer counts as empty rather than as volume 0.
        if (in.getSize() >= 4)
            tenths = in.readInt();
    }
    // The settings slider never stores more than full volume; a larger number is damage.
    if (tenths > 10)
        tenths = 10;
    VIZeridu::SCOutputStream out;
    out.writeInt(static_cast<int32_t>(tenths));
    out.saveToFile(file);
    return static_cast<float>(tenths) / 10.0f;
}

void setEffectMusicEnable(bool on)
{
    ableEffectMusic = on;
    VIZeridu::SCButton::setMusicEnable(on);
    VIZeridu::SCNavigationController::setMusicEnable(on);
}

void setBackGroundMusicEnable(bool on)
{
    ableBackgroundMusic = on;
    if (on)
        playBackgroundMusic(strBackgroudMusic.getData(), true);
    else
        stopBackgroundMusic(true);
}

void playLastBackgroudMusc()
{
    playBackgroundMusic(strBackgroudMusic.getData(), true);
}
