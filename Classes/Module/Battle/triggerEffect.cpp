#include "triggerEffect.h"

#include "SCBaseScene.h"

using VIZeridu::SCBaseScene;
using VIZeridu::SCNode;

namespace {

SCNode* runningUINode()
{
    SCBaseScene* scene = SCBaseScene::getRunningScene();
    return scene ? scene->getUINode() : nullptr;
}

}  // namespace

triggerEffect* triggerEffect::createShowedEffect(unsigned a, unsigned b, int tag, const core2d::CCPoint& position)
{
    SCNode* ui = runningUINode();
    if (!ui)
        return nullptr;
    triggerEffect* effect = new triggerEffect();
    effect->autorelease();
    if (!effect->init())
        return nullptr;
    effect->effectA = a;
    effect->effectB = b;
    effect->setPosition(position);
    ui->addChild(effect, kEffectZOrder, tag);
    return effect;
}

void triggerEffect::stopShowedEffect(int tag)
{
    if (SCNode* ui = runningUINode())
        if (ui->getChildByTag(tag))
            ui->removeChildByTag(tag, true);
}
