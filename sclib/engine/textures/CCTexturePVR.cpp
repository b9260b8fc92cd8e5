/*
 * Reads a PVR texture file, plain or inflated from a .ccz or .gz file, and turns it into a GL
 * texture with its mipmap levels. initWithContentsOfFile loads the bytes into a buffer it owns.
 * unpackPVRData checks the header and records each level as an address and length inside that
 * buffer. createGLTexture uploads the levels while the buffer still lives, after which the
 * addresses are cleared. The format table links the header's pixel type to GL formats, bits per
 * pixel and the engine's pixel format; the chosen row index is the state the two stages share.
 */
#include "CCTexturePVR.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCConfiguration.h"
#include "CCFileUtils.h"
#include "ZipUtils.h"

namespace core2d {

namespace {

constexpr uint32_t kHeaderSize = 52;
constexpr uint32_t kPixelTypeMask = 0xFF;

enum : uint32_t {
    kPVRTypeRGBA4444 = 0x10,
    kPVRTypeRGBA5551 = 0x11,
    kPVRTypeRGBA8888 = 0x12,
    kPVRTypeRGB565 = 0x13,
    kPVRTypeI8 = 0x16,
    kPVRTypeAI88 = 0x17,
    kPVRTypePVRTC2 = 0x18,
    kPVRTypePVRTC4 = 0x19,
    kPVRTypeBGRA8888 = 0x1A,
    kPVRTypeA8 = 0x1B,
};

// One row per accepted pixel type; compressed rows carry only an internal format, and
// glCompressedTexImage2D uploads them.
const CCPVRTexturePixelFormatInfo tableFormats[] = {
    {kPVRTypeRGBA4444, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, kCCTexture2DPixelFormat_RGBA4444},
    {kPVRTypeRGBA5551, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, kCCTexture2DPixelFormat_RGB5A1},
    {kPVRTypeRGBA8888, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
    {kPVRTypeRGB565, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, kCCTexture2DPixelFormat_RGB565},
    {kPVRTypeA8, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_A8},
    {kPVRTypeI8, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_I8},
    {kPVRTypeAI88, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, kCCTexture2DPixelFormat_AI88},
    {kPVRTypePVRTC2, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0xFFFFFFFF, 0xFFFFFFFF, 2, true,
     kCCTexture2DPixelFormat_PVRTC2},
    {kPVRTypePVRTC4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0xFFFFFFFF, 0xFFFFFFFF, 4, true,
     kCCTexture2DPixelFormat_PVRTC4},
    {kPVRTypeBGRA8888, GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
};
constexpr unsigned kTableSize = sizeof(tableFormats) / sizeof(tableFormats[0]);

// Assembles the value byte by byte as little-endian, whatever the host's byte order or the
// pointer's alignment.
uint32_t readLE32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Zero is rejected, as is any value with more than one bit set.
bool isPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// A file buffer from either allocator, freed the matching way.
struct FileBuffer {
    unsigned char* data = nullptr;
    bool fromMalloc = false;
    ~FileBuffer()
    {
        if (fromMalloc)
            std::free(data);
        else
            delete[] data;
    }
};

}  // namespace

CCTexturePVR::CCTexturePVR()
    : m_uName(0), m_uWidth(0), m_uHeight(0), m_eFormat(kCCTexture2DPixelFormat_Automatic), m_bHasAlpha(false),
      m_bRetainName(false), m_uTableFormatIndex(0), m_uNumberOfMipmaps(0), m_asMipmaps()
{
}

CCTexturePVR::~CCTexturePVR()
{
    // With m_bRetainName set, the GL texture stays alive for whoever took the name.
    if (m_uName != 0 && !m_bRetainName)
        glDeleteTextures(1, &m_uName);
}

bool CCTexturePVR::unpackPVRData(unsigned char* data, unsigned int len)
{
    if (!data || len < kHeaderSize) {
        CCLog("CCTexturePVR: file shorter than its header");
        return false;
    }
    // The fixed-offset header fields are read only after the buffer is known to hold the whole
    // header and this tag.
    if (std::memcmp(data + 44, "PVR!", 4) != 0) {
        CCLog("CCTexturePVR: not a PVR file");
        return false;
    }
    uint32_t height = readLE32(data + 4);
    uint32_t width = readLE32(data + 8);
    // Only the low byte names the pixel type; higher bits are ignored.
    const uint32_t pixelType = readLE32(data + 16) & kPixelTypeMask;
    const uint32_t dataLength = readLE32(data + 20);
    const uint32_t alphaMask = readLE32(data + 40);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        CCLog("CCTexturePVR: %ux%u is not a power of two", width, height);
        return false;
    }
    unsigned index = 0;
    while (index < kTableSize && tableFormats[index].pvrPixelType != pixelType)
        ++index;
    if (index == kTableSize) {
        CCLog("CCTexturePVR: unsupported pixel type 0x%02x", pixelType);
        return false;
    }
    // Compared by subtraction, which cannot underflow after the header-length check, so a huge
    // dataLength cannot wrap the test.
    if (dataLength > len - kHeaderSize) {
        CCLog("CCTexturePVR: announces %u bytes of data, the file holds %u", dataLength, len - kHeaderSize);
        return false;
    }

    const CCPVRTexturePixelFormatInfo& info = tableFormats[index];
    m_uTableFormatIndex = index;
    m_uWidth = width;
    m_uHeight = height;
    m_bHasAlpha = alphaMask != 0;
    m_eFormat = info.ccPixelFormat;
    m_uNumberOfMipmaps = 0;

    uint32_t offset = 0;
    while (offset < dataLength) {
        uint64_t blockSize, widthBlocks, heightBlocks;
        // Checked inside the loop, so a file announcing no data never consults the configuration.
        if (pixelType == kPVRTypeBGRA8888 && !CCConfiguration::sharedConfiguration()->isSupportsBGRA8888()) {
            CCLog("CCTexturePVR: BGRA8888 textures are not supported by this device");
            return false;
        }
        // Compressed levels are sized in blocks: a 256 x 256 PVRTC4 level is 64 x 64 blocks of 16
        // pixels at 4 bpp, 8 bytes each, 32768 bytes.
        if (pixelType == kPVRTypePVRTC4) {
            blockSize = 4 * 4;
            widthBlocks = width / 4;
            heightBlocks = height / 4;
        } else if (pixelType == kPVRTypePVRTC2) {
            blockSize = 8 * 4;
            widthBlocks = width / 8;
            heightBlocks = height / 4;
        } else {
            blockSize = 1;
            widthBlocks = width;
            heightBlocks = height;
        }
        // Every level is counted as at least 2 x 2 blocks: a 4 x 4 PVRTC4 level is 1 x 1 block but
        // is sized 2 x 2 x 8 = 32 bytes, and a 1 x 1 RGBA8888 level is sized 16 bytes.
        widthBlocks = std::max<uint64_t>(widthBlocks, 2);
        heightBlocks = std::max<uint64_t>(heightBlocks, 2);
        const uint64_t levelSize = widthBlocks * heightBlocks * ((blockSize * info.bpp) / 8);
        // The last level is cut to the bytes remaining, so the recorded lengths never reach past
        // dataLength.
        const uint32_t packetLength = static_cast<uint32_t>(std::min<uint64_t>(levelSize, dataLength - offset));

        // A real texture never needs this many levels; refuse the file instead of overrunning.
        if (m_uNumberOfMipmaps + 1 >= CC_PVRMIPMAP_MAX) {
            CCLog("CCTexturePVR: more than %u mipmap levels", CC_PVRMIPMAP_MAX - 1);
            m_uNumberOfMipmaps = 0;
            return false;
        }
        // Level addresses point straight into the file buffer and are valid only while it lives.
        m_asMipmaps[m_uNumberOfMipmaps].address = data + kHeaderSize + offset;
        m_asMipmaps[m_uNumberOfMipmaps].len = packetLength;
        m_uNumberOfMipmaps++;
        CCAssert(m_uNumberOfMipmaps < CC_PVRMIPMAP_MAX, "too many mipmap levels");

        offset += packetLength;
        // Each next level halves both sides, never below 1, in step with the halving in
        // createGLTexture.
        width = std::max(width >> 1, 1u);
        height = std::max(height >> 1, 1u);
    }
    return true;
}

bool CCTexturePVR::createGLTexture()
{
    // With no levels there is nothing to upload, and no texture is made.
    if (m_uNumberOfMipmaps == 0)
        return true;
    if (m_uName != 0)
        glDeleteTextures(1, &m_uName);
    // Level rows are tightly packed, so the default four-byte row alignment would misread rows
    // whose size is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    glBindTexture(GL_TEXTURE_2D, m_uName);

    const CCPVRTexturePixelFormatInfo& info = tableFormats[m_uTableFormatIndex];
    uint32_t width = m_uWidth, height = m_uHeight;
    for (unsigned level = 0; level < m_uNumberOfMipmaps; ++level) {
        const CCPVRMipmap& mip = m_asMipmaps[level];
        if (info.compressed) {
            if (!CCConfiguration::sharedConfiguration()->isSupportsPVRTC()) {
                CCLog("CCTexturePVR: PVRTC textures are not supported by this device");
                return false;
            }
            glCompressedTexImage2D(GL_TEXTURE_2D, level, info.internalFormat, width, height, 0, mip.len, mip.address);
        } else {
            // A level cut short by the end of the data would make GL read past the buffer.
            if (uint64_t(width) * height * info.bpp / 8 > mip.len) {
                CCLog("CCTexturePVR: mipmap level %u is truncated", level);
                return false;
            }
            glTexImage2D(GL_TEXTURE_2D, level, info.internalFormat, width, height, 0, info.format, info.type,
                         mip.address);
        }
        // Checked after each level, so a rejected upload stops at the level that failed.
        GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            CCLog("CCTexturePVR: GL error 0x%04x uploading mipmap level %u", err, level);
            return false;
        }
        width = std::max(width >> 1, 1u);
        height = std::max(height >> 1, 1u);
    }
    return true;
}

bool CCTexturePVR::initWithContentsOfFile(const char* path)
{
    // A null path becomes an empty name, which matches no extension and is read by none of the
    // branches.
    std::string lower = path ? path : "";
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });

    FileBuffer buffer;
    long long length = -1;
    if (lower.find(".ccz") != std::string::npos) {
        buffer.fromMalloc = true;
        length = ZipUtils::ccInflateCCZFile(path, &buffer.data);
    } else if (lower.find(".gz") != std::string::npos) {
        buffer.fromMalloc = true;
        length = ZipUtils::ccInflateGZipFile(path, &buffer.data);
    } else if (path) {
        unsigned long size = 0;
        buffer.data = CCFileUtils::getFileData(path, "rb", &size);
        // The length is clamped to fit the unsigned int that unpackPVRData takes.
        length = buffer.data ? static_cast<long long>(std::min<unsigned long>(size, UINT32_MAX)) : -1;
    }

    // Each stage runs only when the one before it succeeded.
    bool ok = length >= 0 && buffer.data && unpackPVRData(buffer.data, static_cast<unsigned int>(length)) &&
              createGLTexture();
    // The level addresses point into the buffer, which goes now.
    for (CCPVRMipmap& mip : m_asMipmaps)
        mip = CCPVRMipmap{nullptr, 0};
    if (!ok) {
        release();  // the caller's new: a failed read goes at once, as the header promises
        return false;
    }
    return true;
}

}  // namespace core2d
