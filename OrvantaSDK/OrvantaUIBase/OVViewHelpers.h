// Two questions every screen asks of the view tree: end the editing in all windows, and which
// controller owns a view. Main thread only.
#pragma once

namespace ovui {
class View;
class ViewController;
}  // namespace ovui

class OVViewHelpers {
public:
    OVViewHelpers() = delete;

    static void endAllEditting();
    // The controller of the nearest view above this one that has one; null when none has.
    static ovui::ViewController* viewPresentController(const ovui::View* view);
};
