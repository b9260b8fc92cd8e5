// How libpng and libjpeg errors reach CCImage's decoder and encoder: logged, then a longjmp
// back to the frame that called the library, which returns failure.
#pragma once

#include <csetjmp>

#include <jpeglib.h>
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

inline void ccJpegSilence(j_common_ptr, int) {}

}  // namespace core2d
