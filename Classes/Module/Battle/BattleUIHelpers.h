// Small building blocks the HUD's files share: does a picture resolve, an image child, a
// delayed call on a node, the window size, a child's visibility by tag.
#pragma once

#include "CCActionComposite.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCDirector.h"
#include "GlobalFunctionResources.h"
#include "SCImage.h"

namespace battlehud {

inline bool resolves(const char* name)
{
    return resPath(nullptr, name).length() > 0;
}

inline core2d::CCSize winSize()
{
    return core2d::CCDirector::sharedDirector()->getWinSize();
}

// An image child of parent (null parent or missing file: nothing).
inline VIZeridu::SCImage* addImage(VIZeridu::SCNode* parent, const char* file, const core2d::CCPoint& at,
                                   const core2d::CCPoint& anchor, int tag, bool visible = true)
{
    if (!parent)
        return nullptr;
    VIZeridu::SCImage* image = VIZeridu::SCImage::imageWithFile(file);
    if (!image)
        return nullptr;
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setTag(tag);
    image->setIsVisible(visible);
    parent->addChild(image);
    return image;
}

// Waits, then calls the member with the node that runs the action.
inline core2d::CCFiniteTimeAction* later(float seconds, core2d::CCObject* target, core2d::SEL_CallFuncN call)
{
    return core2d::CCSequence::actions(core2d::CCDelayTime::actionWithDuration(seconds),
                                       core2d::CCCallFuncN::actionWithTarget(target, call), nullptr);
}

inline void setVisible(core2d::CCNode* parent, int tag, bool visible)
{
    if (core2d::CCNode* child = parent ? parent->getChildByTag(tag) : nullptr)
        child->setIsVisible(visible);
}

}  // namespace battlehud
