// A running director at content scale 1 or 2 (the test parameter) with a scene, frames of a
// chosen length, pixels read back in points, and a node that fills its content rectangle with
// one colour through raw GL.
#pragma once

#include <GLES/gl.h>

#include <gtest/gtest.h>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCScene.h"
#include "DirectorFixture.h"

namespace vqtest {

class ColorQuad : public core2d::CCNode {
public:
    ColorQuad(Rgba color, float width, float height) : m_color(color)
    {
        setContentSize(core2d::CCSize(width, height));
        autorelease();
    }
    void draw() override
    {
        const core2d::CCSize s = getContentSizeInPixels();
        const GLfloat v[] = {0, 0, s.width, 0, 0, s.height, s.width, s.height};
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glColor4ub(m_color.r, m_color.g, m_color.b, m_color.a);
        glVertexPointer(2, GL_FLOAT, 0, v);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glColor4ub(255, 255, 255, 255);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
    }

private:
    Rgba m_color;
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kClear{0, 0, 0, 255};

class NodeGLFixture : public DirectorFixture, public ::testing::WithParamInterface<float> {
protected:
    float screenScale() const override { return GetParam(); }
    void SetUp() override
    {
        DirectorFixture::SetUp();
        if (GetParam() == 2) {
            ASSERT_TRUE(director()->enableRetinaDisplay(true));
        }
        scene = core2d::CCScene::node();
        director()->runWithScene(scene);
    }
    float scale() const { return GetParam(); }
    void frame(double seconds = 1.0 / 60)
    {
        advanceTime(seconds);
        director()->mainLoop();
    }
    // Draws one frame and keeps its pixels.
    void captureFrame()
    {
        view().captureNextFrame();
        frame();
    }
    // The captured pixel in the middle of the point (x, y), origin bottom left.
    Rgba at(float x, float y) const
    {
        const std::vector<uint8_t>& px = view().capturedPixels();
        const int w = view().capturedWidth();
        const int h = view().capturedHeight();
        const int ix = static_cast<int>((x + 0.5f) * scale());
        const int iy = static_cast<int>((y + 0.5f) * scale());
        if (ix < 0 || iy < 0 || ix >= w || iy >= h)
            return Rgba{1, 2, 3, 4};  // outside: matches no colour a test expects
        const size_t i = (static_cast<size_t>(h - 1 - iy) * w + ix) * 4;
        return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    core2d::CCScene* scene = nullptr;
};

}  // namespace vqtest
