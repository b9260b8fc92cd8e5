/*
 * Turns a colour into CSS rgba() text, clamping each component to 0..1; e.g. red 0.5 gives 128 and
 * alpha 1.5 gives 1.000.
 */
#include "OVUIGeometry.h"

#include <cmath>
#include <cstdio>

namespace ovui {

std::string Color::css() const
{
    auto byte = [](float v) { return static_cast<int>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255)); };
    char text[64];
    std::snprintf(text, sizeof(text), "rgba(%d,%d,%d,%.3f)", byte(red), byte(green), byte(blue),
                  static_cast<double>(alpha < 0 ? 0 : alpha > 1 ? 1 : alpha));
    return text;
}

}  // namespace ovui
