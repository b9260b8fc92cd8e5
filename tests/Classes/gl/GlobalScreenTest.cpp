/*
 * Checks the layout and UI-scale helpers against a table of screens, each given as a window size
 * in points and a content scale factor. The fixture points SCDevice's screen source at the running
 * director, so each case's device type and layout scales kx and ky come from the director's pixels
 * and factor. One case checks that the Auto and CCWin helpers multiply by kx or ky while the Raw
 * forms pass values through. The other checks that design units go to screen units and back
 * through the UI scale.
 */
#include <gtest/gtest.h>

#include "CCDirector.h"
#include "DirectorFixture.h"
#include "GlobalFunction.h"
#include "SCDevice.h"

using core2d::CCDirector;
using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;
using VIZeridu::SCDevice;

namespace {

// One screen case holds the name used in test names, the window size and factor, and the device
// class and layout scales the helpers must report.
struct Screen {
    const char* name;
    int width, height;  // the window in points
    float factor;       // the director's content scale factor
    int deviceType;
    CCPoint layout;     // kx, ky
};

// A running director on a window of the case's size; the screen class is worked out afresh
// from the director's pixels.
class GlobalScreen : public vqtest::DirectorFixture, public testing::WithParamInterface<Screen> {
protected:
    int viewWidth() const override { return GetParam().width; }
    int viewHeight() const override { return GetParam().height; }

    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The factor is set before the screen source is installed, so the pixels and factor the
        // source reports match this case.
        director()->setContentScaleFactor(GetParam().factor);
        SCDevice::resetScreenClassForTesting();
        SCDevice::setScreenSource([] { return CCDirector::sharedDirector()->getWinSizeInPixels(); },
                                  [] { return CCDirector::sharedDirector()->getContentScaleFactor(); });
    }
    void TearDown() override
    {
        // Cleared in TearDown as well, so nothing after this suite reads a source that refers to
        // this director.
        SCDevice::setScreenSource(nullptr, nullptr);
        SCDevice::resetScreenClassForTesting();
        DirectorFixture::TearDown();
    }
};

TEST_P(GlobalScreen, LayoutScalesFollowTheScreenClassAndSize)
{
    const Screen& c = GetParam();
    ASSERT_EQ(currentDeviceType(), c.deviceType);
    EXPECT_FLOAT_EQ(getSpecialScaleX(), c.layout.x);
    EXPECT_FLOAT_EQ(getSpecialScaleY(), c.layout.y);

    const CCRect r = CCWinRect(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.origin.x, 10 * c.layout.x);
    EXPECT_FLOAT_EQ(r.origin.y, 20 * c.layout.y);
    EXPECT_FLOAT_EQ(r.size.width, 30 * c.layout.x);
    EXPECT_FLOAT_EQ(r.size.height, 40 * c.layout.y);
    EXPECT_FLOAT_EQ(CCWinSize(30, 40).height, 40 * c.layout.y);
    EXPECT_FLOAT_EQ(AutoPos(10, 20).x, 10 * c.layout.x);
    EXPECT_FLOAT_EQ(AutoPos_W(30), 30 * c.layout.x);
    EXPECT_FLOAT_EQ(AutoPos_H(40), 40 * c.layout.y);
    EXPECT_FLOAT_EQ(AutoPosRaw(10, 20).y, 20);
    EXPECT_FLOAT_EQ(CCWinSizeRaw(30, 40).width, 30);

    EXPECT_EQ(getScreenWidth(), c.width);
    EXPECT_EQ(getScreenHeight(), c.height);
    // Only the 568-wide screens report a game width of 1136, twice their width. Every other case
    // reports its own width.
    EXPECT_FLOAT_EQ(getSGameSize().width, c.width == 568 ? 1136 : c.width);
    EXPECT_FLOAT_EQ(getSGameSize().height, c.height);
}

TEST_P(GlobalScreen, DesignUnitsGoThroughTheUIScale)
{
    const CCPoint s = gUIScale();
    // The helpers' gUIScale() agrees with the fixture's uiScale() in x.
    EXPECT_EQ(s.x, uiScale().x);
    const CCPoint p = setPoint(CCPoint(10, 20));
    EXPECT_FLOAT_EQ(p.x, 10 * s.x);
    EXPECT_FLOAT_EQ(p.y, 20 * s.y);
    EXPECT_FLOAT_EQ(getPoint(p).x, 10);
    EXPECT_FLOAT_EQ(getPoint(p).y, 20);

    const CCRect r(10, 20, 30, 40);
    // A rect sent to real units and back keeps its size.
    const CCRect back = getRealRect(setRealRect(r));
    EXPECT_FLOAT_EQ(back.size.width, 30);
    EXPECT_FLOAT_EQ(back.size.height, 40);
    const CCRect item = setRealRectForItem(r);
    EXPECT_TRUE(CCRect::CCRectEqualToRect(item, getRealRectForItem(r)));
    // An item rect's height is divided by the x scale, not the y scale.
    EXPECT_FLOAT_EQ(item.size.height, 40 / s.x);

    const float font = getFontSize(12);
    // On the smallest class the font size is returned as given. On the others it is multiplied by
    // the content scale factor and the UI x scale.
    EXPECT_FLOAT_EQ(font, currentDeviceType() == SC_DEVICE_TYPE_MIN ? 12 : 12 * GetParam().factor * s.x);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GlobalScreen,
    testing::Values(Screen{"phone4inch", 568, 320, 1, SC_DEVICE_TYPE_MIN, CCPoint(0.5f, 0.5f)},
                    Screen{"phone4inchRetina", 568, 320, 2, SC_DEVICE_TYPE_HD, CCPoint(0.5f, 0.5f)},
                    Screen{"tablet", 1024, 768, 1, SC_DEVICE_TYPE_HD, CCPoint(1, 1)},
                    // Half the UI scale: (1, 1) for a retina 480 x 320.
                    Screen{"phoneRetina", 480, 320, 2, SC_DEVICE_TYPE_HD, CCPoint(0.5f, 0.5f)},
                    // Fitted: kx is the UI scale (2 at factor 1), ky the height over 640.
                    Screen{"hd", 960, 640, 1, SC_DEVICE_TYPE_HD, CCPoint(2, 1)},
                    Screen{"wide720", 1280, 720, 1, SC_DEVICE_TYPE_1280x720, CCPoint(1, 1)},
                    Screen{"android800", 800, 480, 1, SC_DEVICE_TYPE_800x480, CCPoint(0.75f, 0.75f)}),
    [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
