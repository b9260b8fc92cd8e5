// An engine object holding one byte string: the value type of property-list dictionaries.
#pragma once

#include <string>

#include "CCObject.h"

namespace core2d {

class CCString : public CCObject {
public:
    std::string m_sString;

    CCString() = default;
    explicit CCString(const char* text) : m_sString(text) {}
    explicit CCString(const std::string& text) : m_sString(text) {}
    ~CCString() override { m_sString.clear(); }

    static CCString* create(const char* text);
    // The text ends at the first NUL byte of the data; null for null bytes.
    static CCString* createWithData(const unsigned char* bytes, unsigned long length);

    int toInt() const;
    unsigned int toUInt() const;
    float toFloat() const;
    bool isEmpty() const { return m_sString.empty(); }
    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }

    bool isEqual(const CCObject* object) override;
};

}  // namespace core2d
