// The plain frame window: its size and centring, the close button in its corner, the touches
// it swallows and the one return call however it goes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "FrameWindow.h"
#include "GameWindowFixture.h"

using namespace core2d;
using VIZeridu::SCButton;

namespace {

class FrameWindows : public vqtest::GameWindowFixture {
protected:
    void writeCloseImages()
    {
        writeImage("img/Btn2110.png", 12, 12, vqtest::kRed);
        writeImage("img/Btn2111.png", 12, 12, vqtest::kBlue);
    }
    // A window on the UI node, its return and touched handlers noting into `seen`.
    FrameWindow* shownWindow(int tag = 7)
    {
        FrameWindow* window = FrameWindow::frameWnd();
        EXPECT_NE(window, nullptr);
        window->luaSetReturnSelector(noting("return"));
        window->luaSetSelectorOnTouched(noting("touched"));
        ui->addChild(window, 1, tag);
        return window;
    }
};

TEST_P(FrameWindows, CentredWithTheCloseButtonInItsCorner)
{
    writeCloseImages();
    FrameWindow* window = FrameWindow::frameWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->getFrameVisibled());
    EXPECT_FLOAT_EQ(window->getContentSize().width, 130 * s.x);
    EXPECT_FLOAT_EQ(window->getContentSize().height, 140 * s.y);
    EXPECT_EQ(window->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(window->getPosition().x, W / 2);
    EXPECT_EQ(window->getPosition().y, H / 2);

    SCButton* close = window->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getParent(), window);
    window->setContentSize(CCSize(200, 100));
    // The top-right corner, 4 design units in.
    const CCPoint corner = close->getPosition();
    EXPECT_EQ(close->getAnchorPoint().x, 1);
    EXPECT_EQ(close->getAnchorPoint().y, 1);
    EXPECT_FLOAT_EQ(corner.x, 200 - 4 * s.x);
    EXPECT_FLOAT_EQ(corner.y, 100 - 4 * s.y);
    EXPECT_EQ(window->getPosition().x, W / 2);

    window->setCloseBtnVisible(false);
    EXPECT_FALSE(close->getIsVisible());
}

TEST_P(FrameWindows, WithoutItsImagesThereIsNoCloseButton)
{
    writeImage("img/Btn2110.png", 12, 12, vqtest::kRed);  // the pressed look is missing
    FrameWindow* window = shownWindow();
    EXPECT_EQ(window->getCloseButton(), nullptr);
    EXPECT_EQ(window->getChildrenCount(), 0u);
    window->setCloseBtnVisible(true);
    // Still closed by a touch outside.
    tapAt(2, 2);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(seen(), "return:7;");
}

TEST_P(FrameWindows, TheReturnHandlerFiresOnceHoweverTheWindowGoes)
{
    writeCloseImages();
    const std::function<void(FrameWindow*)> ways[] = {
        [this](FrameWindow* w) { tapOn(w->getCloseButton()); },
        [this](FrameWindow*) { tapAt(2, 2); },
        [](FrameWindow* w) { w->removeFromParentAndCleanup(true); },
    };
    int way = 0;
    for (const auto& close : ways) {
        SCOPED_TRACE(way++);
        forget();
        FrameWindow* window = shownWindow();
        window->retain();
        close(window);
        EXPECT_EQ(window->getParent(), nullptr);
        frames(2);
        EXPECT_EQ(seen(), "return:7;");
        window->release();
    }
}

TEST_P(FrameWindows, TouchesAreSwallowedWhileItIsVisible)
{
    writeCloseImages();
    buttonUnder();
    FrameWindow* window = shownWindow();

    // Inside: the touched handler, and the window stays.
    tapAt(W / 2, H / 2);
    EXPECT_EQ(seen(), "touched:7;");
    EXPECT_EQ(window->getParent(), ui);

    // Outside with the outside close off: claimed, nothing else.
    forget();
    window->setOutSpaceClickClose(false);
    tapAt(2, 2);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(window->getParent(), ui);

    // Hidden: touches pass through to what lies below.
    window->setIsVisible(false);
    tapAt(2, 2);
    EXPECT_EQ(seen(), "under;");
}

TEST_P(FrameWindows, AWindowWithoutAParentIgnoresItsCloseButton)
{
    writeCloseImages();
    FrameWindow* window = FrameWindow::frameWnd();
    window->luaSetReturnSelector(noting("return"));
    window->onClickClose(window->getCloseButton());
    EXPECT_EQ(seen(), "nil");
    EXPECT_TRUE(window->isTouchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameWindows, VQ_GAME_SCREENS, vqtest::screenName);

}  // namespace
