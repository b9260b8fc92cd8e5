// What the drawing and touch tests of the widgets share: a running scene on the director (2D
// projection, 480 x 320 points), the real Lua engine, a temporary bundle that the UI resource
// lookup reads, and the recording sound engine. Touches go in through the view, in GL points.
//
// Widgets reach the touch dispatcher only through the per-frame list filled while they are
// drawn, and a frame serves the list of the frame before: draw two frames before the first
// touch (frames(2)).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCScene.h"
#include "CCTextureCache.h"
#include "LuaDirectorFixture.h"
#include "RecordingAudioEngine.h"
#include "SCButton.h"
#include "SCPath.h"
#include "SimpleAudioEngine.h"
#include "TestDir.h"
#include "../../engine/ImageTestFixtures.h"
#include "../../viZeridu/gl/GraphicTestColours.h"

namespace vqtest {

// The director clears every frame to opaque black.
const Rgba kBackdrop{0, 0, 0, 255};

class WidgetFixture : public LuaDirectorFixture {
protected:
    void SetUp() override
    {
        LuaDirectorFixture::SetUp();
        core2d::CCFileUtils::setBundlePath(bundle.path());
        core2d::CCFileUtils::setDocumentsPath(data.path());
        VIZeridu::SCPath::purgeSingleton();
        SoundKit::RecordingAudioEngine::install();
        director()->setProjection(core2d::kCCDirectorProjection2D);
        scene = core2d::CCScene::node();
        director()->runWithScene(scene);
        frames(1);  // the scene runs from the first frame on
    }
    void TearDown() override
    {
        LuaDirectorFixture::TearDown();
        VIZeridu::SCButton::setMusicEnable(true);
        SoundKit::SimpleAudioEngine::end();
        SoundKit::RecordingAudioEngine::uninstall();
        core2d::CCTextureCache::purgeSharedTextureCache();
        VIZeridu::SCPath::purgeSingleton();
    }

    // Draws n frames, 1/60 s apart.
    void frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            advanceTime(1.0 / 60);
            director()->mainLoop();
        }
    }

    // Pixels of the view that are not the backdrop.
    int litPixels() const
    {
        int lit = 0;
        for (int y = 0; y < viewportHeight(); ++y)
            for (int x = 0; x < viewportWidth(); ++x)
                lit += readPixel(x, y) != kBackdrop;
        return lit;
    }

    // One touch (id 0) at (x, y) in GL points; the view's y runs downwards.
    void began(float x, float y) { send(&core2d::CCEGLView::handleTouchesBegin, x, y); }
    void moved(float x, float y) { send(&core2d::CCEGLView::handleTouchesMove, x, y); }
    void ended(float x, float y) { send(&core2d::CCEGLView::handleTouchesEnd, x, y); }
    void tap(float x, float y)
    {
        began(x, y);
        ended(x, y);
    }

    // An image file of one colour (w x h pixels) in the bundle's common folder, under the
    // name the UI lookup is given ("kernal/x.png" is stored as "common/kernal/x.pn").
    void writeImage(const std::string& name, int w, int h, Rgba colour)
    {
        std::vector<unsigned char> pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        writeImage(name, w, h, pixels);
    }
    void writeImage(const std::string& name, int w, int h, const std::vector<unsigned char>& rgba)
    {
        bundle.write("common/" + core2d::ccShippedImageName(name), makePng(w, h, PNG_COLOR_TYPE_RGBA, 8, rgba));
    }

    // A Lua handler that appends "<label>:<tag>:<name>;" to the global `seen`.
    int recorder(const std::string& label)
    {
        return handler(("return function(tag, name) seen = (seen or '') .. '" + label +
                        ":' .. tag .. ':' .. tostring(name) .. ';' end")
                           .c_str());
    }
    std::string seen() { return global("seen"); }
    void forget() { luaL_dostring(L, "seen = nil"); }

    TestDir bundle, data;
    core2d::CCScene* scene = nullptr;

private:
    void send(void (core2d::CCEGLView::*entry)(int, const int64_t[], const float[], const float[]), float x,
              float y)
    {
        const int64_t id = 0;
        const float viewY = director()->getWinSize().height - y;
        (view().*entry)(1, &id, &x, &viewY);
    }
};

}  // namespace vqtest
