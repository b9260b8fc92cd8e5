/*
 * Resolves OpenGL function names to addresses through SDL's GL loader.
 */
#include "CCGLProcAddress.h"

#include <SDL2/SDL.h>

namespace core2d {

void* ccGLProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

}  // namespace core2d
