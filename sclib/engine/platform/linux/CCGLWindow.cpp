#include "CCGLWindow.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace core2d {

bool ccOpenGLWindow(const char* title, int widthInPixels, int heightInPixels, bool hidden, CCGLWindow& out,
                    const char*& failure)
{
    out = CCGLWindow();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = "cannot start SDL video";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthInPixels,
                                          heightInPixels, flags);
    if (!window) {
        failure = "cannot open the window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        failure = "no OpenGL ES 1.1 context";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Frames are paced by the frame timer (or not at all, headless); waiting for vertical sync
    // as well would halve the rate.
    SDL_GL_SetSwapInterval(0);
    out.window = window;
    out.context = context;
    return true;
}

namespace {

// Mesa's GL drivers keep a few blocks of their own (made when they first build the state of an
// untextured colour draw) referenced only from their data. Quitting the video unloads the
// driver, which leaves those blocks unreferenced, and the leak checker reports them at exit.
// One more reference keeps the driver mapped until the process ends.
int pinGLDriver(dl_phdr_info* info, size_t, void*)
{
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium")))
        dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    return 0;
}

}  // namespace

void ccCloseGLWindow(CCGLWindow& window)
{
    if (!window.window)
        return;
    dl_iterate_phdr(pinGLDriver, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(window.context));
    SDL_DestroyWindow(window.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window = CCGLWindow();
}

}  // namespace core2d
