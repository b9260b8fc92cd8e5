// Progress actions on a progress timer (and on a node that is none), and the orbit camera:
// quarter turns about both axes, NaN arguments that continue from the camera, and an action
// running at the same time as its own reverse.
#include <cfloat>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "ActionFixture.h"
#include "CCActionCamera.h"
#include "CCActionComposite.h"
#include "CCActionProgressTimer.h"
#include "CCCamera.h"
#include "CCProgressTimer.h"

using namespace core2d;
using namespace vqtest;

namespace {

class ProgressCameraActionTest : public ActionFixture {
protected:
    // The timer is autoreleased and handed to the fixture's stage, so the actions it runs advance
    // with tick.
    CCProgressTimer* timer(float percentage)
    {
        CCProgressTimer* t = new CCProgressTimer();
        t->autorelease();
        t->setPercentage(percentage);
        return onStage(t);
    }
    // The percentages a timer shows over four 0.25 s frames of a 1 s action.
    std::vector<float> run(CCProgressTimer* t, CCAction* action)
    {
        t->runAction(action);
        std::vector<float> shown;
        // Five ticks: the first one starts the action and shows its start value, so the entries
        // belong to t = 0, 0.25, 0.5, 0.75 and 1.
        for (int frame = 0; frame < 5; ++frame) {
            tick(0.25f);
            shown.push_back(t->getPercentage());
        }
        return shown;
    }
};

TEST_F(ProgressCameraActionTest, ProgressToStartsFromTheTimerAndAFullTimerFromEmpty)
{
    // A timer already at 100 starts ProgressTo 100 from 0. From 80 towards 40 the value falls by
    // 10 per frame.
    EXPECT_EQ(run(timer(100), CCProgressTo::actionWithDuration(1, 100)), (std::vector<float>{0, 25, 50, 75, 100}));
    EXPECT_EQ(run(timer(80), CCProgressTo::actionWithDuration(1, 40)), (std::vector<float>{80, 70, 60, 50, 40}));

    CCProgressTo* to = CCProgressTo::actionWithDuration(1, 60);
    to->setTag(3);
    CCProgressTo* copy = static_cast<CCProgressTo*>(to->copy()->autorelease());
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(run(timer(20), copy).back(), 60);
    // ProgressTo has no reverse.
    EXPECT_EQ(to->reverse(), nullptr);
}

TEST_F(ProgressCameraActionTest, ProgressFromToReversesBySwappingItsEnds)
{
    CCProgressFromTo* fromTo = CCProgressFromTo::actionWithDuration(1, 30, 80);
    // 30 to 80 in four frames steps by 12.5. The reverse swaps the ends and runs from 80 back to
    // 30.
    EXPECT_EQ(run(timer(0), fromTo), (std::vector<float>{30, 42.5f, 55, 67.5f, 80}));
    EXPECT_EQ(run(timer(0), fromTo->reverse()), (std::vector<float>{80, 67.5f, 55, 42.5f, 30}));
    CCFiniteTimeAction* copy = static_cast<CCFiniteTimeAction*>(fromTo->copy()->autorelease());
    EXPECT_EQ(run(timer(0), copy).front(), 30);
}

TEST_F(ProgressCameraActionTest, ProgressActionsLeaveOtherNodesAlone)
{
    CCNode* node = onStage();
    node->runAction(CCProgressTo::actionWithDuration(1, 50));
    node->runAction(CCProgressFromTo::actionWithDuration(1, 0, 50));
    for (int frame = 0; frame < 5; ++frame)
        tick(0.25f);
    // On a node that is no timer, both actions run out their second and are removed.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

struct Eye {
    float x, y, z;
};

Eye eyeOf(CCNode* node)
{
    Eye e{};
    node->getCamera()->getEyeXYZ(&e.x, &e.y, &e.z);
    return e;
}

// Eye positions in units of the camera's eye distance.
void expectEye(CCNode* node, float x, float y, float z, const char* what)
{
    // Dividing by getZEye makes the expected values unit-free, so 1 means one eye distance.
    const float e = CCCamera::getZEye();
    const Eye eye = eyeOf(node);
    EXPECT_NEAR(eye.x / e, x, 1e-5) << what;
    EXPECT_NEAR(eye.y / e, y, 1e-5) << what;
    EXPECT_NEAR(eye.z / e, z, 1e-5) << what;
}

TEST_F(ProgressCameraActionTest, OrbitTurnsTheEyeAQuarterAboutEitherAxis)
{
    CCNode* aboutY = onStage();
    CCNode* aboutX = onStage();
    // The fifth argument sweeps the zenith from 0 to 90 degrees. The sixth fixes the azimuth at 0
    // or 90, which decides whether the eye ends on the x or the y axis.
    aboutY->runAction(CCOrbitCamera::actionWithDuration(1, 1, 0, 0, 90, 0, 0));
    aboutX->runAction(CCOrbitCamera::actionWithDuration(1, 1, 0, 0, 90, 90, 0));
    tick(0);
    expectEye(aboutY, 0, 0, 1, "start");
    expectEye(aboutX, 0, 0, 1, "start");
    tick(0.5f);
    // Halfway through, the zenith is 45 degrees, so the eye lies at sqrt(0.5) on each of its two
    // axes.
    const float h = sqrtf(0.5f);
    expectEye(aboutY, h, 0, h, "half");
    expectEye(aboutX, 0, h, h, "half");
    tick(0.5f);
    expectEye(aboutY, 1, 0, 0, "end");
    expectEye(aboutX, 0, 1, 0, "end");
    EXPECT_TRUE(aboutY->getCamera()->getDirty());

    // Twice as far out, with a growing radius.
    CCNode* wide = onStage();
    // A radius of 2 that grows by 2 ends at 4 eye distances along z.
    wide->runAction(CCOrbitCamera::actionWithDuration(1, 2, 2, 0, 0, 0, 0));
    tick(0);
    tick(1);
    expectEye(wide, 0, 0, 4, "radius");
}

TEST_F(ProgressCameraActionTest, OrbitWithNanArgumentsContinuesFromTheCamera)
{
    CCNode* node = onStage();
    const float e = CCCamera::getZEye();
    // This eye has radius 2, zenith 90 and azimuth 180, and the NaN arguments take these values
    // over.
    node->getCamera()->setEyeXYZ(-2 * e, 0, 0);  // zenith 90, azimuth 180
    // Radius, zenith and starting azimuth are NaN, so they come from the camera. Only the azimuth
    // turns, by 90 from 180 to 270, which ends at (0, -2, 0).
    node->runAction(CCOrbitCamera::actionWithDuration(1, NAN, 0, NAN, 0, NAN, 90));
    tick(0);
    expectEye(node, -2, 0, 0, "start");
    tick(1);
    expectEye(node, 0, -2, 0, "end");
}

TEST_F(ProgressCameraActionTest, OrbitAndItsReverseRunTogether)
{
    CCOrbitCamera* orbit = CCOrbitCamera::actionWithDuration(1, 1, 0, 0, 90, 0, 0);
    orbit->setTag(5);
    CCFiniteTimeAction* reverse = orbit->reverse();
    // The reverse is a CCReverseTime wrapper, not a new orbit.
    EXPECT_EQ(typeid(*reverse), typeid(CCReverseTime));
    CCNode* forward = onStage();
    CCNode* backward = onStage();
    forward->runAction(orbit);
    backward->runAction(reverse);
    tick(0);
    tick(0.25f);
    // A quarter of a 90-degree sweep is 22.5 degrees, here in radians. The forward eye is at (sin,
    // 0, cos), and the reverse, which starts from the far end, is at (cos, 0, sin).
    const float a = 22.5f * 0.017453292f;
    expectEye(forward, sinf(a), 0, cosf(a), "forward");
    expectEye(backward, cosf(a), 0, sinf(a), "backward");
    tick(0.75f);
    expectEye(forward, 1, 0, 0, "forward end");
    expectEye(backward, 0, 0, 1, "backward end");

    // The copy keeps the tag and the duration even after the original has run.
    CCOrbitCamera* copy = static_cast<CCOrbitCamera*>(orbit->copy()->autorelease());
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getDuration(), 1);
}

}  // namespace
