// Vertex layouts of the particle renderers, handed to GL as they are in memory: a 2D quad
// vertex of position, byte colour and texture coordinates (20 bytes, 80 a quad) and a point
// sprite of position, byte colour and size (16 bytes).
#pragma once

#include "ccTypes.h"
#include "ccVertexTypes.h"

namespace core2d {

struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl;
    ccV2F_C4B_T2F br;
    ccV2F_C4B_T2F tl;
    ccV2F_C4B_T2F tr;
};

// The same with a float colour (32 bytes, 128 a quad).
struct ccV2F_C4F_T2F {
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct ccV2F_C4F_T2F_Quad {
    ccV2F_C4F_T2F bl;
    ccV2F_C4F_T2F br;
    ccV2F_C4F_T2F tl;
    ccV2F_C4F_T2F tr;
};

struct ccPointSprite {
    ccVertex2F pos;
    ccColor4B color;
    float size;
};

static_assert(sizeof(ccV2F_C4B_T2F) == 20, "vertex layout is shared with GL");
static_assert(sizeof(ccV2F_C4B_T2F_Quad) == 80, "quad layout is shared with GL");
static_assert(sizeof(ccPointSprite) == 16, "point layout is shared with GL");
static_assert(sizeof(ccV2F_C4F_T2F_Quad) == 128, "quad layout is shared with GL");

}  // namespace core2d
