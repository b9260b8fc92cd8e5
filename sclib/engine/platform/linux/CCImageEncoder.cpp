// PNG and JPEG files from straight RGB(A) pixels. Each file is written under a temporary
// name in the target's folder and renamed over the target, so a reader never sees half a file.
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "CCCommon.h"
#include "CCImageCodecErrors.h"
#include "CCImagePlatform.h"

namespace core2d {

namespace {

// A temporary file beside the target; removed unless commit() renamed it into place.
class AtomicFile {
public:
    // mkstemp needs a writable, NUL-terminated name ending in six X characters, which it replaces:
    // a/b.png becomes something like a/b.png.tmpQ3x9Lk in the same folder.
    explicit AtomicFile(const std::string& target) : m_target(target)
    {
        std::vector<char> name(target.begin(), target.end());
        const std::string suffix = ".tmpXXXXXX";
        name.insert(name.end(), suffix.begin(), suffix.end());
        name.push_back('\0');
        int fd = mkstemp(name.data());
        // On failure file() stays null and m_temp empty, so the destructor has nothing to remove.
        if (fd < 0)
            return;
        m_temp = name.data();
        m_file = fdopen(fd, "wb");
        // m_temp is already set here, so the destructor still unlinks the empty temporary file.
        if (!m_file)
            close(fd);
    }
    // Without a commit the temporary file is closed and removed; after a successful commit both
    // members are cleared and nothing happens.
    ~AtomicFile()
    {
        if (m_file)
            std::fclose(m_file);
        if (!m_temp.empty())
            unlink(m_temp.c_str());
    }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    FILE* file() const { return m_file; }
    bool commit()
    {
        // Needs an open file, so it is called at most once and only when file() was not null; the
        // sync puts the data on disk before the rename makes it visible.
        bool ok = std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
        // fclose runs even when flush or sync failed, so the stream is always released; ok keeps
        // any earlier failure.
        ok = std::fclose(m_file) == 0 && ok;
        m_file = nullptr;
        // rename replaces the target in one step within the folder; when it fails m_temp stays set
        // and the destructor deletes the temporary file.
        if (ok && std::rename(m_temp.c_str(), m_target.c_str()) == 0) {
            m_temp.clear();
            return true;
        }
        return false;
    }

private:
    std::string m_target;
    std::string m_temp;
    FILE* m_file = nullptr;
};

bool writePngRows(png_structp png, png_infop info, FILE* file, const unsigned char* pixels, uint32_t width,
                  uint32_t height, bool withAlpha, std::vector<png_bytep>* rows)
{
    // Nonzero when ccPngError jumps back; rows belongs to the caller so its memory survives the
    // jump and is freed there.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Rows are packed without padding: width 100 gives 400 bytes with alpha, 300 without.
    const size_t stride = size_t(width) * (withAlpha ? 4 : 3);
    rows->resize(height);
    for (uint32_t y = 0; y < height; ++y)
        (*rows)[y] = const_cast<png_bytep>(pixels + y * stride);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, info);
    return true;
}

bool writeJpegRows(jpeg_compress_struct* cinfo, FILE* file, const unsigned char* rgb, uint32_t width, uint32_t height)
{
    // As for PNG, the jump buffer is set first so errors while creating the compressor land here
    // too.
    if (setjmp(reinterpret_cast<CCJpegError*>(cinfo->err)->jump))
        return false;
    jpeg_create_compress(cinfo);
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = width;
    cinfo->image_height = height;
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must follow the fields set above.
    jpeg_set_defaults(cinfo);
    // Quality 100; TRUE keeps the quantisation tables within baseline limits.
    jpeg_set_quality(cinfo, 100, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo->next_scanline) * width * 3);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

}  // namespace

bool ccSaveImagePNG(const std::string& path, const unsigned char* pixels, uint32_t width, uint32_t height,
                    bool withAlpha)
{
    AtomicFile out(path);
    if (!out.file()) {
        CCLog("CCImage: cannot create %s", path.c_str());
        return false;
    }
    // Returning here destroys out uncommitted, so the temporary file is removed and the target is
    // untouched.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ccPngError, ccPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    bool ok = info && writePngRows(png, info, out.file(), pixels, width, height, withAlpha, &rows);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Commit happens only after libpng has finished, so a failed encode never replaces the target.
    return ok && out.commit();
}

bool ccSaveImageJPEG(const std::string& path, const unsigned char* rgb, uint32_t width, uint32_t height)
{
    AtomicFile out(path);
    if (!out.file()) {
        CCLog("CCImage: cannot create %s", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    CCJpegError error;
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = ccJpegErrorExit;
    // Only errors are redirected: warnings keep libjpeg's default handling.
    bool ok = writeJpegRows(&cinfo, out.file(), rgb, width, height);
    jpeg_destroy_compress(&cinfo);
    // The compressor is destroyed before the commit, whether encoding succeeded or jumped back.
    return ok && out.commit();
}

}  // namespace core2d
