// Engine assertions: active in every build type. A failed assertion prints the asserted
// expression (after macro expansion, so NULL reads "__null") and stops the program.
#pragma once

namespace core2d {

[[noreturn]] void ccAssertFailed(const char* expressionText, const char* file, int line);

}  // namespace core2d

#define CC_ASSERT_TEXT_(text) #text
// Expands the condition before it is turned into text, so that NULL becomes __null.
#define CC_ASSERT_EXPANDED_(cond) CC_ASSERT_TEXT_(cond)

// The message argument is kept for readers; the condition's text is what is printed.
#define CCAssert(cond, msg)                                                          \
    do {                                                                             \
        if (!(cond))                                                                 \
            ::core2d::ccAssertFailed(CC_ASSERT_EXPANDED_(cond), __FILE__, __LINE__); \
    } while (0)
