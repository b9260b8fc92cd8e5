/*
 * Holds received bytes in a vector whose used range starts at m_start: pop_front only advances
 * m_start, while push_back first moves the used bytes to the front, then grows the vector and
 * appends.
 */
#include "SCBufferData.h"

#include <cstring>
#include <new>

namespace VIZeridu {

void SCBufferData::setBufferSize(unsigned int size)
{
    if (size <= m_data.size())
        return;
    try {
        // bad_alloc is swallowed; push_back checks the resulting size afterwards.
        m_data.resize(size);
    } catch (const std::bad_alloc&) {
    }
}

void SCBufferData::push_back(const unsigned char* bytes, unsigned int count)
{
    if (!bytes || count == 0)
        return;
    const unsigned int used = getUsed();
    const unsigned long long needed = static_cast<unsigned long long>(used) + count;
    // The total must fit the unsigned int indices.
    if (needed > 0xFFFFFFFFull)
        return;
    if (m_start > 0) {
        std::memmove(m_data.data(), m_data.data() + m_start, used);
        m_start = 0;
        m_end = used;
    }
    setBufferSize(static_cast<unsigned int>(needed));
    if (m_data.size() < needed)
        return;
    std::memcpy(m_data.data() + m_end, bytes, count);
    m_end = static_cast<unsigned int>(needed);
}

void SCBufferData::pop_front(unsigned int count)
{
    if (count >= getUsed())
        clear();
    else
        m_start += count;
}

}  // namespace VIZeridu
