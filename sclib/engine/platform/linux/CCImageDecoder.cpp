// PNG (libpng) and JPEG (libjpeg-turbo) decoding into premultiplied RGBA, chosen by the
// bytes' signature. Both libraries report errors by longjmp, so the frames that call them
// hold only plain data between setjmp and the library calls.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "CCCommon.h"
#include "CCImageCodecErrors.h"
#include "CCImagePlatform.h"

namespace core2d {

namespace {

// Multiplies colour by alpha with correct rounding (c * a / 255).
void premultiply(unsigned char* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + i * 4;
        const unsigned a = p[3];
        // Opaque pixels need no change.
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c) {
            // (t + (t >> 8)) >> 8 divides by 255 with rounding: c = 200, a = 128 gives t = 25728
            // and (25728 + 100) >> 8 = 100, as 200 * 128 / 255 = 100.39 rounds to 100.
            unsigned t = p[c] * a + 128;
            p[c] = static_cast<unsigned char>((t + (t >> 8)) >> 8);
        }
    }
}

// Refuses empty images and any whose side or RGBA byte count passes the engine limits; the product
// is taken in 64 bits so large sides cannot wrap.
bool sizeAcceptable(uint32_t width, uint32_t height)
{
    return width > 0 && height > 0 && width <= kCCImageMaxSide && height <= kCCImageMaxSide &&
           uint64_t(width) * height * 4 <= kCCImageMaxBytes;
}

// ---- PNG ----

struct PngSource {
    const unsigned char* data;
    size_t size;
    // Bytes already handed to libpng, never more than size.
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Written as size - pos so the test cannot overflow; png_error longjmps and does not return.
    if (src->size - src->pos < length)
        png_error(png, "file ends inside the image");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// The part that libpng may leave by longjmp: only plain data lives here.
bool decodePngRows(png_structp png, png_infop info, PngSource* source, CCPlatformBitmap* out,
                   std::vector<png_bytep>* rows)
{
    // Nonzero when ccPngError jumps back from any libpng call made below in this frame.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, pngRead);
    // libpng itself refuses headers with longer sides, before sizeAcceptable adds the byte limit.
    png_set_user_limits(png, kCCImageMaxSide, kCCImageMaxSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAcceptable(width, height))
        return false;
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);  // palettes, low-depth grey and tRNS to 8-bit channels and alpha
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Images with neither an alpha channel nor tRNS get an opaque fourth byte; tRNS becomes alpha
    // through png_set_expand instead.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The bitmap's rows are width * 4 bytes, so any other row layout after the transforms is
    // refused.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;

    out->width = width;
    out->height = height;
    out->bitsPerComponent = 8;
    // The nothrow form makes a failed allocation a false return instead of an exception passing
    // the setjmp frame.
    out->pixels.reset(new (std::nothrow) unsigned char[size_t(width) * height * 4]);
    if (!out->pixels)
        return false;
    unsigned char* pixels = out->pixels.get();
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        // Row by row, so that each row is premultiplied while it is still in the cache.
        for (png_uint_32 y = 0; y < height; ++y) {
            png_bytep row = pixels + size_t(y) * width * 4;
            png_read_row(png, row, nullptr);
            premultiply(row, width);
        }
    } else {
        // Interlaced passes revisit rows, so every row pointer must exist at once and
        // premultiplying waits until the whole image is read.
        rows->resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            (*rows)[y] = pixels + size_t(y) * width * 4;
        png_read_image(png, rows->data());
        premultiply(pixels, size_t(width) * height);
    }
    // Reads the chunks after the image data, so a file cut short there still fails through
    // pngRead.
    png_read_end(png, nullptr);
    return true;
}

bool decodePng(const unsigned char* data, size_t size, CCPlatformBitmap& out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ccPngError, ccPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, size, 0};
    std::vector<png_bytep> rows;
    // rows lives in this frame, outside the one libpng may leave by longjmp, so its memory is
    // freed normally after an error.
    bool ok = info && decodePngRows(png, info, &source, &out, &rows);
    // Null stands for the info struct when it could not be created.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// ---- JPEG ----

bool decodeJpegRows(jpeg_decompress_struct* cinfo, const unsigned char* data, size_t size, CCPlatformBitmap* out)
{
    // The jump buffer is filled before any libjpeg call, so an error even in
    // jpeg_create_decompress lands here.
    if (setjmp(reinterpret_cast<CCJpegError*>(cinfo->err)->jump))
        return false;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // Returning mid-decode is allowed: jpeg_destroy_decompress in the caller releases what was
    // started.
    if (!sizeAcceptable(cinfo->image_width, cinfo->image_height))
        return false;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    // JCS_EXT_RGBA has libjpeg-turbo write four bytes per pixel with opaque alpha; CMYK output is
    // also four bytes, converted to RGB below.
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);

    const uint32_t width = cinfo->output_width;
    out->width = width;
    out->height = cinfo->output_height;
    out->bitsPerComponent = 8;
    out->pixels.reset(new (std::nothrow) unsigned char[size_t(width) * out->height * 4]);
    if (!out->pixels)
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        // Each scanline is decoded straight into its row of the bitmap.
        unsigned char* row = out->pixels.get() + size_t(cinfo->output_scanline) * width * 4;
        JSAMPROW target = row;
        jpeg_read_scanlines(cinfo, &target, 1);
        if (cmyk) {
            // Photoshop writes CMYK JPEGs inverted: each stored value is 255 - ink.
            for (uint32_t x = 0; x < width; ++x) {
                unsigned char* p = row + x * 4;
                const unsigned k = p[3];
                // With inverted storage, a component times k / 255 gives the colour: stored C =
                // 255 and K = 128 give R = 128.
                p[0] = static_cast<unsigned char>(p[0] * k / 255);
                p[1] = static_cast<unsigned char>(p[1] * k / 255);
                p[2] = static_cast<unsigned char>(p[2] * k / 255);
                p[3] = 255;
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

bool decodeJpeg(const unsigned char* data, size_t size, CCPlatformBitmap& out)
{
    jpeg_decompress_struct cinfo;
    CCJpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = ccJpegErrorExit;
    // Truncation warnings become errors through ccJpegWarning; other warnings stay silent.
    error.mgr.emit_message = ccJpegWarning;
    bool ok = decodeJpegRows(&cinfo, data, size, &out);
    jpeg_destroy_decompress(&cinfo);
    return ok;  // JPEG has no alpha: nothing to premultiply
}

}  // namespace

bool ccDecodeImage(const unsigned char* data, size_t size, CCPlatformBitmap& out)
{
    // The eight-byte PNG signature; JPEG is recognised by its first three bytes, FF D8 FF.
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data)
        return false;
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0)
        return decodePng(data, size, out);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data, size, out);
    // Anything else, including data too short for either signature, is refused.
    CCLog("CCImage: unknown image format");
    return false;
}

}  // namespace core2d
