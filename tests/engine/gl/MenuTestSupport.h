// What the menu tests share: plain coloured nodes as item images and labels, a target that
// records the items it is called with, and a running scene on a 480 x 320 window that takes
// touches through the view at GL points.
#pragma once

#include <functional>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCMenuItem.h"
#include "CCNodeRGBA.h"
#include "CCScene.h"
#include "DirectorFixture.h"

namespace vqtest {

inline core2d::CCNodeRGBA* box(float width, float height)
{
    core2d::CCNodeRGBA* node = new core2d::CCNodeRGBA();
    node->init();
    node->setContentSize(core2d::CCSize(width, height));
    node->autorelease();
    return node;
}

// The target of items: the tags of the items it was called with, in order.
class Receiver : public core2d::CCObject {
public:
    std::vector<int> tags;
    std::function<void(core2d::CCMenuItem*)> onHit;
    void hit(core2d::CCObject* sender)
    {
        core2d::CCMenuItem* item = static_cast<core2d::CCMenuItem*>(sender);
        tags.push_back(item->getTag());
        if (onHit)
            onHit(item);
    }
};

class MenuFixture : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        scene = core2d::CCScene::node();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override
    {
        DirectorFixture::TearDown();
        receiver->release();
    }
    void frame(double seconds = 1.0 / 60)
    {
        advanceTime(seconds);
        director()->mainLoop();
    }
    // A menu's origin is the window's centre (240, 160); the view counts y downwards.
    void begin(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesBegin, x, y, id); }
    void move(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesMove, x, y, id); }
    void end(float x, float y, int64_t id = 1) { touch(&core2d::CCEGLView::handleTouchesEnd, x, y, id); }
    void tap(float x, float y)
    {
        begin(x, y);
        end(x, y);
    }

    core2d::CCScene* scene = nullptr;
    Receiver* receiver = new Receiver();

private:
    void touch(void (core2d::CCEGLView::*phase)(int, const int64_t[], const float[], const float[]), float x,
               float y, int64_t id)
    {
        const float viewY = 320 - y;
        (view().*phase)(1, &id, &x, &viewY);
    }
};

}  // namespace vqtest
