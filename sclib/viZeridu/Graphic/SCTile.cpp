/*
 * Draws one textured quad while caching its vertex and texture coordinates; setters mark them
 * dirty and draw recomputes them lazily. A new cut rectangle dirties both sets; a new draw point,
 * transform or canvas size dirties only the vertices. Texture coordinates come from the cut
 * rectangle over the texture's pixel size, and vertices come from the canvas height and a table of
 * eight transform codes. Both feed a four-vertex triangle strip. An asynchronous load stores the
 * callback target, lets the image loader call back, takes the texture and then notifies the
 * target.
 */
#include "SCTile.h"

#include <GLES/gl.h>

#include <cmath>

#include "CCTexture2D.h"
#include "SCAsyncLoadImage.h"
#include "ccUtils.h"

using core2d::CCObject;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using core2d::CCTexture2D;

namespace VIZeridu {

namespace {

// A texture pixel as a coordinate, held inside the texture.
float clampedCoordinate(float value, float extent)
{
    // Example: extent 64 maps 16 to 0.25, and clamps 80 to 1 and -4 to 0.
    if (value <= 0)
        return 0;
    if (value >= extent)
        return 1;
    return value / extent;
}

}  // namespace

SCTile::SCTile()
{
    // m_color's in-class white is already set when this runs, so all four corners start white.
    for (auto& c : m_colors)
        c = m_color;
}

SCTile::~SCTile() = default;

void SCTile::setTexture(CCTexture2D* texture)
{
    m_pTexture = texture;
}

void SCTile::setColor(const core2d::ccColor4B& color)
{
    m_color = color;
    for (auto& c : m_colors)
        c = color;
}

void SCTile::setCutRect(const CCRect& rect)
{
    // An unchanged rectangle keeps the cached coordinates.
    if (CCRect::CCRectEqualToRect(rect, m_cutRect))
        return;
    m_cutRect = rect;
    m_bTexCoordsDirty = true;
    m_bVerticesDirty = true;
}

void SCTile::setDrawAt(const CCPoint& point)
{
    if (CCPoint::CCPointEqualToPoint(point, m_drawAt))
        return;
    // Texture coordinates do not depend on where the quad is drawn, so only the vertices are
    // marked.
    m_drawAt = point;
    m_bVerticesDirty = true;
}

void SCTile::setTransform(unsigned int code)
{
    if (code == m_transform)
        return;
    m_transform = code;
    m_bVerticesDirty = true;
}

void SCTile::setCanvasSize(const CCSize& size)
{
    if (CCSize::CCSizeEqualToSize(size, m_canvasSize))
        return;
    m_canvasSize = size;
    m_bVerticesDirty = true;
}

void SCTile::draw()
{
    if (!m_pTexture)
        return;
    if (m_bTexCoordsDirty) {
        // Uses the texture's power-of-two pixel size, so the cut rectangle is in pixels of the
        // padded texture.
        calculateTextureCoordinates(m_pTexture, m_cutRect);
        m_bTexCoordsDirty = false;
    }
    if (m_bVerticesDirty) {
        // The quad is drawn at the cut rectangle's size; scaling is not applied.
        calculateRenderCoordinates(m_canvasSize, CCRect(m_drawAt.x, m_drawAt.y, m_cutRect.size.width,
                                                        m_cutRect.size.height), m_transform);
        m_bVerticesDirty = false;
    }
    render(m_pTexture);
}

void SCTile::calculateTextureCoordinates(CCTexture2D* texture, const CCRect& rect)
{
    if (!texture)
        return;
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    const float left = clampedCoordinate(rect.origin.x, wide);
    const float right = clampedCoordinate(rect.origin.x + rect.size.width, wide);
    // The image's y grows downward, so the bottom edge comes from y + height.
    const float bottom = clampedCoordinate(rect.origin.y + rect.size.height, high);
    const float top = clampedCoordinate(rect.origin.y, high);
    const float coords[8] = {left, bottom, right, bottom, left, top, right, top};
    for (int i = 0; i < 8; ++i)
        m_texCoords[i] = coords[i];
}

void SCTile::calculateRenderCoordinates(const CCSize& canvasSize, const CCRect& rect, unsigned int code)
{
    const float w = rect.size.width;
    const float h = rect.size.height;
    const float L = rect.origin.x;
    // Turns downward y into upward y. Example: canvas height 480 and draw point y 100 give T =
    // 380; a height of 32 gives B = 348.
    const float T = canvasSize.height - rect.origin.y;
    const float R = L + w, B = T - h;    // upright and mirrored
    // In a quarter turn, the cut width runs vertically and its height runs horizontally.
    const float Rq = L + h, Bq = T - w;  // quarter turns swap the sides
    // Corners c0..c3 of the cut rectangle: (left, bottom), (right, bottom), (left, top), (right, top).
    const float table[8][8] = {
        {L, B, R, B, L, T, R, T},
        {L, T, R, T, L, B, R, B},
        {R, B, L, B, R, T, L, T},
        {R, T, L, T, R, B, L, B},
        {Rq, T, Rq, Bq, L, T, L, Bq},
        {L, T, L, Bq, Rq, T, Rq, Bq},
        {Rq, Bq, Rq, T, L, Bq, L, T},
        {L, Bq, L, T, Rq, Bq, Rq, T},
    };
    // Codes above 7 leave the previous vertices in place.
    if (code > 7)
        return;
    for (int i = 0; i < 8; ++i)
        m_vertices[i] = table[code][i];
}

void SCTile::render(CCTexture2D* texture)
{
    if (!texture)
        return;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glVertexPointer(2, GL_FLOAT, 0, m_vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors);
    glTexCoordPointer(2, GL_FLOAT, 0, m_texCoords);
    // The strip order c0, c1, c2, c3 (bottom-left, bottom-right, top-left, top-right) forms the
    // quad's two triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void SCTile::loadTextureAsync(const char* path, CCObject* target, core2d::SEL_CallFuncO selector, int keepMode)
{
    // A single slot: a second call before the first load arrives replaces the target and selector.
    m_pLoadTarget = target;
    m_pLoadSelector = selector;
    SCAsyncLoadImage::getSingleton()->loadImage(path, this, callfuncO_selector(SCTile::loadTextureCompleteCallback),
                                                keepMode);
}

void SCTile::loadTextureCompleteCallback(CCObject* object)
{
    // An object that is not a texture is ignored, and the target is not told.
    CCTexture2D* texture = dynamic_cast<CCTexture2D*>(object);
    if (!texture)
        return;
    setTexture(texture);
    if (m_pLoadTarget && m_pLoadSelector)
        (m_pLoadTarget->*m_pLoadSelector)(this);
}

unsigned int SCTile::transformMirror(unsigned int code)
{
    // Swaps 0 with 2, 1 with 3, 4 with 5 and 6 with 7.
    static const unsigned int mirror[8] = {2, 3, 0, 1, 5, 4, 7, 6};
    return code > 7 ? 0 : mirror[code];
}

int SCTile::convertXWithTransform(float x, const CCSize& size, unsigned int code)
{
    const bool quarterTurn = code >= 4 && code <= 7;
    // Example: x = 10 with a cut width of 32 gives -42; quarter turns use the height instead,
    // since the sides are swapped.
    return core2d::ccTruncatedInt(-x - (quarterTurn ? size.height : size.width));
}

}  // namespace VIZeridu
