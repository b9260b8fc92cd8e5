// Colour and gradient layers drawn by the director at content scale 1 and 2: blending of a
// see-through layer, a layer's own blend function and the gradient's corner colours.
#include <GLES/gl.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "CCLayerColor.h"
#include "CCLayerGradient.h"
#include "CCPointExtension.h"
#include "NodeGLFixture.h"

using namespace core2d;
using vqtest::Rgba;

namespace {

class LayerDrawTest : public vqtest::NodeGLFixture {
protected:
    // Colour channels within tol of the wanted ones; alpha is not compared.
    static ::testing::AssertionResult near(Rgba got, Rgba want, int tol)
    {
        if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got << " is not within " << tol << " of " << want;
    }
};

TEST_P(LayerDrawTest, SeeThroughLayerBlendsByItsAlphaAndRestoresTheDefault)
{
    scene->addChild(CCLayerColor::layerWithColor(ccc4(0, 0, 255, 255)));  // window-sized blue
    CCLayerColor* half = CCLayerColor::layerWithColorWidthHeight(ccc4(255, 0, 0, 128), 100, 50);
    half->setPosition(ccp(20, 10));
    scene->addChild(half);
    CCLayerColor* additive = CCLayerColor::layerWithColorWidthHeight(ccc4(0, 255, 0, 255), 30, 30);
    additive->setBlendFunc({GL_ONE, GL_ONE});
    additive->setPosition(ccp(150, 10));
    scene->addChild(additive);
    captureFrame();

    // Source alpha: red × 128/255 over blue × 127/255. The default blend would keep red at 255.
    EXPECT_TRUE(near(at(60, 30), Rgba{128, 0, 127, 255}, 1));
    EXPECT_TRUE(near(at(21, 11), Rgba{128, 0, 127, 255}, 1));
    EXPECT_TRUE(near(at(118, 58), Rgba{128, 0, 127, 255}, 1));
    EXPECT_TRUE(near(at(121, 30), Rgba{0, 0, 255, 255}, 0));  // just past its width
    EXPECT_TRUE(near(at(60, 61), Rgba{0, 0, 255, 255}, 0));   // just past its height
    EXPECT_TRUE(near(at(160, 20), Rgba{0, 255, 255, 255}, 0));  // its own blend function: added

    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_P(LayerDrawTest, GradientStartAndEndColoursLandOnTheirCorners)
{
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, mid{127, 127, 0, 255};
    struct Case {
        CCPoint vector;
        Rgba lowerLeft, lowerRight, upperLeft, upperRight;
    } cases[] = {
        {ccp(0, -1), green, green, red, red},  // from the top down
        {ccp(1, 1), red, mid, mid, green},     // from the lower left to the upper right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vector.x);
        scene->removeAllChildrenWithCleanup(true);
        scene->addChild(CCLayerGradient::layerWithColor(ccc4(255, 0, 0, 255), ccc4(0, 255, 0, 255), c.vector));
        captureFrame();
        const CCSize win = director()->getWinSize();
        const float right = win.width - 1, top = win.height - 1;
        EXPECT_TRUE(near(at(0, 0), c.lowerLeft, 4));
        EXPECT_TRUE(near(at(right, 0), c.lowerRight, 4));
        EXPECT_TRUE(near(at(0, top), c.upperLeft, 4));
        EXPECT_TRUE(near(at(right, top), c.upperRight, 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, LayerDrawTest, ::testing::Values(1.0f, 2.0f));

}  // namespace
