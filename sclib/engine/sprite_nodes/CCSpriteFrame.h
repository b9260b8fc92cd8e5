// One named rectangle of a texture as a sprite shows it: stored rotated or not, trimmed
// inside an untrimmed original of a given size, with the trimmed centre's offset.
#pragma once

#include "CCGeometry.h"
#include "CCObject.h"
#include "CCRefPtr.h"

namespace core2d {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame();
    ~CCSpriteFrame() override;

    // A rectangle in points; the pixel values are those times the content scale factor.
    static CCSpriteFrame* frameWithTexture(CCTexture2D* texture, const CCRect& rect);
    // Everything in pixels.
    static CCSpriteFrame* frameWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                           const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                         const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

    // A new frame (not autoreleased) with the same texture and geometry.
    CCObject* copyWithZone(CCZone* zone) override;

    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect);
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rectInPixels);
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    void setOffsetInPixels(const CCPoint& offset) { m_obOffsetInPixels = offset; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSizeInPixels = size; }
    CCTexture2D* getTexture() const { return m_pobTexture; }
    // Retains the new texture before releasing the old one.
    void setTexture(CCTexture2D* texture);

private:
    CCRect m_obRectInPixels;
    bool m_bRotated;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCRefPtr<CCTexture2D> m_pobTexture;
};

}  // namespace core2d
