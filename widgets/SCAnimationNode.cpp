/*
 * setAnimation starts the main animation and, through layoutAnimationInWidget, resizes the widget
 * to that animation's frame. The foot and back layers are started and placed against whatever
 * content size the widget has when they are set. draw renders all three at the content-scaled size
 * before the widget's own drawing, and the completion hook passes the animation's end on to a
 * script handler.
 */
#include "SCAnimationNode.h"

#include "CCDirector.h"
#include "SCAnimation.h"

using core2d::CCPoint;
using core2d::CCRect;
using core2d::CCSize;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCAnimationNode, SCNode)

void layoutAnimationInWidget(SCNode* widget, SCAnimation* animation, SCSceneElement* element)
{
    // Centre-anchored frames are measured on their untrimmed canvas, so that every frame of
    // the animation takes the same place.
    const CCRect rect = animation->getFrameAnchor() == EnumFrameAnchorCenter ? animation->getSourceFrameRect()
                                                                              : animation->getFrameRect();
    const CCPoint p = element->getPosition();
    // Half the frame width puts the frame's left edge at x 0; for y, a frame with origin.y -40 and
    // an element at y 10 gives -(-40 - 10) = 50.
    element->setPosition(CCPoint(rect.size.width / 2, -(rect.origin.y - p.y)));
    // The base class call is needed because this class's own setContentSize ignores every size.
    widget->SCNode::setContentSize(rect.size);
}

SCAnimationNode::SCAnimationNode() = default;
SCAnimationNode::~SCAnimationNode() = default;

SCAnimationNode* SCAnimationNode::node()
{
    SCAnimationNode* widget = new SCAnimationNode();
    widget->autorelease();
    return widget->init() ? widget : nullptr;
}

SCAnimationNode* SCAnimationNode::nodeWithAnimation(SCAnimation* animation)
{
    SCAnimationNode* widget = node();
    if (widget)
        widget->setAnimation(animation);
    return widget;
}

void SCAnimationNode::setContentSize(const CCSize&) {}

void SCAnimationNode::setAnimation(SCAnimation* a)
{
    animation = a;
    if (!a)
        return;
    a->startup();
    layoutAnimationInWidget(this, a, a);
}

void SCAnimationNode::setLayer(HeldAnimation& layer, SCAnimation* a)
{
    layer = a;
    if (!a)
        return;
    a->startup();
    // Placement uses the size at this moment, so a layer set before setAnimation keeps the
    // position it got against the earlier size.
    a->setPosition(CCPoint(getContentSize().width / 2, getContentSize().height));
}

void SCAnimationNode::setFootAnimation(SCAnimation* a)
{
    setLayer(footAnimation, a);
}

void SCAnimationNode::setBackAnimation(SCAnimation* a)
{
    setLayer(backAnimation, a);
}

void SCAnimationNode::setLuaSelectorAniOnComplete(int handler)
{
    if (!animation)
        return;
    completeHandler = handler;
    animation->setAutoremoveOnComplete(true);
    animation->setSelectorOnComplete(this, callfuncO_selector(SCAnimationNode::SelectorOnComplete));
}

void SCAnimationNode::SelectorOnComplete(core2d::CCObject*)
{
    runScriptHandler(completeHandler);
}

void SCAnimationNode::draw()
{
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    // The content size is multiplied by the content scale factor before drawEx, e.g. 100x50 at
    // factor 2 becomes 200x100.
    const CCSize size(obContentSize.width * factor, obContentSize.height * factor);
    for (SCAnimation* a : {backAnimation.get(), footAnimation.get(), animation.get()})
        if (a)
            a->drawEx(size, nullptr);
    SCNode::draw();
}

}  // namespace VIZeridu
