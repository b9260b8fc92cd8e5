/*
 * Builds and parses one protocol message in a byte buffer whose first two bytes always hold the
 * buffer's total size, big-endian. Every writer goes through append, which adds a tag and its
 * value as one all-or-nothing piece and then rewrites the size. Readers move m_readPos forward
 * from offset 2. They check the tag before each value and step over values of another kind, so
 * later reads stay aligned. m_writePos and m_readPos are separate cursors, so a stream can be
 * filled and then read back, or received whole and then parsed.
 */
#include "SCDataTransStream.h"

#include <cstring>
#include <string>

#include "SCOutputStream.h"
#include "SCString.h"

namespace VIZeridu {

namespace {

// Both cursors start here, just past the size field, and clear() puts them back here.
constexpr uint16_t kHeaderSize = 2;  // the size field

// Writes v high byte first: 0x1234 becomes 12 34.
void putBE16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

uint16_t getBE16(const unsigned char* p)
{
    // Reverses putBE16: the bytes 12 34 give 0x1234.
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Bytes a value of this kind occupies after its tag, counted from the bytes at p (which holds
// avail bytes); 0 when the kind is unknown or the count of a block is not there.
uint32_t valueWidth(uint8_t tag, const unsigned char* p, uint32_t avail)
{
    switch (tag) {
    case SC_TYPE_BYTE: return 1;
    case SC_TYPE_SHORT: return 2;
    case SC_TYPE_INT: return 4;
    case SC_TYPE_STRING:
    // A counted block takes its 2-byte count plus that many bytes, so a count of 5 gives 7. With
    // fewer than 2 bytes left the width is unknown and 0 is returned.
    case SC_TYPE_BUFDATA: return avail >= 2 ? 2u + getBE16(p) : 0;
    // An unknown tag has no known width, so a caller can step over only the tag byte itself.
    default: return 0;
    }
}

}  // namespace

SCDataTransStream::SCDataTransStream() : m_readPos(kHeaderSize), m_writePos(kHeaderSize)
{
    // A fresh stream is just its size field, so storeSize writes 00 02.
    m_buffer.resize(kHeaderSize);
    storeSize();
}

SCDataTransStream::SCDataTransStream(unsigned short command) : SCDataTransStream()
{
    writeCommand(command);
}

// The base is default-constructed rather than copied; only the bytes and both cursors come from
// other.
SCDataTransStream::SCDataTransStream(const SCDataTransStream& other)
    : CCObject(), m_buffer(other.m_buffer), m_readPos(other.m_readPos), m_writePos(other.m_writePos)
{
}

SCDataTransStream::~SCDataTransStream() = default;

SCDataTransStream& SCDataTransStream::operator=(const SCDataTransStream& other)
{
    if (this != &other) {
        m_buffer = other.m_buffer;
        m_readPos = other.m_readPos;
        m_writePos = other.m_writePos;
    }
    return *this;
}

SCDataTransStream* SCDataTransStream::stream()
{
    // The stream is returned autoreleased, like the one from streamWithCommand; a caller that
    // keeps it must retain it.
    auto* s = new SCDataTransStream();
    s->autorelease();
    return s;
}

SCDataTransStream* SCDataTransStream::streamWithCommand(unsigned short command)
{
    auto* s = new SCDataTransStream(command);
    s->autorelease();
    return s;
}

void SCDataTransStream::clear()
{
    m_buffer.reset();
    m_buffer.resize(kHeaderSize);
    storeSize();
    // Both cursors must go back to 2 as well, or later reads and appends would address bytes past
    // the new 2-byte buffer.
    m_readPos = kHeaderSize;
    m_writePos = kHeaderSize;
}

void SCDataTransStream::storeSize()
{
    putBE16(m_buffer.data(), static_cast<uint16_t>(m_buffer.size()));
}

bool SCDataTransStream::setSize(unsigned short size)
{
    // Only grows the buffer. A size at or below the current one changes nothing, and the size
    // bytes are rewritten only after a growth.
    if (size > m_buffer.size()) {
        if (!m_buffer.resize(size))
            return false;
        storeSize();
    }
    if (m_readPos > m_buffer.size())
        m_readPos = getSize();
    if (m_writePos > m_buffer.size())
        m_writePos = getSize();
    return true;
}

bool SCDataTransStream::append(std::initializer_list<std::pair<const unsigned char*, uint32_t>> pieces)
{
    // All pieces are summed first so the limit check covers the whole value. Writing a short onto
    // a 65533-byte stream needs 3 bytes, giving 65536, so nothing is written.
    uint32_t total = 0;
    for (const auto& piece : pieces)
        total += piece.second;
    // Computed in 32 bits so the sum can pass 65535 without wrapping before the check.
    const uint32_t newSize = uint32_t{m_writePos} + total;
    if (total == 0 || newSize > kMaxSize)
        return false;
    // The buffer is sized once, before any copy, so a failed resize leaves the stream as it was.
    if (!m_buffer.resize(newSize, false))
        return false;
    for (const auto& piece : pieces) {
        // A zero-length piece is counted but never copied; an example is the body of an empty data
        // block, whose pointer may be null.
        if (piece.second)
            std::memcpy(m_buffer.data() + m_writePos, piece.first, piece.second);
        m_writePos = static_cast<uint16_t>(m_writePos + piece.second);
    }
    // The header is rewritten after every append; for example, writeShort on a fresh stream takes
    // the size from 2 to 5.
    storeSize();
    if (m_readPos > m_buffer.size())
        m_readPos = getSize();
    return true;
}

bool SCDataTransStream::write(const unsigned char* bytes, unsigned short count)
{
    if (!bytes || count == 0)
        return false;
    return append({{bytes, count}});
}

bool SCDataTransStream::read(unsigned char* bytes, unsigned short count)
{
    // Refuses a partial read: the cursor moves only when all count bytes are there.
    if (!bytes || count == 0 || remaining() < count)
        return false;
    std::memcpy(bytes, m_buffer.data() + m_readPos, count);
    m_readPos = static_cast<uint16_t>(m_readPos + count);
    return true;
}

bool SCDataTransStream::writeCommand(unsigned short command)
{
    unsigned char be[2];
    putBE16(be, command);
    // The command is written without a tag, so it must be read with readCommand, not readShort.
    return append({{be, 2}});
}

unsigned short SCDataTransStream::readCommand()
{
    if (remaining() < 2)
        return 0;
    const uint16_t command = getBE16(m_buffer.data() + m_readPos);
    m_readPos = static_cast<uint16_t>(m_readPos + 2);
    return command;
}

unsigned short SCDataTransStream::getCommand() const
{
    // Reads the two bytes right after the size field, whatever m_readPos is.
    return m_buffer.size() < 5 ? 0 : getBE16(m_buffer.data() + 2);
}

bool SCDataTransStream::writeByte(unsigned char value)
{
    const unsigned char tag = SC_TYPE_BYTE;
    // Both pieces go through one append, so a tag is never left without its value.
    return append({{&tag, 1}, {&value, 1}});
}

bool SCDataTransStream::writeShort(unsigned short value)
{
    const unsigned char tag = SC_TYPE_SHORT;
    unsigned char be[2];
    putBE16(be, value);
    return append({{&tag, 1}, {be, 2}});
}

bool SCDataTransStream::writeInt(int value)
{
    const unsigned char tag = SC_TYPE_INT;
    // The cast keeps the two's-complement bits: -1 is written as FF FF FF FF, and readInt turns it
    // back into -1.
    const auto v = static_cast<uint32_t>(value);
    const unsigned char be[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                 static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return append({{&tag, 1}, {be, 4}});
}

bool SCDataTransStream::writeString(const SCString& text)
{
    // A text longer than a stream can hold is refused here rather than written with a count
    // that no longer matches its bytes.
    const uint32_t length = static_cast<uint32_t>(text.length());
    // A length up to 65535 passes here and fits the 16-bit count; append then refuses anything
    // that would take the whole stream past kMaxSize.
    if (length > kMaxSize)
        return false;
    const unsigned char tag = SC_TYPE_STRING;
    unsigned char be[2];
    putBE16(be, static_cast<uint16_t>(length));
    return append({{&tag, 1}, {be, 2}, {reinterpret_cast<const unsigned char*>(text.getData()), length}});
}

bool SCDataTransStream::writeString(const char* text)
{
    return writeString(SCString(text));
}

bool SCDataTransStream::writeData(const char* bytes, unsigned short count)
{
    // A null pointer is accepted only with a zero count, which writes an empty block: the tag
    // followed by 00 00.
    if (!bytes && count)
        return false;
    const unsigned char tag = SC_TYPE_BUFDATA;
    unsigned char be[2];
    putBE16(be, count);
    return append({{&tag, 1}, {be, 2}, {reinterpret_cast<const unsigned char*>(bytes), count}});
}

SCDataTransStream& SCDataTransStream::operator<<(unsigned short value)
{
    // The operators drop the writers' result, so a refused value leaves no trace and no error; use
    // the write methods to learn of a failure.
    writeShort(value);
    return *this;
}

SCDataTransStream& SCDataTransStream::operator<<(int value)
{
    writeInt(value);
    return *this;
}

SCDataTransStream& SCDataTransStream::operator<<(const SCString& text)
{
    writeString(text);
    return *this;
}

void SCDataTransStream::skipValue(uint8_t tag)
{
    // The width is measured from the byte after the tag. When a block's count or body is cut
    // short, or the tag is unknown, the cursor stays just after the tag.
    const uint32_t width = valueWidth(tag, m_buffer.data() + m_readPos, remaining());
    if (width && width <= remaining())
        m_readPos = static_cast<uint16_t>(m_readPos + width);
}

bool SCDataTransStream::readNumber(StreamValueTag expected, uint32_t width, uint32_t& out)
{
    if (remaining() == 0)
        return false;
    // The tag is consumed whether or not it matches.
    const uint8_t tag = m_buffer[m_readPos++];
    if (tag != expected) {
        // A value of another kind is passed over whole, so that the next read stays in step.
        skipValue(tag);
        return false;
    }
    // A value that is cut short returns false, with the cursor left just after its tag.
    if (remaining() < width)
        return false;
    uint32_t v = 0;
    // Builds the value big-endian: with width 2, the bytes 01 02 give 0x0102.
    for (uint32_t i = 0; i < width; ++i)
        v = (v << 8) | m_buffer[m_readPos + i];
    m_readPos = static_cast<uint16_t>(m_readPos + width);
    out = v;
    return true;
}

bool SCDataTransStream::readBlock(const unsigned char*& bytes, uint16_t& count)
{
    if (remaining() == 0)
        return false;
    const uint8_t tag = m_buffer[m_readPos++];
    // Texts and data blocks share one layout; either reader takes either block.
    if (tag != SC_TYPE_STRING && tag != SC_TYPE_BUFDATA) {
        skipValue(tag);
        return false;
    }
    // On either failure below, the cursor has already passed the tag (and, for the second, the
    // count), so it no longer sits at the start of a value.
    if (remaining() < 2)
        return false;
    const uint16_t n = getBE16(m_buffer.data() + m_readPos);
    m_readPos = static_cast<uint16_t>(m_readPos + 2);
    if (remaining() < n)
        return false;
    // bytes points into m_buffer, so it stays valid only until the stream is next written or
    // cleared.
    bytes = m_buffer.data() + m_readPos;
    count = n;
    m_readPos = static_cast<uint16_t>(m_readPos + n);
    return true;
}

unsigned char SCDataTransStream::readByte()
{
    uint32_t v = 0;
    // On failure v stays 0, which is the result the header promises for a missing or mismatched
    // value.
    readNumber(SC_TYPE_BYTE, 1, v);
    return static_cast<unsigned char>(v);
}

unsigned short SCDataTransStream::readShort()
{
    uint32_t v = 0;
    readNumber(SC_TYPE_SHORT, 2, v);
    return static_cast<unsigned short>(v);
}

int SCDataTransStream::readInt()
{
    uint32_t v = 0;
    readNumber(SC_TYPE_INT, 4, v);
    return static_cast<int>(v);
}

SCString* SCDataTransStream::readString()
{
    SCString text;
    *this >> text;
    // An empty text and a missing one both give null, so a caller can't tell them apart.
    return text.isEmpty() ? nullptr : SCString::stringWithSCString(text);
}

SCOutputStream* SCDataTransStream::readData()
{
    const unsigned char* bytes = nullptr;
    uint16_t count = 0;
    if (!readBlock(bytes, count))
        return nullptr;
    return SCOutputStream::streamWithBuffer(bytes, count);
}

SCDataTransStream& SCDataTransStream::operator>>(unsigned char& value)
{
    uint32_t v = 0;
    if (readNumber(SC_TYPE_BYTE, 1, v))
        value = static_cast<unsigned char>(v);
    return *this;
}

SCDataTransStream& SCDataTransStream::operator>>(unsigned short& value)
{
    uint32_t v = 0;
    if (readNumber(SC_TYPE_SHORT, 2, v))
        value = static_cast<unsigned short>(v);
    return *this;
}

SCDataTransStream& SCDataTransStream::operator>>(short& value)
{
    uint32_t v = 0;
    // The 16 bits are reinterpreted as signed: FF FE gives -2.
    if (readNumber(SC_TYPE_SHORT, 2, v))
        value = static_cast<short>(static_cast<uint16_t>(v));
    return *this;
}

SCDataTransStream& SCDataTransStream::operator>>(int& value)
{
    uint32_t v = 0;
    if (readNumber(SC_TYPE_INT, 4, v))
        value = static_cast<int>(v);
    return *this;
}

SCDataTransStream& SCDataTransStream::operator>>(SCString& text)
{
    const unsigned char* bytes = nullptr;
    uint16_t count = 0;
    if (readBlock(bytes, count)) {
        // Text ends at the first zero byte, as a C string would.
        const void* zero = count ? std::memchr(bytes, 0, count) : nullptr;
        const int length = zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - bytes) : count;
        // Assigned as plain text: a temporary SCString would cost an object of its own.
        text = std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)).c_str();
    }
    return *this;
}

}  // namespace VIZeridu
