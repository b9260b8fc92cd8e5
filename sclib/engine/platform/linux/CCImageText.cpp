// Text to pixels with FreeType; fontconfig turns font names into files. Fonts are looked up
// once per name and kept open for the life of the process, since labels render often.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImagePlatform.h"

namespace core2d {

namespace {

// Family asked for when the named font is missing, before the system font.
const char* const kFallbackFamily = "MarkerFelt-Wide";
// The system font: the texts are Chinese, so prefer a face that covers them.
const char* const kSystemFontPattern = "sans-serif:lang=zh-cn";

struct FontFile {
    std::string path;
    int index = 0;
    bool found() const { return !path.empty(); }
};

// Sets the face's pixel size unless it has it already: a size change runs the font's set-up
// program, which costs more than rendering a glyph, and text is often rendered a glyph at a time.
bool setPixelSize(FT_Face face, int size)
{
    if (face->size && face->size->metrics.x_ppem == size && face->size->metrics.y_ppem == size)
        return true;
    return FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) == 0;
}

bool sameName(const char* a, const std::string& b) { return a && strcasecmp(a, b.c_str()) == 0; }

// What fontconfig offers for a pattern; with exactName, only a face whose family, full name
// or PostScript name is that name (fontconfig always offers something).
FontFile matchFont(const std::string& pattern, const std::string& exactName)
{
    FontFile result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat)
        return result;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match)
        return result;
    bool named = exactName.empty();
    const char* objects[] = {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME};
    for (const char* object : objects) {
        FcChar8* value = nullptr;
        for (int i = 0; !named && FcPatternGetString(match, object, i, &value) == FcResultMatch; ++i)
            named = sameName(reinterpret_cast<const char*>(value), exactName);
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (named && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        result.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            result.index = index;
    }
    FcPatternDestroy(match);
    return result;
}

bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A TrueType file named after the font: the name as a path, or with ".ttf" added, as given
// or as a resource.
FontFile customFont(const std::string& name)
{
    for (const std::string& candidate : {name, name + ".ttf"}) {
        if (isFile(candidate))
            return {candidate, 0};
        const char* resolved = CCFileUtils::fullPathFromRelativePath(candidate.c_str());
        if (resolved && isFile(resolved))
            return {resolved, 0};
    }
    return {};
}

class FontLibrary {
public:
    static FontLibrary& shared()
    {
        static FontLibrary library;
        return library;
    }

    std::mutex& mutex() { return m_mutex; }

    // The face for a font name, following the lookup order; null when no font exists at all.
    FT_Face faceFor(const std::string& name)
    {
        auto it = m_resolved.find(name);
        if (it == m_resolved.end()) {
            FontFile file;
            if (!name.empty()) {
                file = matchFont(name, name);
                if (!file.found())
                    file = customFont(name);
            }
            if (!file.found())
                file = matchFont(kFallbackFamily, kFallbackFamily);
            if (!file.found())
                file = matchFont(kSystemFontPattern, "");
            it = m_resolved.emplace(name, file).first;
        }
        return open(it->second);
    }

    // The face used for characters that the chosen one lacks.
    FT_Face systemFace()
    {
        if (!m_systemResolved) {
            m_system = matchFont(kSystemFontPattern, "");
            m_systemResolved = true;
        }
        return open(m_system);
    }

private:
    FontLibrary()
    {
        FcInit();
        if (FT_Init_FreeType(&m_library) != 0)
            m_library = nullptr;
    }

    FT_Face open(const FontFile& file)
    {
        if (!file.found() || !m_library)
            return nullptr;
        const std::string key = file.path + "#" + std::to_string(file.index);
        auto it = m_faces.find(key);
        if (it != m_faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, file.path.c_str(), file.index, &face) != 0) {
            CCLog("CCImage: cannot open font %s", file.path.c_str());
            face = nullptr;
        }
        m_faces.emplace(key, face);
        return face;
    }

    std::mutex m_mutex;
    FT_Library m_library = nullptr;
    std::map<std::string, FontFile> m_resolved;
    std::map<std::string, FT_Face> m_faces;
    FontFile m_system;
    bool m_systemResolved = false;
};

// Reads UTF-8 one code point at a time, so that a layout that stops early reads no further.
class Utf8Reader {
public:
    explicit Utf8Reader(const char* text) : m_p(reinterpret_cast<const unsigned char*>(text)) {}

    bool atEnd() const { return *m_p == 0; }
    size_t offset(const char* text) const { return size_t(reinterpret_cast<const char*>(m_p) - text); }

