// Framed windows on a running director: the frame, title and close button drawn and laid out,
// windows without skin files, the modal touch handling and the close on an outside touch, the
// close button that fires on the first move, removing the content, and the controller a
// window keeps alive while it closes.
#include <climits>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "CCTouchDispatcher.h"
#include "SCButton.h"
#include "SCCloseButton.h"
#include "SCDevice.h"
#include "SCWindow.h"
#include "SCWindowController.h"
#include "WindowFixture.h"

using namespace core2d;
using VIZeridu::SCButton;
using VIZeridu::SCNode;
using VIZeridu::SCWindow;
using VIZeridu::SCWindowController;
using vqtest::Rgba;

namespace {

class SCWindowTest : public vqtest::WindowFixture {
protected:
    // Pixels of the rectangle (x0, y0) .. (x1, y1), excluded ends, that are not the colour.
    int pixelsOtherThan(Rgba colour, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += readPixel(x, y) != colour;
        return n;
    }
    // A 30 x 30 button at (x, y), noting its press and click.
    SCButton* buttonBelow(float x = 20, float y = 20)
    {
        writeImage("kernal/white.png", 30, 30, vqtest::kWhite);
        SCButton* b = SCButton::button(0);
        b->setBackgroundImage("kernal/white.png");
        b->setPosition(CCPoint(x, y));
        b->luaSetSelectorOnClickBegan(recorder("began"));
        b->luaSetSelectorOnClicked(recorder("clicked"));
        return b;
    }
    bool registered(CCTouchDelegate* delegate)
    {
        CCTouchDispatcher* dispatcher = CCTouchDispatcher::sharedDispatcher();
        return dispatcher->findHandler(dispatcher->getStandardHandlers(), delegate) != nullptr;
    }
};

}  // namespace

TEST_F(SCWindowTest, FrameTitleAndCloseButtonAreDrawnAndTheFrameCanBeHidden)
{
    SCWindow* w = window(3);
    w->setTitle("Title");
    scene->addChild(w);
    SCNode* close = static_cast<SCNode*>(w->getChildByTag(SCWindow::kCloseButtonTag));
    ASSERT_EQ(close, static_cast<SCNode*>(w->getCloseButton()));
    EXPECT_EQ(close->getZOrder(), INT_MAX);
    frames(2);

    // Frame over (100, 100) .. (300, 200); the close button's right edge 2 points in from the
    // window's, its middle 16 points below the top: (288, 179) .. (298, 189).
    EXPECT_EQ(readPixel(150, 120), kFrame);
    EXPECT_EQ(readPixel(299, 101), kFrame);
    EXPECT_EQ(readPixel(301, 150), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(150, 201), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(289, 180), kCloseRed);
    EXPECT_EQ(readPixel(297, 188), kCloseRed);
    EXPECT_EQ(readPixel(286, 184), kFrame);
    EXPECT_EQ(readPixel(293, 191), kFrame);
    // The title in the top band, left of the middle.
    EXPECT_GT(pixelsOtherThan(kFrame, 100, 160, 200, 200), 20);

    w->setFrameVisibled(false);
    frames(1);
    EXPECT_EQ(pixelsOtherThan(vqtest::kBackdrop, 100, 100, 280, 200), 0);
    EXPECT_EQ(readPixel(293, 184), kCloseRed);

    // Touches as before: the button below never sees them, the window's touched handlers do.
    scene->addChild(buttonBelow(120, 110), -1);
    frames(2);
    tap(130, 120);
    EXPECT_EQ(seen(), "ntouched:3;touched:3;");
}

TEST_F(SCWindowTest, AnImageTitleCutFromASheetIsPlacedByTheSheetSize)
{
    // A 40 x 20 sheet, blue left half and white right half; the title shows the right half.
    std::vector<unsigned char> sheet;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgba c = x < 20 ? vqtest::kBlue : vqtest::kWhite;
            sheet.insert(sheet.end(), {c.r, c.g, c.b, c.a});
        }
    writeImage("kernal/title.png", 40, 20, sheet);
    SCWindow* w = window(3);
    w->setTitleWithImage("kernal/title.png", CCRect(20, 0, 20, 20));
    scene->addChild(w);
    frames(1);

    // Left edge 73 - 40 / 2 = 53 points in, top edge (28 - 20) / 2 + 10 = 14 below the top:
    // window pixels (153, 166) .. (173, 186). Measured by the cut it would start at 163.
    EXPECT_EQ(readPixel(154, 176), vqtest::kWhite);
    EXPECT_EQ(readPixel(172, 167), vqtest::kWhite);
    EXPECT_EQ(readPixel(172, 185), vqtest::kWhite);
    EXPECT_EQ(readPixel(151, 176), kFrame);
    EXPECT_EQ(readPixel(175, 176), kFrame);
    EXPECT_EQ(readPixel(160, 188), kFrame);

    // A missing image leaves no title; so does null text.
    w->setTitleWithImage("kernal/none.png");
    frames(1);
    EXPECT_EQ(readPixel(160, 176), kFrame);
    w->setTitleWithImage("kernal/title.png");
    w->setTitle(nullptr);
    frames(1);
    EXPECT_EQ(readPixel(160, 176), kFrame);
}

