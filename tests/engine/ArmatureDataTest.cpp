/*
 * Checks the plain data classes on their own: the skew, position and colour deltas of
 * CCBaseData::subtract, the colour accessors, name lookups when names repeat, the frame and
 * display copies, and the track and contour containers. Every object comes from new with one
 * reference. Owned releases it when the test ends, and objects handed to a container are released
 * right after being added.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CCDatas.h"

using namespace core2d;

namespace {

// A float approximation of pi, used to build and check skews in radians.
constexpr float kPi = 3.14159265f;

// Objects with one reference, released with the test.
template <class T>
struct Owned {
    // p holds the one reference from new; operator-> gives field access, and .p is passed where a
    // raw pointer is wanted.
    Owned() : p(new T()) {}
    ~Owned() { p->release(); }
    T* operator->() const { return p; }
    T* p;
};

}  // namespace

TEST(ArmatureDataTest, SubtractTakesTheShortWayRoundAndAddsWholeTurnsAfter)
{
    // Traced: 0 to 3π/2 with limit is more than half a turn, so one turn is taken off, giving
    // -π/2; the negative case gains a turn. With turns of 1, the limited -π/2 becomes 3π/2 on x
    // and -5π/2 on y.
    struct Case {
        float fromSkew, toSkew, toTurns;
        bool limit;
        float skewX, skewY;
    } cases[] = {
        {0, 3 * kPi / 2, 0, true, -kPi / 2, -kPi / 2},
        {0, -3 * kPi / 2, 0, true, kPi / 2, kPi / 2},
        {0, 3 * kPi / 2, 0, false, 3 * kPi / 2, 3 * kPi / 2},
        // One correction only: 3.5 turns less one turn.
        {0, 7 * kPi, 0, true, 5 * kPi, 5 * kPi},
        // Turns are added to x and taken from y, after the limit.
        {1, 1, 1, true, 2 * kPi, -2 * kPi},
        {0, 3 * kPi / 2, 1, true, 3 * kPi / 2, -5 * kPi / 2},
    };
    for (const Case& c : cases) {
        // Prints the target skew, turns and limit so a failure names its case.
        SCOPED_TRACE(testing::Message() << c.toSkew << " turns " << c.toTurns << " limit " << c.limit);
        Owned<CCBaseData> from, to, diff;
        from->skewX = from->skewY = c.fromSkew;
        to->skewX = to->skewY = c.toSkew;
        to->tweenRotate = c.toTurns;
        // diff receives to minus from, corrected when the limit flag is set.
        diff->subtract(from.p, to.p, c.limit);
        EXPECT_NEAR(diff->skewX, c.skewX, 1e-5);
        EXPECT_NEAR(diff->skewY, c.skewY, 1e-5);
    }
}

TEST(ArmatureDataTest, SubtractGivesPositionScaleAndColourChanges)
{
    Owned<CCBaseData> from, to, diff;
    from->x = 1;
    from->y = 2;
    from->scaleX = 2;
    to->x = 4;
    to->y = -2;
    to->scaleY = 3;
    // Colour on `to` alone still gives deltas.
    to->hasColor = true;
    // The unset channels of `from` count as 255: 55 - 255 = -200, 155 - 255 = -100, 255 - 255 = 0
    // and 5 - 255 = -250.
    to->setColor(ccc4(55, 155, 255, 5));
    diff->subtract(from.p, to.p, false);
    // Position and scale are plain differences: 4 - 1 = 3, -2 - 2 = -4, and, against the default
    // scale of 1, 1 - 2 = -1 and 3 - 1 = 2.
    EXPECT_EQ(diff->x, 3);
    EXPECT_EQ(diff->y, -4);
    EXPECT_EQ(diff->scaleX, -1);
    EXPECT_EQ(diff->scaleY, 2);
    EXPECT_TRUE(diff->hasColor);
    EXPECT_EQ(diff->r, -200);
    EXPECT_EQ(diff->g, -100);
    EXPECT_EQ(diff->b, 0);
    EXPECT_EQ(diff->a, -250);

    // Without colour anywhere the channels are zero.
    to->hasColor = false;
    // The flag set by the first subtract is cleared, so the check shows that this subtract does
    // not set it again.
    diff->hasColor = false;
    diff->subtract(from.p, to.p, false);
    EXPECT_FALSE(diff->hasColor);
    EXPECT_EQ(diff->r + diff->g + diff->b + diff->a, 0);
}

TEST(ArmatureDataTest, ColourAccessorsLeaveTheFlagAlone)
{
    Owned<CCBaseData> data;
    // setColor stores all four channels, and getColor returns them unchanged.
    data->setColor(ccc4(1, 2, 3, 4));
    EXPECT_FALSE(data->hasColor);
    const ccColor4B c = data->getColor();
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 2);
    EXPECT_EQ(c.b, 3);
    EXPECT_EQ(c.a, 4);
}

TEST(ArmatureDataTest, FirstOfTwoEqualNamesStays)
{
    Owned<CCArmatureData> armature;
    CCBoneData* first = new CCBoneData();
    CCBoneData* second = new CCBoneData();
    first->name = second->name = "arm";
    // Of two bones with one name, lookup returns the first added; an unknown name gives null.
    armature->addBoneData(first);
    armature->addBoneData(second);
    EXPECT_EQ(armature->getBoneData("arm"), first);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);
    EXPECT_EQ(second->retainCount(), 1u);  // not kept: freed when the reader lets go
    // These release the test's own references.
    first->release();
    second->release();

    Owned<CCMovementData> movement;
    CCMovementBoneData* track = new CCMovementBoneData();
    CCMovementBoneData* again = new CCMovementBoneData();
    track->name = again->name = "arm";
    // Tracks in a movement follow the same rule: the first of two equal names is found.
    movement->addMovementBoneData(track);
    movement->addMovementBoneData(again);
    EXPECT_EQ(movement->getMovementBoneData("arm"), track);
    track->release();
    again->release();
}

TEST(ArmatureDataTest, RepeatedMovementIsListedTwiceAndCountedOnce)
{
    Owned<CCAnimationData> animation;
    CCMovementData* first = new CCMovementData();
    CCMovementData* second = new CCMovementData();
    first->name = second->name = "stand";
    animation->addMovement(first);
    animation->addMovement(second);
    EXPECT_EQ(animation->getMovement("stand"), first);
    // The second movement is listed in movementNames in the order added, but neither lookup nor
    // count sees it.
    EXPECT_EQ(animation->getMovementCount(), 1);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"stand", "stand"}));
    first->release();
    second->release();
}

TEST(ArmatureDataTest, FrameCopyKeepsNeitherIndexNorNames)
{
    Owned<CCFrameData> source, copy;
    source->x = 3;
    source->frameIndex = 7;
    source->duration = 4;
    source->tweenEasing = -1;
    source->displayIndex = -1;
    source->isTweenFrame = false;
    source->blendFunc = {GL_SRC_ALPHA, GL_ONE};
    source->eventName = "hit";
    source->movementName = "attack";
    const float params[] = {0, 0, 0.3f, 0, 0.7f, 1, 1, 1};
    source->setEasingParams(params, 8);
    // The copy takes position, timing, tweening, blend and easing values, but leaves frameIndex
    // and both names at their defaults of 0 and empty.
    copy->copy(source.p);

    EXPECT_EQ(copy->x, 3);
    EXPECT_EQ(copy->duration, 4);
    EXPECT_EQ(copy->tweenEasing, -1);
    EXPECT_EQ(copy->displayIndex, -1);
    EXPECT_FALSE(copy->isTweenFrame);
    EXPECT_EQ(copy->blendFunc, (ccBlendFunc{GL_SRC_ALPHA, GL_ONE}));
    ASSERT_EQ(copy->easingParamCount, 8);
    EXPECT_NE(copy->easingParams, source->easingParams);  // its own array
    EXPECT_EQ(copy->easingParams[4], 0.7f);
    EXPECT_EQ(copy->frameIndex, 0);
    EXPECT_EQ(copy->eventName, "");
    EXPECT_EQ(copy->movementName, "");

    // A copy of a frame without parameters drops the ones it had.
    Owned<CCFrameData> plain;
    copy->copy(plain.p);
    EXPECT_EQ(copy->easingParamCount, 0);
    EXPECT_EQ(copy->easingParams, nullptr);
}

TEST(ArmatureDataTest, DisplayTypesAndCopies)
{
    // Each display class sets its own type when constructed.
    EXPECT_EQ(Owned<CCDisplayData>()->displayType, kCCDisplayNone);
    EXPECT_EQ(Owned<CCSpriteDisplayData>()->displayType, kCCDisplaySprite);
    EXPECT_EQ(Owned<CCArmatureDisplayData>()->displayType, kCCDisplayArmature);
    EXPECT_EQ(Owned<CCParticleDisplayData>()->displayType, kCCDisplayParticle);

    Owned<CCSpriteDisplayData> sprite, copy;
    sprite->displayName = "arm.png";
    sprite->skinTransform.x = 12;
    // A copy between sprite displays takes the name and the skin transform.
    copy->copy(sprite.p);
    EXPECT_EQ(copy->displayName, "arm.png");
    EXPECT_EQ(copy->skinTransform.x, 12);

    Owned<CCArmatureDisplayData> nested;
    nested->displayName = "child";
    // Copying from an armature display takes its type.
    copy->copy(nested.p);
    EXPECT_EQ(copy->displayType, kCCDisplayArmature);
    EXPECT_EQ(copy->skinTransform.x, 12);  // no skin to take
}

TEST(ArmatureDataTest, TrackFramesAndOutlinesKeepTheirOrder)
{
    Owned<CCMovementBoneData> track;
    CCFrameData* frame = new CCFrameData();
    track->addFrameData(frame);
    frame->release();
    // Indexes past either end of the frame list give null rather than a frame.
    EXPECT_EQ(track->getFrameData(0), frame);
    EXPECT_EQ(track->getFrameData(1), nullptr);
    EXPECT_EQ(track->getFrameData(-1), nullptr);

    Owned<CCContourData> contour;
    CCPoint a(1, 2), b(3, 4);
    // addVertex takes point pointers and stores them in order as CCContourVertex2; the second
    // vertex's x is 3.
    contour->addVertex(&a);
    contour->addVertex(&b);
    ASSERT_EQ(contour->vertices.count(), 2u);
    EXPECT_EQ(static_cast<CCContourVertex2*>(contour->vertices.objectAtIndex(1))->x, 3);
}
