// The X11 window behind an SDL window (0 on other video drivers). Kept apart from the tests:
// the X11 headers that SDL's window-manager interface pulls in clash with GoogleTest's names.
#pragma once

#include <cstdint>

struct SDL_Window;

uint64_t x11WindowOf(SDL_Window* window);
