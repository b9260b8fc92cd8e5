// For fuzz targets whose readers need a GL context or an image beside the file they read: a
// hidden offscreen view, and a plain image written under the name resources ship it with.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "CCImage.h"

// The libFuzzer executables have no main of ours, so the view's leak-checker settings come in
// here; the corpus replays take them from their own main.
#ifndef VQ_FUZZ_CORPUS
#include "CCSanitizerHooks.h"
#endif

namespace vqfuzz {

// Opens the engine's hidden 64 x 64 offscreen view; false when no GL context can be had.
inline bool openHiddenView()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    core2d::CCEGLViewConfig config;
    config.widthInPixels = 64;
    config.heightInPixels = 64;
    config.screenScale = 1;
    config.headless = true;
    return core2d::CCEGLView::sharedOpenGLView().create(config);
}

// Writes a width x height image of one grey value as "<stem>.pn", the way resources ship
// "<stem>.png": saved under the real name first, so that it is written as a PNG.
inline void writeShippedImage(const std::string& folder, const std::string& stem, int width, int height,
                              unsigned char value)
{
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4, value);
    core2d::CCImage image;
    image.initWithImageData(pixels.data(), int(pixels.size()), core2d::kCCImageFormatRawData, 1, 1, width, height);
    const std::string png = folder + "/" + stem + ".png";
    image.saveToFile(png.c_str(), false);
    std::rename(png.c_str(), (folder + "/" + stem + ".pn").c_str());
}

}  // namespace vqfuzz
