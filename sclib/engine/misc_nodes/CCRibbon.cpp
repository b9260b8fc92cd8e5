/*
 * Draws a textured band that follows the points passed to addPointAt; each point adds an edge of
 * two vertices set across the direction of travel. Points are kept in fixed-size segments. When
 * the last segment fills, a new or recycled segment starts with a copy of its final point, so the
 * strip stays joined. update advances the clock that stamps each point, and each draw fades points
 * by age over the fade time, moving a segment's first drawn point past those that have fully
 * faded. Segments whose points have all faded move to a pool on the next addPointAt and are reused
 * when another segment is needed.
 */
#include "CCRibbon.h"

#include <cstring>
#include <vector>

#include "CCDirector.h"
#include "CCPointExtension.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

// 255 at age 0 down to 0 at age 1, truncated; ages outside that (or no age at all) clamp.
GLubyte alphaForAge(float age)
{
    // Age 0.5 gives 127.5, truncated to 127. A NaN age fails the comparison and gives 0.
    const float alpha = 255 - age * 255;
    if (!(alpha > 0))
        return 0;
    if (alpha >= 255)
        return 255;
    return static_cast<GLubyte>(alpha);
}

}  // namespace

// -- CCRibbonSegment --

CCRibbonSegment::CCRibbonSegment()
{
    std::memset(m_pVerts, 0, sizeof(m_pVerts));
    std::memset(m_pCoords, 0, sizeof(m_pCoords));
    std::memset(m_pColors, 0, sizeof(m_pColors));
    std::memset(m_pCreationTime, 0, sizeof(m_pCreationTime));
    reset();
}

void CCRibbonSegment::reset()
{
    m_bFinished = false;
    m_uEnd = 0;
    m_uBegin = 0;
}

void CCRibbonSegment::draw(float curTime, float fadeTime, const ccColor4B& color)
{
    // A segment is finished only once it has filled and every point has faded, which is when begin
    // reaches the capacity.
    if (m_uBegin >= kMaxPoints) {
        m_bFinished = true;
        return;
    }
    // While the clock stands at 0 the whole segment takes one colour; after that, each point gets
    // its own alpha.
    if (curTime != 0) {
        glEnableClientState(GL_COLOR_ARRAY);
        for (unsigned int i = m_uBegin; i < m_uEnd; ++i) {
            // Each point has two vertices of four bytes each, so point i's colours start at byte i
            // * 8.
            GLubyte* two = &m_pColors[i * 8];
            const float age = (curTime - m_pCreationTime[i]) / fadeTime;
            GLubyte alpha = 0;
            // Faded points are dropped from the front, on the basis that older points come first;
            // their colour is still written with alpha 0.
            if (age > 1)
                m_uBegin = i + 1;  // points fade in the order they were added
            else
                alpha = alphaForAge(age);
            const GLubyte rgba[4] = {color.r, color.g, color.b, alpha};
            std::memcpy(two, rgba, 4);
            std::memcpy(two + 4, rgba, 4);
        }
        // The colour pointer starts at the first point still drawn, matching the vertex and
        // texture pointers.
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, &m_pColors[m_uBegin * 8]);
    } else {
        glColor4ub(color.r, color.g, color.b, color.a);
    }
    // Each point takes six vertex floats (two xyz vertices) and four texture floats (two uv
    // pairs).
    glVertexPointer(3, GL_FLOAT, 0, &m_pVerts[m_uBegin * 6]);
    glTexCoordPointer(2, GL_FLOAT, 0, &m_pCoords[m_uBegin * 4]);
    // Two vertices for each remaining point.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>((m_uEnd - m_uBegin) * 2));
}

// -- CCRibbon --

CCRibbon::CCRibbon() = default;

CCRibbon::~CCRibbon() = default;

