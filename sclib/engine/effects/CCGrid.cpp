/*
 * Holds the state and drawing path shared by the grid meshes. initWithSize makes or takes the
 * texture, computes the cell step, makes a grabber attached to the texture and then asks the mesh
 * kind for its vertices. Each frame, beforeDraw sets a window-sized orthographic projection and
 * sends drawing into the texture; afterDraw rebinds the earlier frame buffer, sets a perspective
 * view turned by the device orientation, places the camera, binds the texture and calls blit. The
 * base blit, reuse and calculateVertexPoints only assert, so a mesh kind must override them.
 */
#include "CCGrid.h"

#include <GLES/gl.h>

#include <cstdlib>

#include "CCCamera.h"
#include "CCCommon.h"
#include "CCDisplayMetrics.h"
#include "CCGLU.h"
#include "CCGrabber.h"
#include "CCTexture2D.h"
#include "ccUtils.h"

namespace core2d {

namespace {
// The director's device orientations, as it reports them.
constexpr int kOrientationPortraitUpsideDown = 1;
constexpr int kOrientationLandscapeLeft = 2;
constexpr int kOrientationLandscapeRight = 3;
}  // namespace

CCGridBase::CCGridBase() = default;

CCGridBase::~CCGridBase()
{
    setActive(false);
    m_pTexture = nullptr;  // the texture goes before its grabber, as it always has
    m_pGrabber = nullptr;
}

bool CCGridBase::initWithSize(const ccGridSize& gridSize)
{
    if (!checkSize(gridSize))
        return false;
    const CCSize size = CCDisplayMetrics::getWinSizeInPixels();
    // Both sides round up to a power of two: a 960 x 640 window gives a 1024 x 1024 texture of 4
    // bytes per pixel, while its content size stays 960 x 640.
    const uint32_t width = ccNextPOT(static_cast<uint64_t>(size.width));
    const uint32_t height = ccNextPOT(static_cast<uint64_t>(size.height));
    void* pixels = std::calloc(static_cast<size_t>(width) * height, 4);
    if (!pixels)
        return false;
    // adopt takes over the fresh creation reference without retaining it. Assigning the texture to
    // the member in the other initWithSize adds the grid's own reference, and the local holder's
    // reference goes when this function returns.
    auto texture = CCRefPtr<CCTexture2D>::adopt(new CCTexture2D());
    texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, width, height, size);
    std::free(pixels);
    return initWithSize(gridSize, texture, false);
}

bool CCGridBase::initWithSize(const ccGridSize& gridSize, CCTexture2D* pTexture, bool bFlipped)
{
    if (!pTexture || !checkSize(gridSize))
        return false;
    m_bActive = false;
    m_nReuseGrid = 0;
    m_sGridSize = gridSize;
    m_pTexture = pTexture;
    m_bIsTextureFlipped = bFlipped;
    const CCSize content = m_pTexture->getContentSizeInPixels();
    // The step divides the content size, not the power-of-two size, by the cell counts: 960 x 640
    // pixels in a 10 x 8 grid give cells of 96 x 80.
    m_obStep = CCPoint(content.width / m_sGridSize.x, content.height / m_sGridSize.y);
    m_pGrabber = CCRefPtr<CCGrabber>::adopt(new CCGrabber());
    m_pGrabber->grab(m_pTexture);
    calculateVertexPoints();
    return true;
}

bool CCGridBase::acceptsSize(const ccGridSize& gridSize) const
{
    return gridSize.x > 0 && gridSize.y > 0;
}

bool CCGridBase::checkSize(const ccGridSize& gridSize) const
{
    if (acceptsSize(gridSize))
        return true;
    CCLog("CCGrid: a grid of %d x %d cells is refused", gridSize.x, gridSize.y);
    return false;
}

ccTex2F CCGridBase::texCoordOf(float x, float y) const
{
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float contentHeight = m_pTexture->getContentSizeInPixels().height;
    // u and v divide by the power-of-two size, so the content fills only part of the texture: y =
    // 100 in content 640 high, on a texture 1024 high, gives v = 100/1024, or (640 - 100)/1024
    // when flipped.
    return ccTex2F{x / width, (m_bIsTextureFlipped ? contentHeight - y : y) / height};
}

void CCGridBase::blit()
{
    CCAssert(0, "");
}

void CCGridBase::reuse()
{
    CCAssert(0, "");
}

void CCGridBase::calculateVertexPoints()
{
    CCAssert(0, "");
}

void CCGridBase::setActive(bool bActive)
{
    m_bActive = bActive;
    if (!bActive) {
        CCDisplayMetrics::restoreProjection();
    }
}

void CCGridBase::beforeDraw()
{
    set2DProjection();
    if (m_pGrabber)
        m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCCamera* camera, const CCPoint& anchorPointInPixels)
{
    if (m_pGrabber)
        m_pGrabber->afterRender(m_pTexture);
    set3DProjection();
    applyLandscape();

    // The camera changes the view only when it reports itself dirty; it is placed about the anchor
    // point by translating there, locating the camera and translating back.
    if (camera->getDirty()) {
        const CCPoint offset = anchorPointInPixels;
        glTranslatef(offset.x, offset.y, 0);
        camera->locate();
        glTranslatef(-offset.x, -offset.y, 0);
    }
    if (m_pTexture)
        glBindTexture(GL_TEXTURE_2D, m_pTexture->getName());

    CCDisplayMetrics::restoreProjection();
    blit();
}

void CCGridBase::set2DProjection()
{
    const CCSize winSize = CCDisplayMetrics::getWinSizeInPixels();
    glLoadIdentity();
    glViewport(0, 0, static_cast<GLsizei>(winSize.width), static_cast<GLsizei>(winSize.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, winSize.width, 0, winSize.height, -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
}

void CCGridBase::set3DProjection()
{
    const CCSize size = CCDisplayMetrics::getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The eye sits above the window centre at the metrics' z distance and looks straight down at z
    // = 0, with y up, so the flat mesh faces the viewer.
    gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(size.width / 2, size.height / 2, CCDisplayMetrics::getZEye(), size.width / 2, size.height / 2, 0, 0.0f, 1.0f,
              0.0f);
}

void CCGridBase::applyLandscape()
{
    const CCSize size = CCDisplayMetrics::getWinSizeInPixels();
    const float w = size.width / 2;
    const float h = size.height / 2;
    switch (CCDisplayMetrics::getDeviceOrientation()) {
    case kOrientationPortraitUpsideDown:
        glTranslatef(w, h, 0);
        glRotatef(180, 0, 0, 1);
        glTranslatef(-w, -h, 0);
        break;
    case kOrientationLandscapeLeft:
        glTranslatef(w, h, 0);
        glRotatef(-90, 0, 0, 1);
        // After a 90 degree turn the width and height trade places, so the shift back uses (-h,
        // -w) rather than (-w, -h).
        glTranslatef(-h, -w, 0);
        break;
    case kOrientationLandscapeRight:
        glTranslatef(w, h, 0);
        glRotatef(90, 0, 0, 1);
        glTranslatef(-h, -w, 0);
        break;
    default:
        break;
    }
}

}  // namespace core2d