TEST_F(SCWindowTest, LayoutFollowsTheUiScale)
{
    writeImage("kernal/title.png", 40, 20, vqtest::kWhite);
    const float scales[][3] = {{480, 320, 1}, {800, 480, 1.5f}, {1280, 800, 2}};  // screen, s
    for (const auto& c : scales) {
        VIZeridu::SCDevice::resetScreenClassForTesting();
        VIZeridu::SCDevice::setScreenSource([c] { return CCSize(c[0], c[1]); }, [] { return 1.0f; });
        const float s = c[2];
        ASSERT_EQ(uiScale().x, s);
        SCWindow* w = window(1);
        w->setTitleWithImage("kernal/title.png");
        w->setContentSize(CCSize(300, 200));
        const CCPoint button = w->getCloseButton()->getPosition();
        EXPECT_FLOAT_EQ(button.x, 300 - 2 * s) << s;
        EXPECT_FLOAT_EQ(button.y, 200 - 16 * s) << s;
        scene->addChild(w);
        frames(1);
        // The 40 x 20 title: left edge 73 s - 20 in, top edge (28 s - 20) / 2 + 10 s below the
        // window's top (y 300).
        const int left = 100 + static_cast<int>(73 * s - 20);
        const int top = 300 - static_cast<int>((28 * s - 20) / 2 + 10 * s);
        EXPECT_EQ(readPixel(left + 1, top - 1), vqtest::kWhite) << s;
        EXPECT_EQ(readPixel(left + 38, top - 18), vqtest::kWhite) << s;
        EXPECT_EQ(readPixel(left - 2, top - 10), kFrame) << s;
        EXPECT_EQ(readPixel(left + 10, top + 2), kFrame) << s;
        w->removeFromParentAndCleanup(true);
    }
    VIZeridu::SCDevice::setScreenSource(nullptr, nullptr);
    VIZeridu::SCDevice::resetScreenClassForTesting();
}

TEST_F(SCWindowTest, WindowsWithoutSkinFiles)
{
    // Without the close button's image there is no window.
    std::remove(bundle.file("common/kernal/close-selected.pn").c_str());
    EXPECT_EQ(SCWindow::window(), nullptr);
    writeImage("kernal/close-selected.png", 10, 10, kCloseRed);

    // Without either frame file there is no frame; the rest works.
    for (const char* missing : {"common/kernal/Window.pn", "common/kernal/Window.ini"}) {
        const std::string kept = bundle.read(missing);
        std::remove(bundle.file(missing).c_str());
        SCWindow* w = window(4);
        scene->addChild(w);
        frames(2);
        EXPECT_EQ(readPixel(150, 150), vqtest::kBackdrop) << missing;
        EXPECT_EQ(readPixel(293, 184), kCloseRed) << missing;
        tap(150, 150);
        EXPECT_EQ(seen(), "ntouched:4;touched:4;") << missing;
        w->removeFromParentAndCleanup(true);
        forget();
        bundle.write(missing, kept);
    }
}

TEST_F(SCWindowTest, APlainWindowSwallowsTouchesAndClosesOnATouchEndingOutside)
{
    SCButton* below = buttonBelow();
    scene->addChild(below);
    SCWindow* w = window(3);
    scene->addChild(w);
    frames(2);

    // Inside: the touched callbacks, native first.
    tap(150, 150);
    EXPECT_EQ(seen(), "ntouched:3;touched:3;");
    EXPECT_EQ(w->getParent(), static_cast<CCNode*>(scene));

    // On the button below, outside the window: the button never sees the press, and the
    // touch ending outside closes the window once, native close callback first.
    forget();
    tap(30, 30);
    EXPECT_EQ(seen(), "nclose:3;close:3;");
    EXPECT_EQ(w->getParent(), static_cast<CCNode*>(nullptr));
    EXPECT_TRUE(sounds().empty());

    // Once the window is no longer drawn the button gets its touches.
    frames(2);
    forget();
    tap(30, 30);
    EXPECT_EQ(seen(), "began:-1:kernal/white.png;clicked:-1:kernal/white.png;");

    // With the automatic close off a touch ending outside only ends.
    SCWindow* kept = window(5);
    kept->setAutoCloseOnTouchSpace(false);
    scene->addChild(kept);
    frames(2);
    forget();
    tap(30, 30);
    EXPECT_EQ(seen(), "nil");
    EXPECT_EQ(kept->getParent(), static_cast<CCNode*>(scene));
}

