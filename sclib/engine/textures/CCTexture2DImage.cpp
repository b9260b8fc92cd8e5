// Textures made from decoded images, from rendered text and from PVR files.
#include "CCTexture2D.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "CCAssert.h"
#include "CCImage.h"
#include "CCPixelConvert.h"
#include "CCTexturePVR.h"
#include "ccUtils.h"

namespace core2d {

namespace {

// The image's pixels placed at the top-left of a buffer of potWide x potHigh pixels of
// bytesPerPixel bytes (3 drops the alpha byte), the rest transparent black. The image is always
// 4 bytes per pixel. Only the part the image leaves uncovered is cleared: a background fills
// most of its buffer, and clearing it all first would touch every byte twice.
unsigned char* placeImage(CCImage* image, unsigned int potWide, unsigned int potHigh, unsigned int bytesPerPixel)
{
    const unsigned char* tempData = image->getData();
    CCAssert(tempData != NULL, "");
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    const size_t size = size_t(potWide) * potHigh * bytesPerPixel;
    unsigned char* out = new unsigned char[size ? size : 1];
    const size_t rowBytes = size_t(potWide) * bytesPerPixel;
    const size_t usedBytes = size_t(width) * bytesPerPixel;
    for (unsigned int y = 0; y < height; ++y) {
        const unsigned char* src = tempData + size_t(y) * width * 4;
        unsigned char* dst = out + size_t(y) * rowBytes;
        if (bytesPerPixel == 4) {
            std::memcpy(dst, src, usedBytes);
        } else {
            for (unsigned int x = 0; x < width; ++x, src += 4, dst += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
        std::memset(out + size_t(y) * rowBytes + usedBytes, 0, rowBytes - usedBytes);
    }
    std::memset(out + size_t(height) * rowBytes, 0, size - size_t(height) * rowBytes);
    return out;
}

void convertPixels(const unsigned char* rgba, uint16_t* out, size_t count, CCTexture2DPixelFormat format)
{
    if (format == kCCTexture2DPixelFormat_RGB565)
        ccConvertRGBA8888ToRGB565(rgba, out, count);
    else if (format == kCCTexture2DPixelFormat_RGB5A1)
        ccConvertRGBA8888ToRGB5A1(rgba, out, count);
    else
        ccConvertRGBA8888ToRGBA4444(rgba, out, count);
}

// A new buffer of potWide x potHigh 16-bit pixels converted from the RGBA pixels of a
// width x height picture at its top-left, the rest transparent black: converted straight from
// the picture, with no 32-bit buffer of the power-of-two size in between.
unsigned char* convert16(const unsigned char* rgba, unsigned int width, unsigned int height, unsigned int potWide,
                         unsigned int potHigh, CCTexture2DPixelFormat format)
{
    const size_t count = size_t(potWide) * potHigh;
    uint16_t* out = new uint16_t[count ? count : 1];
    if (width == potWide) {
        convertPixels(rgba, out, size_t(width) * height, format);
    } else {
        for (unsigned int y = 0; y < height; ++y) {
            uint16_t* row = out + size_t(y) * potWide;
            convertPixels(rgba + size_t(y) * width * 4, row, width, format);
            std::fill(row + width, row + potWide, uint16_t(0));
        }
    }
    std::fill(out + size_t(height) * potWide, out + count, uint16_t(0));
    return reinterpret_cast<unsigned char*>(out);
}

}  // namespace

bool CCTexture2D::initWithImage(CCImage* image)
{
    if (!image) {
        release();  // the caller's new: a failed load goes at once, as the header promises
        return false;
    }
    const unsigned int potWide = ccNextPOT(image->getWidth());
    const unsigned int potHigh = ccNextPOT(image->getHeight());
    const unsigned int maxSize = static_cast<unsigned int>(maxTextureSize());
    if (potWide > maxSize || potHigh > maxSize) {
        release();  // the caller's new: a failed load goes at once, as the header promises
        return false;
    }
    initPremultipliedATextureWithImage(image, potWide, potHigh);
    return true;
}

bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int potWide, unsigned int potHigh)
{
    const bool keep = m_bKeepData || m_bKeepDataAndTexture;
    CCTexture2DPixelFormat format;
    if (image->hasAlpha())
        format = (keep || m_bUseRGBA4444) ? kCCTexture2DPixelFormat_RGBA4444 : defaultAlphaPixelFormat();
    else
        format = image->getBitsPerComponent() >= 8 ? kCCTexture2DPixelFormat_RGB888 : kCCTexture2DPixelFormat_RGB565;
    if (format > kCCTexture2DPixelFormat_RGB5A1)
        CCAssert(0, "");

    const size_t count = size_t(potWide) * potHigh;
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    // Pixels that need neither placing nor converting go to the GL as the image holds them.
    const unsigned char* upload = nullptr;
    unsigned char* data = nullptr;
    if (format == kCCTexture2DPixelFormat_RGB888 && !keep) {
        data = placeImage(image, potWide, potHigh, 3);
    } else if (format == kCCTexture2DPixelFormat_RGB888) {
        // Kept opaque pixels are stored at 16 bits like kept pixels with alpha.
        unsigned char* rgba = placeImage(image, potWide, potHigh, 4);
        for (size_t i = 0; i < count; ++i)
            rgba[i * 4 + 3] = 255;
        format = kCCTexture2DPixelFormat_RGBA4444;
        data = convert16(rgba, potWide, potHigh, potWide, potHigh, format);
        delete[] rgba;
    } else if (format == kCCTexture2DPixelFormat_RGB565 || format == kCCTexture2DPixelFormat_RGBA4444 ||
               format == kCCTexture2DPixelFormat_RGB5A1) {
        const unsigned char* rgba = image->getData();
        CCAssert(rgba != NULL, "");
        data = convert16(rgba, width, height, potWide, potHigh, format);
    } else {
        // A8 and the formats no image converts to keep their 32-bit pixels.
        format = kCCTexture2DPixelFormat_RGBA8888;
        if (width == potWide && height == potHigh && !keep) {
            upload = image->getData();
            CCAssert(upload != NULL, "");
        } else {
            data = placeImage(image, potWide, potHigh, 4);
        }
    }
    if (!upload)
        upload = data;

    initWithData(upload, format, potWide, potHigh, CCSize(width, height));
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    releaseData();
    if (keep)
        m_pTexData = data;
    else
        delete[] data;
    return true;
}

bool CCTexture2D::initWithString(const char* text, const char* fontName, float fontSize)
{
    return initWithString(text, CCSize(0, 0), CCTextAlignmentCenter, kCCVerticalTextAlignmentTop, fontName, fontSize);
}

bool CCTexture2D::initWithString(const char* text, const CCSize& dimensions, CCTextAlignment hAlignment,
                                 CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize)
{
    ccFontDefinition definition;
    definition.m_fontName = fontName ? fontName : "";
    definition.m_fontSize = ccWholeFontSize(fontSize);
    definition.m_dimensions = dimensions;
    definition.m_alignment = hAlignment;
    definition.m_vertAlignment = vAlignment;
    return initWithString(text, definition);
}

bool CCTexture2D::initWithString(const char* text, const ccFontDefinition& def)
{
    unsigned int vertical = 0;
    switch (def.m_vertAlignment) {
    case kCCVerticalTextAlignmentTop: vertical = 0x10; break;
    case kCCVerticalTextAlignmentCenter: vertical = 0x30; break;
    case kCCVerticalTextAlignmentBottom: vertical = 0x20; break;
    default: CCAssert(false, "");
    }
    unsigned int horizontal = 0x3;
    if (def.m_alignment == CCTextAlignmentLeft)
        horizontal = 0x1;
    else if (def.m_alignment == CCTextAlignmentRight)
        horizontal = 0x2;

    // Shadow, stroke and tint are the drawer's business (see CCImage). The picture is held to
    // what a texture can take, in power-of-two sides: text beyond that is cut, not refused.
    // A box side no int holds (a script may set 1e10, or NaN) is refused like any box larger
    // than the largest texture, instead of an undefined conversion.
    const auto holdsInt = [](float side) { return side > -2147483648.0f && side < 2147483648.0f; };
    if (!holdsInt(def.m_dimensions.width) || !holdsInt(def.m_dimensions.height))
        return false;
    CCImage image;
    const int maxSide = maxTextureSize();
    if (!image.initWithText(text, static_cast<int>(def.m_dimensions.width), static_cast<int>(def.m_dimensions.height),
                            static_cast<ETextAlign>(vertical | horizontal), def.m_fontName.c_str(), def.m_fontSize,
                            maxSide > 0 ? maxSide : 0))
        return false;
    return initWithImage(&image);
}

bool CCTexture2D::initWithPVRFile(const char* path)
{
    CCTexturePVR* pvr = new CCTexturePVR();
    if (!pvr->initWithContentsOfFile(path))
        return false;  // the reader has released itself
    pvr->setRetainName(true);
    m_uName = pvr->getName();
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_fMaxS = 1;
    m_fMaxT = 1;
    m_ePixelFormat = pvr->getFormat();
    m_bHasPremultipliedAlpha = false;
    setAntiAliasTexParameters();
    pvr->release();  // the reference of new: the texture keeps the GL name, not the reader
    return true;
}

}  // namespace core2d
