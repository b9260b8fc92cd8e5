/*
 * Keeps the mode in file-wide statics, stored upright: setCurrentMode(960, 640, 2) stores width
 * 640 and height 960. forget() returns to zero size and scale 1, where hasCurrentMode() is false.
 */
#include "MainScreen.h"

#include <algorithm>

namespace {
int s_width = 0;
int s_height = 0;
float s_scale = 1;
}  // namespace

void MainScreen::setCurrentMode(int widthInPixels, int heightInPixels, float scale)
{
    s_width = std::min(widthInPixels, heightInPixels);
    s_height = std::max(widthInPixels, heightInPixels);
    s_scale = scale;
}

void MainScreen::forget()
{
    s_width = s_height = 0;
    s_scale = 1;
}

bool MainScreen::hasCurrentMode()
{
    return s_width > 0 && s_height > 0;
}

int MainScreen::currentModeWidth()
{
    return s_width;
}

int MainScreen::currentModeHeight()
{
    return s_height;
}

float MainScreen::scale()
{
    return s_scale;
}
