// The battles' UI pictures drawn by code: the HUD's panel, bars, arrows, digits and icons, the
// dialogue box and portraits, the tutorial's warning, item bar, ultimate card, cut-in and planes,
// and the seas behind the maps. Each picture is written at content scale 1 under its shipped
// name and, twice as large, as its "-hd" sibling that a scale-2 screen shows in its place. The
// frame animations' sheets, which take no "-hd" sibling, become sparks.
#pragma once

#include <string>

namespace vqsample {

// Draws over the flat blocks the battles' fixtures wrote under root; false when a file cannot
// be written. Runs after the tutorial's and the stage's files are written.
bool writeSamplePictures(const std::string& root);

}  // namespace vqsample
