// The node's geometry setters, its cached transforms, the conversions between spaces and the
// per-frame visit.
#include <cmath>

#include "CCCamera.h"
#include "CCConfiguration.h"
#include "CCDirector.h"
#include "CCGrid.h"
#include "CCNode.h"
#include "CCSiblingBatch.h"
#include "CCPointExtension.h"
#include "CCTouch.h"

namespace core2d {

namespace {

// Factor from points to pixels, read from the director on each call. The setters keep each value
// in both units, with pixels being the points times this factor.
float contentScale()
{
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

// Model-view stack slots left free for draw() implementations that push a matrix of their own.
constexpr GLint kStackSlotsForDraw = 4;

// How many matrices visits have pushed on the GL stack right now, and the depth and capacity of
// the stack when the outermost visit began.
GLint s_visitPushes = 0;
// Defaults only until the first outermost visit, which overwrites both with values read from GL
// and from the configuration.
GLint s_stackDepthAtRoot = 1;
GLint s_stackCapacity = 32;

}  // namespace

// -- geometry --

float CCNode::getVertexZ()
{
    // m_fVertexZ is held in pixels: with a factor of 2, setVertexZ(5) stores 10 and this returns 5
    // again.
    return m_fVertexZ / contentScale();
}

void CCNode::setVertexZ(float vertexZ)
{
    m_fVertexZ = vertexZ * contentScale();
}

float CCNode::getRotation()
{
    CCAssert(m_fRotationX == m_fRotationY, "CCNode#rotation. RotationX != RotationY. Don't know which one to return");
    return m_fRotation;
}

void CCNode::setRotation(float rotation)
{
    // Sets the single angle and both axis angles, so the getter's assertion holds until one axis
    // is set on its own.
    m_fRotation = m_fRotationX = m_fRotationY = rotation;
    markTransformsDirty();
}

void CCNode::setRotationX(float rotationX)
{
    m_fRotationX = rotationX;
    markTransformsDirty();
}

void CCNode::setRotationY(float rotationY)
{
    m_fRotationY = rotationY;
    markTransformsDirty();
}

float CCNode::getScale()
{
    CCAssert(m_fScaleX == m_fScaleY, "CCNode#scale. ScaleX != ScaleY. Don't know which one to return");
    return m_fScaleX;
}

void CCNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scale;
    markTransformsDirty();
}

void CCNode::setScaleX(float scaleX)
{
    m_fScaleX = scaleX;
    markTransformsDirty();
}

void CCNode::setScaleY(float scaleY)
{
    m_fScaleY = scaleY;
    markTransformsDirty();
}

void CCNode::setSkewX(float skewX)
{
    m_fSkewX = skewX;
    markTransformsDirty();
}

void CCNode::setSkewY(float skewY)
{
    m_fSkewY = skewY;
    markTransformsDirty();
}

void CCNode::setPosition(const CCPoint& position)
{
    m_tPosition = position;
    const float s = contentScale();
    // The check for exactly one skips the multiply, so the pixel position is a plain copy when
    // points and pixels coincide.
    m_tPositionInPixels = s == 1.0f ? position : ccpMult(position, s);
    markTransformsDirty();
}

void CCNode::setPositionInPixels(const CCPoint& position)
{
    m_tPositionInPixels = position;
    const float s = contentScale();
    // Mirror of setPosition: pixels are the input here, and points are derived by dividing by the
    // factor.
    m_tPosition = s == 1.0f ? position : ccpMult(position, 1.0f / s);
    markTransformsDirty();
}

void CCNode::setPosition(float x, float y)
{
    setPosition(CCPoint(x, y));
}

void CCNode::setPositionX(float x)
{
    // Goes through setPosition so that the pixel position and the dirty marking stay in step.
    setPosition(CCPoint(x, m_tPosition.y));
}

void CCNode::setPositionY(float y)
{
    setPosition(CCPoint(m_tPosition.x, y));
}

void CCNode::setPositionInPixels(float x, float y)
{
    setPositionInPixels(CCPoint(x, y));
}

void CCNode::getPosition(float* x, float* y)
{
    *x = m_tPosition.x;
    *y = m_tPosition.y;
}

void CCNode::setAnchorPoint(const CCPoint& point)
{
    // An equal anchor returns before marking, so setting the same anchor again costs no transform
    // rebuild.
    if (CCPoint::CCPointEqualToPoint(point, m_tAnchorPoint))
        return;
    m_tAnchorPoint = point;
    // The pixel anchor is the pixel content size times the normalised anchor: 100×50 pixels with
    // anchor (0.5, 0.5) gives (50, 25).
    m_tAnchorPointInPixels =
        CCPoint(m_tContentSizeInPixels.width * point.x, m_tContentSizeInPixels.height * point.y);
    markTransformsDirty();
}

void CCNode::setContentSize(const CCSize& size)
{
    if (CCSize::CCSizeEqualToSize(size, m_tContentSize))
        return;
    m_tContentSize = size;
    const float s = contentScale();
    m_tContentSizeInPixels = s == 1.0f ? size : CCSize(size.width * s, size.height * s);
    // Recomputed because the pixel anchor depends on the size; without it a resized node would
    // keep turning about its old anchor.
    m_tAnchorPointInPixels = CCPoint(m_tContentSizeInPixels.width * m_tAnchorPoint.x,
                                     m_tContentSizeInPixels.height * m_tAnchorPoint.y);
    markTransformsDirty();
}

void CCNode::setContentSizeInPixels(const CCSize& size)
{
    // Compared against the pixel size, since pixels are what this setter receives.
    if (CCSize::CCSizeEqualToSize(size, m_tContentSizeInPixels))
        return;
    m_tContentSizeInPixels = size;
    const float s = contentScale();
    m_tContentSize = s == 1.0f ? size : CCSize(size.width / s, size.height / s);
    m_tAnchorPointInPixels = CCPoint(m_tContentSizeInPixels.width * m_tAnchorPoint.x,
                                     m_tContentSizeInPixels.height * m_tAnchorPoint.y);
    markTransformsDirty();
}

void CCNode::setIsRelativeAnchorPoint(bool relative)
{
    if (relative == m_bIsRelativeAnchorPoint)
        return;
    m_bIsRelativeAnchorPoint = relative;
    markTransformsDirty();
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform)
{
    // Only the local transform is marked: its one user reads nodeToParentTransform directly.
    m_tAdditionalTransform = additionalTransform;
    m_bIsTransformDirty = true;
    m_bAdditionalTransformDirty = true;
}

// -- transforms --

CCAffineTransform CCNode::nodeToParentTransform()
{
    // Returns the cached matrix until a setter marks it dirty. Everything below rebuilds it from
    // position, anchor, rotation, scale and skew, all in pixels.
    if (!m_bIsTransformDirty)
        return m_tTransform;

    float x = m_tPositionInPixels.x;
    float y = m_tPositionInPixels.y;
    // With a non-relative anchor, the node's origin rather than its anchor sits at the position:
    // the anchor is added here and taken off again by the anchor offset below.
    if (!m_bIsRelativeAnchorPoint) {
        x += m_tAnchorPointInPixels.x;
        y += m_tAnchorPointInPixels.y;
    }

    // Identity defaults keep the trigonometry out of the unrotated case.
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (m_fRotationX || m_fRotationY) {
        // The X and Y angles feed different matrix columns, so unequal values shear the node.
        const float radiansX = -m_fRotationX * 0.017453292f;
        const float radiansY = -m_fRotationY * 0.017453292f;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }

    const float ax = m_tAnchorPointInPixels.x;
    const float ay = m_tAnchorPointInPixels.y;
    const bool hasAnchor = !CCPoint::CCPointEqualToPoint(m_tAnchorPointInPixels, CCPointZero);
    const bool hasSkew = m_fSkewX || m_fSkewY;
    // Without skew the anchor offset folds into the translation; with skew it is applied after.
    if (!hasSkew && hasAnchor) {
        // Subtracts the rotated, scaled anchor so that the anchor lands on the position. Example:
        // anchor (50, 25), scale 2, no rotation and position (100, 100) give a translation of (0,
        // 50), and 2×(50, 25) + (0, 50) = (100, 100).
        x += sx * ay * m_fScaleY - cy * ax * m_fScaleX;
        y += -sy * ax * m_fScaleX - cx * ay * m_fScaleY;
    }

    // The columns are the rotated, scaled axes: a and b come from the X scale and Y angle, c and d
    // from the Y scale and X angle.
    m_tTransform = CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);