    uint32_t next()
    {
        uint32_t c = *m_p;
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        ++m_p;
        if (c >= 0x80 && c < 0xC0)
            return 0xFFFD;
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        for (int i = 0; i < extra; ++i, ++m_p) {
            if ((*m_p & 0xC0) != 0x80)
                return 0xFFFD;
            c = (c << 6) | (*m_p & 0x3F);
        }
        return c;
    }

private:
    const unsigned char* m_p;
};

struct Glyph {
    uint32_t code;
    FT_Face face;
    int advance;  // pixels
};

struct Row {
    std::vector<Glyph> glyphs;
    int width = 0;
};

// Lines may break after a space or next to an ideograph; a word wider than the line breaks
// between characters.
bool breakAfter(uint32_t c) { return c == ' ' || c == '\t' || c >= 0x2E80; }

// Most glyphs one text lays out: more than a texture of the largest size shows legibly, and
// zero-width characters would otherwise pass every limit in pixels.
constexpr size_t kMaxGlyphs = size_t(1) << 20;

// Rows of glyphs, each "\n" line wrapped to a width. The layout refuses a glyph that would
// take the text beyond maxSide pixels either way: what follows it is cut.
class TextLayout {
public:
    TextLayout(FT_Face primary, FT_Face fallback, int lineHeight, int maxWidth, int maxHeight, int maxSide)
        : m_primary(primary), m_fallback(fallback), m_lineHeight(lineHeight), m_maxWidth(maxWidth),
          m_maxHeight(maxHeight), m_maxSide(maxSide), m_rows(1)
    {
    }

    // False when the glyph does not fit any more.
    bool add(uint32_t code)
    {
        if (code == '\n') {
            const int64_t closed = height();
            if (closed + std::min(m_lineHeight, m_maxHeight) > m_maxSide)
                return false;
            m_closedHeight = closed;
            m_paragraphStart = m_rows.size();
            m_rows.emplace_back();
            m_lastBreak = 0;
            return true;
        }
        if (m_glyphs == kMaxGlyphs)
            return false;
        const Glyph g = glyph(code);
        Row& row = m_rows.back();
        if (row.width + g.advance > m_maxWidth && !row.glyphs.empty()) {
            Row next;
            if (m_lastBreak > 0 && m_lastBreak < row.glyphs.size()) {
                next.glyphs.assign(row.glyphs.begin() + std::ptrdiff_t(m_lastBreak), row.glyphs.end());
                row.glyphs.resize(m_lastBreak);
                row.width = widthOf(row);
                next.width = widthOf(next);
            }
            m_rows.push_back(std::move(next));
            m_lastBreak = 0;
            if (height() > m_maxSide) {
                // The new row is below the texture: the glyphs it took over go with it.
                m_glyphs -= m_rows.back().glyphs.size();
                m_rows.pop_back();
                return false;
            }
        }
        Row& current = m_rows.back();
        if (int64_t(current.width) + g.advance > m_maxSide)
            return false;
        current.glyphs.push_back(g);
        current.width += g.advance;
        ++m_glyphs;
        if (breakAfter(code))
            m_lastBreak = current.glyphs.size();
        return true;
    }

    const std::vector<Row>& rows() const { return m_rows; }
    // The sum of the lines' heights, each "\n" line held to the height constraint.
    int64_t height() const { return m_closedHeight + paragraphHeight(); }
    int width() const
    {
        int w = 0;
        for (const Row& r : m_rows)
            w = std::max(w, std::min(r.width, m_maxWidth));
        return w;
    }

private:
    Glyph glyph(uint32_t code)
    {
        auto known = m_cache.find(code);
        if (known != m_cache.end())
            return known->second;
        FT_Face face = m_primary;
        if (FT_Get_Char_Index(face, code) == 0 && m_fallback && FT_Get_Char_Index(m_fallback, code) != 0)
            face = m_fallback;
        int advance = 0;
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>((face->glyph->advance.x + 63) >> 6);
        const Glyph g{code, face, advance};
        m_cache.emplace(code, g);
        return g;
    }

    int64_t paragraphHeight() const
    {
        return std::min<int64_t>(int64_t(m_rows.size() - m_paragraphStart) * m_lineHeight, m_maxHeight);
    }

    static int widthOf(const Row& row)
    {
        int w = 0;
        for (const Glyph& g : row.glyphs)
            w += g.advance;
        return w;
    }

