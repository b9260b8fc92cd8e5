// Small numeric helpers shared by textures, atlases and the readers of text formats.
#pragma once

#include <cstdint>

namespace core2d {

// The smallest power of two not below x, for 1 <= x <= 2^31; 0 for 0 and for anything larger.
uint32_t ccNextPOT(uint64_t x);

// The leading decimal number of the text as atoi reads it (spaces, a sign, digits), held at the
// ends of the int range instead of overflowing; 0 for null or no digits.
int ccLeadingInt(const char* text);

// Truncation toward zero that stays defined for every float: NaN gives 0, values beyond the int
// range its ends.
int ccTruncatedInt(float value);

}  // namespace core2d
