/*
 * Implements OVUIFixture. display() starts one Xvfb per process on first use and caches the
 * result. SetUp installs the host on that display with fake clocks and routes toolkit messages
 * into the file-level s_messages. TearDown unwinds in order and fails the test if any message
 * arrived. pump, pumpUntil and settle drive frames and toolkit iterations, the find helpers search
 * the view tree depth first, and tap, type and draw settle the toolkit around the probe calls.
 */
#include "OVUIFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <poll.h>

#include "OVNotificationCenter.h"
#include "OVUIAnimation.h"
#include "OVUIClock.h"
#include "OVUIHost.h"
#include "OVUIProgressOverlay.h"
#include "OVUIQueue.h"
#include "OVUITextField.h"
#include "OVUITimer.h"
#include "WaitUntil.h"

// Passed to posix_spawnp so that setpriv and Xvfb inherit this process's environment.
extern char** environ;

namespace vqtest {

namespace {

// -1 means no server; stopServer() acts only on a positive pid.
pid_t s_server = -1;
std::vector<std::string> s_messages;

void stopServer()
{
    if (s_server > 0) {
        kill(s_server, SIGTERM);
        int status = 0;
        // A blocking wait that reaps the server after SIGTERM.
        waitpid(s_server, &status, 0);
        s_server = -1;
    }
}

// Starts Xvfb with -displayfd and reads the number it chose; "" on failure. The server dies with
// this process however it ends (an abort skips the exit handler that stops it), and it holds
// none of this process's descriptors: a server left behind on the test runner's output pipe
// kept the runner waiting for good.
std::string startServer()
{
    // Xvfb writes its display number into the write end, which appears as descriptor 3 in the
    // child.
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    constexpr int kDisplayFd = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
    // Closes every descriptor above 3 in the child, so none of this process's descriptors survive
    // into the server.
    posix_spawn_file_actions_addclosefrom_np(&actions, kDisplayFd + 1);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // setpriv asks the kernel for a signal when this thread ends (the tests' main thread, which
    // lives as long as the process), then becomes the server.
    std::vector<std::string> args = {"setpriv", "--pdeathsig", "TERM", "Xvfb", "-displayfd",
                                     std::to_string(kDisplayFd), "-screen", "0", "1280x1024x24", "-nolisten",
                                     "tcp", "-noreset"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the write end right away, so read() sees end of file if the server exits
    // without writing a number.
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        return "";
    }
    s_server = pid;
    // Registered once in practice, because display() calls startServer() only once.
    std::atexit(stopServer);
    std::string number;
    // Reads one byte at a time for up to 20 s, stopping at newline or end of file. A server
    // writing "1\n" yields ":1"; if the deadline passes after some digits, those digits are still
    // returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char c = 0;
        const ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

void collectText(ovui::View* root, std::vector<std::string>& out)
{
    // Only text-mode overlays that are not hiding count. Recursion takes the root first, then
    // subviews in order.
    if (auto* overlay = dynamic_cast<ovui::ProgressOverlay*>(root))
        if (overlay->mode() == ovui::ProgressOverlay::Mode::Text && !overlay->isHiding())
            out.push_back(overlay->text());
    for (const auto& child : root->subviews())
        collectText(child.get(), out);
}

// Pre-order search: the first view that passes the test wins, and a null root gives null.
ovui::View* findIf(ovui::View* root, const std::function<bool(ovui::View*)>& test)
{
    if (!root)
        return nullptr;
    if (test(root))
        return root;
    for (const auto& child : root->subviews())
        if (ovui::View* hit = findIf(child.get(), test))
            return hit;
    return nullptr;
}

}  // namespace

std::string OVUIFixture::display()
{
    // The static initialiser runs once, even across threads, and a failure is cached too: later
    // calls return "" without retrying. Setting DISPLAY and removing WAYLAND_DISPLAY points the
    // toolkit at Xvfb.
    static const std::string s_display = [] {
        const std::string d = startServer();
        if (!d.empty()) {
            setenv("DISPLAY", d.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
        }
        return d;
    }();
    return s_display;
}

void OVUIFixture::SetUp()
{
    // Set before Host::install so the toolkit sees them when it starts.
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    ASSERT_FALSE(display().empty()) << "cannot start Xvfb";
    ovui::HostConfig config;
    config.widthInPixels = 960;
    config.heightInPixels = 640;
    config.scale = 1;
    ASSERT_TRUE(ovui::Host::install(config)) << "the package host found no display";
    // The list is emptied for each test. The observer captures nothing, so it appends to the
    // file-level list.
    s_messages.clear();
    ovui::Host::setToolkitMessageObserver(
        [](const std::string& domain, const std::string& message) { s_messages.push_back(domain + ": " + message); });
    ovui::Clock::useFake(kStartPackageTime, kStartWallTime);
    // Clears timers, animations and queued work left by earlier tests before this one begins.
    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    ovui::MainQueue::drain();
}

void OVUIFixture::TearDown()
{
    // A case that ends early (a failed ASSERT) must not leave its observers, which capture the
    // case's locals, for the notes of the cases after it in this process.
    OVNotificationCenter::defaultCenter()->removeObserver(this);
    if (ovui::TextField* field = ovui::TextField::firstResponder())
        field->resignFirstResponder();
    // Windows are destroyed first, so anything they leave in timers, animations or the main queue
    // is cleared by the calls after.
    m_windows.clear();
    ovui::Timer::invalidateAll();
    ovui::Animation::clearAll();
    ovui::MainQueue::drain();
    // The toolkit runs its pending events while the observer is still set, so warnings raised
    // during teardown still fail the test.
    ovui::Host::iterateToolkit(100);
    ovui::Host::setToolkitMessageObserver(nullptr);
    ovui::Clock::real();
    EXPECT_TRUE(s_messages.empty()) << "toolkit warning: " << (s_messages.empty() ? "" : s_messages.front());
}

void OVUIFixture::pump(double seconds)
{
    // seconds / kFrame is rounded and is at least 1: pump(0.5) gives 30 frames, and pump(0) gives
    // one.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 0; i < frames; ++i) {
        ovui::Clock::advance(kFrame);
        ovui::Host::pump();
    }
    settle();
}

bool OVUIFixture::pumpUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        ovui::Clock::advance(kFrame);
        ovui::Host::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    settle();
    return true;
}

void OVUIFixture::settle()
{
    ovui::Host::iterateToolkit(200);
}

ovui::Window* OVUIFixture::packageWindow()
{
    // m_windows owns the window, so the returned pointer is valid until TearDown clears the list.
    m_windows.push_back(std::make_unique<ovui::Window>(ovui::Window::Kind::Package));
    ovui::Window* w = m_windows.back().get();
    w->makeKeyAndVisible();
    settle();
    return w;
}

ovui::View* OVUIFixture::findText(ovui::View* root, const std::string& text)
{
    return findIf(root, [&](ovui::View* v) { return v->displayedText() == text; });
}

ovui::View* OVUIFixture::findPlaceholder(ovui::View* root, const std::string& placeholder)
{
    return findIf(root, [&](ovui::View* v) {
        auto* field = dynamic_cast<ovui::TextField*>(v);
        return field && field->placeholder() == placeholder;
    });
}

ovui::View* OVUIFixture::findTag(ovui::View* root, int tag)
{
    return findIf(root, [&](ovui::View* v) { return v->tag() == tag; });
}

ovui::View* OVUIFixture::findClassName(ovui::View* root, const std::string& className)
{
    return findIf(root, [&](ovui::View* v) { return className == v->className(); });
}

std::vector<std::string> OVUIFixture::toasts(ovui::View* root)
{
    std::vector<std::string> out;
    if (root)
        collectText(root, out);
    return out;
}

bool OVUIFixture::tap(ovui::View& view)
{
    // Settling before the tap finishes layout; settling after lets the toolkit process the tap's
    // effects. The result is whether the probe sent it.
    settle();
    const bool sent = ovui::probe::tap(view);
    settle();
    return sent;
}

void OVUIFixture::type(ovui::View& textField, const std::string& text)
{
    auto* field = dynamic_cast<ovui::TextField*>(&textField);
    // A failed ASSERT here leaves only type(), not the calling test.
    ASSERT_TRUE(field) << "not a text field: " << textField.className();
    field->typeText(text);
    settle();
}

ovui::probe::Pixels OVUIFixture::draw(ovui::View& view)
{
    settle();
    return ovui::probe::render(view);
}

const std::vector<std::string>& OVUIFixture::toolkitMessages() const
{
    // Refers to the file-level list, which the next SetUp empties.
    return s_messages;
}

}  // namespace vqtest
