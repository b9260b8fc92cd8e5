/*
 * A singleton created on first use, whose two conversions ignore their input and return an empty
 * string.
 */
#include "SCCodeConvert.h"

namespace VIZeridu {

namespace {
SCCodeConvert* s_instance = nullptr;
}

SCCodeConvert* SCCodeConvert::getSingleton()
{
    if (!s_instance)
        s_instance = new SCCodeConvert();
    return s_instance;
}

void SCCodeConvert::purgeSingleton()
{
    // Released and nulled, so the next getSingleton builds a new instance.
    CC_SAFE_RELEASE_NULL(s_instance);
}

SCString SCCodeConvert::convt_utf8_to_gb2312(const SCString&) { return SCString(); }
SCString SCCodeConvert::convt_gb2312_to_utf8(const SCString&) { return SCString(); }

}  // namespace VIZeridu
