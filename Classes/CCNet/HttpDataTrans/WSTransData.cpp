/*
 * Holds one game message in a growable byte buffer whose first two bytes receive the total length
 * before a send. Writers append a one-byte tag and a little-endian value at the write position.
 * Readers check the tag at the read position and return 0 or an empty text on a mismatch or on
 * short data. A separate path parses JSON into m_jsonValue and reads members by key, converting
 * between numbers, texts and booleans.
 */
#include "WSTransData.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace HttpDataTrans {

namespace {

constexpr uint16_t kHeaderSize = 2;       // the length field
constexpr uint16_t kInitialCapacity = 256;

// A JSON number as an int; numbers beyond the int range read as 0 rather than throwing.
int jsonNumberToInt(const CSJson::Value& value)
{
    // Integers come out directly; other values go through asDouble only when isDouble accepts them
    // and are truncated, so 3.9 gives 3 and 3e10 gives 0.
    if (value.isInt())
        return value.asInt();
    if (value.isDouble()) {
        double d = value.asDouble();
        if (d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX))
            return static_cast<int>(d);
    }
    return 0;
}

// The decimal number at the start of a text, 0 when there is none or it does not fit an int.
int leadingInt(const char* text)
{
    // strtoll stops at the first non-digit: "42abc" gives 42, "abc" gives 0.
    long long n = std::strtoll(text, nullptr, 10);
    return (n < INT_MIN || n > INT_MAX) ? 0 : static_cast<int>(n);
}

}  // namespace

WSTransData::WSTransData()
{
    m_buffer.resize(kInitialCapacity);
}

WSTransData::WSTransData(unsigned short id) : WSTransData()
{
    // The id is written as a tagged short, three bytes, at the write position.
    if (!m_buffer.empty())
        WriteShort(id);
}

WSTransData::WSTransData(const WSTransData& other) : core2d::CCObject()
{
    m_buffer.resize(kInitialCapacity);
    *this = other;
}

WSTransData& WSTransData::operator=(const WSTransData& other)
{
    if (this != &other)
        assign(other.getBuffer(), other.m_uLength, other.m_uReadPos, other.m_uWritePos);
    return *this;
}

bool WSTransData::assignGrowing(const unsigned char* bytes, unsigned short length, unsigned short readPos,
                                unsigned short writePos)
{
    // SetBufSize only grows, so a long buffer reused for a short message keeps its size; positions
    // past length are clamped, so readPos 10 with length 6 becomes 6.
    if (!SetBufSize(length))
        return false;
    if (bytes && length > 0)
        std::memcpy(m_buffer.data(), bytes, length);
    m_uLength = length;
    m_uReadPos = std::min(readPos, length);
    m_uWritePos = std::min(writePos, length);
    return true;
}

WSTransData::~WSTransData() = default;

WSTransData* WSTransData::create(unsigned short id)
{
    WSTransData* data = new (std::nothrow) WSTransData(id);
    if (data)
        data->autorelease();
    return data;
}

void WSTransData::Clear()
{
    // Swapping with an empty vector gives back the old capacity before the buffer is set to 256
    // bytes again.
    std::vector<unsigned char>().swap(m_buffer);
    try {
        m_buffer.resize(kInitialCapacity);
        m_uLength = m_uReadPos = m_uWritePos = kHeaderSize;
    } catch (const std::bad_alloc&) {
        // If even 256 bytes cannot be had, the buffer stays empty with all positions 0, and
        // SetPackageSize then writes nothing.
        m_uLength = m_uReadPos = m_uWritePos = 0;
    }
}

