#include "SCBufferData.h"

#include <cstring>
#include <new>

namespace VIZeridu {

void SCBufferData::setBufferSize(unsigned int size)
{
    if (size <= m_data.size())
        return;
    try {
        m_data.resize(size);
    } catch (const std::bad_alloc&) {
    }
}

void SCBufferData::push_back(const unsigned char* bytes, unsigned int count)
{
    if (!bytes || count == 0)
        return;
    const unsigned long long needed = static_cast<unsigned long long>(m_used) + count;
    if (needed > 0xFFFFFFFFull)
        return;
    setBufferSize(static_cast<unsigned int>(needed));
    if (m_data.size() < needed)
        return;
    std::memcpy(m_data.data() + m_used, bytes, count);
    m_used = static_cast<unsigned int>(needed);
}

void SCBufferData::pop_front(unsigned int count)
{
    if (count >= m_used) {
        m_used = 0;
        return;
    }
    std::memmove(m_data.data(), m_data.data() + count, m_used - count);
    m_used -= count;
}

}  // namespace VIZeridu