CCRibbon* CCRibbon::ribbonWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade)
{
    CCRibbon* ribbon = new CCRibbon();
    if (ribbon->initWithWidth(w, path, length, color, fade)) {
        ribbon->autorelease();
        return ribbon;
    }
    // release drops the reference from new, since autorelease is never called on this path.
    ribbon->release();  // the factory's own reference: the object never leaves it
    return nullptr;
}

bool CCRibbon::initWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade)
{
    m_pSegments = CCRefPtr<CCMutableArray<CCRibbonSegment*>>::adopt(new CCMutableArray<CCRibbonSegment*>());
    m_pDeletedSegments = CCRefPtr<CCMutableArray<CCRibbonSegment*>>::adopt(new CCMutableArray<CCRibbonSegment*>());
    auto first = CCRefPtr<CCRibbonSegment>::adopt(new CCRibbonSegment());
    m_pSegments->addObject(first);

    m_fTextureLength = length;
    m_tColor = color;
    m_fFadeTime = fade;
    m_tLastLocation = CCPointZero;
    // Halved, as in addPointAt, so that every stored width is a half-width.
    m_fLastWidth = w * 0.5f;
    m_fTexVPos = 0;
    m_fCurTime = 0;
    m_bPastFirstPoint = false;
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

    // A null path or an image that does not load leaves the ribbon without a texture; init
    // succeeds either way.
    CCTexture2D* texture = path ? CCTextureCache::sharedTextureCache()->addImage(path, 0) : nullptr;
    if (texture) {
        m_pTexture = texture;
        // The band repeats the image along its length.
        const ccTexParams params = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
        texture->setTexParameters(&params);
    }
    return true;
}

void CCRibbon::setTexture(CCTexture2D* texture)
{
    m_pTexture = texture;
    if (texture)
        setContentSize(texture->getContentSizeInPixels());
}

float CCRibbon::sideOfLine(const CCPoint& p, const CCPoint& l1, const CCPoint& l2)
{
    // The sign shows which side of the line through l1 and l2 the point p lies on; 0 means it is
    // on the line.
    const CCPoint perpendicular = ccpPerp(ccpSub(l1, l2));
    return ccpDot(ccpSub(p, l1), perpendicular);
}

void CCRibbon::update(float dt)
{
    m_fCurTime += dt;
    // The last step is kept so that the first segment's starting edge can be dated one step back.
    m_fDelta = dt;
}

void CCRibbon::storePoint(CCRibbonSegment* segment, unsigned int index, const CCPoint& p1, const CCPoint& p2, float v,
                          float time)
{
    segment->m_pCreationTime[index] = time;
    // Two vertices per point with z 0. u runs from 0 to 1 across the band, and v runs along it.
    const GLfloat verts[6] = {p1.x, p1.y, 0, p2.x, p2.y, 0};
    std::memcpy(&segment->m_pVerts[index * 6], verts, sizeof(verts));
    const GLfloat coords[4] = {0, v, 1, v};
    std::memcpy(&segment->m_pCoords[index * 4], coords, sizeof(coords));
}