    FT_Face m_primary;
    FT_Face m_fallback;
    int m_lineHeight;
    int m_maxWidth;
    int m_maxHeight;
    int m_maxSide;
    std::vector<Row> m_rows;
    size_t m_paragraphStart = 0;  // first row of the current "\n" line
    int64_t m_closedHeight = 0;   // height of the "\n" lines before it
    size_t m_lastBreak = 0;       // glyphs in the last row up to its last break opportunity
    size_t m_glyphs = 0;
    std::unordered_map<uint32_t, Glyph> m_cache;  // advances, measured once per character
};

void drawGlyph(const Glyph& g, int penX, int baseline, CCPlatformBitmap& out)
{
    if (FT_Load_Char(g.face, g.code, FT_LOAD_RENDER) != 0)
        return;
    const FT_GlyphSlot slot = g.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const int left = penX + slot->bitmap_left;
    const int top = baseline - slot->bitmap_top;
    for (int y = 0; y < int(bm.rows); ++y) {
        const int py = top + y;
        if (py < 0 || py >= int(out.height))
            continue;
        const unsigned char* src = bm.buffer + y * bm.pitch;
        for (int x = 0; x < int(bm.width); ++x) {
            const int px = left + x;
            if (px < 0 || px >= int(out.width) || src[x] == 0)
                continue;
            // White with coverage as alpha, premultiplied, laid over what is there.
            unsigned char* d = out.pixels.get() + (size_t(py) * out.width + px) * 4;
            const unsigned a = src[x];
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<unsigned char>(a + d[c] * (255 - a) / 255);
        }
    }
}

}  // namespace

bool ccRenderText(const CCTextRequest& request, CCPlatformBitmap& out)
{
    if (!request.text || request.fontSize <= 0)
        return false;
    FontLibrary& library = FontLibrary::shared();
    std::lock_guard<std::mutex> lock(library.mutex());
    FT_Face face = library.faceFor(request.fontName);
    if (!face) {
        CCLog("CCImage: no font for \"%s\"", request.fontName.c_str());
        return false;
    }
    FT_Face fallback = library.systemFace();
    if (fallback == face)
        fallback = nullptr;
    if (!setPixelSize(face, request.fontSize))
        return false;
    if (fallback && !setPixelSize(fallback, request.fontSize))
        fallback = nullptr;

    const int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int maxSide = request.maxSide > 0 ? std::min<int>(request.maxSide, kCCImageMaxSide) : kCCImageMaxSide;
    if (request.width > maxSide || request.height > maxSide)
        return false;
    const int maxWidth = request.width > 0 ? request.width : INT_MAX;
    const int maxHeight = request.height > 0 ? request.height : INT_MAX;

    // Measure: each "\n" line wrapped to the constraint, up to what a texture can hold.
    TextLayout layout(face, fallback, lineHeight, maxWidth, maxHeight, maxSide);
    Utf8Reader reader(request.text);
    while (!reader.atEnd()) {
        const size_t offset = reader.offset(request.text);
        if (!layout.add(reader.next())) {
            CCLog("CCImage: text cut after %zu bytes to fit a texture of at most %d pixels", offset, maxSide);
            break;
        }
    }
    const int textWidth = layout.width();
    const int64_t textHeight = layout.height();

    // Text shorter than the box is centred vertically, whatever the alignment asks.
    const int start = textHeight < request.height ? static_cast<int>((request.height - textHeight) * 0.5) : 0;
    const int64_t boxWidth = request.width > 0 && request.width > textWidth ? request.width : textWidth;
    const int64_t boxHeight = request.height > 0 && request.height > textHeight ? request.height : textHeight;
    if (boxWidth <= 0 || boxHeight <= 0 || boxWidth > maxSide || boxHeight > maxSide ||
        uint64_t(boxWidth) * uint64_t(boxHeight) * 4 > kCCImageMaxBytes)
        return false;

    out.width = static_cast<uint32_t>(boxWidth);
    out.height = static_cast<uint32_t>(boxHeight);
    out.bitsPerComponent = 8;
    out.pixels.reset(new (std::nothrow) unsigned char[size_t(out.width) * out.height * 4]());
    if (!out.pixels)
        return false;

    int top = start;
    for (const Row& row : layout.rows()) {
        if (top >= int(out.height))
            break;
        int x = 0;
        if (request.horizontalAlign == 2)
            x = int(out.width) - row.width;
        else if (request.horizontalAlign == 3)
            x = (int(out.width) - row.width) / 2;
        for (const Glyph& g : row.glyphs) {
            drawGlyph(g, x, top + ascender, out);
            x += g.advance;
        }
        top += lineHeight;
    }
    return true;
}

}  // namespace core2d
