// How libpng and libjpeg errors reach CCImage's decoder and encoder: logged, then a longjmp
// back to the frame that called the library, which returns failure.
#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including it

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "CCCommon.h"

namespace core2d {

inline void ccPngError(png_structp png, png_const_charp message)
{
    CCLog("CCImage: PNG: %s", message);
    png_longjmp(png, 1);
}

// Warnings (unknown chunks, odd profiles) do not stop an image.
inline void ccPngWarning(png_structp, png_const_charp) {}

// A libjpeg error manager with somewhere to jump to.
struct CCJpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

inline void ccJpegErrorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    CCLog("CCImage: JPEG: %s", message);
    longjmp(reinterpret_cast<CCJpegError*>(cinfo->err)->jump, 1);
}

// Warnings pass quietly (bytes skipped before a marker, say), except those that mean the image
// lacks data: the file ending early, or a marker met in the middle of the scan data. libjpeg
// would fill the missing rows with grey and call the image whole, so such a file fails as a
// cut PNG does.
inline void ccJpegWarning(j_common_ptr cinfo, int level)
{
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        ccJpegErrorExit(cinfo);
}

}  // namespace core2d
