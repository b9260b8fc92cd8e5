// The colours the drawing tests paint and read back.
#pragma once

#include "GLFixture.h"

namespace vqtest {

const Rgba kClear{0, 0, 0, 0};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};

}  // namespace vqtest
