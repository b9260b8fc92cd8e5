/*
 * Opens the shared GL view at the size, scale and headless mode from the stored options, then sets
 * up the director the way the game does and runs an empty scene. Going to the background and
 * coming back only stop and start the director's frames. launched() turns true only once a scene
 * is running.
 */
#include "ClientApp.h"

#include <algorithm>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "SCDevice.h"

using namespace core2d;

namespace {
// Screens whose portrait width in pixels is above this (tablets) draw at scale 1.
constexpr int kRetinaMaxScreenWidth = 768;
}  // namespace

bool ClientApp::initInstance()
{
    CCEGLViewConfig config;
    config.widthInPixels = m_options.width;
    config.heightInPixels = m_options.height;
    config.screenScale = static_cast<float>(m_options.contentScale);
    config.headless = m_options.headless;
    return CCEGLView::sharedOpenGLView().create(config);
}

bool ClientApp::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(&view);
    director->setProjection(kCCDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60);
    // The shorter side is the portrait width whichever way the window is turned. For 1024x768 it
    // is 768, which is not above the limit, so retina drawing is on. For 2048x1536 it is 1536, so
    // the view takes the director's scale factor unchanged.
    const int portraitWidth = std::min(m_options.width, m_options.height);
    if (portraitWidth <= kRetinaMaxScreenWidth)
        director->enableRetinaDisplay(true);
    else
        view.setContentScaleFactor(director->getContentScaleFactor());
    // Layout code classifies the screen from the window the director ended up with.
    VIZeridu::SCDevice::setScreenSource([director] { return director->getWinSizeInPixels(); },
                                        [director] { return director->getContentScaleFactor(); });
    CCScene* scene = CCScene::node();
    // If no scene can be made, the launch fails and launched() stays false.
    if (!scene)
        return false;
    director->runWithScene(scene);
    m_bLaunched = true;
    return true;
}

void ClientApp::applicationDidEnterBackground()
{
    CCDirector::sharedDirector()->stopAnimation();
}

void ClientApp::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
}
