// Small value types shared by the scene graph and the actions: byte colours and grid sizes.
#pragma once

#include <cstdint>

namespace core2d {

// A colour of three bytes, 0 to 255 per channel.
struct ccColor3B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

inline ccColor3B ccc3(uint8_t r, uint8_t g, uint8_t b) { return ccColor3B{r, g, b}; }
inline bool operator==(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(const ccColor3B& a, const ccColor3B& b) { return !(a == b); }

constexpr ccColor3B ccWHITE = {255, 255, 255};
constexpr ccColor3B ccBLACK = {0, 0, 0};

// A colour of four bytes, alpha last.
struct ccColor4B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

inline ccColor4B ccc4(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return ccColor4B{r, g, b, a}; }

// A colour of four floats, 0 to 1 per channel, alpha last.
struct ccColor4F {
    float r;
    float g;
    float b;
    float a;
};

inline ccColor4F ccc4f(float r, float g, float b, float a) { return ccColor4F{r, g, b, a}; }
// Byte colours as floats (each channel divided by 255); a three-byte colour is opaque.
inline ccColor4F ccc4FFromccc3B(ccColor3B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Columns (x) and rows (y) of a grid mesh.
struct ccGridSize {
    int x;
    int y;
};

inline ccGridSize ccg(int x, int y) { return ccGridSize{x, y}; }

}  // namespace core2d