void CCRibbon::addPointAt(CCPoint location, float width)
{
    // Converted to pixels by the content scale factor before any geometry is built.
    location = ccpMult(location, CCDirector::sharedDirector()->getContentScaleFactor());
    const float half = width * 0.5f;

    // The first point only sets the starting location and width; nothing is stored until a second
    // point gives a direction.
    if (!m_bPastFirstPoint) {
        m_tLastLocation = location;
        m_fLastWidth = half;
        m_bPastFirstPoint = true;
        return;
    }

    // The band's edges stand across the direction of travel.
    const float r = ccpToAngle(ccpSub(m_tLastLocation, location)) + 1.5707964f;
    const CCPoint p1 = ccpAdd(location, ccpRotateByAngle(ccp(-half, 0), CCPointZero, r));
    const CCPoint p2 = ccpAdd(location, ccpRotateByAngle(ccp(half, 0), CCPointZero, r));

    // Segments whose points have all faded wait for reuse; the last one is still growing.
    std::vector<CCRibbonSegment*> finished;
    // Finished segments are gathered first and removed afterwards, so the array is not changed
    // while it is being walked. The last segment stays even when finished.
    CCRibbonSegment* last = m_pSegments->getLastObject();
    for (CCRibbonSegment* segment : *m_pSegments)
        if (segment != last && segment->m_bFinished)
            finished.push_back(segment);
    for (CCRibbonSegment* segment : finished) {
        m_pDeletedSegments->addObject(segment);
        m_pSegments->removeObject(segment);
    }

    // v grows by distance over texture length: 32 pixels with a length of 64 add 0.5, and the
    // repeat wrap tiles values past 1.
    const float v = m_fTexVPos + ccpDistance(m_tLastLocation, location) / m_fTextureLength;

    CCRibbonSegment* segment = m_pSegments->getLastObject();
    // The full segment keeps its points. A pooled segment is reset for reuse; otherwise a new one
    // is made.
    if (segment->m_uEnd >= CCRibbonSegment::kMaxPoints) {
        CCRefPtr<CCRibbonSegment> next;
        if (m_pDeletedSegments->count() > 0) {
            next = m_pDeletedSegments->getObjectAtIndex(0);
            m_pDeletedSegments->removeObjectAtIndex(0);
            next->reset();
        } else {
            next = CCRefPtr<CCRibbonSegment>::adopt(new CCRibbonSegment());
        }
        // The new segment starts where the full one ends, so the band has no gap.
        const unsigned int from = segment->m_uEnd - 1;
        next->m_pCreationTime[0] = segment->m_pCreationTime[from];
        std::memcpy(next->m_pVerts, &segment->m_pVerts[from * 6], 6 * sizeof(GLfloat));
        std::memcpy(next->m_pCoords, &segment->m_pCoords[from * 4], 4 * sizeof(GLfloat));
        next->m_uEnd = 1;
        m_pSegments->addObject(next);
        segment = next;
    }

    // Only a segment with no points, such as the first one, needs a starting edge. It is built at
    // the last location, with the last width and the current direction, and timed one step back.
    if (segment->m_uEnd == 0) {
        const CCPoint q1 = ccpAdd(m_tLastLocation, ccpRotateByAngle(ccp(-m_fLastWidth, 0), CCPointZero, r));
        const CCPoint q2 = ccpAdd(m_tLastLocation, ccpRotateByAngle(ccp(m_fLastWidth, 0), CCPointZero, r));
        storePoint(segment, 0, q1, q2, m_fTexVPos, m_fCurTime - m_fDelta);
        segment->m_uEnd = 1;
    }

    storePoint(segment, segment->m_uEnd, p1, p2, v, m_fCurTime);
    segment->m_uEnd += 1;

    // The new point becomes the start of the next edge.
    m_fTexVPos = v;
    m_tLastLocation = location;
    m_tLastPoint1 = p1;
    m_tLastPoint2 = p2;
    m_fLastWidth = half;
}

void CCRibbon::draw()
{
    if (!m_pSegments || m_pSegments->count() == 0)
        return;
    // Segments enable the colour array when they need per-point colours. It starts disabled so
    // that segments drawn at time 0 use the single colour.
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, m_pTexture ? m_pTexture->getName() : 0);

    // A non-default blend function is set only for this node and reset afterwards.
    const bool newBlend = m_tBlendFunc != ccBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    if (newBlend)
        glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    for (CCRibbonSegment* segment : *m_pSegments)
        segment->draw(m_fCurTime, m_fFadeTime, m_tColor);

    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
    // A segment drawn at time 0 leaves its colour behind.
    glColor4ub(255, 255, 255, 255);
    // Enabled again whether or not any segment enabled it.
    glEnableClientState(GL_COLOR_ARRAY);
}

}  // namespace core2d
