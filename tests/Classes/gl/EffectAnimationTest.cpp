// Effect animations: the one-entry layer list of an effect, and look-face animations shown over
// the windows once (the first one-shot effect goes when one completes) or looping under a tag.
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "CCArray.h"
#include "CCScene.h"
#include "GlobalFunctionScreen.h"
#include "LayerAnimation.h"
#include "LookfaceParser.h"
#include "NBAnimation.h"
#include "SCAnimation.h"
#include "SCAnimationNode.h"
#include "SCBaseScene.h"
#include "triggerEffect.h"

using core2d::CCPoint;

namespace {

// The animation factory keeps a group's sheet for the life of the process: a group that another
// case of the same process wrote with other animations (the preparation's look-face 1101 holds
// only 1138) would be found without 1139. Hence a group of these cases' own.
constexpr int kGroup = 1191;

class EffectAnimationTest : public vqtest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        effectAnimations({}, {{kGroup, 1138}, {kGroup, 1139}});
        LookfaceParser::purgeSingleton();
    }
    VIZeridu::SCNode* ui() { return getRunningScene()->getUINode(); }
    std::vector<triggerEffect*> effectsTagged(int tag)
    {
        std::vector<triggerEffect*> out;
        core2d::CCArray* children = ui()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* e = dynamic_cast<triggerEffect*>(children->objectAtIndex(i)))
                if (e->getTag() == tag)
                    out.push_back(e);
        return out;
    }
    static VIZeridu::SCAnimationNode* animationOf(triggerEffect* effect)
    {
        return dynamic_cast<VIZeridu::SCAnimationNode*>(effect->getChildByTag(triggerEffect::kAnimationTag));
    }
};

TEST_F(EffectAnimationTest, AnEffectsLayerListHasOneEntryForAGroupAboveZero)
{
    NBAnimation* effects = NBAnimation::getSingleton();
    for (int group : {0, -3})
        EXPECT_EQ(effects->getEffect(3, 1, group, 9, 2)->count(), 0u) << group;
    core2d::CCArray* list = effects->getEffect(3, 1, 5, 9, 2);
    ASSERT_EQ(list->count(), 1u);
    auto* layer = dynamic_cast<LayerAnimation*>(list->objectAtIndex(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLayerId(), 2);
    EXPECT_EQ(layer->getGroupId(), 5);
    EXPECT_EQ(layer->getAnimationId(), 9);
}

TEST_F(EffectAnimationTest, AOneShotEffectTakesTheFirstOneShotAwayWhenItCompletes)
{
    const unsigned before = ui()->getChildrenCount();
    EXPECT_EQ(triggerEffect::createShowedEffect(kGroup, 7, CCPoint(10, 10)), nullptr) << "no such animation";
    EXPECT_EQ(triggerEffect::createShowedEffect(4, 1138, CCPoint(10, 10)), nullptr);
    EXPECT_EQ(ui()->getChildrenCount(), before);

    // A slow effect first, then a quick one: the quick one's end takes the slow one away.
    triggerEffect* slow = triggerEffect::createShowedEffect(kGroup, 1138, CCPoint(100, 80));
    triggerEffect* quick = triggerEffect::createShowedEffect(kGroup, 1139, CCPoint(20, 30));
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(slow->getTag(), triggerEffect::kOneShotTag);
    EXPECT_EQ(slow->getZOrder(), triggerEffect::kEffectZOrder);
    EXPECT_TRUE(slow->getFrameVisibled());
    EXPECT_FALSE(slow->getDragEnabled());
    const core2d::CCSize window = director()->getWinSize();
    EXPECT_EQ(slow->getContentSize().width, window.width);
    ASSERT_NE(animationOf(slow), nullptr);
    EXPECT_EQ(animationOf(slow)->getPosition().x, 100);
    EXPECT_EQ(animationOf(slow)->getPosition().y, 80);
    EXPECT_TRUE(animationOf(slow)->getAnimation()->getAutoremoveOnComplete());
    animationOf(slow)->getAnimation()->setFPS(1);
    slow->retain();
    frames(12);  // the quick one's two frames at 20 a second
    EXPECT_EQ(effectsTagged(triggerEffect::kOneShotTag), std::vector<triggerEffect*>{quick});
    EXPECT_EQ(slow->getParent(), nullptr);
    slow->release();
    frames(12);
    EXPECT_EQ(effectsTagged(triggerEffect::kOneShotTag), std::vector<triggerEffect*>{quick})
        << "the slow one, gone, took nothing with it";
}

TEST_F(EffectAnimationTest, LoopingEffectsStayUntilStoppedOnePerCall)
{
    triggerEffect* first = triggerEffect::createShowedEffect(kGroup, 1138, 55, CCPoint(0, 0));
    triggerEffect* second = triggerEffect::createShowedEffect(kGroup, 1139, 55, CCPoint(0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(animationOf(first)->getAnimation()->getAutoremoveOnComplete());
    frames(60);
    EXPECT_EQ(effectsTagged(55).size(), 2u) << "a second later, still looping";
    triggerEffect::stopShowedEffect(56);
    EXPECT_EQ(effectsTagged(55).size(), 2u);
    triggerEffect::stopShowedEffect(55);
    EXPECT_EQ(effectsTagged(55).size(), 1u);
    triggerEffect::stopShowedEffect(55);
    EXPECT_TRUE(effectsTagged(55).empty());
    triggerEffect::stopShowedEffect(55);
}

TEST_F(EffectAnimationTest, WithoutARunningBaseSceneTheEffectIsReturnedAndShownNowhere)
{
    director()->replaceScene(core2d::CCScene::node());
    frames(1);
    ASSERT_EQ(getRunningScene(), nullptr);
    triggerEffect* effect = triggerEffect::createShowedEffect(kGroup, 1138, CCPoint(5, 5));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    effect->retain();
    frames(12);
    effect->release();  // its completion finds no scene and removes nothing
    triggerEffect::stopShowedEffect(77777);
}

}  // namespace
