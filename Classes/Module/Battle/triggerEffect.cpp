#include "triggerEffect.h"

#include "GlobalFunctionScreen.h"
#include "SCBaseScene.h"

using VIZeridu::SCNode;

triggerEffect* triggerEffect::createShowedEffect(unsigned a, unsigned b, int tag, const core2d::CCPoint& position)
{
    VIZeridu::SCBaseScene* scene = getRunningScene();
    SCNode* ui = scene ? scene->getUINode() : nullptr;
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
    VIZeridu::SCBaseScene* scene = getRunningScene();
    if (SCNode* ui = scene ? scene->getUINode() : nullptr)
        if (ui->getChildByTag(tag))
            ui->removeChildByTag(tag, true);
}
