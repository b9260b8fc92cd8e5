// Views whose width follows their screen's: a screen built at the size its view was loaded at is
// shown at another, and these views then grow or shrink by as much as the screen did.
#pragma once

#include <memory>
#include <vector>

namespace ovui {
class View;
}  // namespace ovui

class OVFlexibleWidths {
public:
    // Remembers the view's margins inside `page` as they are now. Stretched views keep both
    // margins; pinned ones keep their width and their right margin.
    void add(ovui::View* page, const std::shared_ptr<ovui::View>& view);
    void addPinnedRight(ovui::View* page, const std::shared_ptr<ovui::View>& view);
    // Fits the views to the page's width as it is now.
    void layout(ovui::View* page);

private:
    struct Entry {
        std::weak_ptr<ovui::View> view;
        float right;  // the page's width less the view's right edge, when added
        bool stretches;
    };
    std::vector<Entry> m_views;
};
