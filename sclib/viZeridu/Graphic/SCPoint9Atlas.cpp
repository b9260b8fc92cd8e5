/*
 * Builds a nine-piece skin from an image and a text file of rectangles. initWithFile loads the
 * image through the shared texture cache and turns each rectangle into a quad, with texture
 * coordinates inset by half a texel, appended to a texture atlas. setRect measures the corner
 * quads' current sizes and uses layoutPieces to find where all nine pieces go over a target with y
 * upward. It then rewrites only each quad's vertex positions through setQuadVerticesWithRect, so
 * texture coordinates and colours stay as loaded. setRect acts only once exactly nine quads exist,
 * and draw sends every quad in one atlas call.
 */
#include "SCPoint9Atlas.h"

#include <cmath>

#include "CCGeometryText.h"
#include "CCTexture2D.h"
#include "CCTextureAtlas.h"
#include "CCTextureCache.h"
#include "SCInputStream.h"

using core2d::CCRect;
using core2d::ccV3F_C4B_T2F_Quad;

namespace VIZeridu {

namespace {

constexpr int kLineBuffer = 1024;
// The atlas's starting capacity, and also the capacity asked for when a full atlas has no quads
// yet.
constexpr unsigned int kSkinCapacity = 9;

// Filled field by field: sizes measured from an untrusted file may be NaN, which the
// rectangle's checked constructor would refuse with an abort.
CCRect rectOf(float x, float y, float width, float height)
{
    CCRect rect;
    rect.origin.x = x;
    rect.origin.y = y;
    rect.size.width = width;
    rect.size.height = height;
    return rect;
}

float quadWidth(const ccV3F_C4B_T2F_Quad& q)
{
    // Taken from vertex positions, not texture coordinates; the absolute value makes it work both
    // for quads fresh from quadForRect and for quads already placed by setQuadVerticesWithRect.
    return std::trunc(std::fabs(q.tr.vertices.x - q.tl.vertices.x));
}

float quadHeight(const ccV3F_C4B_T2F_Quad& q)
{
    // After quadForRect, bl lies below tl in y-down pixels, so the difference is negative; after
    // setQuadVerticesWithRect it is positive; fabs gives h either way.
    return std::trunc(std::fabs(q.tl.vertices.y - q.bl.vertices.y));
}

}  // namespace

SCPoint9Atlas::SCPoint9Atlas() = default;
SCPoint9Atlas::~SCPoint9Atlas() = default;

std::vector<CCRect> SCPoint9Atlas::readRectangles(SCInputStream& stream)
{
    std::vector<CCRect> rects;
    char line[kLineBuffer];
    while (stream.readLine(line, kLineBuffer))
        rects.push_back(core2d::CCRectFromString(line));
    return rects;
}

ccV3F_C4B_T2F_Quad SCPoint9Atlas::quadForRect(const CCRect& rect, float wide, float high)
{
    const float x = rect.origin.x, y = rect.origin.y;
    const float w = rect.size.width, h = rect.size.height;
    // Half a texel inside every edge, so linear filtering never reads the next piece.
    const float left = (2 * x + 1) / (2 * wide);
    const float right = left + (2 * w - 2) / (2 * wide);
    const float top = (2 * y + 1) / (2 * high);
    const float bottom = top + (2 * h - 2) / (2 * high);
    const core2d::ccColor4B white = {255, 255, 255, 255};
    ccV3F_C4B_T2F_Quad quad;
    // Vertex positions are texture pixels with y growing downward, matching the rectangle file;
    // setRect later replaces them.
    quad.tl = {{x, y, 0}, white, {left, top}};
    quad.bl = {{x, y + h, 0}, white, {left, bottom}};
    quad.tr = {{x + w, y, 0}, white, {right, top}};
    quad.br = {{x + w, y + h, 0}, white, {right, bottom}};
    return quad;
}

bool SCPoint9Atlas::initWithFile(const char* imagePath, const char* rectFilePath)
{
    // Cleared first so that a missing path or image leaves setRect and draw doing nothing.
    m_pTextureAtlas = nullptr;
    if (!imagePath || !rectFilePath)
        return false;
    core2d::CCTexture2D* texture = core2d::CCTextureCache::sharedTextureCache()->addImage(imagePath, 0);
    if (!texture)
        return false;
    // Linear filtering is what the half-texel inset in quadForRect is made for.
    texture->setAntiAliasTexParameters();
    m_pTextureAtlas = core2d::CCRefPtr<core2d::CCTextureAtlas>::adopt(new core2d::CCTextureAtlas());
    if (!m_pTextureAtlas->initWithTexture(texture, kSkinCapacity))
        return false;

    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    SCInputStream stream{SCString(rectFilePath)};
    for (const CCRect& rect : readRectangles(stream)) {
        // A full atlas doubles, for example 9 to 18 to 36; if resizing fails, the remaining
        // rectangles are dropped and the quads read so far are kept.
        const unsigned int total = m_pTextureAtlas->getTotalQuads();
        if (total == m_pTextureAtlas->getCapacity() &&
            !m_pTextureAtlas->resizeCapacity(total ? total * 2 : kSkinCapacity))
            break;
        const ccV3F_C4B_T2F_Quad quad = quadForRect(rect, wide, high);
        // Inserting at the current total appends, so quad indices follow line order in the file.
        m_pTextureAtlas->insertQuad(&quad, total);
    }
    // True even when the file gave no rectangles.
    return true;
}

void SCPoint9Atlas::layoutPieces(const ccV3F_C4B_T2F_Quad* quads, const CCRect& target, CCRect placed[kPieceCount])
{
    const float X = target.origin.x, Y = target.origin.y;
    const float Wt = target.size.width, Ht = target.size.height;
    // Only the top-left, top-right and bottom-left quads are measured: they give the left column
    // width, the right column width, the top row height and the bottom row height.
    const float wL = quadWidth(quads[kTopLeft]);
    const float hT = quadHeight(quads[kTopLeft]);
    const float wR = quadWidth(quads[kTopRight]);
    const float hB = quadHeight(quads[kBottomLeft]);
    // Absolute: a target smaller than its corners still gets edges of positive size.
    const float wM = std::trunc(std::fabs(Wt - wL - wR));
    const float hM = std::trunc(std::fabs(Ht - hT - hB));
    const float right = X + Wt - wR;
    // Pieces extend downward from their corner, so this is the top edge of the bottom row.
    // Example: Y = 100, Ht = 40, hB = 8 gives 68, reaching down to 60 = Y - Ht.
    const float bottom = Y - Ht + hB;
    placed[kTopLeft] = rectOf(X, Y, wL, hT);
    placed[kTopRight] = rectOf(right, Y, wR, hT);
    placed[kBottomLeft] = rectOf(X, bottom, wL, hB);
    placed[kBottomRight] = rectOf(right, bottom, wR, hB);
    placed[kLeft] = rectOf(X, Y - hT, wL, hM);
    placed[kTop] = rectOf(X + wL, Y, wM, hT);
    placed[kBottom] = rectOf(X + wL, bottom, wM, hB);
    placed[kRight] = rectOf(right, Y - hT, wR, hM);
    placed[kCentre] = rectOf(X + wL, Y - hT, wM, hM);
}

void SCPoint9Atlas::setRect(const CCRect& target)
{
    if (!m_pTextureAtlas || m_pTextureAtlas->getTotalQuads() != kPieceCount)
        return;
    CCRect placed[kPieceCount];
    layoutPieces(m_pTextureAtlas->getQuads(), target, placed);
    // Each Piece value is also the quad's index in the atlas, so the file's rectangles must come
    // in the enum's column order.
    for (Piece piece : {kTopLeft, kTopRight, kBottomLeft, kBottomRight, kLeft, kTop, kBottom, kRight, kCentre})
        setQuadVerticesWithRect(piece, placed[piece]);
}

void SCPoint9Atlas::setQuadVerticesWithRect(unsigned int index, const CCRect& rect)
{
    if (!m_pTextureAtlas || index >= m_pTextureAtlas->getTotalQuads())
        return;
    // A copy of the stored quad keeps its colours and texture coordinates; only the vertices below
    // are replaced.
    ccV3F_C4B_T2F_Quad quad = m_pTextureAtlas->getQuads()[index];
    const float x = rect.origin.x, y = rect.origin.y;
    const float w = rect.size.width, h = rect.size.height;
    quad.tl.vertices = {x, y, 0};
    quad.tr.vertices = {x + w, y, 0};
    // y is upward here, so the lower edge is y - h, unlike the y + h of quadForRect.
    quad.bl.vertices = {x, y - h, 0};
    quad.br.vertices = {x + w, y - h, 0};
    m_pTextureAtlas->updateQuad(&quad, index);
}

void SCPoint9Atlas::draw()
{
    if (m_pTextureAtlas)
        m_pTextureAtlas->drawQuads();
}

}  // namespace VIZeridu
