// A reference-counted box around one plain value, so that values can live in engine arrays
// (page flags of the page boxes, row heights and column widths of tables).
#pragma once

#include "CCObject.h"

namespace VIZeridu {

template <typename T>
class SCNumber : public core2d::CCObject {
public:
    explicit SCNumber(T v) : value(v) {}

    // Autoreleased.
    static SCNumber* number(T v)
    {
        SCNumber* boxed = new SCNumber(v);
        boxed->autorelease();
        return boxed;
    }

    T value;
};

}  // namespace VIZeridu
