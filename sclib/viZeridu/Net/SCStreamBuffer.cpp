#include "SCStreamBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace VIZeridu {

namespace {
// Growth stops here: no stream is larger.
constexpr uint32_t kLargestStream = 65535;
}  // namespace

SCStreamBuffer::SCStreamBuffer(const SCStreamBuffer& other)
{
    *this = other;
}

SCStreamBuffer& SCStreamBuffer::operator=(const SCStreamBuffer& other)
{
    if (this == &other)
        return *this;
    if (other.m_size > m_capacity) {
        std::unique_ptr<unsigned char[]> heap(new (std::nothrow) unsigned char[other.m_size]);
        if (!heap)
            return *this;
        m_heap = std::move(heap);
        m_capacity = other.m_size;
    }
    std::memcpy(data(), other.data(), other.m_size);
    m_size = other.m_size;
    return *this;
}

bool SCStreamBuffer::grow(uint32_t n)
{
    // Doubling keeps a stream built value by value from copying itself at every append.
    const uint32_t capacity = std::max(n, std::min(m_capacity * 2, kLargestStream));
    std::unique_ptr<unsigned char[]> heap(new (std::nothrow) unsigned char[capacity]);
    if (!heap)
        return false;
    std::memcpy(heap.get(), data(), m_size);
    m_heap = std::move(heap);
    m_capacity = capacity;
    return true;
}

void SCStreamBuffer::reset()
{
    m_heap.reset();
    m_capacity = kInlineSize;
    m_size = 0;
}

}  // namespace VIZeridu
