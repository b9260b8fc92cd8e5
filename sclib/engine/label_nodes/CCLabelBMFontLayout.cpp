// Placing the glyphs of a bitmap-font label, wrapping its text to a width and aligning its
// lines. Font metrics are image pixels; node positions and sizes are points.
#include <algorithm>
#include <cstdint>

#include "CCBMFontConfiguration.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCPointExtension.h"
#include "CCSprite.h"
#include "ccUTF8.h"

namespace core2d {

namespace {

const unsigned short kLineFeed = 0x0A;

void append(std::vector<unsigned short>& to, const std::vector<unsigned short>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void CCLabelBMFont::indexGlyphs(size_t count)
{
    m_glyphs.assign(count, nullptr);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pChildren, child)
    {
        const int tag = static_cast<CCNode*>(child)->getTag();
        // The first child with a tag is the one a lookup by tag finds. A batch holds sprites only.
        if (tag >= 0 && static_cast<size_t>(tag) < count && !m_glyphs[tag])
            m_glyphs[tag] = static_cast<CCSprite*>(child);
    }
}

CCSize CCLabelBMFont::layoutGlyphs(const std::vector<unsigned short>& text)
{
    const size_t length = text.size();
    m_placements.assign(length, GlyphPlacement{nullptr, CCRect(), CCPoint()});
    if (length == 0)
        return CCSizeZero;

    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const int64_t commonHeight = m_pConfiguration ? m_pConfiguration->getCommonHeight() : 0;
    // A line feed at the very end starts no line.
    const int64_t lines = 1 + std::count(text.begin(), text.end() - 1, kLineFeed);
    const int64_t totalHeight = commonHeight * lines;

    int64_t penX = 0;
    int64_t penY = commonHeight * (lines - 1);
    unsigned short previous = 0xFFFF;
    int64_t longestLine = 0;
    const _BMFontDef* lastPlaced = nullptr;

    for (size_t k = 0; k < length; ++k) {
        const unsigned short c = text[k];
        if (c == kLineFeed) {
            penX = 0;
            penY -= commonHeight;
            continue;
        }
        const _BMFontDef* def = m_pConfiguration ? m_pConfiguration->fontDefForCharacter(c) : nullptr;
        if (!def)
            continue;  // the font lacks it: no glyph, no advance

        const int kerning = kerningAmountForFirst(previous, c);
        GlyphPlacement& placement = m_placements[k];
        placement.def = def;
        placement.rect = CCRect(def->rect.origin.x / scale + m_tImageOffset.x,
                                def->rect.origin.y / scale + m_tImageOffset.y, def->rect.size.width / scale,
                                def->rect.size.height / scale);
        const double x = penX + def->xOffset + def->rect.size.width * 0.5 + kerning;
        const double y = penY + (commonHeight - def->yOffset) - placement.rect.size.height * 0.5 * scale;
        placement.position = CCPoint(static_cast<float>(x / scale), static_cast<float>(y / scale));

        penX += def->xAdvance + kerning;
        previous = c;
        longestLine = std::max(longestLine, penX);
        lastPlaced = def;
    }

    double width = static_cast<double>(longestLine);
    // A last glyph drawn wider than it advances would stick out of the label.
    if (lastPlaced && lastPlaced->xAdvance < lastPlaced->rect.size.width)
        width = longestLine + lastPlaced->rect.size.width - lastPlaced->xAdvance;
    return CCSize(static_cast<float>(width / scale), static_cast<float>(totalHeight / scale));
}

void CCLabelBMFont::applyGlyphs()
{
    const size_t length = m_placements.size();
    indexGlyphs(length);

    // Glyphs the text does not need are hidden, never removed.
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pChildren, child)
    {
        CCSprite* sprite = static_cast<CCSprite*>(child);
        const int tag = sprite->getTag();
        const bool needed = tag >= 0 && static_cast<size_t>(tag) < length && m_placements[tag].def &&
                            m_glyphs[tag] == sprite;
        if (!needed && sprite->getIsVisible())
            sprite->setIsVisible(false);
    }

