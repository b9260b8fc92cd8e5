// Truevision TGA reader for the tile-map atlas: true-colour and grey images, plain or
// run-length encoded, without identification field or colour map.
#pragma once

#include <cstdint>

namespace core2d {

// Result of a load, kept in sImageTGA::status.
enum {
    TGA_OK = 0,
    TGA_ERROR_FILE_OPEN = 1,      // not produced: an unreadable file gives no record at all
    TGA_ERROR_READING_FILE = 2,   // the file is shorter than its pixel data
    TGA_ERROR_INDEXED_COLOR = 3,  // colour-mapped image
    TGA_ERROR_MEMORY = 4,         // out of memory, or a header that cannot describe an image
    TGA_ERROR_COMPRESSED_FILE = 5 // any other image type
};

struct sImageTGA {
    int status;
    unsigned char type;
    unsigned char pixelDepth;  // bits per pixel: 8, 16, 24 or 32
    int16_t width;
    int16_t height;
    unsigned char* imageData;  // width * height * pixelDepth / 8 bytes; null unless status is 0
    int flipped;               // rows stored top to bottom; cleared once they are turned round
};

// Reads the whole file through CCFileUtils. Null when the file cannot be read; otherwise a
// record whose status tells how far it got. Free it with tgaDestroy.
sImageTGA* tgaLoad(const char* pszFilename);
// The same reader on bytes already in memory (never null).
sImageTGA* tgaLoadBuffer(const unsigned char* buffer, uint32_t size);
void tgaDestroy(sImageTGA* info);

}  // namespace core2d
