// The vocabulary of the window stack: the side a pushed window slides in from (and a popped
// one slides out to), and the events a window controller's script handler receives. Scripts
// see both under these names and values. A style is any int: values without a name slide
// nothing.
#pragma once

namespace VIZeridu {

enum NavigateStyle : int {
    NavigateStyleRightToLeft = 0,  // in from one window width right, out to the left
    NavigateStyleLeftToRight = 1,  // in from the left, out to the right
    NavigateStyleBottomToTop = 2,  // in from one window height below, out above
    NavigateStyleTopToBottom = 3,  // in from above, out below
};

enum LuaControllerEvent {
    LuaControllerEventPushEnded = 0,    // the push slide has ended
    LuaControllerEventPopBegan = 1,     // a pop begins
    LuaControllerEventAddEnded = 2,     // the pop-up has grown to full size
    LuaControllerEventRemoveBegan = 3,  // a removal begins
    LuaControllerEventBackToSelf = 4,   // a popped or removed window left; sent to the new top
};

}  // namespace VIZeridu
