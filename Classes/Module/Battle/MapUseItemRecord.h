// One row of the special-objects table ("table/s_instance_special_objects.txt"): a pick-up the
// battle places on the map, with the pattern it moves by.
#pragma once

#include <cstdint>

#include "SCString.h"

struct USEMapItem_Data {
    int32_t templateId = 0;        // column 0
    VIZeridu::SCString armature;   // 11, the armature file
    VIZeridu::SCString action;     // 12, the movement at placement (and each dip of mode 4)
    float cellX = 0;               // 2, tile column
    float cellY = 0;               // 3, tile row
    int32_t itemId = 0;            // the skill item carried, 0 once used (not from the table)
    int32_t moveMode = 0;          // 1: 0 still, 1 falling, 2 dip and vanish, 3 bounce, 4 bounce animated
    int32_t dropStep = 0;          // 6, the distance of one downward step
    int32_t dropTime = 0;          // 8, milliseconds of one downward step
    int32_t col4 = 0;              // 4, not used
    int32_t riseTiles = 0;         // 5, the upward step in tile heights
    int32_t dropCount = 0;         // 7, downward steps of mode 1 before it vanishes
    int32_t riseTime = 0;          // 9, milliseconds of the upward step
    int32_t col10 = 0;             // 10, not used
};

// Fills the record from a table row; false (record untouched) for an empty row.
bool readUseMapItemRow(const char* row, USEMapItem_Data& out);
