/*
 * Copies the given bytes into a buffer the object owns and frees that buffer with delete[] on
 * destruction.
 */
#include "CCData.h"

#include <cstring>

namespace core2d {

// A zero size still allocates one byte, so bytes() is not null even for an empty object.
CCData::CCData(const unsigned char* bytes, unsigned long size) : m_pBytes(new unsigned char[size ? size : 1]), m_nSize(size)
{
    if (size && bytes)
        std::memcpy(m_pBytes, bytes, size);
}

CCData::~CCData()
{
    delete[] m_pBytes;
}

}  // namespace core2d
