/*
 * Shows part of a sprite, either as a triangle fan swept around the anchor point or as a
 * four-vertex strip that grows from one edge. setPercentage clamps the value and calls
 * updateProgress, which picks updateRadial or updateBar by type. Both builders work in the
 * sprite's texture coordinates and turn each one into a node-space position through setVertex and
 * vertexFromTexCoord. The vertex array is shared state: setType, setSprite and initWithTexture
 * drop it, and the next percentage change rebuilds it, with colours from updateColor. draw passes
 * the array to fixed-function GL and puts back the default blend function if it changed it.
 */
#include "CCProgressTimer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <new>

#include "CCPointExtension.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace core2d {

namespace {

constexpr int kCornerCount = 4;
// Unit corners of the sweep, in the order it passes them.
constexpr float kCornersCCW[kCornerCount][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr float kCornersCW[kCornerCount][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};

}  // namespace

CCProgressTimer::CCProgressTimer() = default;

CCProgressTimer::~CCProgressTimer() = default;

CCProgressTimer* CCProgressTimer::progressWithFile(const char* path)
{
    CCProgressTimer* timer = new CCProgressTimer();
    // Only a successful init hands the object to autorelease; otherwise it is deleted here and
    // null is returned.
    if (timer->initWithFile(path)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

CCProgressTimer* CCProgressTimer::progressWithTexture(CCTexture2D* texture)
{
    CCProgressTimer* timer = new CCProgressTimer();
    if (timer->initWithTexture(texture)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool CCProgressTimer::initWithFile(const char* path)
{
    // A null texture from the cache makes initWithTexture answer false.
    return initWithTexture(CCTextureCache::sharedTextureCache()->addImage(path, 0));
}

bool CCProgressTimer::initWithTexture(CCTexture2D* texture)
{
    // A null texture is refused before any sprite is made from it.
    CCSprite* sprite = texture ? CCSprite::spriteWithTexture(texture) : nullptr;
    if (!sprite)
        return false;
    m_pSprite = sprite;
    // The percentage is reset without a rebuild, and any earlier shape is dropped, so nothing is
    // drawn until setPercentage receives a value other than 0.
    m_fPercentage = 0;
    freeVertexData();
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(m_pSprite->getContentSize());
    m_eType = kCCProgressTimerTypeRadialCCW;
    return true;
}

void CCProgressTimer::setPercentage(float percentage)
{
    // The raw value is compared before clamping: at 100, each call with 150 rebuilds the shape
    // while the percentage stays 100.
    if (m_fPercentage == percentage)
        return;
    m_fPercentage = clampf(percentage, 0, 100);
    updateProgress();
}

void CCProgressTimer::setType(CCProgressTimerType type)
{
    if (type == m_eType)
        return;
    // Sweeps and bars use different vertex counts and fixed vertices, so the old array cannot be
    // reused.
    freeVertexData();
    m_eType = type;
}

void CCProgressTimer::setSprite(CCSprite* sprite)
{
    if (sprite == m_pSprite)
        return;
    // A null sprite is accepted; updateProgress and draw then do nothing.
    m_pSprite = sprite;
    if (m_pSprite)
        setContentSize(m_pSprite->getContentSize());
    freeVertexData();
}

void CCProgressTimer::freeVertexData()
{
    // The count is reset together with the array, so updateColor and draw never see a count
    // without its array.
    m_pVertexData.reset();
    m_nVertexDataCount = 0;
}

void CCProgressTimer::updateProgress()
{
    // Without a sprite there is no frame to measure. Types outside the six cases match no case and
    // build nothing.
    if (!m_pSprite)
        return;
    switch (m_eType) {
    case kCCProgressTimerTypeRadialCCW:
    case kCCProgressTimerTypeRadialCW:
        updateRadial();
        break;
    case kCCProgressTimerTypeHorizontalBarLR:
    case kCCProgressTimerTypeHorizontalBarRL:
    case kCCProgressTimerTypeVerticalBarBT:
    case kCCProgressTimerTypeVerticalBarTB:
        updateBar();
        break;
    }
}

// -- geometry --

CCProgressTimer::Frame CCProgressTimer::spriteFrame()
{
    // The texture rectangle is taken with min and max of the quad's corner coordinates, so it
    // stays ordered whichever way those coordinates run. The size is the quad's width and height
    // in node space.
    const ccV3F_C4B_T2F_Quad quad = m_pSprite->getQuad();
    Frame frame;
    frame.min = ccp(std::min(quad.bl.texCoords.u, quad.br.texCoords.u),
                    std::min(quad.tl.texCoords.v, quad.bl.texCoords.v));
    frame.max = ccp(std::max(quad.bl.texCoords.u, quad.br.texCoords.u),
                    std::max(quad.tl.texCoords.v, quad.bl.texCoords.v));
    frame.size = CCSize(quad.br.vertices.x - quad.bl.vertices.x, quad.tl.vertices.y - quad.bl.vertices.y);
    return frame;
}

// Texture rows run downwards while the node's y runs upwards: the texture's top is the
// shape's top edge.
CCPoint CCProgressTimer::vertexFromTexCoord(const Frame& frame, const CCPoint& texCoord)
{
    // Without a texture every vertex is placed at the origin.
    if (!m_pSprite->getTexture())
        return CCPointZero;
    // Maps the texture rectangle linearly onto the quad's size, with y inverted. For u from 0.2 to
    // 0.6 and a width of 100, u 0.4 gives x 50. A v at frame.min.y gives the full height, and a v
    // at frame.max.y gives 0.
    return ccp((texCoord.x - frame.min.x) * frame.size.width / (frame.max.x - frame.min.x),
               frame.size.height * (1 - (texCoord.y - frame.min.y) / (frame.max.y - frame.min.y)));
}

CCPoint CCProgressTimer::boundaryTexCoord(const Frame& frame, int corner)
{
    // Indices outside 0..3 and bar types give the origin.
    if (corner < 0 || corner >= kCornerCount)
        return CCPointZero;
    const float(*corners)[2] = nullptr;
    if (m_eType == kCCProgressTimerTypeRadialCCW)
        corners = kCornersCCW;
    else if (m_eType == kCCProgressTimerTypeRadialCW)
        corners = kCornersCW;
    else
        return CCPointZero;
    // Scales the unit corner into the frame. With the CCW table, corner 1 (0, 1) is the texture's
    // left column at its bottom row, which vertexFromTexCoord places at the shape's lower-left.
    return ccp(frame.min.x + corners[corner][0] * (frame.max.x - frame.min.x),
               frame.min.y + corners[corner][1] * (frame.max.y - frame.min.y));
}

void CCProgressTimer::setVertex(int index, const Frame& frame, const CCPoint& texCoord)
{
    // The index must lie inside the current array; both builders size the array before writing.
    ccV2F_C4B_T2F& vertex = m_pVertexData[index];
    const CCPoint position = vertexFromTexCoord(frame, texCoord);
    // The position always comes from the unflipped coordinate, so the shape stays in place and
    // only the image inside it mirrors.
    vertex.vertices = {position.x, position.y};
    CCPoint uv = texCoord;
    // Mirrors within the frame, not the whole texture: with u from 0.2 to 0.6, 0.3 becomes 0.5.
    if (m_pSprite->isFlipX())
        uv.x = frame.max.x + frame.min.x - uv.x;
    if (m_pSprite->isFlipY())
        uv.y = frame.max.y + frame.min.y - uv.y;
    vertex.texCoords = {uv.x, uv.y};
}

// A fan from the centre: the top, every corner the sweep has passed, and the point where the
// sweep's hand meets the edge.
void CCProgressTimer::updateRadial()
{
    const Frame frame = spriteFrame();
    const float alpha = m_fPercentage / 100.f;
    const CCPoint range = ccpSub(frame.max, frame.min);
    // The centre is the anchor point mapped into the texture rectangle, so moving the anchor moves
    // the sweep's centre. top lies straight above it on the top edge.
    const CCPoint mid = ccpAdd(ccpCompMult(getAnchorPoint(), range), frame.min);
    const CCPoint top = ccp(mid.x, frame.min.y);
    // Turning by 1 - alpha of a full turn equals turning by alpha the opposite way, so the CW and
    // CCW types mirror each other.
    const float turns = m_eType == kCCProgressTimerTypeRadialCW ? alpha : 1 - alpha;
    const CCPoint hand = ccpRotateByAngle(top, mid, 2 * static_cast<float>(M_PI) * turns);

    int index = 0;
    CCPoint hit = top;
    // A full sweep passes all four corners and ends back at top, which gives seven vertices. At 0
    // percent index stays 0, and the fan is mid, top, top, which covers no area.
    if (alpha == 1) {
        index = kCornerCount;
    } else if (alpha != 0) {
        float nearest = FLT_MAX;
        // Edges between consecutive corners; the top edge is split at its middle into the
        // first and the last edge, where the sweep starts and ends.
        for (int i = 0; i <= kCornerCount; ++i) {
            // Edge i runs from corner i-1 to corner i, with indices wrapping; corner 3 and corner
            // 0 are joined through the top edge.
            CCPoint edgeA = boundaryTexCoord(frame, i % kCornerCount);
            CCPoint edgeB = boundaryTexCoord(frame, (i + kCornerCount - 1) % kCornerCount);
            if (i == 0)
                edgeB = ccpMidpoint(edgeA, edgeB);
            else if (i == kCornerCount)
                edgeA = ccpMidpoint(edgeA, edgeB);
            float s = 0, u = 0;
            // s is the crossing's position along the edge, and u its position along the line from
            // mid through hand. Parallel lines give no crossing.
            if (!ccpLineIntersect(edgeA, edgeB, mid, hand, &s, &u))
                continue;
            // The two top halves lie on one line, so a crossing there must fall on the half
            // itself; without this check a crossing on one half would count for the other.
            if ((i == 0 || i == kCornerCount) && !(s >= 0 && s <= 1))
                continue;
            // Seen from inside the rectangle, the nearest forward crossing is where the ray first
            // leaves it, so the side edges need no segment test. index is then the number of
            // corners the sweep has passed.
            if (u >= 0 && u < nearest) {
                nearest = u;
                index = i;
            }
        }
        // The crossing point: a nearest of 0.5 puts hit halfway from mid to hand.
        hit = ccpAdd(mid, ccpMult(ccpSub(hand, mid), nearest));
    }

    // The fan holds mid, top, each passed corner and hit, so three plus the corner count. If the
    // hand crosses edge 2, corners 0 and 1 are passed and five vertices are drawn.
    const int count = index + 3;
    // The array is rebuilt only when the number of passed corners changes. Otherwise only the last
    // vertex moves, and the fixed vertices and colours from the earlier build are kept.
    if (count != m_nVertexDataCount || !m_pVertexData) {
        m_pVertexData.reset(new (std::nothrow) ccV2F_C4B_T2F[count]());
        // If allocation fails, the timer is left with no shape.
        if (!m_pVertexData) {
            m_nVertexDataCount = 0;
            return;
        }
        m_nVertexDataCount = count;
        updateColor();
        setVertex(0, frame, mid);
        setVertex(1, frame, top);
        for (int i = 0; i < index; ++i)
            setVertex(i + 2, frame, boundaryTexCoord(frame, i));
    }
    setVertex(m_nVertexDataCount - 1, frame, hit);
}

// A strip of four vertices: two fixed on the edge the bar grows from, two moving with it.
void CCProgressTimer::updateBar()
{
    const Frame frame = spriteFrame();
    const float alpha = m_fPercentage / 100.f;
    const float beta = 1 - alpha;
    const CCPoint& lo = frame.min;
    const CCPoint& hi = frame.max;

    // The fixed pair and the colours are written once for each array. Freeing the array (setType,
    // setSprite) brings the code back here.
    if (!m_pVertexData) {
        m_pVertexData.reset(new (std::nothrow) ccV2F_C4B_T2F[4]());
        if (!m_pVertexData)
            return;
        m_nVertexDataCount = 4;
        // Each type fixes the two vertices on the edge it grows from; the other two indices follow
        // the percentage below. Here lo.y is the texture's top row.
        switch (m_eType) {
        case kCCProgressTimerTypeHorizontalBarLR:
            setVertex(0, frame, ccp(lo.x, lo.y));
            setVertex(1, frame, ccp(lo.x, hi.y));
            break;
        case kCCProgressTimerTypeHorizontalBarRL:
            setVertex(2, frame, ccp(hi.x, hi.y));
            setVertex(3, frame, ccp(hi.x, lo.y));
            break;
        case kCCProgressTimerTypeVerticalBarBT:
            setVertex(1, frame, ccp(lo.x, hi.y));
            setVertex(3, frame, ccp(hi.x, hi.y));
            break;
        case kCCProgressTimerTypeVerticalBarTB:
            setVertex(0, frame, ccp(lo.x, lo.y));
            setVertex(2, frame, ccp(hi.x, lo.y));
            break;
        default:
            break;
        }
        updateColor();
    }

    switch (m_eType) {
    case kCCProgressTimerTypeHorizontalBarLR: {
        // At 25 percent, with u from 0 to 1, the moving edge sits at 0.25.
        const float x = lo.x + alpha * (hi.x - lo.x);
        setVertex(3, frame, ccp(x, hi.y));
        setVertex(2, frame, ccp(x, lo.y));
        break;
    }
    case kCCProgressTimerTypeHorizontalBarRL: {
        // Growing from the right, the moving edge sits at the remaining fraction: 25 percent puts
        // it at 0.75.
        const float x = lo.x + beta * (hi.x - lo.x);
        setVertex(1, frame, ccp(x, lo.y));
        setVertex(0, frame, ccp(x, hi.y));
        break;
    }
    case kCCProgressTimerTypeVerticalBarBT: {
        // lo.y is the top row, so growing from the bottom moves the free edge from hi.y towards
        // lo.y.
        const float y = lo.y + beta * (hi.y - lo.y);
        setVertex(0, frame, ccp(lo.x, y));
        setVertex(2, frame, ccp(hi.x, y));
        break;
    }
    case kCCProgressTimerTypeVerticalBarTB: {
        const float y = lo.y + alpha * (hi.y - lo.y);
        setVertex(1, frame, ccp(lo.x, y));
        setVertex(3, frame, ccp(hi.x, y));
        break;
    }
    default:
        break;
    }
}

// The sprite's colour and opacity on every vertex; a premultiplied texture needs the colour
// scaled by the opacity as well, or a fading timer would brighten instead of fade.
void CCProgressTimer::updateColor()
{
    // Colours go to every vertex of the current array, so the builders call this only after
    // allocating it.
    if (!m_pVertexData || !m_pSprite)
        return;
    const ccColor3B color = m_pSprite->getColor();
    const GLubyte opacity = m_pSprite->getOpacity();
    ccColor4B vertexColor = {color.r, color.g, color.b, opacity};
    CCTexture2D* texture = m_pSprite->getTexture();
    // At full opacity the scaling would leave the colour unchanged, so it is skipped.
    if (texture && texture->getHasPremultipliedAlpha() && opacity < 255) {
        // Integer arithmetic truncates: colour 200 at opacity 128 gives 25600 / 255 = 100.
        vertexColor.r = static_cast<GLubyte>(color.r * opacity / 255);
        vertexColor.g = static_cast<GLubyte>(color.g * opacity / 255);
        vertexColor.b = static_cast<GLubyte>(color.b * opacity / 255);
    }
    for (int i = 0; i < m_nVertexDataCount; ++i)
        m_pVertexData[i].colors = vertexColor;
}

void CCProgressTimer::draw()
{
    if (!m_pVertexData || !m_pSprite)
        return;
    const ccBlendFunc blend = m_pSprite->getBlendFunc();
    // A blend function is set only when the sprite's differs from the default, and the default is
    // restored after drawing.
    const bool newBlend = blend.src != CC_BLEND_SRC || blend.dst != CC_BLEND_DST;
    if (newBlend)
        glBlendFunc(blend.src, blend.dst);

    CCTexture2D* texture = m_pSprite->getTexture();
    glBindTexture(GL_TEXTURE_2D, texture ? texture->getName() : 0);
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    // All three pointers walk the one interleaved array, with the vertex size as stride.
    const char* base = reinterpret_cast<const char*>(m_pVertexData.get());
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(ccV2F_C4B_T2F, vertices));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV2F_C4B_T2F, texCoords));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV2F_C4B_T2F, colors));
    // Types from the first bar type upwards draw as a strip; the sweeps draw as a fan around
    // vertex 0.
    const bool bar = m_eType >= kCCProgressTimerTypeHorizontalBarLR;
    glDrawArrays(bar ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN, 0, m_nVertexDataCount);

    if (newBlend)
        glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

}  // namespace core2d
