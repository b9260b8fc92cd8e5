// The byte storage of a command stream. Most streams are a few dozen bytes: those live inside
// the stream object itself, so that receiving one costs a single allocation.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

namespace VIZeridu {

class SCStreamBuffer {
public:
    static constexpr uint32_t kInlineSize = 48;

    SCStreamBuffer() = default;
    SCStreamBuffer(const SCStreamBuffer& other);
    SCStreamBuffer& operator=(const SCStreamBuffer& other);

    unsigned char* data() { return m_heap ? m_heap.get() : m_inline; }
    const unsigned char* data() const { return m_heap ? m_heap.get() : m_inline; }
    uint32_t size() const { return m_size; }
    unsigned char operator[](uint32_t i) const { return data()[i]; }

    // Makes the size n, keeping the bytes that were there; added bytes are zero unless the
    // caller is about to overwrite them. False, with nothing changed, when memory is short.
    bool resize(uint32_t n, bool zeroFill = true)
    {
        if (n > m_capacity && !grow(n))
            return false;
        if (zeroFill && n > m_size)
            std::memset(data() + m_size, 0, n - m_size);
        m_size = n;
        return true;
    }
    // No bytes and no memory of its own any more.
    void reset();

private:
    bool grow(uint32_t n);

    unsigned char m_inline[kInlineSize];
    std::unique_ptr<unsigned char[]> m_heap;  // used instead of m_inline once that is too small
    uint32_t m_capacity = kInlineSize;
    uint32_t m_size = 0;
};

}  // namespace VIZeridu
