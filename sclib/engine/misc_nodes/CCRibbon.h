// A textured band through a sequence of points, each added with a width. The band is kept in
// segments of up to 50 points; every point fades out over the fade time after it was added,
// and segments whose points have all faded are reused for later stretches of the band.
#pragma once

#include <GLES/gl.h>

#include "CCMutableArray.h"
#include "CCNode.h"
#include "CCRefPtr.h"
#include "CCTextureProtocol.h"
#include "ccTypes.h"

namespace core2d {

class CCTexture2D;

// One stretch of a ribbon: up to 50 points, each with the two edge vertices of the band.
class CCRibbonSegment : public CCObject {
public:
    static constexpr unsigned int kMaxPoints = 50;

    CCRibbonSegment();

    // Empty again, for reuse.
    void reset();
    // Fades the points by their age at time (a time of 0 draws in the plain colour), skips
    // those that have faded out, and draws the rest as one triangle strip.
    void draw(float curTime, float fadeTime, const ccColor4B& color);

    GLfloat m_pVerts[kMaxPoints * 6];      // per point two edges of (x, y, 0)
    GLfloat m_pCoords[kMaxPoints * 4];     // per point two (u, v)
    GLubyte m_pColors[kMaxPoints * 8];     // per point two RGBA colours
    float m_pCreationTime[kMaxPoints];
    bool m_bFinished;
    unsigned int m_uEnd;    // points stored
    unsigned int m_uBegin;  // the first point that has not faded out
};

class CCRibbon : public CCNode, public CCTextureProtocol {
public:
    // Out of line: what it holds is only declared here.
    CCRibbon();
    ~CCRibbon() override;

    // Autoreleased; an image that cannot be loaded leaves the ribbon without a texture.
    static CCRibbon* ribbonWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade);
    bool initWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade);

    // Continues the band to location (points) with the given width. The first point only
    // marks where the band starts.
    void addPointAt(CCPoint location, float width);
    // Which side of the line through l1 and l2 the point lies on, by the sign.
    float sideOfLine(const CCPoint& p, const CCPoint& l1, const CCPoint& l2);

    void update(float dt) override;
    void draw() override;

    CCTexture2D* getTexture() override { return m_pTexture; }
    // Also takes the texture's size in pixels as the node's content size.
    void setTexture(CCTexture2D* texture) override;
    virtual float getTextureLength() { return m_fTextureLength; }
    virtual void setTextureLength(float length) { m_fTextureLength = length; }
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    virtual const ccColor4B& getColor() { return m_tColor; }
    virtual void setColor(const ccColor4B& color) { m_tColor = color; }

    // The segments in drawing order, and the finished ones kept for reuse.
    CCMutableArray<CCRibbonSegment*>* getSegments() { return m_pSegments; }
    CCMutableArray<CCRibbonSegment*>* getRecycledSegments() { return m_pDeletedSegments; }

private:
    // Stores the point at index of segment with the band's edges around location.
    void storePoint(CCRibbonSegment* segment, unsigned int index, const CCPoint& p1, const CCPoint& p2, float v,
                    float time);

    ccBlendFunc m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    ccColor4B m_tColor = {255, 255, 255, 255};
    CCRefPtr<CCMutableArray<CCRibbonSegment*>> m_pSegments;
    CCRefPtr<CCMutableArray<CCRibbonSegment*>> m_pDeletedSegments;
    CCPoint m_tLastPoint1;
    CCPoint m_tLastPoint2;
    CCPoint m_tLastLocation;  // pixels
    float m_fTexVPos = 0;
    float m_fCurTime = 0;
    float m_fFadeTime = 0;
    float m_fDelta = 0;      // the last update's interval
    float m_fLastWidth = 0;  // half the last point's width
    float m_fTextureLength = 0;
    CCRefPtr<CCTexture2D> m_pTexture;
    bool m_bPastFirstPoint = false;
};

}  // namespace core2d
