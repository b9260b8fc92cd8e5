/*
 * Makes 16-bit RGBA4444 textures. initWithTextString splits UTF-8 text into characters and renders
 * each into a temporary texture that keeps its pixels. It packs the glyphs into rows, creates a
 * cleared texture of the packed size through initWithContentSize, then copies each glyph's pixels
 * out with getRectDataFromTexture and uploads them into place, recording every rectangle in the
 * node list. The temporary glyph textures are released whether or not the texture was made.
 * pixelCount turns every float size into a bounded whole count before it is used as a size or an
 * offset.
 */
#include "SCTexture2D.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "CCDirector.h"
#include "CCImage.h"
#include "ccUtils.h"

using core2d::CCRect;
using core2d::CCSize;
using core2d::CCTexture2D;

namespace VIZeridu {

namespace {

// Every format handled here is 16-bit, so each pixel is two bytes in both copies and uploads.
constexpr unsigned int kBytesPerPixel = 2;

// A whole, non-negative pixel count; sizes beyond any texture become a value that every size
// check refuses.
uint64_t pixelCount(float value)
{
    // Written as a negated test so that NaN, as well as zero and negative values, gives 0.
    if (!(value > 0))
        return 0;
    // 4294967296 is 2^32, one past any 32-bit count, so oversized inputs such as 1e10 map to a
    // single value that the size checks reject.
    if (value >= 4294967296.0f)
        return uint64_t{1} << 32;
    // Fractions are dropped: 2.9 gives 2.
    return static_cast<uint64_t>(value);
}

bool isSixteenBit(core2d::CCTexture2DPixelFormat format)
{
    // Only formats of exactly two bytes per pixel pass, matching the stride getRectDataFromMatrix
    // assumes.
    return format == core2d::kCCTexture2DPixelFormat_RGBA4444 || format == core2d::kCCTexture2DPixelFormat_RGB565 ||
           format == core2d::kCCTexture2DPixelFormat_RGB5A1 || format == core2d::kCCTexture2DPixelFormat_AI88;
}

// One character rendered into a data-only texture of kept RGBA4444 pixels; null when the
// font cannot render it.
CCTexture2D* renderGlyph(const std::string& character, const char* fontName, float fontSize)
{
    core2d::CCImage image;
    if (!image.initWithStringShadowStroke(character.c_str(), 0, 0, core2d::kAlignTop, fontName,
                                          core2d::ccWholeFontSize(fontSize)))
        return nullptr;
    CCTexture2D* glyph = new CCTexture2D();
    // Kept pixels are what getRectDataFromTexture reads; without them a glyph would be copied as
    // nothing.
    glyph->setKeepData(true);
    if (!glyph->initWithImage(&image))
        return nullptr;  // it has released itself
    return glyph;
}

}  // namespace

SCTexture2D* SCTexture2D::emptyTexture()
{
    // Created once, on the first call, and never freed, so every caller shares the same object.
    static SCTexture2D* placeholder = new SCTexture2D();
    return placeholder;
}

bool SCTexture2D::initWithContentSize(const CCSize& size)
{
    // The content size keeps its fractions while the pixel sizes round up to powers of two.
    // Example: 100 x 30 gives 128 x 32, with maxS = 100/128 = 0.78125 and maxT = 30/32 = 0.9375.
    m_tContentSize = size;
    const uint64_t wide = pixelCount(size.width);
    const uint64_t high = pixelCount(size.height);
    m_uPixelsWide = core2d::ccNextPOT(wide);
    m_uPixelsHigh = core2d::ccNextPOT(high);
    const unsigned int maxSize = static_cast<unsigned int>(maxTextureSize());
    // A zero power of two from a non-zero size means it was beyond 32 bits.
    if (m_uPixelsWide > maxSize || m_uPixelsHigh > maxSize || (wide && !m_uPixelsWide) || (high && !m_uPixelsHigh))
        return false;

    m_ePixelFormat = core2d::kCCTexture2DPixelFormat_RGBA4444;
    // A zero pixel size gives 0 instead of a division by zero.
    m_fMaxS = m_uPixelsWide ? size.width / static_cast<float>(m_uPixelsWide) : 0;
    m_fMaxT = m_uPixelsHigh ? size.height / static_cast<float>(m_uPixelsHigh) : 0;
    m_bHasPremultipliedAlpha = true;

    // A second initialisation replaces what the first made.
    if (m_uName) {
        GLuint old = m_uName;
        glDeleteTextures(1, &old);
        m_uName = 0;
    }
    delete[] m_pTexData;
    m_pTexData = nullptr;

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint name = 0;
    glGenTextures(1, &name);
    m_uName = name;
    glBindTexture(GL_TEXTURE_2D, m_uName);
    setAntiAliasTexParameters();
    // Example: 128 x 32 pixels take 8192 bytes.
    const size_t bytes = size_t(m_uPixelsWide) * m_uPixelsHigh * kBytesPerPixel;
    // The trailing () zero-fills the buffer, which is what clears the texture; at least one byte
    // is allocated so an empty size still passes a valid pointer.
    unsigned char* cleared = new unsigned char[bytes ? bytes : 1]();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(m_uPixelsWide), static_cast<GLsizei>(m_uPixelsHigh),
                 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, cleared);
    if (getKeepData())
        m_pTexData = cleared;
    else
        delete[] cleared;
    return true;
}

