// One message of the game protocol: a 16-bit little-endian length, then tagged values, the
// first of which is the message id. Also carries the parsed JSON body of HTTP replies.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CSJson.h"

namespace HttpDataTrans {

// Tag byte in front of every value.
enum WSValueTag : uint8_t {
    WSTagByte = 1,    // 1 byte
    WSTagShort = 2,   // 2 bytes, little-endian
    WSTagInt = 3,     // 4 bytes, little-endian, signed
    WSTagString = 4,  // 16-bit byte count, then the bytes
};

class WSTransData : public core2d::CCObject {
public:
    // The length field is 16-bit, so no message grows past this.
    static constexpr uint32_t kMaxLength = 65535;

    WSTransData();
    explicit WSTransData(unsigned short id);
    WSTransData(const WSTransData& other);
    WSTransData& operator=(const WSTransData& other);
    ~WSTransData() override;

    // An autoreleased message whose first value is the id.
    static WSTransData* create(unsigned short id);

    // Replaces the bytes and both positions; the JSON value and the code stay.
    bool assign(const unsigned char* bytes, unsigned short length, unsigned short readPos,
                unsigned short writePos)
    {
        // A received message is copied into a reused object whose buffer already fits it.
        if (!bytes || length == 0 || length > m_buffer.size())
            return assignGrowing(bytes, length, readPos, writePos);
        copyBytes(m_buffer.data(), bytes, length);
        m_uLength = length;
        m_uReadPos = readPos < length ? readPos : length;
        m_uWritePos = writePos < length ? writePos : length;
        return true;
    }
    void Clear();
    bool SetBufSize(unsigned short size);

    bool Write(const unsigned char* bytes, unsigned short count);
    bool WriteByte(unsigned char value);
    bool WriteShort(unsigned short value);
    bool WriteInt(int value);
    bool WriteString(const std::string& value);

    // The usual values (an int or a short with room for it) are read inline: a handler reads
    // several per message and the game takes thousands of messages a second.
    int ReadIntFormData()
    {
        const uint32_t pos = m_uReadPos;
        const uint32_t length = m_uLength;
        if (pos < length) {
            const unsigned char* at = m_buffer.data() + pos;
            if (at[0] == WSTagInt && length - pos >= 5) {
                m_uReadPos = static_cast<uint16_t>(pos + 5);
                return static_cast<int>(uint32_t(at[1]) | uint32_t(at[2]) << 8 | uint32_t(at[3]) << 16 |
                                        uint32_t(at[4]) << 24);
            }
            if (at[0] == WSTagShort && length - pos >= 3) {
                m_uReadPos = static_cast<uint16_t>(pos + 3);
                return int(uint32_t(at[1]) | uint32_t(at[2]) << 8);
            }
        }
        return readIntSlow();
    }
    unsigned char ReadByte() { return static_cast<unsigned char>(ReadIntFormData()); }
    unsigned short ReadShort() { return static_cast<unsigned short>(ReadIntFormData()); }
    int ReadInt() { return ReadIntFormData(); }
    // A short text with room for it is read inline, like the numbers.
    std::string ReadStringFormData()
    {
        const uint32_t pos = m_uReadPos;
        const uint32_t length = m_uLength;
        if (pos < length && length - pos >= 3) {
            const unsigned char* at = m_buffer.data() + pos;
            const uint32_t count = uint32_t(at[1]) | uint32_t(at[2]) << 8;
            if (at[0] == WSTagString && count > 0 && count <= kShortText && length - pos - 3 >= count) {
                const char* text = reinterpret_cast<const char*>(at + 3);
                m_uReadPos = static_cast<uint16_t>(pos + 3 + count);
                // The text ends at its first zero byte, as the game's strings are C texts.
                uint32_t size = 0;
                while (size < count && text[size] != 0)
                    ++size;
                return std::string(text, size);
            }
        }
        return readStringSlow();
    }
    std::string ReadString() { return ReadStringFormData(); }
    unsigned short readCode()
    {
        m_uCode = static_cast<uint16_t>(ReadIntFormData());
        return m_uCode;
    }

    // Stores the length in the first two bytes, right before sending.
    void SetPackageSize();

    bool setJsonValue(const char* text);
    int ReadInt(const char* key, const char* subKey);
    unsigned int ReadUint(const char* key, const char* subKey);
    std::string ReadString(const char* key, const char* subKey);
    static int ReadJsonInt(CSJson::Value& value, const char* subKey);
    static std::string ReadJsonString(CSJson::Value& value, const char* subKey);

    const unsigned char* getBuffer() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    unsigned short getLength() const { return m_uLength; }
    unsigned short getCapacity() const { return static_cast<unsigned short>(m_buffer.size()); }
    unsigned short getReadPos() const { return m_uReadPos; }
    unsigned short getWritePos() const { return m_uWritePos; }
    unsigned short getCode() const { return m_uCode; }
    CSJson::Value& getJsonValue() { return m_jsonValue; }

private:
    bool assignGrowing(const unsigned char* bytes, unsigned short length, unsigned short readPos,
                       unsigned short writePos);
    // Any value at the read position, bytes included, or 0 with the position moved as far as
    // the value's bytes reach.
    int readIntSlow();
    // Any text at the read position, or "" with the position moved as far as its bytes reach.
    std::string readStringSlow();
    // Texts up to this long are read inline, and scanned byte by byte for their end.
    static constexpr uint32_t kShortText = 16;
    // Short messages, the most common, are copied without a library call.
    static void copyBytes(unsigned char* to, const unsigned char* from, size_t count)
    {
        if (count >= 8 && count <= 16) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + count - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + count - 8, &tail, 8);
        } else {
            std::memcpy(to, from, count);
        }
    }
    bool writeTagged(uint8_t tag, const unsigned char* data, unsigned short count);
    // The member of the parsed reply named by key, or null when the reply is no object.
    CSJson::Value member(const char* key);

    uint16_t m_uReadPos = 2;                // next value to read
    uint16_t m_uWritePos = 2;               // where the next value is appended
    CSJson::Value m_jsonValue;              // parsed HTTP reply
    uint16_t m_uLength = 2;                 // whole message, length bytes included
    std::vector<unsigned char> m_buffer;    // the bytes; its size is the capacity
    uint16_t m_uCode = 0;                   // message id once read, or the reply's code
};

}  // namespace HttpDataTrans
