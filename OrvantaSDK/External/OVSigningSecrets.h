// The values that the operator's server and this package share for request signatures and the
// device-information scrambler. The stand-in operator server includes this header, so the two
// can never disagree.
#pragma once

#include <cstdint>

namespace ovsecret {

// Six lower-case letters and two digits: the first four go before the signed texts, the last
// four after them.
inline constexpr char kSigningSalt[] = "kvoqzm47";

// Mixed into every scrambled byte, cycling with the byte's position.
inline constexpr uint8_t kScramblerKey[8] = {0x5A, 0xC3, 0x17, 0x9E, 0x64, 0x2B, 0xF0, 0x8D};

// The digits of the scrambler's Base64 stage: the URL-safe characters (A-Z a-z 0-9 - _) in an
// order of their own, so that scrambled fields travel in a query without escaping. "=" fills.
inline constexpr char kScramblerAlphabet[] = "Qw3Er-Ty7Ui0OpAsDf_GhJkL9zXcVbNm1qW2eR4tY5uI6oP8aSdFgHjKlZxCvBnM";

}  // namespace ovsecret