bool SCTexture2D::initWithTextString(const char* text, const char* fontName, float fontSize)
{
    // Cleared first, so a failed call leaves no nodes from an earlier string.
    m_nodes.clear();
    if (!text)
        return false;

    // Every glyph in text order, beside the index of its node.
    struct Glyph {
        CCTexture2D* texture;
        size_t node;
        unsigned int width;
        unsigned int height;
    };
    std::vector<Glyph> glyphs;
    uint64_t totalWidth = 0;
    unsigned int rowHeight = 0;
    unsigned int widest = 0;

    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        const size_t start = i++;
        // UTF-8 continuation bytes have the form 10xxxxxx; they are joined to their lead byte, so
        // a two-byte character becomes one string of length 2.
        while (i < length && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
        const std::string character(text + start, i - start);
        // A line break gets a node with a zero rectangle but takes no place in the packing.
        if (character == "\r" || character == "\n") {
            m_nodes.push_back(stStringTextureNode{CCRect(), true});
            continue;
        }
        // A run longer than four bytes cannot be one UTF-8 character, so it is skipped, as is a
        // tab.
        if (character.size() > 4 || character == "\t")
            continue;
        CCTexture2D* glyph = renderGlyph(character, fontName, fontSize);
        if (!glyph)
            continue;
        const CCSize size = glyph->getContentSizeInPixels();
        const unsigned int width = static_cast<unsigned int>(pixelCount(size.width));
        const unsigned int height = static_cast<unsigned int>(pixelCount(size.height));
        // The node index is stored so that glyph rectangles land on the right nodes, even with
        // line-break nodes between them.
        glyphs.push_back(Glyph{glyph, m_nodes.size(), width, height});
        m_nodes.push_back(stStringTextureNode{CCRect(), false});
        totalWidth += width;
        rowHeight = std::max(rowHeight, height);
        widest = std::max(widest, width);
    }
    if (glyphs.empty())
        return false;

    // A string wider than the window wraps into rows at the texture's power-of-two width; the
    // height comes from packing the glyphs at that width, so every glyph lands inside.
    const uint64_t windowWidth = pixelCount(core2d::CCDirector::sharedDirector()->getWinSizeInPixels().width);
    uint64_t width = totalWidth;
    if (windowWidth > 0 && totalWidth > windowWidth)
        width = std::max<uint64_t>(windowWidth, widest);
    // Rows fill up to the texture's own power-of-two width, which can exceed the content width.
    const uint64_t rowWidth = core2d::ccNextPOT(width);
    std::vector<CCRect> placed;
    uint64_t x = 0, y = 0;
    for (const Glyph& g : glyphs) {
        if (x + g.width > rowWidth) {
            x = 0;
            // Every row is as tall as the tallest glyph of the whole string.
            y += rowHeight;
        }
        placed.push_back(CCRect(float(x), float(y), float(g.width), float(g.height)));
        x += g.width;
    }
    const uint64_t height = y + rowHeight;

    const bool made = initWithContentSize(CCSize(float(width), float(height)));
    if (made) {
        glBindTexture(GL_TEXTURE_2D, m_uName);
        setAntiAliasTexParameters();
        std::vector<unsigned char> scratch;
        for (size_t k = 0; k < glyphs.size(); ++k) {
            const Glyph& g = glyphs[k];
            const CCRect& rect = placed[k];
            // Zero-filled at the glyph's size, so a glyph whose pixels cannot be read is uploaded
            // blank.
            scratch.assign(size_t(g.width) * g.height * kBytesPerPixel, 0);
            // Read from the glyph's top-left, using the glyph's power-of-two pixel size as the
            // source stride.
            getRectDataFromTexture(g.texture, CCRect(0, 0, rect.size.width, rect.size.height), scratch.data());
            glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(rect.origin.x), GLint(rect.origin.y), GLsizei(g.width),
                            GLsizei(g.height), GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, scratch.data());
            m_nodes[g.node].rect = rect;
        }
    }
    // Balances the new in renderGlyph on both success and failure.
    for (const Glyph& g : glyphs)
        g.texture->release();
    return made;
}

void SCTexture2D::getRectDataFromTexture(CCTexture2D* texture, const CCRect& rect, void* out)
{
    // When nothing is copied, out is left as it was.
    if (!texture || !texture->getTexData() || !isSixteenBit(texture->getPixelFormat()))
        return;
    getRectDataFromMatrix(texture->getTexData(),
                          CCSize(float(texture->getPixelsWide()), float(texture->getPixelsHigh())), rect, out);
}

void SCTexture2D::getRectDataFromMatrix(const void* source, const CCSize& matrixSize, const CCRect& rect, void* out)
{
    if (!source || !out)
        return;
    const uint64_t matrixWide = pixelCount(matrixSize.width);
    const uint64_t matrixHigh = pixelCount(matrixSize.height);
    // Checked before pixelCount, which would otherwise turn a negative or NaN origin into 0 and
    // copy the wrong place.
    if (!(rect.origin.x >= 0 && rect.origin.y >= 0))
        return;
    const uint64_t x = pixelCount(rect.origin.x), y = pixelCount(rect.origin.y);
    const uint64_t w = pixelCount(rect.size.width), h = pixelCount(rect.size.height);
    // Only rows and columns that lie inside the matrix are read.
    if (w == 0 || h == 0 || x + w > matrixWide || y + h > matrixHigh)
        return;
    const unsigned char* from = static_cast<const unsigned char*>(source);
    unsigned char* to = static_cast<unsigned char*>(out);
    // The source advances by the matrix width per row, while the output is packed at the rect
    // width. Example: in an 8-wide matrix, rect x = 2, y = 1, w = 3 starts its first row at byte
    // (1*8+2)*2 = 20 and copies 6 bytes.
    for (uint64_t row = 0; row < h; ++row)
        std::memcpy(to + row * w * kBytesPerPixel, from + ((y + row) * matrixWide + x) * kBytesPerPixel,
                    size_t(w * kBytesPerPixel));
}

}  // namespace VIZeridu
