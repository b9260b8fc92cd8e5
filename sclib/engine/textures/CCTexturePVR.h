// A PVR texture file (version 2 header), optionally wrapped in ".ccz" or gzip compression,
// cut into its mipmap levels and uploaded to GL as it is stored.
#pragma once

#include <cstdint>

#include "CCObject.h"
#include "CCTexturePixelFormat.h"

namespace core2d {

// Most mipmap levels a file may hold.
constexpr unsigned int CC_PVRMIPMAP_MAX = 16;

struct CCPVRMipmap {
    unsigned char* address;  // inside the file buffer, valid only while loading
    unsigned int len;
};

// One row of the table of PVR pixel types that can be read.
struct CCPVRTexturePixelFormatInfo {
    uint32_t pvrPixelType;
    unsigned int internalFormat;  // GL enums
    unsigned int format;
    unsigned int type;
    uint32_t bpp;
    bool compressed;
    CCTexture2DPixelFormat ccPixelFormat;
};

class CCTexturePVR : public CCObject {
public:
    CCTexturePVR();
    ~CCTexturePVR() override;

    // Reads and uploads the file. On false the object has released itself: the caller must
    // neither use nor release it again.
    bool initWithContentsOfFile(const char* path);

    // Checks the header and cuts the levels out of a whole file already in memory; the data
    // must stay alive until createGLTexture has run. False for anything malformed.
    bool unpackPVRData(unsigned char* data, unsigned int len);
    // Uploads the levels cut by unpackPVRData; with no levels it does nothing and succeeds.
    bool createGLTexture();

    virtual unsigned int getName() { return m_uName; }
    virtual unsigned int getWidth() { return m_uWidth; }
    virtual unsigned int getHeight() { return m_uHeight; }
    virtual CCTexture2DPixelFormat getFormat() { return m_eFormat; }
    virtual bool getHasAlpha() { return m_bHasAlpha; }
    // When set, the GL texture belongs to whoever took the name and outlives this object.
    virtual bool getRetainName() { return m_bRetainName; }
    virtual void setRetainName(bool retain) { m_bRetainName = retain; }

    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    const CCPVRMipmap& getMipmap(unsigned int level) const { return m_asMipmaps[level]; }

private:
    unsigned int m_uName;
    unsigned int m_uWidth;
    unsigned int m_uHeight;
    CCTexture2DPixelFormat m_eFormat;
    bool m_bHasAlpha;
    bool m_bRetainName;
    unsigned int m_uTableFormatIndex;
    unsigned int m_uNumberOfMipmaps;
    CCPVRMipmap m_asMipmaps[CC_PVRMIPMAP_MAX];
};

}  // namespace core2d
