// End to end: a left mouse press on the window, as SDL delivers it, reaches a layer's Lua touch
// handler through the view, the touch dispatcher and the script engine, in GL points.
#include <SDL2/SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "CCAutoreleasePool.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "LuaDirectorFixture.h"

using namespace core2d;

namespace {

class LayerScriptTouchTest : public vqtest::LuaDirectorFixture {
protected:
    static void push(Uint32 type, int x, int y)
    {
        SDL_Event e = {};
        e.type = type;
        e.button.windowID = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(LayerScriptTouchTest, MousePressAtTheTopLeftReachesTheScriptInGLPoints)
{
    CCScene* scene = CCScene::node();
    CCLayer* layer = CCLayer::node();
    layer->registerScriptTouchHandler(handler("return function(event, x, y)\n"
                                              "  seen = (seen or '') .. event .. ':' .. x .. ',' .. y .. ';'\n"
                                              "  return true\n"
                                              "end"),
                                      false, -10, true);
    layer->setIsTouchEnabled(true);
    scene->addChild(layer);
    director()->runWithScene(scene);
    advanceTime(1.0 / 60);
    director()->mainLoop();

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // nothing but the press and the release
    push(SDL_MOUSEBUTTONDOWN, 0, 0);
    push(SDL_MOUSEBUTTONUP, 0, 0);
    view().pollEvents();

    // The view's top-left corner is (0, 320) in GL points of the 480 x 320 window.
    EXPECT_EQ(global("seen"), "0:0,320;2:0,320;");
}

}  // namespace
