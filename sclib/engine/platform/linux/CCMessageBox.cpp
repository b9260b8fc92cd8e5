#include "CCMessageBox.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <thread>

#include "CCCommon.h"

namespace core2d {

namespace {

CCMessageBoxHook g_messageBoxHook = nullptr;

bool hasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

void CCSetMessageBoxHook(CCMessageBoxHook hook)
{
    g_messageBoxHook = hook;
}

void CCMessageBox(const char* pszMsg, const char* pszTitle)
{
    const std::string message = pszMsg ? pszMsg : "";
    const std::string title = pszTitle ? pszTitle : "";
    if (g_messageBoxHook) {
        g_messageBoxHook(message.c_str(), title.c_str());
        return;
    }
    if (!hasDisplay()) {
        CCLog("%s: %s", title.c_str(), message.c_str());
        return;
    }
    // SDL's message box waits for its button; a thread of its own keeps the frames going.
    std::thread([message, title] {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0)
            CCLog("%s: %s", title.c_str(), message.c_str());
    }).detach();
}

}  // namespace core2d
