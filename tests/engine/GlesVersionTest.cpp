// The GL ES version comes from the number after the profile token of GL_VERSION, whatever
// numbers the vendor's text holds.
#include <gtest/gtest.h>

#include "CCConfiguration.h"

using namespace core2d;

TEST(GlesVersionTest, OnlyTheProfileNumberCounts)
{
    struct Case {
        const char* version;
        int expected;
    };
    const Case cases[] = {
        {"OpenGL ES-CM 1.1 Mesa 23.1.0", GLES_VER_1_1},  // "1.0" inside the vendor's version
        {"OpenGL ES-CM 1.1 Mesa 21.0.3", GLES_VER_1_1},
        {"OpenGL ES-CM 1.0 Apple", GLES_VER_1_0},
        {"OpenGL ES-CL 1.1", GLES_VER_1_1},
        {"OpenGL ES-CM 1.1 IMGSGX535-63.24", GLES_VER_1_1},
        {"OpenGL ES 2.0 Mesa 11.0", GLES_VER_2_0},
        {"OpenGL ES 3.2 Mesa 23.1.0", GLES_VER_2_0},
        {"4.6 (Compatibility Profile) Mesa 21.1.0", GLES_VER_INVALID},
        {"OpenGL ES-CM one", GLES_VER_INVALID},
        {"OpenGL ES-CM 1", GLES_VER_INVALID},
        {"", GLES_VER_INVALID},
        {nullptr, GLES_VER_INVALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCConfiguration::glesVersionFromString(c.version), c.expected) << (c.version ? c.version : "null");
}
