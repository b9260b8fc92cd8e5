/*
 * Shows a message with one button. An installed hook takes every message first. Without a real
 * display the message goes to the log instead. Otherwise an SDL message box opens on a detached
 * thread of its own. The strings are copied first, so the thread never reads the caller's
 * pointers.
 */
#include "CCMessageBox.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <thread>

#include "CCCommon.h"

namespace core2d {

namespace {

// Set by CCSetMessageBoxHook; while non-null it gets every message in place of SDL and the log.
CCMessageBoxHook g_messageBoxHook = nullptr;

bool hasDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver, where SDL video is not initialised, also counts as no display, so the message
    // is logged.
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

void CCSetMessageBoxHook(CCMessageBoxHook hook)
{
    g_messageBoxHook = hook;
}

void CCMessageBox(const char* pszMsg, const char* pszTitle)
{
    CCMessageBox(pszMsg, pszTitle, "OK");
}

void CCMessageBox(const char* pszMsg, const char* pszTitle, const char* pszButton)
{
    // Null arguments become empty strings, and these copies are captured by value, so they outlive
    // the caller's pointers once the thread runs.
    const std::string message = pszMsg ? pszMsg : "";
    const std::string title = pszTitle ? pszTitle : "";
    const std::string button = pszButton ? pszButton : "";
    if (g_messageBoxHook) {
        g_messageBoxHook(message.c_str(), title.c_str(), button.c_str());
        return;
    }
    if (!hasDisplay()) {
        CCLog("%s: %s", title.c_str(), message.c_str());
        return;
    }
    // SDL's message box waits for its button; a thread of its own keeps the frames going.
    std::thread([message, title, button] {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()},
        };
        // One button that is the default for both Return and Escape; the null window gives the box
        // no parent, and the null colour scheme keeps SDL's colours.
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), message.c_str(),
                                        1, buttons, nullptr};
        int pressed = 0;
        // When SDL cannot show the box, the message falls back to the log in the same form as
        // without a display.
        if (SDL_ShowMessageBox(&box, &pressed) != 0)
            CCLog("%s: %s", title.c_str(), message.c_str());
    }).detach();
}

}  // namespace core2d
