/*
 * Builds effect nodes for a look-face animation at a point on the running scene's UI node, and
 * takes them off again. Both createShowedEffect overloads go through show, which runs init and
 * createEffectAni and then attaches the node. A one-shot effect hangs under kOneShotTag and
 * removes itself through onAniRunEnd. A looping effect stays under the caller's tag until
 * stopShowedEffect is called.
 */
#include "triggerEffect.h"

#include "CCDirector.h"
#include "GlobalFunctionScreen.h"
#include "LookfaceParser.h"
#include "SCAnimation.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"

using VIZeridu::SCNode;

namespace {

SCNode* uiNode()
{
    // Null when no base scene is running; then every caller here skips the UI node.
    VIZeridu::SCBaseScene* scene = getRunningScene();
    return scene ? scene->getUINode() : nullptr;
}

}  // namespace

triggerEffect* triggerEffect::createShowedEffect(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos)
{
    // Every one-shot effect shares kOneShotTag, so they are all found by the same tag.
    return show(lookface, action, pos, true, kOneShotTag);
}

triggerEffect* triggerEffect::createShowedEffect(unsigned int lookface, unsigned int action, int tag,
                                                 const core2d::CCPoint& pos)
{
    // A looping effect gets no completion callback; only stopShowedEffect(tag) takes it away.
    return show(lookface, action, pos, false, tag);
}

triggerEffect* triggerEffect::show(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos, bool once,
                                   int tag)
{
    auto* effect = new triggerEffect();
    if (!effect->init() || !effect->createEffectAni(lookface, action, pos, once)) {
        // This release balances the new, because nothing has retained the node yet.
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    // Without a UI node the effect is only autoreleased and never shown.
    if (SCNode* ui = uiNode())
        ui->addChild(effect, kEffectZOrder, tag);
    return effect;
}

bool triggerEffect::init()
{
    if (!SCNode::init())
        return false;
    // The node covers the whole window, so pos is a window point inside it.
    setContentSize(core2d::CCDirector::sharedDirector()->getWinSize());
    setFrameVisibled(true);
    setFrameType(FrameDefault);
    setDragEnabled(false, false);
    return true;
}

bool triggerEffect::createEffectAni(unsigned int lookface, unsigned int action, const core2d::CCPoint& pos, bool once)
{
    VIZeridu::SCAnimation* animation = LookfaceParser::getSingleton()->getAnimationByIndex(
        static_cast<int>(lookface), action, VIZeridu::EnumFrameAnchorCenter);
    if (!animation)
        return false;
    // Only a one-shot animation removes itself on completion and calls back; a looping one keeps
    // playing.
    if (once) {
        animation->setAutoremoveOnComplete(true);
        animation->setSelectorOnComplete(this, callfuncO_selector(triggerEffect::onAniRunEnd));
    }
    VIZeridu::SCAnimationNode* node = VIZeridu::SCAnimationNode::nodeWithAnimation(animation);
    if (!node)
        return false;
    node->setTag(kAnimationTag);
    node->setAnchorPoint(core2d::CCPoint(0.5f, 0.5f));
    node->setPosition(pos);
    addChild(node);
    return true;
}

void triggerEffect::onAniRunEnd(core2d::CCObject*)
{
    // The lookup goes by kOneShotTag, not by this node: the child found under that tag is removed
    // and cleaned up.
    if (SCNode* ui = uiNode())
        if (ui->getChildByTag(kOneShotTag))
            ui->removeChildByTag(kOneShotTag, true);
}

void triggerEffect::stopShowedEffect(int tag)
{
    if (SCNode* ui = uiNode())
        if (ui->getChildByTag(tag))
            ui->removeChildByTag(tag, true);
}
