/*
 * Runs the client's launch inside the test process. SetUp points the bundle and documents paths at
 * the fixture's folder, resets the path singleton, platform and remembered background track,
 * installs the recording sound engine and creates the engine application that launch needs. launch
 * always starts a headless window, and shutDown undoes one launch so that another can follow.
 * TearDown shuts down, deletes the application and removes the hooks that tests may set.
 */
#include "LaunchFixture.h"

#include "AppDelegate.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScriptSupport.h"
#include "GlobalFunction.h"
#include "MainScreen.h"
#include "OVPlatform.h"
#include "OVUIFixture.h"
#include "RecordingAudioEngine.h"
#include "SCAnimationFactory.h"
#include "SCDevice.h"
#include "SCPath.h"

using namespace core2d;

namespace vqtest {

void LaunchFixture::SetUp()
{
    // The operator package's window opens on the fixture's virtual display.
    ASSERT_FALSE(OVUIFixture::display().empty()) << "cannot start Xvfb";
    CCFileUtils::setBundlePath(dir.file("bundle"));
    CCFileUtils::setDocumentsPath(dir.file("data"));
    VIZeridu::SCPath::purgeSingleton();
    strBackgroudMusic = VIZeridu::SCString("");
    SoundKit::RecordingAudioEngine::install();
    OVPlatform::defaultOVPlatform()->resetForTesting();
    m_app = new AppDelegate();
}

void LaunchFixture::TearDown()
{
    shutDown();
    delete m_app;
    m_app = nullptr;
    // Drops any script engine maker a test installed, so the next test launches with the default
    // one.
    AppDelegate::setScriptEngineMaker(nullptr);
    SoundKit::RecordingAudioEngine::uninstall();
    VIZeridu::SCPath::purgeSingleton();
}

bool LaunchFixture::launch(int width, int height, int contentScale)
{
    ClientOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.contentScale = contentScale;
    // Marked before the call, so shutDown still cleans up after a launch that fails part way.
    m_bLaunched = true;
    return controller.applicationDidFinishLaunchingWithOptions(options);
}

void LaunchFixture::shutDown()
{
    // Makes shutDown harmless to call twice, as happens when a test calls it and TearDown follows.
    if (!m_bLaunched)
        return;
    m_bLaunched = false;
    // The factory's clearing is scheduled on this run's scheduler, which the purge ends.
    VIZeridu::SCAnimationFactory::purgeSingleton();
    CCDirector* director = CCDirector::sharedDirector();
    director->resume();
    director->setContentScaleFactor(1);
    director->setProjection(kCCDirectorProjectionDefault);
    director->end();
    // director->end() only schedules the purge; this loop turn carries it out.
    director->mainLoop();  // the purge closes the view
    CCEGLView::sharedOpenGLView().destroy();
    CCScriptEngineManager::sharedManager()->removeScriptEngine();
    MainScreen::forget();
    VIZeridu::SCDevice::resetScreenClassForTesting();
    OVPlatform::defaultOVPlatform()->resetForTesting();
}

void LaunchFixture::frame()
{
    CCDirector::sharedDirector()->mainLoop();
}

}  // namespace vqtest
