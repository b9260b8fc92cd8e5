/*
 * Makes a move during a press end it the way the base button's release does.
 */
#include "SCCloseButton.h"

using namespace core2d;

namespace VIZeridu {

SCCloseButton::~SCCloseButton() = default;

void SCCloseButton::ccTouchesMoved(CCSet* touches, CCEvent* event)
{
    SCButton::ccTouchesEnded(touches, event);
}

}  // namespace VIZeridu
