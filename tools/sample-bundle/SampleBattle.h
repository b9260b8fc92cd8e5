// The battles of the sample bundle: the stage the sample scripts enter after the login (its
// tables, its map of several layers with the sea behind it, the player's submarine, the monsters,
// torpedoes and blasts as armatures, the battle HUD's pictures) and the tutorial battle with the
// opening story a new player sees first.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ParticleFileWriter.h"
#include "SampleArt.h"
#include "TileMapWriter.h"

namespace vqsample {

// The stage the sample scripts ask the stand-in for, and the player's submarine and torpedo
// types that the stand-in gives the player (they must agree with the stand-in's replies).
constexpr int kSampleStage = 1001;
constexpr int kSampleSubmarine = 101;
constexpr int kSampleTorpedo = 201;

// The looks (armature names) of the stage's submarine, torpedo and blast, and those of its three
// monster kinds and the boss (last).
constexpr const char* kSampleSubLook = "sample_sub";
constexpr const char* kSampleTorpedoLook = "sample_torpedo";
constexpr const char* kSampleBlastLook = "sample_blast";
std::vector<std::string> sampleMonsterLooks();
// The sparks a torpedo's blast throws (the particle file the blast asks for); callers may change
// keys from there.
vqfixture::ParticleKeys sampleSparkKeys();

// Writes the stage's files under root; false when one cannot be written.
bool writeSampleStage(const std::string& root);
// Writes a map of square cells with one tileset under root/common/map: the tiles' picture
// (tileCount cells in a row) as <set>_tiles.pn and the map as <tmx>.tmx, as large as its first
// layer, and (with hdCopy) their "-hd" copies (the tiles twice as large) for scale-2 screens;
// false when a file cannot be written.
bool writeSampleTileMap(const std::string& root, int tmx, const std::string& set, const Canvas& tiles, int tileCount,
                        int cell, const std::vector<vqfixture::TmxLayer>& layers, bool hdCopy = true);
// Writes the tutorial's map, pictures, animations and armatures under root; false on a failure.
bool writeSampleTutorial(const std::string& root);
// Every language key the battles show, with the sample's text.
std::vector<std::pair<std::string, std::string>> sampleBattleTexts();

}  // namespace vqsample
