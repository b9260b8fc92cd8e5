#include "DeviceFunctions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "CCCommon.h"
#include "MainScreen.h"
#include "RootViewController.h"

extern char** environ;

using namespace core2d;

namespace {

// Wider than this (upright) is a tablet, which draws at scale 1.
constexpr int kTabletMinWidth = 768;
constexpr int kOpeningVideo = 2;
const char kDefaultUrlOpener[] = "xdg-open";

std::string s_urlOpener = kDefaultUrlOpener;

// "scheme:" as an address must begin: a letter, then letters, digits, '+', '-' or '.'.
bool hasScheme(const char* url)
{
    if (!std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (const char* p = url + 1; *p; ++p) {
        if (*p == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '+' && *p != '-' && *p != '.')
            return false;
    }
    return false;
}

}  // namespace

bool isPad4()
{
    if (!MainScreen::hasCurrentMode())
        return false;
    const int width = MainScreen::currentModeWidth();
    const std::string frame = "{" + std::to_string(width) + ", " + std::to_string(MainScreen::currentModeHeight()) + "}";
    CCLog("screen frame:%s", frame.c_str());
    return width > kTabletMinWidth;
}

void ios_playVideo(int kind)
{
    (void)kind;
    RootViewController::sharedRootViewCtrl()->playVideo(kOpeningVideo);
}

void ios_exitGame()
{
}

void IOSOpenUrl(const char* url)
{
    if (!url || !hasScheme(url)) {
        CCLog("open url: not an address: \"%s\"", url ? url : "");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not inherit the game's sockets and files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = s_urlOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        CCLog("open url: cannot start %s: %s", program.c_str(), std::strerror(error));
        return;
    }
    // The opener ends on its own; collect it off the main thread so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

void setUrlOpenerProgram(const char* program)
{
    s_urlOpener = program && *program ? program : kDefaultUrlOpener;
}
