// Data versions at which the armature formats changed how they are read, shared by the JSON and
// binary readers (the XML form predates them all), and the one position scale of sprite skins.
#pragma once

namespace core2d {

// From this version on frames give their start ("fi") and tracks get no closing frame.
constexpr float kVersionCombined = 0.3f;
// Below this version rotations are made continuous between neighbouring frames.
constexpr float kVersionChangeRotationRange = 1.0f;
// From this version on nodes carry their colour under "color".
constexpr float kVersionColorReading = 1.1f;
// Scale of positions read from the files on top of their content scale.
constexpr float s_PositionReadScale = 1.0f;

}  // namespace core2d
