// What a platform provides to CCImage: decoding, encoding and text rendering into plain
// RGBA buffers. CCImage keeps the rules; the platform folder keeps the libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace core2d {

// A platform image: 4 bytes per pixel, R, G, B, A with alpha premultiplied, rows from the top.
struct CCPlatformBitmap {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitsPerComponent = 8;
    std::unique_ptr<unsigned char[]> pixels;  // width x height x 4 bytes, new[], handed to CCImage
};

// Largest side of a decoded image: CCImage stores sizes in 16 bits.
constexpr uint32_t kCCImageMaxSide = 65535;
// Largest pixel buffer a decoder makes, so that a small file cannot claim gigabytes.
constexpr uint64_t kCCImageMaxBytes = 256ull * 1024 * 1024;

// Decodes PNG or JPEG bytes, recognised by their signature. False for anything else.
bool ccDecodeImage(const unsigned char* data, size_t size, CCPlatformBitmap& out);

// Encodes straight (not premultiplied) RGB or RGBA rows into a file: PNG or JPEG. The file
// is written beside the target under a temporary name and renamed over it when complete.
bool ccSaveImagePNG(const std::string& path, const unsigned char* pixels, uint32_t width, uint32_t height,
                    bool withAlpha);
bool ccSaveImageJPEG(const std::string& path, const unsigned char* rgb, uint32_t width, uint32_t height);

// Text measured and rendered in white. A zero constraint side is unconstrained. The text is
// cut where it would take the picture beyond maxSide pixels either way (0: kCCImageMaxSide),
// with a log line; a constraint beyond maxSide fails.
struct CCTextRequest {
    const char* text = nullptr;
    std::string fontName;
    int fontSize = 0;
    int width = 0;
    int height = 0;
    int horizontalAlign = 1;  // low nibble of ETextAlign: 1 left, 2 right, 3 centre
    int maxSide = 0;
};
bool ccRenderText(const CCTextRequest& request, CCPlatformBitmap& out);

}  // namespace core2d