TEST_F(SCWindowTest, TheCloseButtonClosesAtTheFirstMoveInsideIt)
{
    SCWindow* w = window(3);
    scene->addChild(w);
    frames(2);

    // Moving off the button (out of its 1.5 x touch rectangle) ends the press; the window
    // stays and the touch ends inside it.
    began(293, 184);
    moved(260, 150);
    ended(260, 150);
    EXPECT_EQ(seen(), "ntouched:3;touched:3;");
    EXPECT_EQ(w->getParent(), static_cast<CCNode*>(scene));

    // A press in the enlarged touch rectangle, right of the picture, and a small move close
    // the window at the move, with the closing sound.
    forget();
    began(300, 184);
    moved(300, 185);
    EXPECT_EQ(seen(), "nclose:3;close:3;");
    EXPECT_EQ(w->getParent(), static_cast<CCNode*>(nullptr));
    ended(300, 185);
    EXPECT_EQ(seen(), "nclose:3;close:3;");
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].path, bundle.file("common/Audio/closeWindow.mp3"));
}

TEST_F(SCWindowTest, RemovingTheContentKeepsTheCloseButtonAndTakesTheRestOffTheDispatcher)
{
    SCWindow* w = window(3);
    scene->addChild(w);
    SCButton* child = buttonBelow();
    SCNode* box = SCNode::node();
    SCButton* grandchild = buttonBelow();
    box->addChild(grandchild);
    w->addChild(child);
    w->addChild(box);
    child->retain();
    grandchild->retain();
    frames(2);
    ASSERT_TRUE(registered(child));
    ASSERT_TRUE(registered(grandchild));

    w->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(w->getChildrenCount(), 1u);
    EXPECT_EQ(w->getChildByTag(SCWindow::kCloseButtonTag), static_cast<CCNode*>(w->getCloseButton()));
    EXPECT_EQ(child->getParent(), static_cast<CCNode*>(nullptr));
    EXPECT_FALSE(registered(child));
    EXPECT_FALSE(registered(grandchild));
    EXPECT_TRUE(registered(w->getCloseButton()));
    EXPECT_EQ(seen(), "nil");

    // Once out of the frame lists only this test holds them.
    frames(3);
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(grandchild->retainCount(), 1u);
    child->release();
    grandchild->release();
}

TEST_F(SCWindowTest, BindingAControllerReleasesTheEarlierOne)
{
    SCWindow* w = window(3);
    SCWindow* other = window(4);
    SCWindowController* first = SCWindowController::controllerWithWindow(other);
    SCWindowController* second = SCWindowController::controllerWithWindow(other);
    first->retain();
    second->retain();
    const uint32_t before = first->retainCount();

    w->setBindWndCtrl(first);
    EXPECT_EQ(first->retainCount(), before + 1);
    w->setBindWndCtrl(nullptr);
    EXPECT_EQ(first->retainCount(), before + 1);
    w->setBindWndCtrl(second);
    EXPECT_EQ(first->retainCount(), before);
    w->setBindWndCtrl(second);
    EXPECT_EQ(second->retainCount(), before + 1);
    w->releaseBindWndCtrl();
    EXPECT_EQ(second->retainCount(), before);

    // A window stopped while it keeps a controller alive lets it go.
    w->setBindWndCtrl(first);
    w->cleanup();
    EXPECT_EQ(first->retainCount(), before);
    first->release();
    second->release();
}

namespace {

class RetinaWindowTest : public vqtest::WindowFixture {
protected:
    float screenScale() const override { return 2; }
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(director()->enableRetinaDisplay(true));
    }
};

}  // namespace

TEST_F(RetinaWindowTest, FrameTitleAndCloseButtonLandOnPixelsAndCloseInPoints)
{
    // Images without a high-definition variant: the 40 x 20 title is 20 x 10 points, the
    // 10 x 10 close button 5 x 5.
    writeImage("kernal/title.png", 40, 20, vqtest::kWhite);
    SCWindow* w = window(3, 20, 20, 100, 60);
    w->setTitleWithImage("kernal/title.png");
    scene->addChild(w);
    frames(2);

    // Frame over pixels (40, 40) .. (240, 160). Title 73 x 2 - 20 = 126 pixels in and
    // (28 x 2 - 20) / 2 + 10 x 2 = 38 below the top: (166, 102) .. (206, 122). Close button
    // right edge at (100 - 2) x 2 = 196 in, middle 16 x 2 below the top: (226, 123) .. (236, 133).
    EXPECT_EQ(readPixel(41, 41), kFrame);
    EXPECT_EQ(readPixel(239, 159), kFrame);
    EXPECT_EQ(readPixel(241, 100), vqtest::kBackdrop);
    EXPECT_EQ(readPixel(167, 103), vqtest::kWhite);
    EXPECT_EQ(readPixel(205, 121), vqtest::kWhite);
    EXPECT_EQ(readPixel(164, 112), kFrame);
    EXPECT_EQ(readPixel(208, 112), kFrame);
    EXPECT_EQ(readPixel(227, 124), kCloseRed);
    EXPECT_EQ(readPixel(235, 132), kCloseRed);
    EXPECT_EQ(readPixel(224, 128), kFrame);

    began(115.5f, 64);
    moved(115.5f, 64.5f);
    EXPECT_EQ(seen(), "nclose:3;close:3;");
}
