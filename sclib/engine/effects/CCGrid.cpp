#include "CCGrid.h"

#include <GLES/gl.h>

#include "CCCamera.h"
#include "CCDirector.h"
#include "CCGLU.h"
#include "CCNode.h"

namespace core2d {

namespace {
// The director's device orientations, as it reports them.
constexpr int kOrientationPortraitUpsideDown = 1;
constexpr int kOrientationLandscapeLeft = 2;
constexpr int kOrientationLandscapeRight = 3;
}  // namespace

CCGridBase::~CCGridBase()
{
    setActive(false);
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
        CCDirector* director = CCDirector::sharedDirector();
        director->setProjection(director->getProjection());
    }
}

void CCGridBase::beforeDraw()
{
    set2DProjection();
}

void CCGridBase::afterDraw(CCNode* pTarget)
{
    set3DProjection();
    applyLandscape();

    CCCamera* camera = pTarget->getCamera();
    if (camera->getDirty()) {
        const CCPoint offset = pTarget->getAnchorPointInPixels();
        glTranslatef(offset.x, offset.y, 0);
        camera->locate();
        glTranslatef(-offset.x, -offset.y, 0);
    }

    CCDirector* director = CCDirector::sharedDirector();
    director->setProjection(director->getProjection());
    blit();
}

void CCGridBase::set2DProjection()
{
    const CCSize winSize = CCDirector::sharedDirector()->getWinSizeInPixels();
    glLoadIdentity();
    glViewport(0, 0, static_cast<GLsizei>(winSize.width), static_cast<GLsizei>(winSize.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, winSize.width, 0, winSize.height, -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
}

void CCGridBase::set3DProjection()
{
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize size = director->getDisplaySizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(size.width / 2, size.height / 2, director->getZEye(), size.width / 2, size.height / 2, 0, 0.0f, 1.0f,
              0.0f);
}

void CCGridBase::applyLandscape()
{
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize size = director->getDisplaySizeInPixels();
    const float w = size.width / 2;
    const float h = size.height / 2;
    switch (director->getDeviceOrientation()) {
    case kOrientationPortraitUpsideDown:
        glTranslatef(w, h, 0);
        glRotatef(180, 0, 0, 1);
        glTranslatef(-w, -h, 0);
        break;
    case kOrientationLandscapeLeft:
        glTranslatef(w, h, 0);
        glRotatef(-90, 0, 0, 1);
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
