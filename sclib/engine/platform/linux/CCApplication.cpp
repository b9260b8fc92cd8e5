/*
 * Runs the Linux main loop. launch initialises the application and starts the director caller.
 * runLoop then repeats runLoopOnce until a quit request, a closed window, a detached view or the
 * frame limit ends it, and afterwards ends the director. Quit and memory-warning requests are
 * volatile sig_atomic_t flags that each turn reads at its start. Functions given to
 * setEndInterruption let a quit request stop held work, and a watcher thread asks that work to
 * look for the end when a turn lasts a second or more.
 */
#include "CCApplication.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCDirectorCaller.h"
#include "CCEGLView.h"

namespace core2d {

namespace {
// Set by requestQuit and never cleared here, so once it is set every later runLoopOnce returns
// false.
volatile std::sig_atomic_t s_quitRequested = 0;
// Cleared by the next loop turn, which purges once however many warnings were posted before it.
volatile std::sig_atomic_t s_memoryWarning = 0;
// Read by signal handlers and the watcher: plain function pointers, lock-free.
std::atomic<void (*)()> s_stopWork{nullptr};
std::atomic<void (*)()> s_resumeWork{nullptr};
std::atomic<void (*)()> s_lookWork{nullptr};

// Notices a loop turn held for a second or more and has the held work look for the end: the
// window's events are read on the main thread alone, and a turn held by a script reads none.
class HeldTurnWatch {
public:
    // Without a look function no thread starts, and the destructor then finds nothing to join.
    explicit HeldTurnWatch(void (*look)())
    {
        if (look)
            m_thread = std::thread([this, look] { watch(look); });
    }
    // m_ending is set under the mutex so that the watcher's predicate sees it when woken, and the
    // join does not wait out the second.
    ~HeldTurnWatch()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    HeldTurnWatch(const HeldTurnWatch&) = delete;
    HeldTurnWatch& operator=(const HeldTurnWatch&) = delete;

    void turned() { m_turns.fetch_add(1, std::memory_order_relaxed); }

private:
    void watch(void (*look)())
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        uint64_t seen = m_turns.load(std::memory_order_relaxed);
        // The count is compared once per second. If it read 5 at one check and still 5 a second
        // later, the turn is held and look is called, again every second while the turn stays
        // held.
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_ending; })) {
            const uint64_t now = m_turns.load(std::memory_order_relaxed);
            if (now == seen)
                look();
            seen = now;
        }
    }

    std::atomic<uint64_t> m_turns{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    std::thread m_thread;
};

// Function-local statics are built on first use, whatever the order of static initialisation.
std::function<void()>& frameHook()
{
    static std::function<void()> s_hook;
    return s_hook;
}

std::function<void()>& memoryWarningHook()
{
    static std::function<void()> s_hook;
    return s_hook;
}
}

CCApplication::CCApplication() = default;

CCApplication::~CCApplication() = default;

CCApplication& CCApplication::sharedApplication()
{
    CCApplication* application = sharedApplicationIfAny();
    CCAssert(application, "");
    return *application;
}

// The flag is set before held work is stopped, so the loop sees the quit as soon as that work
// returns.
void CCApplication::requestQuit()
{
    s_quitRequested = 1;
    if (void (*stop)() = s_stopWork.load())
        stop();
}

void CCApplication::setEndInterruption(void (*stop)(), void (*resume)(), void (*look)())
{
    s_stopWork.store(stop);
    s_resumeWork.store(resume);
    s_lookWork.store(look);
}

// Meant for held work: window events go unread while a turn is held, so the view's close request
// is checked here and turned into a quit.
bool CCApplication::endAskedWhileHeld()
{
    if (!isQuitRequested() && CCEGLView::sharedOpenGLView().closeRequested())
        requestQuit();
    return isQuitRequested();
}

bool CCApplication::isQuitRequested()
{
    return s_quitRequested != 0;
}

void CCApplication::postMemoryWarning()
{
    s_memoryWarning = 1;
}

void CCApplication::setFrameHook(std::function<void()> hook)
{
    frameHook() = std::move(hook);
}

void CCApplication::setMemoryWarningHook(std::function<void()> hook)
{
    memoryWarningHook() = std::move(hook);
}

void CCApplication::setFrameLimit(int frames, bool captureLastFrame)
{
    // Zero or negative means no limit.
    m_nFrameLimit = frames > 0 ? frames : 0;
    m_bCaptureLastFrame = captureLastFrame;
}

int CCApplication::run()
{
    if (launch())
        runLoop();
    return 0;
}

bool CCApplication::launch()
{
    if (!initInstance() || !applicationDidFinishLaunching())
        return false;
    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    // The frame count restarts at each launch, so the limit counts from here.
    m_nFramesRun = 0;
    return true;
}

bool CCApplication::runLoopOnce()
{
    CCDirector* director = CCDirector::sharedDirector();
    // The director's purge (after end() or popping the last scene) detaches the view.
    if (isQuitRequested() || !director->getOpenGLView())
        return false;
    if (s_memoryWarning) {
        s_memoryWarning = 0;
        CCLog("memory warning: purging cached data");
        director->purgeCachedData();
        if (memoryWarningHook())
            memoryWarningHook()();
    }
    CCEGLView& view = CCEGLView::sharedOpenGLView();
    if (!view.pollEvents())
        return false;
    if (frameHook()) {
        frameHook()();
        view.rebindContext();
    }
    // When no frame is due yet, the turn ends without drawing or counting a frame, and the loop
    // goes on.
    if (!CCDirectorCaller::sharedDirectorCaller()->waitForFrame())
        return true;
    // Capture is armed on the last frame: with a limit of 3 it is armed when m_nFramesRun is 2,
    // and after drawing the count becomes 3, so the loop stops.
    if (m_bCaptureLastFrame && m_nFramesRun == m_nFrameLimit - 1)
        view.captureNextFrame();
    CCDirectorCaller::sharedDirectorCaller()->doCaller();
    return m_nFrameLimit == 0 || ++m_nFramesRun < m_nFrameLimit;
}

int CCApplication::runLoop(const std::function<void()>& beforeEachTurn)
{
    {
        // The watch lives only as long as the loop; its destructor joins the watcher before resume
        // runs.
        HeldTurnWatch watch(s_lookWork.load());
        for (;;) {
            if (beforeEachTurn)
                beforeEachTurn();
            if (!runLoopOnce())
                break;
            watch.turned();
        }
    }
    if (void (*resume)() = s_resumeWork.load())
        resume();
    CCDirector* director = CCDirector::sharedDirector();
    // Only while a view is still attached; a purge already done has detached it.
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
    // A null rect is ignored; otherwise it is set to a zero rectangle.
    if (rect)
        *rect = CCRectZero;
}

ccLanguageType CCApplicationProtocol::getCurrentLanguage()
{
    // The user's preferred language, as the C library would choose it for messages.
    std::string locale;
    // The first non-empty variable in this order wins. If none is set, the code is empty and the
    // result is English.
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
    // Only the code before the separator is compared, so "zh_TW" also gives Chinese; unlisted
    // codes give English.
    for (const auto& entry : kLanguages)
        if (code == entry.code)
            return entry.language;
    return kLanguageEnglish;
}

}  // namespace core2d
