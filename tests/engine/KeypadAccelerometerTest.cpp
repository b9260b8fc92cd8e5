// The keypad registry and the accelerometer's one delegate.
#include <vector>

#include <gtest/gtest.h>

#include "AssertText.h"
#include "CCAccelerometer.h"
#include "CCAutoreleasePool.h"
#include "CCKeypadDispatcher.h"

using namespace core2d;

namespace {

// Counts keys and, on back, can remove another delegate, to test removal while keys are being
// dispatched.
class KeyLayer : public CCObject, public CCKeypadDelegate {
public:
    int back = 0;
    int menu = 0;
    CCKeypadDelegate* removeOnBack = nullptr;
    void keyBackClicked() override
    {
        ++back;
        if (removeOnBack)
            CCKeypadDispatcher::sharedDispatcher()->removeDelegate(removeOnBack);
    }
    void keyMenuClicked() override { ++menu; }
};

TEST(KeypadDispatcherTest, RegisteredDelegatesAreKeptAliveAndGetKeys)
{
    CCKeypadDispatcher* d = CCKeypadDispatcher::sharedDispatcher();
    KeyLayer* a = new KeyLayer();
    KeyLayer* b = new KeyLayer();
    d->addDelegate(a);
    d->addDelegate(b);
    // A null delegate is ignored, so only two handlers are registered.
    d->addDelegate(nullptr);
    EXPECT_EQ(d->handlerCount(), 2u);
    // Two references: the test's own and the one taken by the dispatcher's handler.
    EXPECT_EQ(a->retainCount(), 2u);

    a->removeOnBack = b;  // removal from inside a callback waits until the key is handled
    d->dispatchKeypadMSG(kTypeBackClicked);
    d->dispatchKeypadMSG(kTypeMenuClicked);
    EXPECT_EQ(a->back, 1);
    // b still gets the back key although a removed it first; the removal is applied once that key
    // is handled, so b gets no menu key.
    EXPECT_EQ(b->back, 1);
    EXPECT_EQ(a->menu, 1);
    EXPECT_EQ(b->menu, 0);
    // Draining the pool frees the autoreleased handler objects, leaving b with only the test's
    // reference.
    CCPoolManager::getInstance()->pop();  // handlers are autoreleased
    EXPECT_EQ(b->retainCount(), 1u);

    d->removeDelegate(a);
    // Removing null is ignored and leaves the count at zero.
    d->removeDelegate(nullptr);
    EXPECT_EQ(d->handlerCount(), 0u);
    CCPoolManager::getInstance()->pop();
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
    b->release();
    // Purging the shared dispatcher so later tests start with no handlers.
    CCKeypadDispatcher::purgeSharedDispatcher();
}

TEST(KeypadDispatcherTest, HandlerForNullDelegateStops)
{
    // Making a handler for a null delegate trips the engine's assertion, whose text is checked.
    EXPECT_CC_ASSERT(CCKeypadHandler::handlerWithDelegate(nullptr), "pDelegate != __null");
}

class Recorder : public CCAccelerometerDelegate {
public:
    std::vector<CCAcceleration> readings;
    void didAccelerate(CCAcceleration* a) override { readings.push_back(*a); }
};

TEST(AccelerometerTest, ReadingsTurnWithTheInterface)
{
    Recorder r;
    CCAccelerometer* acc = CCAccelerometer::sharedAccelerometer();
    acc->didAccelerate(1, 1, 1, 0);  // no delegate: dropped
    acc->setDelegate(&r);
    const struct {
        ccInterfaceOrientation orientation;
        double x, y;
    } cases[] = {
        {kCCInterfaceOrientationPortrait, 0.5, 0.2},
        {kCCInterfaceOrientationPortraitUpsideDown, -0.2, -0.5},
        {kCCInterfaceOrientationLandscapeRight, -0.2, 0.5},
        {kCCInterfaceOrientationLandscapeLeft, 0.2, -0.5},
    };
    // The device reading (0.5, 0.2) turns with the interface: portrait keeps it, upside down gives
    // (-y, -x), landscape right gives (-y, x) and landscape left gives (y, -x); z and the
    // timestamp pass unchanged.
    for (const auto& c : cases)
        acc->didAccelerate(0.5, 0.2, -1, 3.5, c.orientation);
    // Clearing the delegate drops later readings, so exactly the four case readings arrive.
    acc->setDelegate(nullptr);
    acc->didAccelerate(1, 1, 1, 0);
    ASSERT_EQ(r.readings.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(r.readings[i].x, cases[i].x) << i;
        EXPECT_DOUBLE_EQ(r.readings[i].y, cases[i].y) << i;
        EXPECT_DOUBLE_EQ(r.readings[i].z, -1);
        EXPECT_DOUBLE_EQ(r.readings[i].timestamp, 3.5);
    }
}

}  // namespace
