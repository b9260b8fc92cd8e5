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

std::vector<uint32_t> decodeUtf8(const char* text)
{
    std::vector<uint32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && c < 0xC0) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        out.push_back(valid ? c : 0xFFFD);
    }
    return out;
}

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

class TextLayout {
public:
    TextLayout(FT_Face primary, FT_Face fallback) : m_primary(primary), m_fallback(fallback) {}

    Glyph glyph(uint32_t code)
    {
        FT_Face face = m_primary;
        if (FT_Get_Char_Index(face, code) == 0 && m_fallback && FT_Get_Char_Index(m_fallback, code) != 0)
            face = m_fallback;
        int advance = 0;
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>((face->glyph->advance.x + 63) >> 6);
        return {code, face, advance};
    }

    // One paragraph (no "\n") cut into rows no wider than maxWidth.
    std::vector<Row> wrap(const std::vector<uint32_t>& text, int maxWidth)
    {
        std::vector<Row> rows(1);
        size_t lastBreak = 0;  // glyphs in the current row up to the last break opportunity
        for (uint32_t code : text) {
            Glyph g = glyph(code);
            Row& row = rows.back();
            if (row.width + g.advance > maxWidth && !row.glyphs.empty()) {
                Row next;
                if (lastBreak > 0 && lastBreak < row.glyphs.size()) {
                    next.glyphs.assign(row.glyphs.begin() + lastBreak, row.glyphs.end());
                    row.glyphs.resize(lastBreak);
                }
                row.width = widthOf(row);
                next.width = widthOf(next);
                rows.push_back(std::move(next));
                lastBreak = 0;
            }
            Row& current = rows.back();
            current.glyphs.push_back(g);
            current.width += g.advance;
            if (breakAfter(code))
                lastBreak = current.glyphs.size();
        }
        return rows;
    }

private:
    static int widthOf(const Row& row)
    {
        int w = 0;
        for (const Glyph& g : row.glyphs)
            w += g.advance;
        return w;
    }

    FT_Face m_primary;
    FT_Face m_fallback;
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
    const int maxWidth = request.width > 0 ? request.width : INT_MAX;
    const int maxHeight = request.height > 0 ? request.height : INT_MAX;

    // Measure: each "\n" line wrapped to the constraint; the widest line and the sum of the
    // line heights, each line's height held to the constraint.
    TextLayout layout(face, fallback);
    std::vector<uint32_t> codes = decodeUtf8(request.text);
    std::vector<Row> rows;
    int textWidth = 0;
    int64_t textHeight = 0;
    auto begin = codes.begin();
    for (;;) {
        auto end = std::find(begin, codes.end(), uint32_t('\n'));
        std::vector<Row> lineRows = layout.wrap(std::vector<uint32_t>(begin, end), maxWidth);
        for (const Row& r : lineRows)
            textWidth = std::max(textWidth, std::min(r.width, maxWidth));
        textHeight += std::min<int64_t>(int64_t(lineRows.size()) * lineHeight, maxHeight);
        rows.insert(rows.end(), lineRows.begin(), lineRows.end());
        if (end == codes.end())
            break;
        begin = end + 1;
    }

    // Text shorter than the box is centred vertically, whatever the alignment asks.
    const int start = textHeight < request.height ? static_cast<int>((request.height - textHeight) * 0.5) : 0;
    const int64_t boxWidth = request.width > 0 && request.width > textWidth ? request.width : textWidth;
    const int64_t boxHeight = request.height > 0 && request.height > textHeight ? request.height : textHeight;
    if (boxWidth <= 0 || boxHeight <= 0 || boxWidth > kCCImageMaxSide || boxHeight > kCCImageMaxSide ||
        uint64_t(boxWidth) * uint64_t(boxHeight) * 4 > kCCImageMaxBytes)
        return false;

    out.width = static_cast<uint32_t>(boxWidth);
    out.height = static_cast<uint32_t>(boxHeight);
    out.bitsPerComponent = 8;
    out.pixels.reset(new (std::nothrow) unsigned char[size_t(out.width) * out.height * 4]());
    if (!out.pixels)
        return false;

    int top = start;
    for (const Row& row : rows) {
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
