// Pixel formats of textures; the names are also constants that scripts see.
#pragma once

namespace core2d {

typedef enum : int {
    kCCTexture2DPixelFormat_Automatic = 0,
    kCCTexture2DPixelFormat_RGBA8888 = 1,
    kCCTexture2DPixelFormat_RGB888 = 2,
    kCCTexture2DPixelFormat_RGB565 = 3,
    kCCTexture2DPixelFormat_A8 = 4,
    kCCTexture2DPixelFormat_I8 = 5,
    kCCTexture2DPixelFormat_AI88 = 6,
    kCCTexture2DPixelFormat_RGBA4444 = 7,
    kCCTexture2DPixelFormat_RGB5A1 = 8,
    kCCTexture2DPixelFormat_PVRTC4 = 9,
    kCCTexture2DPixelFormat_PVRTC2 = 10,

    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

}  // namespace core2d
