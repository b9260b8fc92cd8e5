/*
 * Builds the currency bar and keeps it current: two framed boxes side by side, each with a 16-unit
 * icon cut from one image strip and a label, whose texts are set again from the hero's record once
 * a second. The boxes and their labels are found again by tag. Each label is looked up inside its
 * own box, so kLabelTag being equal to kMoneyTag does not clash.
 */
#include "MoneyNode.h"

#include <algorithm>

#include "GlobalFunctionResources.h"
#include "GlobalFunctionScreen.h"
#include "Hero.h"
#include "LanguageTextParser.h"
#include "SCDevice.h"
#include "SCDragNode.h"
#include "SCImage.h"
#include "SCLabel.h"

using namespace core2d;

namespace {

const char* const kIconImage = "img/img5041.png";

// One framed box at x with the icon cut at iconX of the strip, and its blank label.
VIZeridu::SCDragNode* currencyBox(int tag, float x, int width, int height, const char* iconPath, float iconX)
{
    VIZeridu::SCDragNode* box = VIZeridu::SCDragNode::node();
    if (!box)
        return nullptr;
    const CCPoint s = uiScale();
    box->setTag(tag);
    // Each box gets half the bar's width by integer division, so a width of 201 gives 100.
    setNodeContentSize(box, CCSize(float(width / 2), float(height)));
    box->setAnchorPoint(CCPoint(0, 0));
    setNodePostion(box, CCPoint(x, 0));
    box->setFrameVisibled(true);
    box->setFrameType(VIZeridu::SCDragNode::FrameForm);
    // The icon is the 16 × 16 piece at iconX of the strip, in scaled pixels, and is centred 8
    // units in from the box's left edge.
    if (VIZeridu::SCImage* icon = VIZeridu::SCImage::imageWithFile(iconPath, CCRect(iconX * s.x, 0, 16 * s.x, 16 * s.y))) {
        icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
        setNodePostion(icon, CCPoint(8, float(height / 2)));
        box->addChild(icon);
    }
    if (VIZeridu::SCLabel* label = VIZeridu::SCLabel::labelWithStringFont(" ", getDefaultFontName(), getFontSize(12))) {
        label->setTag(MoneyNode::kLabelTag);
        // A box too narrow for the icon leaves the label no width rather than a negative one.
        setNodeContentSize(label, CCSize(float(std::max(width / 2 - 16, 0)), 16));
        label->setAnchorPoint(CCPoint(0, 0));
        // The label starts just right of the icon and is centred vertically: a height of 40 puts
        // it at y 12.
        setNodePostion(label, CCPoint(16, float((height - 16) / 2)));
        box->addChild(label);
    }
    return box;
}

}  // namespace

MoneyNode* MoneyNode::newMoneyNode(int gap, int width, int height)
{
    auto* node = new MoneyNode();
    // The node is autoreleased before init, so when init fails the pool still releases it.
    node->autorelease();
    return node->init(gap, width, height) ? node : nullptr;
}

bool MoneyNode::init(int gap, int width, int height)
{
    if (!SCNode::init())
        return false;
    // Both sides are raised to 16, so a width of 0 still gives two boxes 8 units wide.
    width = std::max(width, kMinSide);
    height = std::max(height, kMinSide);
    setNodeContentSize(this, CCSize(float(gap + width), float(height)));
    const VIZeridu::SCString icon = resPath(nullptr, kIconImage);
    if (icon.isEmpty())
        return false;
    if (VIZeridu::SCDragNode* money = currencyBox(kMoneyTag, 0, width, height, icon.getData(), 32))
        addChild(money);
    // The premium box starts at width / 2 + gap: a gap of 10 and a width of 200 put it at 110,
    // ending at 210, which is the bar's width.
    if (VIZeridu::SCDragNode* premium = currencyBox(kPremiumTag, float(width / 2 + gap), width, height, icon.getData(), 16))
        addChild(premium);
    // Unscheduling first means a second init does not leave two refresh timers running.
    unschedule(schedule_selector(MoneyNode::refreshMoney));
    schedule(schedule_selector(MoneyNode::refreshMoney), 1.0f);
    return true;
}

// Worked cases: 150 000 gives 15 followed by the text for str0285, since the division truncates.
// 123 456 789 gives 1 with str0284, then 2345 with str0285. For 100 000 005 the remainder of 5 is
// below the ten-thousands threshold and the whole-number branch was already passed, so only 1 with
// str0284 is written.
std::string MoneyNode::moneyText(uint32_t value)
{
    std::string text;
    if (value <= 99999)
        text += std::to_string(value);
    if (value > 99999999) {
        text += std::to_string(value / 100000000) + LTParser("str0284");
        value %= 100000000;
    }
    if (value > 99999)
        text += std::to_string(value / 10000) + LTParser("str0285");
    return text;
}

void MoneyNode::refreshMoney(float)
{
    const SRV_USER_INFO* record = Hero::getSingleton()->getHeroInfo();
    if (!record)
        return;
    CCNode* moneyBox = getChildByTag(kMoneyTag);
    CCNode* premiumBox = getChildByTag(kPremiumTag);
    // A missing box, or a child that is not a label, leaves both labels unchanged.
    auto* money = moneyBox ? dynamic_cast<VIZeridu::SCLabel*>(moneyBox->getChildByTag(kLabelTag)) : nullptr;
    auto* premium = premiumBox ? dynamic_cast<VIZeridu::SCLabel*>(premiumBox->getChildByTag(kLabelTag)) : nullptr;
    if (!money || !premium)
        return;
    money->setText(moneyText(record->dwMoney).c_str());
    premium->setText(moneyText(record->dwEMoney).c_str());
}
