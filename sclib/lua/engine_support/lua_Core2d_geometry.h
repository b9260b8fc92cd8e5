// Engine preconditions of the Core2d geometry entries that scripts can break: a rectangle's
// constructor stops the program on a negative or undefined size, so the entries test it first
// and raise a Lua error instead.
#pragma once

namespace core2d_script {

void checkRectSize(const char* entry, float width, float height);

// The test of a rectangle constructor, whichever variant: the one without numbers makes the
// empty rectangle.
struct RectConstructorGuard {
    const char* entry;
    void operator()() const {}
    void operator()(float, float, float width, float height) const { checkRectSize(entry, width, height); }
};

}  // namespace core2d_script

#define toluafix_guard_CCRect_new(...) core2d_script::RectConstructorGuard{"new"}(__VA_ARGS__)
#define toluafix_guard_CCRectMake(...) core2d_script::RectConstructorGuard{"CCRectMake"}(__VA_ARGS__)
