// The game's sound switches and the calls that play its music and effects. Files are looked up
// as "common/Audio/" + name through resPath.
#pragma once

#include "SCString.h"

// The last background track asked for, as passed; remembered also while music is off, so that
// switching music on or coming back to the foreground plays it again.
extern VIZeridu::SCString strBackgroudMusic;
extern bool ableBackgroundMusic;
extern bool ableEffectMusic;

// A null or empty name does nothing; any other name is remembered, and played when music is on
// and the file exists.
void playBackgroundMusic(const char* name, bool loop);
// The engine's id of the started effect; 0 when effects are off or the file does not exist.
unsigned int playEffectMusic(const char* name, bool loop);
// The file playEffectMusic would play for name, empty when it does not exist; and the effect
// played from such a file, as playEffectMusic plays it. For a sound whose file is looked up
// ahead of a frame that must not wait for the file system.
VIZeridu::SCString effectMusicPath(const char* name);
unsigned int playEffectFile(const char* path, bool loop);
void stopBackgroundMusic(bool release);
void stopEffect(unsigned int id);
bool isMusicExist(const char* name);
void setBackgroundMusicVolume(float volume);
float getBackgroundMusicVolume();
void setEffectsVolume(float volume);
float getEffectsVolume();
// Reads the stored volume (one 32-bit big-endian integer, the volume x 10, at most 10) from the
// file at path, writes it back, and returns it (0.5 for a missing, empty or cut-short file).
// The volume is not handed to the audio engine.
float InitMusicVolume(const char* path);
// Also switches the click sounds of buttons and the opening sound of window stacks.
void setEffectMusicEnable(bool on);
// On replays the remembered track, looping; off stops the music and releases it.
void setBackGroundMusicEnable(bool on);
void playLastBackgroudMusc();
