// Small helpers shared by the tutorial battle's and the opening story's files.
#pragma once

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCDirector.h"
#include "CCGeometry.h"
#include "SCAnimation.h"
#include "SCAnimationFactory.h"
#include "SCAnimationNode.h"
#include "SCNode.h"

namespace novice {

inline constexpr const char* kFont = "MarkerFelt-Wide";

inline core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

// A delay, then a call with the node that runs it.
inline core2d::CCFiniteTimeAction* delayThen(float seconds, core2d::CCObject* target, core2d::SEL_CallFuncN call)
{
    return core2d::CCSequence::actions(core2d::CCDelayTime::actionWithDuration(seconds),
                                       core2d::CCCallFuncN::actionWithTarget(target, call), nullptr);
}

// The frame animation of the group and index as a node under parent; null when it does not
// resolve or there is no parent.
inline VIZeridu::SCAnimationNode* addAnimation(core2d::CCNode* parent, int group, int index,
                                               const core2d::CCPoint& at, int tag = -1, float scale = 1,
                                               int z = 0)
{
    if (!parent)
        return nullptr;
    VIZeridu::SCAnimation* animation = VIZeridu::SCAnimationFactory::getSingleton()->generateAnimationFormPlist(
        group, static_cast<unsigned>(index), VIZeridu::EnumFrameAnchorCenter);
    VIZeridu::SCAnimationNode* node = animation ? VIZeridu::SCAnimationNode::nodeWithAnimation(animation) : nullptr;
    if (!node)
        return nullptr;
    node->setAnchorPoint(core2d::CCPoint(0.5f, 0.5f));
    node->setPosition(at);
    node->setScale(scale);
    if (tag != -1)
        node->setTag(tag);
    // A widget takes only widgets as children: add through its own entry.
    if (auto* widget = dynamic_cast<VIZeridu::SCNode*>(parent))
        widget->addChild(node, z);
    else
        parent->addChild(node, z);
    return node;
}

}  // namespace novice
