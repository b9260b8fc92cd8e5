#include "SCCodeConvert.h"

namespace VIZeridu {

SCCodeConvert* SCCodeConvert::getSingleton()
{
    static SCCodeConvert* instance = new SCCodeConvert();
    return instance;
}

SCString SCCodeConvert::convt_utf8_to_gb2312(const SCString&) { return SCString(); }
SCString SCCodeConvert::convt_gb2312_to_utf8(const SCString&) { return SCString(); }

}  // namespace VIZeridu
