// The widget that shows an item in bags and preparation slots. It carries the item in its
// script content as three 32-bit little-endian integers: item type id, place and position.
#pragma once

#include <cstdint>

#include "SCNode.h"

class DragButton : public VIZeridu::SCNode {
public:
    static constexpr unsigned kItemContentSize = 12;

    // Null when init fails.
    static DragButton* node();

    // Stores the three values as the script content.
    void setItemContent(int32_t id, int32_t place, int32_t position);
    // False when the content is missing or shorter than the three values.
    bool getItemContent(int32_t& id, int32_t& place, int32_t& position);
};
