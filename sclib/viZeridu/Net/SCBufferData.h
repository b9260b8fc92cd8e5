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
    void clear() { m_used = 0; }

    const unsigned char* data() const { return m_data.data(); }
    unsigned int getCapacity() const { return static_cast<unsigned int>(m_data.size()); }
    unsigned int getUsed() const { return m_used; }

private:
    std::vector<unsigned char> m_data;  // its size is the capacity
    unsigned int m_used = 0;
};

}  // namespace VIZeridu
