/*
 * Keeps views fitted to a page's width: add records each view's right margin, and layout reapplies
 * that margin by stretching the view or sliding it.
 */
#include "OVFlexibleWidths.h"

#include <algorithm>

#include "OVUIView.h"

void OVFlexibleWidths::add(ovui::View* page, const std::shared_ptr<ovui::View>& view)
{
    if (page && view)
        m_views.push_back({view, page->bounds().width() - view->frame().maxX(), true});
}

void OVFlexibleWidths::addPinnedRight(ovui::View* page, const std::shared_ptr<ovui::View>& view)
{
    if (page && view)
        m_views.push_back({view, page->bounds().width() - view->frame().maxX(), false});
}

void OVFlexibleWidths::layout(ovui::View* page)
{
    if (!page)
        return;
    const float width = page->bounds().width();
    for (const Entry& entry : m_views)
        if (auto view = entry.view.lock()) {
            ovui::Rect frame = view->frame();
            // With the page 320 wide and a view at x 20, width 280 (right 20), a page 375 wide
            // gives a stretched width of 335 or a pinned x of 75.
            if (entry.stretches)
                frame.size.width = std::max(0.f, width - frame.x() - entry.right);
            else
                frame.origin.x = width - entry.right - frame.width();
            view->setFrame(frame);
        }
}
