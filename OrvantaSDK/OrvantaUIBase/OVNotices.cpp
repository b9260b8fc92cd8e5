/*
 * Shows and hides the package's notices on a view, all as progress overlays: a text box that hides
 * itself after a number of seconds and carries a tag, and an activity spinner. Calls without a
 * view use the key window's root view, or the game window's when there is no key window. Hiding
 * looks for a matching overlay that is not already fading out and hides only that one.
 */
#include "OVNotices.h"

#include "OVUIProgressOverlay.h"
#include "OVUIWindow.h"

ovui::View* OVNotices::keyWindowView()
{
    ovui::Window* window = ovui::Window::keyWindow();
    return (window ? window : ovui::Window::gameWindow())->rootView();
}

void OVNotices::messageBox(const std::string& text)
{
    messageBox(keyWindowView(), text);
}

void OVNotices::messageBox(ovui::View* view, const std::string& text)
{
    messageBoxDetail(view, text, kMessageBoxSeconds, kMessageBoxTag);
}

void OVNotices::messageBoxDetail(ovui::View* view, const std::string& text, int seconds, int tag)
{
    // A null view shows nothing.
    if (!view)
        return;
    // Every overlay already on the view is hidden first, so the new box does not stack on a
    // spinner or an earlier box.
    ovui::ProgressOverlay::hideAllOn(view, false);
    auto box = ovui::ProgressOverlay::showOn(view, ovui::ProgressOverlay::Mode::Text, text, true);
    // The tag is what messageBoxHidden matches on later.
    box->setTag(tag);
    box->hideAfter(seconds, true);
}

void OVNotices::messageBoxHidden(ovui::View* view)
{
    messageBoxHidden(view, kMessageBoxTag);
}

void OVNotices::messageBoxHidden(ovui::View* view, int tag)
{
    // One still fading out is passed over: the box shown after it is the one to hide.
    for (auto& overlay : ovui::ProgressOverlay::allOn(view))
        if (overlay->tag() == tag && !overlay->isHiding()) {
            overlay->hide(true);
            return;
        }
}

void OVNotices::showHub()
{
    showHubForView(keyWindowView());
}

void OVNotices::showHubForView(ovui::View* view)
{
    ovui::ProgressOverlay::showOn(view, ovui::ProgressOverlay::Mode::Activity, "", true);
}

void OVNotices::hideHub()
{
    hideHubForView(keyWindowView());
}

void OVNotices::hideHubForView(ovui::View* view)
{
    auto all = ovui::ProgressOverlay::allOn(view);
    // Walked from the end, so the last listed spinner that is not already hiding is the one
    // hidden; each call hides at most one spinner.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->mode() == ovui::ProgressOverlay::Mode::Activity && !(*it)->isHiding()) {
            (*it)->hide(true);
            return;
        }
}
