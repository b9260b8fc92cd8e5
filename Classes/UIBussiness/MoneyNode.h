// The bar of the player's two currencies, money and diamonds, each in a framed box with its
// icon; it reads the player model again every second.
#pragma once

#include <cstdint>
#include <string>

#include "SCNode.h"

class MoneyNode : public VIZeridu::SCNode {
public:
    // The boxes, each with its label under kLabelTag.
    static constexpr int kMoneyTag = 1;
    static constexpr int kPremiumTag = 2;
    static constexpr int kLabelTag = 1;
    // Sizes below this (design units) are raised to it.
    static constexpr int kMinSide = 16;

    // Made, autoreleased and initialised; null when init fails.
    static MoneyNode* newMoneyNode(int gap, int width, int height);
    // (gap + width) x height design units, the two boxes side by side, blank labels and the
    // refresh every second; false when the icon image "img/img5041.png" is missing.
    bool init(int gap, int width, int height);
    // Both labels from the hero's record now; nothing without a record or a box or label.
    void refreshMoney(float dt);

    // A value as the bar writes it: whole up to 99 999, else in ten-thousands, and above
    // 99 999 999 in hundred-millions and the ten-thousands of the rest.
    static std::string moneyText(uint32_t value);

private:
    using VIZeridu::SCNode::init;
};
