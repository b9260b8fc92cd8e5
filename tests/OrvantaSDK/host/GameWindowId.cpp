/*
 * Asks SDL's window-manager interface for an SDL window's native handle, giving the X11 window id
 * or 0.
 */
#include "GameWindowId.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

uint64_t x11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version field filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<uint64_t>(info.info.x11.window);
}
