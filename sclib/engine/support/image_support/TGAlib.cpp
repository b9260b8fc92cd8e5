#include "TGAlib.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace core2d {

namespace {

constexpr uint32_t kHeaderSize = 18;
// Largest pixel buffer made; TGA files hold tile maps, and 64 MiB is a map of 4096 x 4096
// tiles. A small run-length file must not be able to claim gigabytes.
constexpr size_t kMaxImageBytes = 64u * 1024u * 1024u;

enum ImageType : unsigned char {
    kColourMapped = 1,
    kTrueColour = 2,
    kGrey = 3,
    kRunLengthTrueColour = 10,
};

// Header fields; false when they cannot describe an image we can allocate.
bool readHeader(const unsigned char* buffer, sImageTGA* info)
{
    info->type = buffer[2];
    info->width = static_cast<int16_t>(buffer[12] | (buffer[13] << 8));
    info->height = static_cast<int16_t>(buffer[14] | (buffer[15] << 8));
    info->pixelDepth = buffer[16];
    info->flipped = (buffer[17] & 0x20) ? 1 : 0;
    const unsigned depth = info->pixelDepth;
    return info->width > 0 && info->height > 0 && (depth == 8 || depth == 16 || depth == 24 || depth == 32);
}

// TGA keeps colour pixels as BGR(A); the engine wants RGB(A).
void swapRedBlue(unsigned char* pixels, size_t count, unsigned bytesPerPixel)
{
    if (bytesPerPixel < 3)
        return;
    for (size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + i * bytesPerPixel;
        unsigned char t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

// Run-length packets: a byte with bit 7 set repeats the next pixel (low bits + 1) times,
// otherwise (byte + 1) literal pixels follow. Stops quietly at the end of the file or of
// the image, whichever comes first.
void decodeRunLength(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize, unsigned bpp)
{
    size_t pos = 0, written = 0;
    while (written < outSize && pos < inSize) {
        unsigned char packet = in[pos++];
        size_t count = (packet & 0x7F) + 1u;
        bool run = (packet & 0x80) != 0;
        for (size_t i = 0; i < count && written < outSize; ++i) {
            if (!run || i == 0) {
                if (inSize - pos < bpp)
                    return;
                std::memcpy(out + written, in + pos, bpp);
                pos += bpp;
                swapRedBlue(out + written, 1, bpp);
            } else {
                std::memcpy(out + written, out + written - bpp, bpp);  // already swapped
            }
            written += bpp;
        }
    }
}

bool flipRows(sImageTGA* info)
{
    const size_t rowSize = size_t(info->width) * (info->pixelDepth / 8);
    std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[rowSize]);
    if (!row)
        return false;
    for (int y = 0; y < info->height / 2; ++y) {
        unsigned char* top = info->imageData + size_t(y) * rowSize;
        unsigned char* bottom = info->imageData + size_t(info->height - 1 - y) * rowSize;
        std::memcpy(row.get(), top, rowSize);
        std::memcpy(top, bottom, rowSize);
        std::memcpy(bottom, row.get(), rowSize);
    }
    return true;
}

}  // namespace

sImageTGA* tgaLoadBuffer(const unsigned char* buffer, uint32_t size)
{
    auto* info = new sImageTGA();
    info->status = TGA_ERROR_MEMORY;
    if (!buffer || size < kHeaderSize || !readHeader(buffer, info))
        return info;

    if (info->type == kColourMapped) {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return info;
    }
    if (info->type != kTrueColour && info->type != kGrey && info->type != kRunLengthTrueColour) {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return info;
    }

    const unsigned bpp = info->pixelDepth / 8;
    const size_t total = size_t(info->width) * size_t(info->height) * bpp;
    const unsigned char* data = buffer + kHeaderSize;
    const size_t dataSize = size - kHeaderSize;
    if (info->type != kRunLengthTrueColour && dataSize < total) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    if (total > kMaxImageBytes)
        return info;  // TGA_ERROR_MEMORY
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[total]);
    if (!pixels)
        return info;  // TGA_ERROR_MEMORY

    if (info->type == kRunLengthTrueColour) {
        std::memset(pixels.get(), 0, total);
        decodeRunLength(data, dataSize, pixels.get(), total, bpp);
    } else {
        std::memcpy(pixels.get(), data, total);
        swapRedBlue(pixels.get(), total / bpp, bpp);
    }

    info->imageData = pixels.release();
    info->status = TGA_OK;
    if (info->flipped) {
        if (!flipRows(info)) {
            delete[] info->imageData;
            info->imageData = nullptr;
            info->status = TGA_ERROR_MEMORY;
            return info;
        }
        info->flipped = 0;
    }
    return info;
}

sImageTGA* tgaLoad(const char* pszFilename)
{
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileData(pszFilename, "rb", &size));
    if (!data)
        return nullptr;
    if (size > UINT32_MAX)
        size = UINT32_MAX;  // far beyond any image a 16-bit size can describe
    sImageTGA* info = tgaLoadBuffer(data.get(), static_cast<uint32_t>(size));
    if (info->status != TGA_OK)
        CCLog("TGA: cannot read %s (status %d)", pszFilename ? pszFilename : "(null)", info->status);
    return info;
}

void tgaDestroy(sImageTGA* info)
{
    if (!info)
        return;
    delete[] info->imageData;
    delete info;
}

}  // namespace core2d