    for (size_t k = 0; k < length; ++k) {
        const GlyphPlacement& placement = m_placements[k];
        if (!placement.def)
            continue;
        CCSprite* glyph = m_glyphs[k];
        if (!glyph) {
            glyph = new CCSprite();
            glyph->initWithTexture(getTexture(), placement.rect);
            addChild(glyph, static_cast<int>(k), static_cast<int>(k));
            glyph->release();  // the label holds the only reference
            m_glyphs[k] = glyph;
            glyph->setIsOpacityModifyRGB(m_bIsOpacityModifyRGB);
            passDisplayedColor(glyph);
            passDisplayedOpacity(glyph);
        } else if (!glyph->getIsVisible()) {
            glyph->setIsVisible(true);
        }
        if (!CCRect::CCRectEqualToRect(glyph->getTextureRect(), placement.rect))
            glyph->setTextureRect(placement.rect);
        glyph->setPosition(placement.position);
    }
}

void CCLabelBMFont::createFontChars()
{
    setContentSize(layoutGlyphs(m_sString));
    applyGlyphs();
}

void CCLabelBMFont::updateLabel()
{
    // Wrapping measures the glyphs of the text as set; only the result is put on show.
    std::vector<unsigned short> text = m_sInitialString;
    if (m_fWidth > 0) {
        layoutGlyphs(text);
        text = wrapToWidth(text);
    }
    m_sString.swap(text);
    const CCSize size = layoutGlyphs(m_sString);
    setContentSize(size);
    if (m_pAlignment != CCTextAlignmentLeft)
        alignLines(size.width);
    applyGlyphs();
}

// Walks the text and the placement of each character's glyph together, building the wrapped
// text word by word. A word is the run of characters since the last blank; a line's start is
// the left edge of its first glyph. Edges are scaled like the label; glyphs are centred.
std::vector<unsigned short> CCLabelBMFont::wrapToWidth(const std::vector<unsigned short>& text)
{
    std::vector<unsigned short> output;
    std::vector<unsigned short> word;
    float wordStart = -1;
    float lineStart = -1;
    bool wordStarted = false;
    bool lineStarted = false;
    const float scaleX = getScaleX();

    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned short c = text[i];
        if (c == kLineFeed) {
            // Every line feed ends its line, and the next line is measured like the first.
            cc_utf8_trim_ws(&word);
            word.push_back(kLineFeed);
            append(output, word);
            word.clear();
            wordStart = lineStart = -1;
            wordStarted = lineStarted = false;
            continue;
        }

        const GlyphPlacement& glyph = m_placements[i];
        float right = -1;
        if (glyph.def) {
            const float x = glyph.position.x * scaleX;
            const float half = glyph.rect.size.width * scaleX * 0.5f;
            right = x + half;
            if (!wordStarted)
                wordStart = x - half;
        }
        const float lineEdge = lineStarted ? lineStart : wordStart;
        if (isspace_unicode(c)) {
            word.push_back(c);
            append(output, word);
            word.clear();
            wordStart = -1;
            lineStart = lineEdge;
            wordStarted = false;
            lineStarted = true;
            continue;
        }
        if (!glyph.def) {
            // A character the font lacks takes no room but stays in the text, in step with the
            // glyphs after it.
            word.push_back(c);
            continue;
        }

        // A glyph that is alone on its line stays there, however wide.
        const bool aloneOnLine = word.empty() && !wordStarted && !lineStarted;
        if (right - lineEdge > m_fWidth && !(m_bLineBreakWithoutSpaces && aloneOnLine)) {
            if (m_bLineBreakWithoutSpaces) {
                // Break before this glyph and measure it again at the start of the next line.
                cc_utf8_trim_ws(&word);
                word.push_back(kLineFeed);
                append(output, word);
                word.clear();
                wordStart = lineStart = -1;
                wordStarted = lineStarted = false;
                --i;
                continue;
            }
            // The word moves to a new line unless it already starts one; a word longer than
            // the width is not split.
            word.push_back(c);
            while (!output.empty() && output.back() != kLineFeed && isspace_unicode(output.back()))
                output.pop_back();
            if (!output.empty() && output.back() != kLineFeed)
                output.push_back(kLineFeed);
            lineStart = -1;
            lineStarted = false;
            wordStarted = true;
            continue;
        }
        word.push_back(c);
        lineStart = lineEdge;
        lineStarted = wordStarted = true;
    }
    append(output, word);
    return output;
}

// Moves every line so that its last glyph's right edge meets the label's right edge, or the
// line's middle meets the label's middle.
void CCLabelBMFont::alignLines(float labelWidth)
{
    const size_t length = m_sString.size();
    size_t lineBegin = 0;
    for (size_t end = 0; end <= length; ++end) {
        if (end < length && m_sString[end] != kLineFeed)
            continue;
        // The line is [lineBegin, end); measure it by its last glyph.
        const GlyphPlacement* last = nullptr;
        for (size_t k = end; k > lineBegin && !last; --k)
            last = m_placements[k - 1].def ? &m_placements[k - 1] : nullptr;
        if (last) {
            const float lineWidth = last->position.x + last->rect.size.width * 0.5f;
            float shift = 0;
            if (m_pAlignment == CCTextAlignmentRight)
                shift = labelWidth - lineWidth;
            else if (m_pAlignment == CCTextAlignmentCenter)
                shift = labelWidth * 0.5f - lineWidth * 0.5f;
            for (size_t k = lineBegin; k < end; ++k)
                m_placements[k].position.x += shift;
        }
        lineBegin = end + 1;
    }
}

}  // namespace core2d
