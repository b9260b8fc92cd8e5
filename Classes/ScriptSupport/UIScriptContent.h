// The fixed-size script contents that layout files give to widgets and UI scripts read back.
// Script content is any bytes (UI scripts replace it with their own text), so a record is read
// only from content at least its size long; shorter content counts as none.
#pragma once

#include <cstdint>

namespace VIZeridu {
class SCNode;
}  // namespace VIZeridu

// An edit field's raise record, 8 bytes: byte 0 the flag (1 or 0), bytes 1-3 unused, bytes 4-7
// the raise offset in design units (device byte order).
struct EditRaiseInfo {
    uint8_t flag = 0;
    uint8_t unused[3] = {0, 0, 0};
    int32_t offset = 0;
};
static_assert(sizeof(EditRaiseInfo) == 8, "the raise record is 8 bytes");

void setEditRaiseInfo(VIZeridu::SCNode* node, bool flag, int32_t offset);
// False (and info untouched) when the node holds fewer than 8 bytes.
bool getEditRaiseInfo(VIZeridu::SCNode* node, EditRaiseInfo& info);

// The set content of table boxes, page scroll boxes and list boxes, 8 bytes: the layout set
// number, then a layout id of that set, two 32-bit integers in device byte order.
void setSetContent(VIZeridu::SCNode* node, int32_t set, int32_t layout);
// False when the node holds fewer than 8 bytes.
bool getSetContent(VIZeridu::SCNode* node, int32_t& set, int32_t& layout);

// The first 32-bit integer of the content; false when it holds fewer than 4 bytes.
bool getContentInt(VIZeridu::SCNode* node, int32_t& value);
