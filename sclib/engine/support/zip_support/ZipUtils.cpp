#include "ZipUtils.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <zlib.h>

#include "CCAssert.h"
#include "CCCommon.h"
#include "CCFileUtils.h"

namespace core2d {

namespace {

constexpr uint32_t kCCZHeaderSize = 16;
constexpr uint32_t kGZipFirstChunk = 512u * 1024u;

uint16_t readBE16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t readBE32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Ends the stream however the inflate loop leaves it.
struct InflateStream {
    z_stream strm{};
    bool open = false;
    ~InflateStream()
    {
        if (open)
            inflateEnd(&strm);
    }
};

// Inflates into a buffer that doubles whenever it fills. Only a full buffer is a reason to
// grow: when inflate stops with room left, the input ran out before the end marker, and
// asking again would never finish.
int inflateGrowing(const unsigned char* in, unsigned int inLength, std::unique_ptr<unsigned char[]>& out,
                   uint32_t& outLength, uint32_t hint)
{
    uint32_t bufferSize = hint == 0 ? ZipUtils::kDefaultHint : hint;
    if (bufferSize > ZipUtils::kMaxInflatedSize)
        bufferSize = ZipUtils::kMaxInflatedSize;
    out.reset(new (std::nothrow) unsigned char[bufferSize]);
    if (!out)
        return Z_MEM_ERROR;

    InflateStream s;
    s.strm.next_in = const_cast<Bytef*>(in);
    s.strm.avail_in = inLength;
    s.strm.next_out = out.get();
    s.strm.avail_out = bufferSize;
    // 15 window bits plus 32: accept a zlib or a gzip header.
    if (inflateInit2(&s.strm, 15 + 32) != Z_OK)
        return Z_MEM_ERROR;
    s.open = true;

    for (;;) {
        int err = inflate(&s.strm, Z_NO_FLUSH);
        if (err == Z_STREAM_END)
            break;
        if (err == Z_NEED_DICT)
            return Z_DATA_ERROR;
        if (err == Z_DATA_ERROR || err == Z_MEM_ERROR || err == Z_STREAM_ERROR)
            return err;
        if (s.strm.avail_out != 0)
            return Z_DATA_ERROR;  // input exhausted before the end marker
        if (bufferSize >= ZipUtils::kMaxInflatedSize)
            return Z_MEM_ERROR;
        uint32_t newSize = bufferSize > ZipUtils::kMaxInflatedSize / 2 ? ZipUtils::kMaxInflatedSize : bufferSize * 2;
        std::unique_ptr<unsigned char[]> bigger(new (std::nothrow) unsigned char[newSize]);
        if (!bigger)
            return Z_MEM_ERROR;
        std::memcpy(bigger.get(), out.get(), bufferSize);
        out = std::move(bigger);
        s.strm.next_out = out.get() + bufferSize;
        s.strm.avail_out = newSize - bufferSize;
        bufferSize = newSize;
    }
    outLength = static_cast<uint32_t>(s.strm.total_out);
    return Z_OK;
}

}  // namespace

int ZipUtils::ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint)
{
    if (!out)
        return 0;
    *out = nullptr;
    if (!in || inLength == 0)
        return 0;
    std::unique_ptr<unsigned char[]> buffer;
    uint32_t length = 0;
    int err = inflateGrowing(in, inLength, buffer, length, outLengthHint);
    if (err != Z_OK) {
        CCLog("ZipUtils: inflate failed (%s)",
              err == Z_MEM_ERROR ? "out of memory or too large" : "corrupt or truncated data");
        return 0;
    }
    *out = buffer.release();
    return static_cast<int>(length);
}

int ZipUtils::ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    return ccInflateMemoryWithHint(in, inLength, out, kDefaultHint);
}

int ZipUtils::ccInflateGZipFile(const char* filename, unsigned char** out)
{
    CCAssert(out, "out must not be null");
    *out = nullptr;
    if (!filename)
        return -1;
    gzFile file = gzopen(filename, "rb");
    if (!file) {
        CCLog("ZipUtils: cannot open gzip file %s", filename);
        return -1;
    }

    // Reads ask for one chunk at the end of the data; a read that fills its chunk means more
    // may follow, so the chunk doubles and the buffer grows by it.
    uint32_t chunk = kGZipFirstChunk;
    uint32_t total = 0;
    auto* buffer = static_cast<unsigned char*>(std::malloc(chunk));
    bool ok = buffer != nullptr;
    while (ok) {
        int n = gzread(file, buffer + total, chunk);
        if (n < 0) {
            ok = false;
            break;
        }
        total += static_cast<uint32_t>(n);
        if (static_cast<uint32_t>(n) != chunk)
            break;
        if (chunk > (kMaxInflatedSize - total) / 2) {
            ok = false;
            break;
        }
        chunk *= 2;
        auto* bigger = static_cast<unsigned char*>(std::realloc(buffer, size_t(total) + chunk));
        if (!bigger) {
            ok = false;
            break;
        }
        buffer = bigger;
    }
    // A stream cut short reads as a short last chunk; closing tells it apart from a clean end.
    if (gzclose(file) != Z_OK)
        ok = false;
    if (!ok) {
        CCLog("ZipUtils: cannot inflate gzip file %s", filename);
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(total);
}

int ZipUtils::ccInflateCCZData(const unsigned char* data, uint32_t length, unsigned char** out)
{
    CCAssert(out, "out must not be null");
    *out = nullptr;
    if (!data || length < kCCZHeaderSize) {
        CCLog("ZipUtils: ccz data shorter than its header");
        return -1;
    }
    if (data[0] != 'C' || data[1] != 'C' || data[2] != 'Z' || data[3] != '!') {
        CCLog("ZipUtils: not a ccz file");
        return -1;
    }
    uint16_t compressionType = readBE16(data + 4);
    uint16_t version = readBE16(data + 6);
    uint32_t announced = readBE32(data + 12);
    if (compressionType != CCZ_COMPRESSION_ZLIB || version > 2) {
        CCLog("ZipUtils: unsupported ccz compression %u or version %u", compressionType, version);
        return -1;
    }
    if (announced == 0 || announced > kMaxInflatedSize) {
        CCLog("ZipUtils: ccz announces %u bytes", announced);
        return -1;
    }
    auto* buffer = static_cast<unsigned char*>(std::malloc(announced));
    if (!buffer)
        return -1;
    uLongf produced = announced;
    int err = uncompress(buffer, &produced, data + kCCZHeaderSize, length - kCCZHeaderSize);
    // A stream shorter or longer than announced is as corrupt as a broken one.
    if (err != Z_OK || produced != announced) {
        CCLog("ZipUtils: ccz data does not inflate to its announced %u bytes", announced);
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(announced);
}

int ZipUtils::ccInflateCCZFile(const char* filename, unsigned char** out)
{
    CCAssert(out, "out must not be null");
    *out = nullptr;
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileData(filename, "rb", &size));
    if (!data)
        return -1;
    if (size > UINT32_MAX) {
        CCLog("ZipUtils: ccz file %s too large", filename);
        return -1;
    }
    return ccInflateCCZData(data.get(), static_cast<uint32_t>(size), out);
}

}  // namespace core2d
