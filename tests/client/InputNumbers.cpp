#include "InputNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace inputnumbers {

bool parseFrame(const std::string& word, uint32_t& out)
{
    // strtoull would take a sign or leading blanks: a count starts with its first digit.
    if (word.empty() || word[0] < '0' || word[0] > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > INT32_MAX)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool parseCoordinate(const std::string& word, float& out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(word.c_str(), &end);
    // View points: anything past a million is a typing fault, not a place on a screen.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e6f)
        return false;
    out = value;
    return true;
}

}  // namespace inputnumbers
