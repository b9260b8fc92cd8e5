#include "CCApplication.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CCDirector.h"
#include "CCDirectorCaller.h"
#include "CCEGLView.h"

namespace core2d {

namespace {
volatile std::sig_atomic_t s_quitRequested = 0;
}

CCApplication::CCApplication() = default;

CCApplication::~CCApplication() = default;

CCApplication& CCApplication::sharedApplication()
{
    CCApplication* application = sharedApplicationIfAny();
    CCAssert(application, "");
    return *application;
}

void CCApplication::requestQuit()
{
    s_quitRequested = 1;
}

bool CCApplication::isQuitRequested()
{
    return s_quitRequested != 0;
}

void CCApplication::setFrameLimit(int frames, bool captureLastFrame)
{
    m_nFrameLimit = frames > 0 ? frames : 0;
    m_bCaptureLastFrame = captureLastFrame;
}

int CCApplication::run()
{
    if (!initInstance() || !applicationDidFinishLaunching())
        return 0;
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    m_nFramesRun = 0;
    // The director's purge (after end() or popping the last scene) detaches the view.
    while (!isQuitRequested() && director->getOpenGLView()) {
        if (!view.pollEvents())
            break;
        if (!CCDirectorCaller::sharedDirectorCaller()->waitForFrame())
            continue;
        if (m_bCaptureLastFrame && m_nFramesRun == m_nFrameLimit - 1)
            view.captureNextFrame();
        CCDirectorCaller::sharedDirectorCaller()->doCaller();
        if (m_nFrameLimit > 0 && ++m_nFramesRun >= m_nFrameLimit)
            break;
    }
    if (director->getOpenGLView()) {
        director->end();
        director->mainLoop();
    }
    CCDirectorCaller::destroy();
    return 0;
}

void CCApplication::setAnimationInterval(double interval)
{
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

void CCApplication::statusBarFrame(CCRect* rect)
{
    if (rect)
        *rect = CCRectZero;
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    // The user's preferred language, as the C library would choose it for messages.
    std::string locale;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "zh_CN.UTF-8", "pt_BR:en", "de-AT@euro": the code is what precedes the first separator.
    const std::string code = locale.substr(0, locale.find_first_of(":_.@-"));
    static const struct {
        const char* code;
        ccLanguageType language;
    } kLanguages[] = {
        {"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench}, {"it", kLanguageItalian},
        {"de", kLanguageGerman},  {"es", kLanguageSpanish}, {"ru", kLanguageRussian},
    };
    for (const auto& entry : kLanguages)
        if (code == entry.code)
            return entry.language;
    return kLanguageEnglish;
}

}  // namespace core2d
