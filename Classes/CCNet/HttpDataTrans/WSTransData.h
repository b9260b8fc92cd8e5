// One message of the game protocol: a 16-bit little-endian length, then tagged values, the
// first of which is the message id. Also carries the parsed JSON body of HTTP replies.
#pragma once

#include <cstdint>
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
                unsigned short writePos);
    void Clear();
    bool SetBufSize(unsigned short size);

    bool Write(const unsigned char* bytes, unsigned short count);
    bool WriteByte(unsigned char value);
    bool WriteShort(unsigned short value);
    bool WriteInt(int value);
    bool WriteString(const std::string& value);

    int ReadIntFormData();
    unsigned char ReadByte() { return static_cast<unsigned char>(ReadIntFormData()); }
    unsigned short ReadShort() { return static_cast<unsigned short>(ReadIntFormData()); }
    int ReadInt() { return ReadIntFormData(); }
    std::string ReadStringFormData();
    std::string ReadString() { return ReadStringFormData(); }
    unsigned short readCode();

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
