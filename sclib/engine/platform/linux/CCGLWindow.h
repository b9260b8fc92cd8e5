// The one recipe for a window with the client's OpenGL ES 1.1 context (RGBA8, 16-bit depth,
// double-buffered, no wait for vertical sync). The view opens its window with it, and so do the
// GL test fixture and the benchmarks, so that what they test cannot drift from the client.
#pragma once

struct SDL_Window;

namespace core2d {

struct CCGLWindow {
    SDL_Window* window = nullptr;
    void* context = nullptr;  // the SDL GL context, current on the calling thread once open
};

// Starts SDL video and opens the window and its context. On failure nothing is left open,
// failure names the step that failed and SDL_GetError() says why.
bool ccOpenGLWindow(const char* title, int widthInPixels, int heightInPixels, bool hidden, CCGLWindow& out,
                    const char*& failure);
// Closes the context and the window and stops SDL video again.
void ccCloseGLWindow(CCGLWindow& window);

}  // namespace core2d
