// Small numeric helpers shared by textures and atlases.
#pragma once

#include <cstdint>

namespace core2d {

// The smallest power of two not below x, for 1 <= x <= 2^31; 0 for 0 and for anything larger.
uint32_t ccNextPOT(uint64_t x);

}  // namespace core2d
