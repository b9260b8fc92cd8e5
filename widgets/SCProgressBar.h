// A value against a maximum shown as a three-piece bar: a left cap, a middle piece cut to the
// share of the value, and a right cap that follows the cut. Game windows and layout files use
// it for hit points, loading and experience.
#pragma once

#include <cstdint>

#include "CCRefPtr.h"
#include "SCNode.h"

namespace VIZeridu {

class SCTile;

// The ten styles (scripts know the first eight by name); each has its three images.
enum EnumProgressBarType : int32_t {
    EnumProgressBarTypeGay = 0,
    EnumProgressBarTypeRed = 1,
    EnumProgressBarTypeBlue = 2,
    EnumProgressBarTypeGreen = 3,
    EnumProgressBarTypeBlack = 4,
    EnumProgressBarTypeYellow = 5,
    EnumProgressBarBattleTypeRed = 6,
    EnumProgressBarLoadingMap = 7,
};

class SCProgressBar : public SCNode {
    SC_DECLARE_RUNTIME_CLASS(SCProgressBar)

public:
    SCProgressBar();
    ~SCProgressBar() override;

    // Null when the type is outside 0-9 or one of its images is missing.
    static SCProgressBar* barWithType(EnumProgressBarType type);

    void draw() override;

    virtual uint32_t getMaxValue() { return maxValue; }
    // Applies the stored value again.
    virtual void setMaxValue(uint32_t value);
    virtual uint32_t getValue() { return value; }
    // Not clamped: above the maximum the middle is cut wider than its image and the right
    // cap moves further right. The bar is not drawn at all while the value or the maximum is 0.
    virtual void setValue(uint32_t value);
    // The three images of the type side by side; the size is theirs (the left cap's height).
    virtual bool initWithType(EnumProgressBarType type);

private:
    uint32_t maxValue = 0;
    uint32_t value = 0;
    core2d::CCRefPtr<SCTile> leftTile;
    core2d::CCRefPtr<SCTile> middleTile;
    core2d::CCRefPtr<SCTile> rightTile;
    core2d::CCSize barSize;        // points, all three pieces uncut
};

}  // namespace VIZeridu
