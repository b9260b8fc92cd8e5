// The row (or column) of page dots of a bound page box: one dot per page, the current page's
// dot in its own image, followed every frame.
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace core2d {
class CCArray;
}

namespace VIZeridu {

class SCPageScrollBox;
class SCString;

enum EnumPageHintType {
    EnumPgaeHintTypeHorizontal = 0,
    EnumPageHintTypeVertical = 1,
};

class SCPageHint : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCPageHint)

public:
    SCPageHint();
    ~SCPageHint() override;

    static SCPageHint* hintWithType(EnumPageHintType type);
    // False when a dot image cannot be resolved.
    bool initWithType(EnumPageHintType type);

    SCPageScrollBox* getBoundPageScrollBox() const { return boundBox; }
    // Retained; null shows nothing.
    void setBoundPageScrollBox(SCPageScrollBox* box);

    // Follows the bound box's page count and index from the first entering on.
    void onEnter() override;
    void update(float dt) override;
    void draw() override;

    unsigned int getDotCount() const;

private:
    core2d::CCRefPtr<SCPageScrollBox> boundBox;
    int32_t hintType = EnumPgaeHintTypeHorizontal;
    core2d::CCRefPtr<core2d::CCArray> dotTextures;
    int32_t shownPageIndex = 0;
    core2d::CCSize currentDotSize;
    core2d::CCSize otherDotSize;
    core2d::CCRefPtr<SCString> currentDotPath;
    core2d::CCRefPtr<SCString> otherDotPath;
    bool updating = false;
};

}  // namespace VIZeridu
