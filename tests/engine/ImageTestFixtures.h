// Image files made on the spot with libpng and libjpeg, for tests of the image readers.
#pragma once

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vqtest {

// A PNG of any colour type and bit depth; rows are packed as libpng expects them.
inline std::string makePng(int width, int height, int colourType, int bitDepth, const std::vector<unsigned char>& data,
                           const std::vector<png_color>& palette = {})
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(bytes), n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    const size_t stride = data.size() / height;
    for (int y = 0; y < height; ++y)
        png_write_row(png, data.data() + y * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A baseline JPEG filled with one sample of 1 (grey), 3 (RGB) or 4 (CMYK) components; with a
// noise seed, every byte is noise instead (mostly scan data, to cut files in the middle of it).
inline std::string makeJpegOf(int width, int height, const std::vector<unsigned char>& sample,
                              uint32_t noiseSeed = 0)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    const int n = static_cast<int>(sample.size());
    cinfo.input_components = n;
    cinfo.in_color_space = n == 1 ? JCS_GRAYSCALE : n == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), sample.begin(), sample.end());
    uint32_t x = noiseSeed;
    while (cinfo.next_scanline < cinfo.image_height) {
        for (unsigned char& c : row) {
            if (!noiseSeed)
                break;
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<unsigned char>(x >> 24);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<char*>(mem), size);
    std::free(mem);
    return out;
}

inline std::string makeJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    return makeJpegOf(width, height, {r, g, b});
}

}  // namespace vqtest
