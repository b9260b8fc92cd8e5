// Reads untagged big-endian values (bytes, shorts, ints, length-prefixed strings, lines) from
// a private copy of a file or buffer. The reader must read values back in the order and
// widths they were written.
#pragma once

#include <cstdint>
#include <vector>

#include "CCObject.h"
#include "SCString.h"

namespace VIZeridu {

class SCInputStream : public core2d::CCObject {
public:
    // Reads the whole file through the engine's file loader (entries inside zip archives
    // included); a file that cannot be read gives an empty stream.
    explicit SCInputStream(const SCString& path);
    SCInputStream(const void* buffer, uint32_t length);
    ~SCInputStream() override;

    static SCInputStream* streamWithFile(const SCString& path);
    static SCInputStream* streamWithBuffer(const void* buffer, uint32_t length);

    // Copies the next n bytes out; false, without moving, when fewer remain.
    bool readData(void* destination, uint32_t n);
    // Past the end these give 0 and leave the position where it is.
    uint8_t readByte();
    uint16_t readShort();
    uint32_t readInt();
    // A 16-bit length then the bytes; the value ends at its first NUL byte. Empty when the
    // body is cut short (the length stays consumed).
    SCString readString();
    // One line into buffer, zero-filled first. A run of CR and LF bytes ends a line; false at
    // the end of the data or when the line does not fit with its terminating zero.
    bool readLine(char* buffer, int capacity);

    uint32_t getRemainSize() const { return static_cast<uint32_t>(m_data.size()) - m_position; }
    uint32_t getSize() const { return static_cast<uint32_t>(m_data.size()); }

private:
    // The next n bytes as one big-endian number, or 0 when fewer remain.
    uint32_t readBigEndian(uint32_t n);

    std::vector<uint8_t> m_data;  // own copy of the bytes
    uint32_t m_position = 0;      // next byte to read, never beyond the size
};

}  // namespace VIZeridu