    if (hasSkew) {
        const CCAffineTransform skew = CCAffineTransformMake(1.0f, std::tan(m_fSkewY * 0.017453292f),
                                                             std::tan(m_fSkewX * 0.017453292f), 1.0f, 0.0f, 0.0f);
        // Concat applies its first argument first, so the skew acts in node space before rotation,
        // scale and translation.
        m_tTransform = CCAffineTransformConcat(skew, m_tTransform);
        // Translate applies its offset before the existing transform, so the anchor is subtracted
        // ahead of the skew. This matches what the offset above does in the unskewed case.
        if (hasAnchor)
            m_tTransform = CCAffineTransformTranslate(m_tTransform, -ax, -ay);
    }

    if (m_bAdditionalTransformDirty) {
        // The additional transform acts after the local one, on its output.
        m_tTransform = CCAffineTransformConcat(m_tTransform, m_tAdditionalTransform);
        m_bAdditionalTransformDirty = false;
    }
    m_bIsTransformDirty = false;
    return m_tTransform;
}

CCAffineTransform CCNode::parentToNodeTransform()
{
    if (m_bIsInverseDirty) {
        // Built from the possibly recomputed local transform, and cached until m_bIsInverseDirty
        // is set again.
        m_tInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bIsInverseDirty = false;
    }
    return m_tInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    // Each parent's local transform is applied after the child's, up to the root, so the result
    // maps node pixels to world pixels. It is rebuilt on every call.
    for (CCNode* p = getParent(); p; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform()
{
    // Not cached: the whole chain is built and inverted on each call.
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    const float s = contentScale();
    if (s == 1.0f)
        return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
    // World points go to pixels, through the inverse, and back. With a factor of 2, (10, 10)
    // becomes (20, 20) before the transform, and the result is halved.
    const CCPoint pixels = CCPointApplyAffineTransform(ccpMult(worldPoint, s), worldToNodeTransform());
    return ccpMult(pixels, 1.0f / s);
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    const float s = contentScale();
    if (s == 1.0f)
        return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
    const CCPoint pixels = CCPointApplyAffineTransform(ccpMult(nodePoint, s), nodeToWorldTransform());
    return ccpMult(pixels, 1.0f / s);
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    // The anchor is held in pixels, so it is divided back to points before the offset; the result
    // is measured from the anchor instead of the bottom-left corner.
    const CCPoint anchorInPoints = ccpMult(m_tAnchorPointInPixels, 1.0f / contentScale());
    return ccpSub(convertToNodeSpace(worldPoint), anchorInPoints);
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    const CCPoint anchorInPoints = ccpMult(m_tAnchorPointInPixels, 1.0f / contentScale());
    return convertToWorldSpace(ccpAdd(nodePoint, anchorInPoints));
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    // The touch's view location is turned into GL coordinates by the director, then into this
    // node's space.
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
    return convertToNodeSpace(point);
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch)
{
    const CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
    return convertToNodeSpaceAR(point);
}

CCRect CCNode::boundingBoxInPixels()
{
    // The content rectangle's corners pass through the local transform and the box around them is
    // taken. The box therefore lies in the parent's pixel space and grows under rotation.
    const CCRect rect(0, 0, m_tContentSizeInPixels.width, m_tContentSizeInPixels.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCRect CCNode::boundingBox()
{
    const CCRect pixels = boundingBoxInPixels();
    const float s = contentScale();
    // Every component is divided back to points.
    return CCRect(pixels.origin.x / s, pixels.origin.y / s, pixels.size.width / s, pixels.size.height / s);
}

// -- drawing --

const GLfloat* CCNode::transformGL()
{
    // The 4×4 matrix is cached apart from the affine one, under its own flag.
    if (m_bIsTransformGLDirty) {
        const CCAffineTransform t = nodeToParentTransform();
        CGAffineToGL(&t, m_pTransformGL);
        m_bIsTransformGLDirty = false;
    }
    return m_pTransformGL;
}

void CCNode::transform()
{
    // Multiplies onto the current model-view matrix, so the parent's transform must already be
    // applied; vertexZ is in pixels like the matrix.
    glMultMatrixf(transformGL());
    if (m_fVertexZ)
        glTranslatef(0, 0, m_fVertexZ);

    // With an active grid the camera is applied by the grid when it draws its mesh.
    if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
        // The camera is placed about the anchor: the matrix moves to the anchor, the camera is
        // applied, and the matrix moves back. The moves are skipped when the anchor is the origin.
        const bool translate = m_tAnchorPointInPixels.x != 0.0f || m_tAnchorPointInPixels.y != 0.0f;
        if (translate)
            glTranslatef(m_tAnchorPointInPixels.x, m_tAnchorPointInPixels.y, 0);
        m_pCamera->locate();
        if (translate)
            glTranslatef(-m_tAnchorPointInPixels.x, -m_tAnchorPointInPixels.y, 0);
    }
}

void CCNode::transformAncestors()
{
    if (m_pParent) {
        // The recursion runs before the parent's own transform, so the matrices are applied from
        // the root downward.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

void CCNode::visit()
{
    // A hidden node returns before any matrix push, so its whole subtree is skipped.
    if (!m_bIsVisible)
        return;

    GLfloat saved[16];
    const bool onGLStack = pushVisitMatrix(saved);

    if (m_pGrid && m_pGrid->isActive()) {
        m_pGrid->beforeDraw();
        // Applied after beforeDraw, root first; this node's own transform follows below.
        transformAncestors();
    }

    transform();

    if (m_pChildren && m_pChildren->count() > 0) {
        // Sorting first lets the loop stop at the first child with a non-negative z. Children with
        // z -1, -1, 0 and 2 give two visits, the parent's draw, then two more visits.
        sortAllChildren();
        // The walk lets consecutive joining children share a draw. It flushes pending quads before
        // the parent draws and again when it leaves scope at the end of this block.
        CCSiblingBatch::Walk walk(this);
        unsigned int i = 0;
        for (; i < m_pChildren->count(); ++i) {
            CCNode* child = static_cast<CCNode*>(m_pChildren->data->arr[i]);
            if (child->m_nZOrder >= 0)
                break;
            walk.visit(child);
        }
        walk.drawParent();
        for (; i < m_pChildren->count(); ++i)
            walk.visit(static_cast<CCNode*>(m_pChildren->data->arr[i]));
    } else {
        // A childless node draws directly, without a walk.
        draw();
    }

    m_uOrderOfArrival = 0;

    // The grid receives the camera and the pixel anchor to finish its mesh draw.
    if (m_pGrid && m_pGrid->isActive())
        m_pGrid->afterDraw(getCamera(), getAnchorPointInPixels());

    // Must pair with pushVisitMatrix, using the flag that it returned.
    popVisitMatrix(onGLStack, saved);
}

bool CCNode::pushVisitMatrix(GLfloat saved[16])
{
    // A tree deeper than the GL model-view stack keeps the outer matrices on the CPU: each node
    // past the limit saves the current matrix itself and loads it back after its subtree.
    if (s_visitPushes == 0) {
        // Only the outermost visit reads the stack depth and capacity, so those values hold for
        // the whole traversal.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s_stackDepthAtRoot);
        s_stackCapacity = CCConfiguration::sharedConfiguration()->getMaxModelviewStackDepth();
    }
    // Example: root depth 2, capacity 32 and four slots kept for draw() let 26 nested visits push
    // (2 + 0 through 2 + 25 stay below 28). Deeper visits save the matrix into saved instead.
    const bool onGLStack = s_stackDepthAtRoot + s_visitPushes < s_stackCapacity - kStackSlotsForDraw;
    if (onGLStack) {
        glPushMatrix();
        // Counted only when a push happens, so every node deeper than the limit keeps finding the
        // stack full.
        ++s_visitPushes;
    } else {
        // saved is the caller's 16-float array, so the copy lives in that visit's stack frame.
        glGetFloatv(GL_MODELVIEW_MATRIX, saved);
    }
    return onGLStack;
}

void CCNode::popVisitMatrix(bool onGLStack, const GLfloat saved[16])
{
    if (onGLStack) {
        --s_visitPushes;
        glPopMatrix();
    } else {
        // glLoadMatrixf replaces the matrix of the selected mode, so the model-view mode is
        // selected first.
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(saved);
    }
}

}  // namespace core2d
