// An engine object holding a copied byte buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "CCObject.h"

namespace core2d {

class CCData : public CCObject {
public:
    CCData(const unsigned char* bytes, unsigned long size);
    ~CCData() override;

    unsigned char* bytes() { return m_pBytes; }
    unsigned long getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes;
    unsigned long m_nSize;
};

}  // namespace core2d
