// One message of the engine protocol: a 16-bit big-endian total size, a 16-bit big-endian
// command and tagged big-endian values. The size bytes are kept current after every append, so
// a stream can be sent as it stands at any moment.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "CCObject.h"
#include "SCStreamBuffer.h"

namespace VIZeridu {

class SCString;
class SCOutputStream;

// The byte written before each value.
enum StreamValueTag : uint8_t {
    SC_TYPE_BYTE = 0x02,     // 1 byte
    SC_TYPE_SHORT = 0x03,    // 2 bytes
    SC_TYPE_INT = 0x04,      // 4 bytes, signed
    SC_TYPE_STRING = 0x06,   // 16-bit count, then the bytes, no terminator
    SC_TYPE_BUFDATA = 0x07,  // 16-bit count, then the bytes
};

class SCDataTransStream : public core2d::CCObject {
public:
    // Largest stream: the size field is 16 bits and counts itself.
    static constexpr uint32_t kMaxSize = 65535;

    SCDataTransStream();
    explicit SCDataTransStream(unsigned short command);
    SCDataTransStream(const SCDataTransStream& other);
    ~SCDataTransStream() override;
    SCDataTransStream& operator=(const SCDataTransStream& other);

    static SCDataTransStream* stream();
    static SCDataTransStream* streamWithCommand(unsigned short command);

    // Back to the empty stream: 2 bytes holding 00 02.
    void clear();
    const unsigned char* getBuffer() const { return m_buffer.data(); }
    unsigned short getSize() const { return static_cast<unsigned short>(m_buffer.size()); }

    // Raw access. Appends that would take the stream past kMaxSize are refused whole.
    bool setSize(unsigned short size);
    bool write(const unsigned char* bytes, unsigned short count);
    bool read(unsigned char* bytes, unsigned short count);
    bool writeCommand(unsigned short command);
    // The 2 untagged bytes at the read position; 0 when fewer remain.
    unsigned short readCommand();
    // The command at offset 2 without moving; 0 for streams shorter than 5 bytes.
    unsigned short getCommand() const;

    // Tagged writers: the tag, then the value. A value that does not fit is not written at all.
    bool writeByte(unsigned char value);
    bool writeShort(unsigned short value);
    bool writeInt(int value);
    bool writeString(const SCString& text);
    bool writeString(const char* text);
    bool writeData(const char* bytes, unsigned short count);
    SCDataTransStream& operator<<(unsigned short value);
    SCDataTransStream& operator<<(int value);
    SCDataTransStream& operator<<(const SCString& text);

    // Tagged readers. A value that is cut short, or whose tag names another kind, reads as 0
    // (an empty or null result; the operators leave their argument unchanged).
    unsigned char readByte();
    unsigned short readShort();
    int readInt();
    // The text up to its first zero byte, autoreleased; null when empty or missing.
    SCString* readString();
    // The block's bytes, autoreleased; null when missing.
    SCOutputStream* readData();
    SCDataTransStream& operator>>(unsigned char& value);
    SCDataTransStream& operator>>(unsigned short& value);
    SCDataTransStream& operator>>(short& value);
    SCDataTransStream& operator>>(int& value);
    SCDataTransStream& operator>>(SCString& text);

private:
    uint32_t remaining() const { return static_cast<uint32_t>(m_buffer.size()) - m_readPos; }
    // Appends several pieces as one: all of them or, when they do not fit, none.
    bool append(std::initializer_list<std::pair<const unsigned char*, uint32_t>> pieces);
    void storeSize();
    // Reads a fixed-width value of the given kind into out (big-endian); false when absent.
    bool readNumber(StreamValueTag tag, uint32_t width, uint32_t& out);
    // Finds the bytes of a counted block; false when absent.
    bool readBlock(const unsigned char*& bytes, uint16_t& count);
    // Steps over the value a foreign tag announces, when all of it is there.
    void skipValue(uint8_t tag);

    SCStreamBuffer m_buffer;  // always exactly the stream's size
    uint16_t m_readPos;                   // next byte to read
    uint16_t m_writePos;                  // where the next append goes
};

}  // namespace VIZeridu
