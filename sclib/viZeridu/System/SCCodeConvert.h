// Conversions between UTF-8 and GB2312 offered to the scripts. Every text of this client is
// UTF-8 already, so both directions are kept only as names and return an empty string.
#pragma once

#include "CCObject.h"
#include "SCString.h"

namespace VIZeridu {

class SCCodeConvert : public core2d::CCObject {
public:
    // Created on first use; purgeSingleton drops it and the next use makes another.
    static SCCodeConvert* getSingleton();
    static void purgeSingleton();

    SCString convt_utf8_to_gb2312(const SCString& text);
    SCString convt_gb2312_to_utf8(const SCString& text);
};

}  // namespace VIZeridu
