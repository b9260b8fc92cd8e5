/*
 * Holds one bitmap as four bytes per pixel, with its size and alpha flags, filled from raw pixels,
 * encoded image data, a file read whole, or rendered text, and written out as PNG or JPEG. Each
 * fill path makes a new[] buffer that adopt() installs after freeing the previous one, so the
 * image owns at most one buffer. Decoding and text rendering go to the platform, whose bitmaps
 * pass the same size check in takeBitmap before they are adopted.
 */
#include "CCImage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImagePlatform.h"

namespace core2d {

CCImage::CCImage()
    : m_nWidth(0), m_nHeight(0), m_nBitsPerComponent(0), m_pData(nullptr), m_bHasAlpha(false), m_bPreMulti(false)
{
}

CCImage::~CCImage() { delete[] m_pData; }

// Takes ownership of data, which must come from new[]. The old buffer is freed first, so refilling
// an image leaves no earlier buffer behind.
void CCImage::adopt(unsigned char* data, unsigned short width, unsigned short height, int bitsPerComponent,
                    bool hasAlpha, bool premultiplied)
{
    delete[] m_pData;
    m_pData = data;
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerComponent = bitsPerComponent;
    m_bHasAlpha = hasAlpha;
    m_bPreMulti = premultiplied;
}

namespace {

// Takes a platform bitmap's buffer; null when it does not fit CCImage's sizes.
unsigned char* takeBitmap(CCPlatformBitmap& bitmap)
{
    // Rejects empty bitmaps and any side past kCCImageMaxSide. A rejected buffer is not released
    // here and stays with the bitmap.
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > kCCImageMaxSide || bitmap.height > kCCImageMaxSide)
        return nullptr;
    return bitmap.pixels.release();
}

}  // namespace

bool CCImage::initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, unsigned int unusedA,
                                unsigned int unusedB, int nWidth, int nHeight, int nBitsPerComponent)
{
    (void)unusedA;
    (void)unusedB;
    if (!pData || nDataLen < 1)
        return false;

    // Raw data is four bytes per pixel, copied as is and marked as straight (not premultiplied)
    // alpha. For example, 10x10 pixels need 400 bytes, and any bytes past those are ignored.
    if (eFmt == kCCImageFormatRawData) {
        if (nWidth <= 0 || nHeight <= 0 || uint32_t(nWidth) > kCCImageMaxSide || uint32_t(nHeight) > kCCImageMaxSide)
            return false;
        // Computed in 64 bits so the product cannot wrap before it is compared with the data
        // length.
        const uint64_t needed = uint64_t(nWidth) * uint64_t(nHeight) * 4u;
        if (uint64_t(nDataLen) < needed) {
            CCLog("CCImage: raw data of %d bytes is short of %dx%d pixels", nDataLen, nWidth, nHeight);
            return false;
        }
        auto* data = new (std::nothrow) unsigned char[needed];
        if (!data)
            return false;
        std::memcpy(data, pData, needed);
        adopt(data, static_cast<unsigned short>(nWidth), static_cast<unsigned short>(nHeight), nBitsPerComponent,
              true, false);
        return true;
    }

    CCPlatformBitmap bitmap;
    if (!ccDecodeImage(static_cast<const unsigned char*>(pData), size_t(nDataLen), bitmap))
        return false;
    unsigned char* data = takeBitmap(bitmap);
    if (!data)
        return false;
    // Every decoded image comes out as premultiplied RGBA, whatever alpha the file had.
    adopt(data, static_cast<unsigned short>(bitmap.width), static_cast<unsigned short>(bitmap.height),
          bitmap.bitsPerComponent, true, true);
    return true;
}

bool CCImage::initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType)
{
    if (!fullpath)
        return false;
    CCFileData file(fullpath, "rb");
    unsigned long size = file.getSize();
    // The size must fit in an int for initWithImageData. A failed read goes through getFileData,
    // which may show its failed-read alert.
    if (!file.getBuffer() || size == 0 || size > 0x7FFFFFFFul)
        return false;
    // The two 1s are ignored. The 0, 0 and 8 are read only on the raw-data path, which rejects
    // zero sides.
    return initWithImageData(file.getBuffer(), static_cast<int>(size), imageType, 1, 1, 0, 0, 8);
}

bool CCImage::initWithStringShadowStroke(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask,
                                         const char* pFontName, int nSize, float, float, float, bool, float, float,
                                         float, float, bool, float, float, float, float)
{
    // The shadow and stroke arguments are ignored. The text is rendered plainly, with 0 passed as
    // maxSide.
    return initWithText(pText, nWidth, nHeight, eAlignMask, pFontName, nSize, 0);
}

bool CCImage::initWithText(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask, const char* pFontName,
                           int nSize, int maxSide)
{
    if (!pText)
        return false;
    CCTextRequest request;
    request.text = pText;
    request.fontName = pFontName ? pFontName : "";
    request.fontSize = nSize;
    request.width = nWidth;
    request.height = nHeight;
    // Only the low four bits of the align mask reach the renderer.
    request.horizontalAlign = eAlignMask & 0x0F;
    request.maxSide = maxSide;
    CCPlatformBitmap bitmap;
    if (!ccRenderText(request, bitmap))
        return false;
    unsigned char* data = takeBitmap(bitmap);
    if (!data)
        return false;
    adopt(data, static_cast<unsigned short>(bitmap.width), static_cast<unsigned short>(bitmap.height), 8, true,
          true);
    return true;
}

bool CCImage::saveToFile(const char* pszFilePath, bool bIsToRGB)
{
    if (!pszFilePath || !m_pData || m_nWidth == 0 || m_nHeight == 0)
        return false;
    const std::string path = pszFilePath;
    // Any path containing ".png" is written as PNG; every other path is written as JPEG.
    const bool png = path.find(".png") != std::string::npos;
    const size_t pixels = size_t(m_nWidth) * m_nHeight;

    if (png && m_bHasAlpha && !bIsToRGB) {
        // PNG stores straight alpha: undo the premultiplication so that reading the file back
        // gives the same colours.
        std::vector<unsigned char> rgba(m_pData, m_pData + pixels * 4);
        if (m_bPreMulti) {
            for (size_t i = 0; i < pixels; ++i) {
                unsigned char* p = rgba.data() + i * 4;
                const unsigned a = p[3];
                if (a == 255)
                    continue;
                for (int c = 0; c < 3; ++c)
                    p[c] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255u, (p[c] * 255u + a / 2) / a));
            }
        }
        return ccSaveImagePNG(path, rgba.data(), m_nWidth, m_nHeight, true);
    }

    // In every other case the alpha byte of each pixel is dropped and its three colour bytes are
    // copied unchanged.
    std::vector<unsigned char> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i)
        std::memcpy(rgb.data() + i * 3, m_pData + i * 4, 3);
    if (png)
        return ccSaveImagePNG(path, rgb.data(), m_nWidth, m_nHeight, false);
    return ccSaveImageJPEG(path, rgb.data(), m_nWidth, m_nHeight);
}

}  // namespace core2d
