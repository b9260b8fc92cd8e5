// What the game-window tests share: the map manager's game scene running on a window of the
// case's size (480 x 320 pixels, UI scale 1, or 960 x 640, UI scale 2), its UI node, the
// window skins and language texts the windows read, and helpers to tap a widget, count what
// is on the UI node and run whole seconds of frames.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "../../widgets/gl/WindowFixture.h"
#include "CCArray.h"
#include "CMapMgr.h"
#include "GameScene.h"
#include "LanguageTextParser.h"
#include "SCBaseScene.h"
#include "SCDevice.h"
#include "TableParser.h"
#include "TextParser.h"

namespace vqtest {

struct GameScreen {
    const char* name;
    int width, height;  // pixels, content scale 1
    float scale;        // the UI scale it is classed at
};

inline std::string screenName(const testing::TestParamInfo<GameScreen>& info) { return info.param.name; }

#define VQ_GAME_SCREENS                                                                                        \
    testing::Values(vqtest::GameScreen{"small", 480, 320, 1}, vqtest::GameScreen{"hd", 960, 640, 2})

class GameWindowFixture : public WindowFixture, public testing::WithParamInterface<GameScreen> {
protected:
    int viewWidth() const override { return GetParam().width; }
    int viewHeight() const override { return GetParam().height; }

    void SetUp() override
    {
        const GameScreen screen = GetParam();
        VIZeridu::SCDevice::resetScreenClassForTesting();
        VIZeridu::SCDevice::setScreenSource(
            [screen] { return core2d::CCSize(float(screen.width), float(screen.height)); }, [] { return 1.0f; });
        WindowFixture::SetUp();
        s = uiScale();
        ASSERT_EQ(s.x, screen.scale);
        ASSERT_EQ(s.y, screen.scale);
        bundle.write("common/zh-cn.ini", "\"str0287\"=\"OK\"\n\"str0237\"=\"Cancel\"\n\"str0288\"=\"No\"\n"
                                         "\"str0289\"=\"type here\"\n\"str0290\"=\"wait\"\n"
                                         "\"str0291\"=\" s left\"\n\"str0251\"=\"Name\"\n");
        bundle.write("common/Audio/Unlock.mp3", "sound");
        LanguageTextParser::purgeSingleton();
        ASSERT_TRUE(CMapMgr::getSingleton()->init());
        frames(1);
        game = CMapMgr::getSingleton()->getGameScene();
        ASSERT_NE(game, nullptr);
        ui = game->getUINode();
        W = float(screen.width);
        H = float(screen.height);
    }
    void TearDown() override
    {
        CMapMgr::purgeSingleton();
        TableParser::purgeSingleton();
        TextParser::purgeSingleton();
        WindowFixture::TearDown();
        LanguageTextParser::purgeSingleton();
        VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
        VIZeridu::SCDevice::resetScreenClassForTesting();
    }

    void seconds(float t) { frames(static_cast<int>(t * 60 + 0.5f)); }
    // Draws two frames (touch lists are a frame late), then taps the middle of the widget.
    void tapOn(core2d::CCNode* node)
    {
        ASSERT_NE(node, nullptr);
        frames(2);
        const core2d::CCSize size = node->getContentSize();
        const core2d::CCPoint at = node->convertToWorldSpace(core2d::CCPoint(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // Draws two frames, then taps a point of the screen.
    void tapAt(float x, float y)
    {
        frames(2);
        tap(x, y);
    }
    // A screen-wide button under everything that notes "under;" when it is clicked: whether a
    // touch got past a window.
    VIZeridu::SCButton* buttonUnder()
    {
        VIZeridu::SCButton* under = VIZeridu::SCButton::button(0);
        under->setScale(1);
        under->setContentSize(core2d::CCSize(W, H));
        under->luaSetSelectorOnClicked(handler("return function() seen = (seen or '') .. 'under;' end"));
        ui->addChild(under, -1);
        return under;
    }
    // A script handler that notes "<label>:<value>;".
    int noting(const std::string& label)
    {
        return handler(("return function(v) seen = (seen or '') .. '" + label + ":' .. v .. ';' end").c_str());
    }

    GameScene* game = nullptr;
    VIZeridu::SCNode* ui = nullptr;
    core2d::CCPoint s;  // the UI scale
    float W = 0, H = 0;  // the screen in points
};

}  // namespace vqtest
