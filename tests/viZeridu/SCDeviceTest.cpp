/*
 * Checks how SCDevice sorts the window into a device type and UI scale, using a screen source of
 * two callbacks, one for the size and one for the factor, installed with setScreenSource. Once the
 * class is worked out it is fixed until resetScreenClassForTesting, which SetUp and TearDown call
 * so each test classifies afresh. With no source, the window falls into the smallest class at
 * scale 1. isCMWAP reports no gateway and leaves its arguments alone.
 */
#include <gtest/gtest.h>

#include "SCDevice.h"

using core2d::CCSize;
using VIZeridu::SCDevice;

namespace {

struct Screen {
    float w, h, factor;
};

class SCDeviceClass : public testing::Test {
protected:
    void SetUp() override { SCDevice::resetScreenClassForTesting(); }
    void TearDown() override
    {
        SCDevice::setScreenSource(nullptr, nullptr);
        SCDevice::resetScreenClassForTesting();
    }
    // The director's answers as the first classification sees them; tests change them later.
    Screen screen{0, 0, 1};
    void install()
    {
        SCDevice::setScreenSource([this] { return CCSize(screen.w, screen.h); }, [this] { return screen.factor; });
    }
};

}  // namespace

TEST_F(SCDeviceClass, ClassAndScaleOfEachWindow)
{
    struct Case { Screen s; int type; float scale; };
    // For example 960x640 is HD at factor 2 with scale 1, or at factor 1 with scale 2; 1280x700
    // stays HD while 1280x720 gets its own class; the portrait 640x960 falls to the smallest
    // class.
    for (const Case& c : {Case{{960, 640, 2}, SC_DEVICE_TYPE_HD, 1}, {{960, 640, 1}, SC_DEVICE_TYPE_HD, 2},
                          {{1136, 640, 2}, SC_DEVICE_TYPE_HD, 1}, {{1024, 768, 1}, SC_DEVICE_TYPE_HD, 2},
                          {{2048, 1536, 2}, SC_DEVICE_TYPE_1280x800, 2}, {{1280, 700, 1}, SC_DEVICE_TYPE_HD, 2},
                          {{1280, 720, 1}, SC_DEVICE_TYPE_1280x720, 2}, {{960, 540, 1}, SC_DEVICE_TYPE_960x540, 1.5f},
                          {{800, 480, 1}, SC_DEVICE_TYPE_800x480, 1.5f}, {{480, 320, 1}, SC_DEVICE_TYPE_MIN, 1},
                          {{640, 960, 2}, SC_DEVICE_TYPE_MIN, 1}}) {
        SCDevice::resetScreenClassForTesting();
        screen = c.s;
        install();
        // Scale first: it classifies on its own when no class is fixed yet.
        EXPECT_EQ(uiScale().x, c.scale) << c.s.w << "x" << c.s.h << "@" << c.s.factor;
        EXPECT_EQ(uiScale().y, c.scale);
        EXPECT_EQ(currentDeviceType(), c.type) << c.s.w << "x" << c.s.h;
    }
}

TEST_F(SCDeviceClass, FirstAnswersStayInForce)
{
    screen = {960, 640, 1};
    install();
    EXPECT_EQ(currentDeviceType(), SC_DEVICE_TYPE_HD);
    // Changing the screen after the class is fixed leaves the type at HD.
    screen = {480, 320, 2};
    EXPECT_EQ(currentDeviceType(), SC_DEVICE_TYPE_HD);
    // The class was fixed at 960x640; the factor is read when the scale is first asked.
    EXPECT_EQ(uiScale().x, 1.0f);
    screen.factor = 1;
    // Setting the factor back to 1 still gives scale 1, so the scale is fixed once read.
    EXPECT_EQ(uiScale().x, 1.0f);
}

TEST_F(SCDeviceClass, WithoutAScreenSourceTheWindowIsTheSmallestClass)
{
    EXPECT_EQ(currentDeviceType(), SC_DEVICE_TYPE_MIN);
    EXPECT_EQ(uiScale().x, 1.0f);
}

TEST(SCDevice, NeverOnACarrierGateway)
{
    char proxy[16] = "untouched";
    uint16_t port = 7;
    EXPECT_EQ(SCDevice::getSingleton(), SCDevice::getSingleton());
    // A false answer leaves both the proxy buffer and the port untouched.
    EXPECT_FALSE(SCDevice::getSingleton()->isCMWAP(proxy, &port));
    EXPECT_STREQ(proxy, "untouched");
    EXPECT_EQ(port, 7);
}
