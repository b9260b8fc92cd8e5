/*
 * Builds autoreleased string objects from C text or raw bytes, turns the text into numbers with
 * the C library, and compares strings by their content rather than by address.
 */
#include "CCString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace core2d {

CCString* CCString::create(const char* text)
{
    CCString* s = new CCString(text);
    s->autorelease();
    return s;
}

CCString* CCString::createWithData(const unsigned char* bytes, unsigned long length)
{
    if (!bytes)
        return nullptr;
    // strnlen stops at the first NUL or after length bytes, so data with no NUL keeps all of its
    // bytes; "ab\0cd" with length 5 gives n = 2.
    size_t n = strnlen(reinterpret_cast<const char*>(bytes), length);
    CCString* s = new CCString(std::string(reinterpret_cast<const char*>(bytes), n));
    s->autorelease();
    return s;
}

int CCString::toInt() const
{
    return std::atoi(m_sString.c_str());
}

unsigned int CCString::toUInt() const
{
    return static_cast<unsigned int>(std::atoi(m_sString.c_str()));
}

float CCString::toFloat() const
{
    return static_cast<float>(std::atof(m_sString.c_str()));
}

bool CCString::isEqual(const CCObject* object)
{
    const CCString* other = dynamic_cast<const CCString*>(object);
    return other && other->m_sString == m_sString;
}

}  // namespace core2d
