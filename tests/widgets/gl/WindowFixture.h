// What the window and window-stack tests share: the widget fixture with the window skins and
// sounds written into its temporary bundle, windows of a size and tag, and a native receiver
// that notes its calls in the same Lua log (`seen`) as the script handlers, so one text shows
// the order of both.
#pragma once

#include <functional>
#include <string>

#include "CCNode.h"
#include "SCNavigationController.h"
#include "SCWindow.h"
#include "WidgetFixture.h"

namespace vqtest {

// Nine 2 x 2 rectangles of a 6 x 6 skin image.
inline const char* nineRects()
{
    return "{{0,0},{2,2}}\n{{0,2},{2,2}}\n{{0,4},{2,2}}\n"
           "{{2,0},{2,2}}\n{{2,2},{2,2}}\n{{2,4},{2,2}}\n"
           "{{4,0},{2,2}}\n{{4,2},{2,2}}\n{{4,4},{2,2}}\n";
}

// Native callbacks of windows and buttons.
class NativeNotes : public core2d::CCObject {
public:
    std::function<void(const std::string&)> note;
    std::function<void(core2d::CCNode*)> onCloseExtra;

    void onClose(core2d::CCNode* window)
    {
        note("nclose:" + std::to_string(window->getTag()));
        if (onCloseExtra)
            onCloseExtra(window);
    }
    void onTouched(core2d::CCNode* window) { note("ntouched:" + std::to_string(window->getTag())); }
};

class WindowFixture : public WidgetFixture {
protected:
    // Close button 10 x 10 red, frame skin green, the three widget sounds.
    static constexpr Rgba kFrame{0, 255, 0, 255};
    static constexpr Rgba kCloseRed{255, 0, 0, 255};

    void SetUp() override
    {
        WidgetFixture::SetUp();
        writeImage("kernal/close-selected.png", 10, 10, kCloseRed);
        writeImage("kernal/Window.png", 6, 6, kFrame);
        bundle.write("common/kernal/Window.ini", nineRects());
        for (const char* sound : {"openWindow.mp3", "closeWindow.mp3", "button_01.mp3"})
            bundle.write(std::string("common/Audio/") + sound, "not really a sound");
        notes.note = [this](const std::string& text) { note(text); };
    }
    void TearDown() override
    {
        VIZeridu::SCNavigationController::setMusicEnable(true);
        WidgetFixture::TearDown();
    }

    // A window of w x h points at (x, y) with its tag, its close and touched handlers (script
    // and native) noting into `seen`.
    VIZeridu::SCWindow* window(int tag, float x = 100, float y = 100, float w = 200, float h = 100)
    {
        VIZeridu::SCWindow* win = VIZeridu::SCWindow::window();
        EXPECT_NE(win, nullptr);
        if (!win)
            return nullptr;
        win->setContentSize(core2d::CCSize(w, h));
        win->setPosition(core2d::CCPoint(x, y));
        win->setTag(tag);
        win->luaSetSelectorOnClose(handler("return function(tag) seen = (seen or '') .. 'close:' .. tag .. ';' end"));
        win->luaSetSelectorOnTouched(
            handler("return function(tag) seen = (seen or '') .. 'touched:' .. tag .. ';' end"));
        win->setSelectorOnClose(&notes, callfuncN_selector(NativeNotes::onClose));
        win->setSelectorOnTouched(&notes, callfuncN_selector(NativeNotes::onTouched));
        return win;
    }

    // Appends "<text>;" to `seen`.
    void note(const std::string& text)
    {
        lua_getglobal(L, "seen");
        const char* before = lua_tostring(L, -1);
        const std::string now = (before ? before : "") + text + ";";
        lua_pop(L, 1);
        lua_pushstring(L, now.c_str());
        lua_setglobal(L, "seen");
    }

    std::vector<SoundKit::SoundCall> sounds() { return SoundKit::RecordingAudioEngine::callsOf("playEffect"); }

    NativeNotes notes;
};

}  // namespace vqtest
