// The close button of a framed window: a button that treats the first move of a press like a
// release, so a finger that slides on it closes the window at once when it is still on the
// button, and only ends the press when it has already left.
#pragma once

#include "SCButton.h"

namespace VIZeridu {

class SCCloseButton : public SCButton {
public:
    SCCloseButton() = default;
    ~SCCloseButton() override;

    // Exactly the button's ended handler.
    void ccTouchesMoved(core2d::CCSet* touches, core2d::CCEvent* event) override;
};

}  // namespace VIZeridu
