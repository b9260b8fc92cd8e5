// Inflating zlib and gzip data: bytes in memory, gzip files, and ".ccz" files (a 16-byte
// header in front of a zlib stream) that wrap compressed textures.
#pragma once

#include <cstdint>

namespace core2d {

// ".ccz" header, big-endian on disk.
struct CCZHeader {
    uint8_t sig[4];             // "CCZ!"
    uint16_t compression_type;  // 0 = zlib, the only one read
    uint16_t version;           // 0, 1 or 2
    uint32_t reserved;
    uint32_t len;               // uncompressed length
};

enum {
    CCZ_COMPRESSION_ZLIB = 0,
};

class ZipUtils {
public:
    // Inflates zlib or gzip bytes (the header is detected). Returns the inflated length and
    // sets *out to a new array that the caller frees with delete[]; 0 and null on any error,
    // including a stream that ends before its end marker.
    static int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);
    // The same, starting from an output buffer of outLengthHint bytes.
    static int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                       unsigned int outLengthHint);

    // Inflates a gzip file. Returns the length and a buffer from malloc (free it with free),
    // or -1 with *out null. out must not be null.
    static int ccInflateGZipFile(const char* filename, unsigned char** out);
    // Inflates a ".ccz" file read through CCFileUtils. Returns the uncompressed length and a
    // buffer from malloc, or -1 with *out null. out must not be null.
    static int ccInflateCCZFile(const char* filename, unsigned char** out);
    // The ".ccz" reader on bytes already in memory (what ccInflateCCZFile does after reading).
    static int ccInflateCCZData(const unsigned char* data, uint32_t length, unsigned char** out);

    // Largest output any of these inflaters produces; a larger result is refused, so a small
    // hostile file cannot ask for gigabytes.
    static constexpr uint32_t kMaxInflatedSize = 256u * 1024u * 1024u;
    static constexpr uint32_t kDefaultHint = 256u * 1024u;
};

}  // namespace core2d
