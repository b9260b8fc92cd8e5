// Vertex layouts handed to GL as they are in memory: a quad is four interleaved vertices of
// position, byte colour and texture coordinates (24 bytes each, 96 bytes a quad).
#pragma once

#include "ccTypes.h"

namespace core2d {

struct ccVertex2F {
    float x;
    float y;
};

struct ccVertex3F {
    float x;
    float y;
    float z;
};

inline ccVertex2F vertex2(float x, float y) { return ccVertex2F{x, y}; }
inline ccVertex3F vertex3(float x, float y, float z) { return ccVertex3F{x, y, z}; }

// A flat quad's corners: top left, top right, bottom left, bottom right.
struct ccQuad2 {
    ccVertex2F tl;
    ccVertex2F tr;
    ccVertex2F bl;
    ccVertex2F br;
};

// A grid tile's corners: bottom left, bottom right, top left, top right (48 bytes).
struct ccQuad3 {
    ccVertex3F bl;
    ccVertex3F br;
    ccVertex3F tl;
    ccVertex3F tr;
};

struct ccTex2F {
    float u;
    float v;
};

inline ccTex2F tex2(float u, float v) { return ccTex2F{u, v}; }

struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

// Corners in the order top-left, bottom-left, top-right, bottom-right.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
};

static_assert(sizeof(ccQuad3) == 48, "grid tiles are handed to GL as they are");
static_assert(sizeof(ccV3F_C4B_T2F) == 24, "vertex layout is shared with GL");
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "quad layout is shared with GL");

}  // namespace core2d
