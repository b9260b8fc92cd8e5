/*
 * Shows an SCRole inside a widget node. setRole starts the role, registers onAnimationChange with
 * it and lays its current animation out in the widget. Each later animation change repeats that
 * layout. draw paints the node, then has the role draw itself at the widget's size in pixels while
 * the role is visible.
 */
#include "SCRoleNode.h"

#include "CCDirector.h"
#include "SCAnimation.h"
#include "SCAnimationNode.h"
#include "SCRole.h"

using core2d::CCSize;

namespace VIZeridu {

SC_IMPLEMENT_RUNTIME_CLASS(SCRoleNode, SCNode)

SCRoleNode::SCRoleNode() = default;
SCRoleNode::~SCRoleNode() = default;

SCRoleNode* SCRoleNode::node()
{
    SCRoleNode* widget = new SCRoleNode();
    widget->autorelease();
    // The object is autoreleased before init, so when init fails the autorelease pool still
    // releases it and the caller gets null.
    return widget->init() ? widget : nullptr;
}

SCRoleNode* SCRoleNode::nodeWithRole(SCRole* r)
{
    SCRoleNode* widget = node();
    if (widget)
        widget->setRole(r);
    return widget;
}

void SCRoleNode::setContentSize(const CCSize&) {}

void SCRoleNode::setRole(SCRole* r)
{
    // The assignment comes before the null test, so passing null drops the old role and leaves the
    // widget empty.
    role = r;
    if (!r)
        return;
    r->startup();
    r->setSelectorOnAnimationChange(this, callfuncO_selector(SCRoleNode::onAnimationChange));
    layoutRole();
}

void SCRoleNode::onAnimationChange(core2d::CCObject* sender)
{
    // Senders that are not roles, and roles without an animation, cause no layout.
    SCRole* changed = dynamic_cast<SCRole*>(sender);
    if (changed && changed->getAnimation())
        layoutRole();
}

void SCRoleNode::layoutRole()
{
    if (role && role->getAnimation())
        layoutAnimationInWidget(this, role->getAnimation(), role);
}

void SCRoleNode::draw()
{
    SCNode::draw();
    if (!role || !role->getIsVisibled())
        return;
    // The role draws at the content size in pixels: 100 x 50 points at a scale factor of 2 gives
    // 200 x 100.
    const float factor = core2d::CCDirector::sharedDirector()->getContentScaleFactor();
    role->drawEx(CCSize(obContentSize.width * factor, obContentSize.height * factor));
}

}  // namespace VIZeridu