bool WSTransData::SetBufSize(unsigned short size)
{
    // Never shrinks; afterwards the read and write positions are clamped to the capacity
    // getCapacity reports.
    if (size > m_buffer.size()) {
        try {
            m_buffer.resize(size);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    const uint16_t capacity = getCapacity();
    if (m_uReadPos > capacity)
        m_uReadPos = capacity;
    if (m_uWritePos > capacity)
        m_uWritePos = capacity;
    return true;
}

bool WSTransData::Write(const unsigned char* bytes, unsigned short count)
{
    if (!bytes || count == 0)
        return false;
    // Computed in 32 bits so the check sees sums past 65535; write position 2 plus 3 bytes ends at
    // 5, and the length follows the write position to 5.
    const uint32_t end = uint32_t(m_uWritePos) + count;
    if (end > kMaxLength)
        return false;  // the 16-bit length would wrap
    if (end > m_buffer.size() && !SetBufSize(static_cast<unsigned short>(end)))
        return false;
    std::memcpy(m_buffer.data() + m_uWritePos, bytes, count);
    m_uWritePos = static_cast<uint16_t>(end);
    m_uLength = m_uWritePos;
    return true;
}

bool WSTransData::writeTagged(uint8_t tag, const unsigned char* data, unsigned short count)
{
    // A value that does not fit whole is not begun: no tag is left without its value.
    if (uint32_t(m_uWritePos) + 1 + count > kMaxLength)
        return false;
    if (!Write(&tag, 1))
        return false;
    return Write(data, count);
}

bool WSTransData::WriteByte(unsigned char value)
{
    return writeTagged(WSTagByte, &value, 1);
}

bool WSTransData::WriteShort(unsigned short value)
{
    const unsigned char le[2] = {uint8_t(value), uint8_t(value >> 8)};
    return writeTagged(WSTagShort, le, 2);
}

bool WSTransData::WriteInt(int value)
{
    // Stored as its unsigned bits, least significant first, so -1 becomes FF FF FF FF after the
    // tag.
    const uint32_t v = static_cast<uint32_t>(value);
    const unsigned char le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    return writeTagged(WSTagInt, le, 4);
}

bool WSTransData::WriteString(const std::string& value)
{
    // The 16-bit count would cut a longer text short; a text that does not fit is not begun.
    if (value.size() > kMaxLength || uint32_t(m_uWritePos) + 3 + value.size() > kMaxLength)
        return false;
    // Layout: tag, 2-byte count, then the text without a terminator, which is why 3 extra bytes
    // are checked above.
    const uint16_t count = static_cast<uint16_t>(value.size());
    const unsigned char le[2] = {uint8_t(count), uint8_t(count >> 8)};
    if (!writeTagged(WSTagString, le, 2))
        return false;
    return Write(reinterpret_cast<const unsigned char*>(value.data()), count);
}

// The readers work on local copies of the position and the bytes and store the position once
// per step: a stored byte could otherwise be any member, and every access would reload them.
int WSTransData::readIntSlow()
{
    const uint32_t length = m_uLength;
    uint32_t pos = m_uReadPos;
    // At or past the length nothing is consumed; otherwise the tag is consumed even when it is
    // unknown or its value is cut short, and 0 is returned.
    if (pos >= length)
        return 0;
    const unsigned char* bytes = m_buffer.data();
    const uint8_t tag = bytes[pos++];
    m_uReadPos = static_cast<uint16_t>(pos);
    unsigned width;
    switch (tag) {
    case WSTagByte: width = 1; break;
    case WSTagShort: width = 2; break;
    case WSTagInt: width = 4; break;
    default: return 0;
    }
    if (length - pos < width)
        return 0;
    // No sign extension: a short FF FF reads as 65535, while an int's four bytes are
    // reinterpreted, so FF FF FF FF reads as -1.
    uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value |= uint32_t(bytes[pos + i]) << (8 * i);
    m_uReadPos = static_cast<uint16_t>(pos + width);
    return static_cast<int>(value);
}

std::string WSTransData::readStringSlow()
{
    const uint32_t length = m_uLength;
    uint32_t pos = m_uReadPos;
    if (pos >= length)
        return std::string();
    const unsigned char* bytes = m_buffer.data();
    const bool isString = bytes[pos++] == WSTagString;
    m_uReadPos = static_cast<uint16_t>(pos);
    if (!isString || length - pos < 2)
        return std::string();
    const uint16_t count = uint16_t(bytes[pos] | (bytes[pos + 1] << 8));
    pos += 2;
    // An empty or overlong count consumes the tag and the count but not the text.
    if (count == 0 || length - pos < count) {
        m_uReadPos = static_cast<uint16_t>(pos);
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(bytes + pos);
    // The position moves past all count bytes even when the text stops earlier; count 5 over "ab",
    // a zero byte, then "cd" yields "ab".
    m_uReadPos = static_cast<uint16_t>(pos + count);
    // The text ends at its first zero byte, as the game's strings are C texts. Most are a few
    // bytes, where a scan here costs less than the library call.
    size_t size = 0;
    if (count <= 16) {
        while (size < count && text[size] != 0)
            ++size;
    } else {
        size = strnlen(text, count);
    }
    return std::string(text, size);
}

void WSTransData::SetPackageSize()
{
    if (m_buffer.size() < kHeaderSize)
        return;
    // Little-endian, so a length of 300 is stored as 2C 01.
    m_buffer[0] = uint8_t(m_uLength);
    m_buffer[1] = uint8_t(m_uLength >> 8);
}

bool WSTransData::setJsonValue(const char* text)
{
    // Reset first, so a failed or null parse leaves a null value for every later read.
    m_jsonValue = CSJson::Value();
    if (!text)
        return false;
    bool parsed;
    try {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        CSJson::Reader reader;
#pragma GCC diagnostic pop
        parsed = reader.parse(std::string(text), m_jsonValue, true);
    } catch (const std::exception&) {
        parsed = false;  // too deeply nested for the parser
    }
    if (parsed)
        m_uCode = static_cast<uint16_t>(ReadUint("1", nullptr));
    return parsed;
}

CSJson::Value WSTransData::member(const char* key)
{
    // A null key or a root that is not an object gives a null value, which every reader turns into
    // 0 or an empty text.
    if (!key || !m_jsonValue.isObject())
        return CSJson::Value();
    return m_jsonValue[key];
}

int WSTransData::ReadInt(const char* key, const char* subKey)
{
    CSJson::Value value = member(key);
    return ReadJsonInt(value, subKey);
}

unsigned int WSTransData::ReadUint(const char* key, const char* subKey)
{
    CSJson::Value value = member(key);
    return static_cast<unsigned int>(ReadJsonInt(value, subKey));
}

std::string WSTransData::ReadString(const char* key, const char* subKey)
{
    CSJson::Value value = member(key);
    return ReadJsonString(value, subKey);
}

int WSTransData::ReadJsonInt(CSJson::Value& value, const char* subKey)
{
    switch (value.type()) {
    case CSJson::intValue:
    case CSJson::uintValue:
    case CSJson::realValue:
        return jsonNumberToInt(value);
    case CSJson::stringValue:
        return leadingInt(value.asCString());
    case CSJson::booleanValue:
        return value.asBool() ? 1 : 0;
    case CSJson::objectValue:
        // Only one level deep: the member is read again with no sub-key, so a nested object there
        // gives 0.
        return subKey ? ReadJsonInt(value[subKey], nullptr) : 0;
    default:
        return 0;
    }
}

std::string WSTransData::ReadJsonString(CSJson::Value& value, const char* subKey)
{
    switch (value.type()) {
    case CSJson::intValue:
    case CSJson::uintValue:
    case CSJson::realValue: {
        char text[16];
        // Numbers are printed as ints, so 2.5 gives "2"; the 16-byte buffer fits the longest int,
        // "-2147483648".
        std::snprintf(text, sizeof text, "%d", jsonNumberToInt(value));
        return text;
    }
    case CSJson::stringValue:
        return value.asString();
    case CSJson::objectValue:
        return subKey ? ReadJsonString(value[subKey], nullptr) : std::string();
    default:
        // Booleans, arrays and nulls give an empty text, unlike ReadJsonInt, which turns booleans
        // into 1 or 0.
        return std::string();
    }
}

}  // namespace HttpDataTrans
