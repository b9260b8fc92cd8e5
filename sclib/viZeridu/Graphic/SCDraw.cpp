/*
 * Draws filled and outlined rectangles, lines and whole textures with fixed-function GL calls,
 * scaling by the content scale factor as each helper does. It also keeps a file-level stack of
 * scissor regions: each push intersects with the region in force, and each pop restores it. The
 * scissor test is on exactly while the stack is non-empty.
 */
#include "SCDraw.h"

#include <GLES/gl.h>

#include <vector>

#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCTexture2D.h"
#include "SCRect.h"

using core2d::CCDirector;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::ccColor4B;

namespace VIZeridu {

namespace {

// The back entry's rect is the region that a new push is intersected with.
std::vector<stScissor> s_scissors;

float contentScale()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

void applyScissor(const CCRect& rect)
{
    if (core2d::CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView()) {
        view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        return;
    }
    // Without a view (off-screen work) the box is set the way the view would set it.
    glScissor(static_cast<GLint>(rect.origin.x), static_cast<GLint>(rect.origin.y),
              static_cast<GLsizei>(rect.size.width), static_cast<GLsizei>(rect.size.height));
}

void setColor(const ccColor4B& c)
{
    glColor4ub(c.r, c.g, c.b, c.a);
}

}  // namespace

void SCDraw::drawRecttangle(const CCRect& rect, const ccColor4B& color)
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Plain alpha blending for the untextured fill; texturing is off because only vertex colours
    // are drawn.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const float x = rect.origin.x, y = rect.origin.y;
    const float w = rect.size.width, h = rect.size.height;
    // Triangle-strip order is lower-left, lower-right, upper-left, upper-right. At scale 2, rect
    // (10,20,30,40) spans x 20 to 80 and y 40 to 120.
    GLfloat vertices[8] = {x, y, x + w, y, x, y + h, x + w, y + h};
    const float scale = contentScale();
    if (scale != 1)
        for (GLfloat& v : vertices)
            v *= scale;
    const ccColor4B colors[4] = {color, color, color, color};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Puts back texturing and the one, one-minus-source-alpha blend for the draws that follow.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void SCDraw::drawPolygon(const CCRect& rect, const ccColor4B& color, float lineWidth)
{
    glLineWidth(lineWidth);
    setColor(color);
    const float x = rect.origin.x, y = rect.origin.y;
    const float w = rect.size.width, h = rect.size.height;
    const CCPoint corners[4] = {CCPoint(x, y), CCPoint(x + w, y), CCPoint(x + w, y + h), CCPoint(x, y + h)};
    // Closed, so the fourth corner joins the first.
    core2d::ccDrawPoly(corners, 4, true);
}

void SCDraw::drawLine(const CCPoint& from, const CCPoint& to, const ccColor4B& color, float lineWidth)
{
    const float scale = contentScale();
    // Only the width is scaled here: 1.5 at scale 2 gives 3.
    glLineWidth(scale != 1 ? lineWidth * scale : lineWidth);
    setColor(color);
    core2d::ccDrawLine(from, to);
}

void SCDraw::drawTextureAtPoint(core2d::CCTexture2D* texture, const CCPoint& point, const ccColor4B& color,
                                bool flipped)
{
    if (!texture)
        return;
    const float scale = contentScale();
    const float x = scale != 1 ? point.x * scale : point.x;
    const float y = scale != 1 ? point.y * scale : point.y;
    const core2d::CCSize size = texture->getContentSizeInPixels();
    // The size is already in pixels, so only the point is scaled.
    const float W = size.width, H = size.height;
    const GLfloat upright[12] = {x, y, 0, x + W, y, 0, x, y + H, 0, x + W, y + H, 0};
    const GLfloat mirrored[12] = {x + W, y, 0, x, y, 0, x + W, y + H, 0, x, y + H, 0};
    const float s = texture->getMaxS(), t = texture->getMaxT();
    // The bottom vertices take t = maxT and the top ones t = 0; maxS and maxT keep sampling inside
    // the texture's content area.
    const GLfloat coordinates[8] = {0, t, s, t, 0, 0, s, 0};
    const ccColor4B colors[4] = {color, color, color, color};
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glVertexPointer(3, GL_FLOAT, 0, flipped ? mirrored : upright);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glTexCoordPointer(2, GL_FLOAT, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void SCDraw::pushScissor(const CCRect& rect)
{
    const bool first = s_scissors.empty();
    if (first)
        glEnable(GL_SCISSOR_TEST);
    // A first push has CCRectZero as its parent. When the overlap is empty, a first push applies
    // rect itself with bSet true, while a nested push records rect with bSet false.
    const CCRect current = first ? core2d::CCRectZero : s_scissors.back().rect;
    const CCRect overlap = SCRect::CCRectIntersection(rect, current);
    if (CCRect::CCRectEqualToRect(overlap, core2d::CCRectZero)) {
        // A nested region outside its parent leaves the parent's clip in force.
        if (first)
            applyScissor(rect);
        s_scissors.push_back(stScissor{first, rect});
        return;
    }
    // Example: inside (0,0,100,100), pushing (50,50,100,100) applies and records (50,50,50,50).
    s_scissors.push_back(stScissor{true, overlap});
    applyScissor(overlap);
}

void SCDraw::popScissor()
{
    if (s_scissors.empty())
        return;
    const bool wasSet = s_scissors.back().bSet;
    s_scissors.pop_back();
    if (s_scissors.empty())
        glDisable(GL_SCISSOR_TEST);
    else if (wasSet)
        applyScissor(s_scissors.back().rect);
}

}  // namespace VIZeridu
