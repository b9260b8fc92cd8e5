// Version texts compared as a person reads them: runs of digits as numbers ("10" after "9",
// "1.10" after "1.2"), everything else character by character. Digit runs of any length.
#pragma once

#include <string>

// Negative, zero or positive as a orders before, with or after b.
int ovNumericCompare(const std::string& a, const std::string& b);
