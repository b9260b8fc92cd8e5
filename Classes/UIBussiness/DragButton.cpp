#include "DragButton.h"

namespace {

void putInt(uint8_t* at, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t getInt(const uint8_t* at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(at[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

DragButton* DragButton::node()
{
    DragButton* button = new DragButton();
    button->autorelease();
    return button->init() ? button : nullptr;
}

void DragButton::setItemContent(int32_t id, int32_t place, int32_t position)
{
    uint8_t bytes[kItemContentSize];
    putInt(bytes, id);
    putInt(bytes + 4, place);
    putInt(bytes + 8, position);
    setScriptContent(bytes, kItemContentSize);
}

bool DragButton::getItemContent(int32_t& id, int32_t& place, int32_t& position)
{
    void* data = nullptr;
    unsigned size = 0;
    getScriptContent(&data, size);
    // UI scripts may store any bytes here: too few for the three values count as none.
    if (!data || size < kItemContentSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    id = getInt(bytes);
    place = getInt(bytes + 4);
    position = getInt(bytes + 8);
    return true;
}
