// Writes untagged big-endian values into a growable buffer of at most 65535 bytes, which can
// be saved to a file.
#pragma once

#include <cstdint>
#include <vector>

#include "CCObject.h"
#include "SCString.h"

namespace VIZeridu {

class SCOutputStream : public core2d::CCObject {
public:
    SCOutputStream() = default;
    SCOutputStream(const void* buffer, uint16_t length);
    ~SCOutputStream() override;

    static SCOutputStream* stream();
    static SCOutputStream* streamWithBuffer(const void* buffer, uint16_t length);

    // A write that would take the stream past 65535 bytes is refused whole: nothing of it is
    // appended.
    void writeByte(uint8_t value);
    void writeShort(uint16_t value);
    void writeInt(int32_t value);
    // A 16-bit length followed by every byte of the text.
    void writeString(const SCString& text);
    void writeData(const void* bytes, uint16_t n);

    // Makes room for at least n bytes, never fewer than already written.
    void setSize(uint16_t n);
    // Null while nothing has been written.
    const uint8_t* getData() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    uint16_t getSize() const { return static_cast<uint16_t>(m_buffer.size()); }

    // Replaces the file with the buffer. False when the file cannot be opened or the buffer
    // is not written; an empty stream leaves an empty file and gives false.
    bool saveToFile(const SCString& path) const;

    static constexpr uint32_t kMaxSize = 65535;

private:
    bool append(const uint8_t* bytes, uint32_t n);

    std::vector<uint8_t> m_buffer;
};

}  // namespace VIZeridu
