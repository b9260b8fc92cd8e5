// The numbers of the test client's input lines, as words split at blanks: frame and turn counts
// (whole, not negative, within int32) and view points (finite, within a million).
#pragma once

#include <cstdint>
#include <string>

namespace inputnumbers {

bool parseFrame(const std::string& word, uint32_t& out);
bool parseCoordinate(const std::string& word, float& out);

}  // namespace inputnumbers
