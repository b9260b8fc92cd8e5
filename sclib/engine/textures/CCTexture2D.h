// One GL texture and what drawing it needs: pixel format, power-of-two size, the part the
// content covers, premultiplied alpha; optionally the converted pixels kept in memory, or
// only those pixels with no GL texture at all.
#pragma once

#include <string>

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCTexturePixelFormat.h"
#include "ccTypes.h"

namespace core2d {

class CCImage;

enum CCTextAlignment {
    CCTextAlignmentLeft = 0,
    CCTextAlignmentCenter = 1,
    CCTextAlignmentRight = 2,
};

enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
};

// Minification filter, magnification filter, wrap S, wrap T (GL enumerations).
struct ccTexParams {
    unsigned int minFilter;
    unsigned int magFilter;
    unsigned int wrapS;
    unsigned int wrapT;
};

// How text is rendered into a texture.
struct _ccFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    CCTextAlignment m_alignment = CCTextAlignmentCenter;
    CCVerticalTextAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor = ccWHITE;
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowBlur = 0;
    float m_shadowOpacity = 0;
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = ccBLACK;
    float m_strokeSize = 0;
};
typedef _ccFontDefinition ccFontDefinition;

// The whole part of a font size given as a number; a size outside int's range (or NaN), which
// no text could be drawn at, gives 0 instead of an undefined conversion.
inline int ccWholeFontSize(float size)
{
    return size > -2147483648.0f && size < 2147483648.0f ? static_cast<int>(size) : 0;
}

class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    virtual CCTexture2DPixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    virtual unsigned int getName() { return m_uName; }
    virtual CCSize getContentSizeInPixels() { return m_tContentSize; }
    virtual float getMaxS() { return m_fMaxS; }
    virtual void setMaxS(float maxS) { m_fMaxS = maxS; }
    virtual float getMaxT() { return m_fMaxT; }
    virtual void setMaxT(float maxT) { m_fMaxT = maxT; }
    virtual bool getHasPremultipliedAlpha() { return m_bHasPremultipliedAlpha; }
    virtual bool getKeepData() { return m_bKeepData; }
    virtual void setKeepData(bool keep) { m_bKeepData = keep; }
    // The kept pixels in the texture's format; null unless a keep switch was on at creation.
    virtual void* getTexData() { return m_pTexData; }
    virtual bool getKeepDataAndTexture() { return m_bKeepDataAndTexture; }
    virtual void setKeepDataAndTexture(bool keep) { m_bKeepDataAndTexture = keep; }
    virtual bool getAutoDelete() { return m_bAutoDelete; }
    virtual void setAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }
    virtual bool getUseRGBA4444() { return m_bUseRGBA4444; }
    virtual void setUseRGBA4444(bool use) { m_bUseRGBA4444 = use; }
    // Hook for textures that render text their own way; this one makes nothing.
    virtual bool initWithTextString(const char* text, const char* fontName, float fontSize);

    // Uploads pixelsWide x pixelsHigh pixels of the format (none for a data-only texture).
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // On false the texture has released itself: the caller must neither use nor release it.
    bool initWithImage(CCImage* image);
    bool initPremultipliedATextureWithImage(CCImage* image, unsigned int pixelsWide, unsigned int pixelsHigh);
    // False when the text cannot be rendered (the texture stays alive), or when initWithImage
    // fails on the rendered image (the texture has released itself).
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithString(const char* text, const CCSize& dimensions, CCTextAlignment hAlignment,
                        CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize);
    bool initWithString(const char* text, const ccFontDefinition& fontDefinition);
    // False when the file cannot be read; the texture stays alive for its caller to release.
    bool initWithPVRFile(const char* path);

    void drawAtPoint(const CCPoint& point);
    void drawInRect(const CCRect& rect);

    void setTexParameters(const ccTexParams* texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    unsigned int bitsPerPixelForFormat();
    // Content size in points.
    CCSize getContentSize();

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();

    // The largest side a texture may have; 0 (the default) asks the GL configuration. Lets
    // tests check the limit of smaller devices on a machine with a larger one.
    static void setMaxTextureSize(int maxSize);
    static int maxTextureSize();

private:
    void releaseData();
    // A four-vertex strip of the whole content over vertices of 2 or 3 components.
    void drawStrip(const float* vertices, int components);

protected:
    // Reachable by textures that build their GL object their own way.
    CCTexture2DPixelFormat m_ePixelFormat;
    unsigned int m_uPixelsWide;
    unsigned int m_uPixelsHigh;
    unsigned int m_uName;
    CCSize m_tContentSize;
    float m_fMaxS;
    float m_fMaxT;
    bool m_bHasPremultipliedAlpha;
    bool m_bKeepData;
    unsigned char* m_pTexData;  // owned, new[]
    bool m_bKeepDataAndTexture;
    bool m_bAutoDelete;
    bool m_bUseRGBA4444;
};

}  // namespace core2d
