// Death-test helpers: engine assertions print "Assertion failed: <text>"; the text is matched
// literally, whatever regex characters it holds.
#pragma once

#include <string>

namespace vqtest {

inline std::string assertText(const std::string& text)
{
    std::string out = "Assertion failed: ";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

}  // namespace vqtest

#define EXPECT_CC_ASSERT(statement, text) EXPECT_DEATH(statement, ::vqtest::assertText(text))
