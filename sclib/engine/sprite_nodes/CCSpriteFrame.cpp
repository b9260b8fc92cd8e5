/*
 * Builds sprite frames whose rectangle is held twice, in pixels and in points, tied together by
 * the display's content scale factor. Each init and rectangle setter writes one form and derives
 * the other from it at the moment of the call, so a later change of the factor does not touch
 * frames already made. The points-based init scales up to pixels and hands over to the pixel init,
 * which divides back down.
 */
#include "CCSpriteFrame.h"

#include "CCDisplayMetrics.h"
#include "CCTexture2D.h"

namespace core2d {

namespace {

CCRect scaled(const CCRect& rect, float factor)
{
    return CCRect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                  rect.size.height * factor);
}

// A factor of zero would make every field infinite or not a number.
CCRect divided(const CCRect& rect, float factor)
{
    return CCRect(rect.origin.x / factor, rect.origin.y / factor, rect.size.width / factor,
                  rect.size.height / factor);
}

// Read afresh on every conversion; no frame stores the factor it was made with.
float contentScale()
{
    return CCDisplayMetrics::getContentScaleFactor();
}

}  // namespace

CCSpriteFrame::CCSpriteFrame() : m_bRotated(false) {}

CCSpriteFrame::~CCSpriteFrame() = default;

CCSpriteFrame* CCSpriteFrame::frameWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    // The init always returns true, so its result is not checked.
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::frameWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                               const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    // With a factor of 2, a rectangle (10, 20, 30, 40) in points becomes (20, 40, 60, 80) in
    // pixels and is divided back to (10, 20, 30, 40) for the point rectangle.
    const CCRect rectInPixels = scaled(rect, contentScale());
    // The frame counts as untrimmed: no offset, and the original size is the rectangle's own size.
    return initWithTexture(texture, rectInPixels, false, CCPoint(0, 0), rectInPixels.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels)
{
    setTexture(texture);
    m_obRectInPixels = rectInPixels;
    m_obRect = divided(rectInPixels, contentScale());
    m_bRotated = rotated;
    m_obOffsetInPixels = offsetInPixels;
    m_obOriginalSizeInPixels = originalSizeInPixels;
    return true;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone* zone)
{
    (void)zone;
    CCSpriteFrame* copy = new CCSpriteFrame();
    // Copied from the pixel values, so the copy's point rectangle is recomputed with the current
    // factor.
    copy->initWithTexture(m_pobTexture, m_obRectInPixels, m_bRotated, m_obOffsetInPixels, m_obOriginalSizeInPixels);
    return copy;
}

void CCSpriteFrame::setRect(const CCRect& rect)
{
    m_obRect = rect;
    m_obRectInPixels = scaled(rect, contentScale());
}

void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels)
{
    m_obRectInPixels = rectInPixels;
    m_obRect = divided(rectInPixels, contentScale());
}

void CCSpriteFrame::setTexture(CCTexture2D* texture)
{
    m_pobTexture = texture;
}

}  // namespace core2d
