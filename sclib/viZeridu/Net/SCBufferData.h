// The growable byte buffer in which the TCP client gathers received bytes until they make up
// whole frames.
#pragma once

#include <vector>

namespace VIZeridu {

class SCBufferData {
public:
    // Makes room for at least size bytes; never shrinks. Nothing changes when memory is short.
    void setBufferSize(unsigned int size);
    // Appends count bytes after the used part; nothing when count is 0 or memory is short.
    void push_back(const unsigned char* bytes, unsigned int count);
    // Drops the first count used bytes (all of them when count is larger).
    void pop_front(unsigned int count);
    void clear() { m_start = m_end = 0; }

    // The used bytes.
    const unsigned char* data() const { return m_data.data() + m_start; }
    unsigned int getCapacity() const { return static_cast<unsigned int>(m_data.size()); }
    unsigned int getUsed() const { return m_end - m_start; }

private:
    std::vector<unsigned char> m_data;  // its size is the capacity
    // The used bytes are [m_start, m_end): dropping bytes from the front only moves m_start,
    // and the rest moves to the front when more bytes arrive, once per read instead of once
    // per frame.
    unsigned int m_start = 0;
    unsigned int m_end = 0;
};

}  // namespace VIZeridu
