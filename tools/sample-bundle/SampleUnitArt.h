// The pictures of the sample's battle units, drawn by code: submarines, fish, a whale,
// torpedoes and blasts, each facing right inside its armature's square block, at content
// scale 1 and again, twice as large, as the "-hd" sheet that a scale-2 screen picks.
#pragma once

#include <string>

#include "BattleFixtureWriter.h"
#include "SampleArt.h"

namespace vqsample {

enum class UnitLook { Submarine, Fish, Ray, Whale, Torpedo, Blast, Glow };

// The unit's picture as a sprite sheet PNG: the shape in the a.size x a.size frame at the
// sheet's top-left corner, every length times scale, in the armature's colour.
std::string unitSheetPng(const vqfixture::BattleUnitArmature& a, UnitLook look, int scale);

// Draws over the sheet that writeBattleUnitArmature wrote for a (one block, no side part) and
// adds its "-hd" sheet and property list beside it; false when a file cannot be written.
bool writeUnitPictures(const std::string& root, const vqfixture::BattleUnitArmature& a, UnitLook look);

}  // namespace vqsample
