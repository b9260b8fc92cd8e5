// An image in memory: decoded from PNG or JPEG bytes, taken from raw RGBA pixels, or rendered
// from text; and saved back to a PNG or JPEG file. Textures are built from it.
#pragma once

#include <cstdint>

namespace core2d {

// Format argument of the image readers. Only raw data is told apart: every other value is an
// encoded image whose kind the decoder finds from its content (resources store PNGs as ".pn"
// and JPEGs as ".jp", so names prove nothing).
enum EImageFormat {
    kCCImageFormatJPG = 0,
    kCCImageFormatPNG = 1,
    kCCImageFormatRawData = 2,
};

// Text placement in its box: the low nibble is horizontal (1 left, 2 right, 3 centre), the
// high nibble vertical (1 top, 2 bottom, 3 centre).
enum ETextAlign {
    kAlignTopLeft = 0x11,
    kAlignTopRight = 0x12,
    kAlignTop = 0x13,
    kAlignBottomLeft = 0x21,
    kAlignBottomRight = 0x22,
    kAlignBottom = 0x23,
    kAlignLeft = 0x31,
    kAlignRight = 0x32,
    kAlignCenter = 0x33,
};

class CCImage {
public:
    CCImage();
    virtual ~CCImage();
    CCImage(const CCImage&) = delete;
    CCImage& operator=(const CCImage&) = delete;

    // Decodes bytes (any format but raw), or copies nWidth x nHeight x 4 bytes of raw RGBA.
    // The two unsigned values are accepted for callers' sake and ignored here. True when the
    // image holds pixels; on false the image is left as it was.
    bool initWithImageData(void* pData, int nDataLen, EImageFormat eFmt, unsigned int unusedA = 1,
                           unsigned int unusedB = 1, int nWidth = 0, int nHeight = 0, int nBitsPerComponent = 8);
    // Reads the whole file at a full path and decodes it; safe on loader threads.
    bool initWithImageFileThreadSafe(const char* fullpath, EImageFormat imageType = kCCImageFormatPNG);

    // Renders text in white into a box of nWidth x nHeight pixels (0 means as large as the
    // text). The tint, shadow and stroke arguments are accepted and ignored: whoever draws
    // the texture colours it. pFontName is a font family known to the system or the path of
    // a TrueType file; unknown names fall back to the system's default (CJK-capable) font.
    bool initWithStringShadowStroke(const char* pText, int nWidth = 0, int nHeight = 0,
                                    ETextAlign eAlignMask = kAlignCenter, const char* pFontName = nullptr,
                                    int nSize = 0, float textTintR = 1, float textTintG = 1, float textTintB = 1,
                                    bool shadow = false, float shadowOffsetX = 0, float shadowOffsetY = 0,
                                    float shadowOpacity = 0, float shadowBlur = 0, bool stroke = false,
                                    float strokeR = 1, float strokeG = 1, float strokeB = 1, float strokeSize = 1);

    // The same for a picture no larger than maxSide pixels either way: text that would go
    // beyond is cut, with a log line.
    bool initWithText(const char* pText, int nWidth, int nHeight, ETextAlign eAlignMask, const char* pFontName,
                      int nSize, int maxSide);

    // Writes a PNG when the path contains ".png", otherwise a JPEG (highest quality); with
    // bIsToRGB or for JPEG the alpha channel is dropped. The file appears whole or not at all.
    // False when there is nothing to save or the file could not be written.
    bool saveToFile(const char* pszFilePath, bool bIsToRGB = true);

    // Pixels: 4 bytes per pixel, R, G, B, A, rows from the top; null before any init.
    unsigned char* getData() { return m_pData; }
    // Byte count of getData(): width x height x 4.
    uint32_t getDataLen() const { return uint32_t(m_nWidth) * m_nHeight * 4u; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

    virtual unsigned short getWidth() { return m_nWidth; }
    virtual unsigned short getHeight() { return m_nHeight; }
    virtual int getBitsPerComponent() { return m_nBitsPerComponent; }

private:
    // Takes ownership of an RGBA buffer of width x height x 4 bytes.
    void adopt(unsigned char* data, unsigned short width, unsigned short height, int bitsPerComponent,
               bool hasAlpha, bool premultiplied);

    unsigned short m_nWidth;
    unsigned short m_nHeight;
    int m_nBitsPerComponent;
    unsigned char* m_pData;  // owned, new[]
    bool m_bHasAlpha;
    bool m_bPreMulti;
};

}  // namespace core2d
