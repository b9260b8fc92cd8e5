/*
 * Ends editing in every window, forced, and finds the controller owning a view by walking up its
 * superviews.
 */
#include "OVViewHelpers.h"

#include "OVUIView.h"
#include "OVUIViewController.h"
#include "OVUIWindow.h"

void OVViewHelpers::endAllEditting()
{
    for (ovui::Window* window : ovui::Window::windows())
        window->endEditing(true);
}

ovui::ViewController* OVViewHelpers::viewPresentController(const ovui::View* view)
{
    // The walk starts at the superview, so the view's own controller is never returned.
    for (const ovui::View* v = view ? view->superview() : nullptr; v; v = v->superview())
        if (v->viewController())
            return v->viewController();
    return nullptr;
}
