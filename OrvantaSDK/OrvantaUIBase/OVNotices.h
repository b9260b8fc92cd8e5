// The package's short notices: the text box that shows for a while over a view (also called a
// toast) and the activity spinner (the HUD), both shapes of the progress overlay. Main thread
// only.
#pragma once

#include <string>

namespace ovui {
class View;
}

class OVNotices {
public:
    OVNotices() = delete;

    static constexpr int kMessageBoxTag = 110;
    static constexpr int kMessageBoxSeconds = 2;

    static void messageBox(const std::string& text);
    static void messageBox(ovui::View* view, const std::string& text);
    static void messageBoxDetail(ovui::View* view, const std::string& text, int seconds, int tag);
    static void messageBoxHidden(ovui::View* view);
    static void messageBoxHidden(ovui::View* view, int tag);
    static void showHub();
    static void showHubForView(ovui::View* view);
    static void hideHub();
    static void hideHubForView(ovui::View* view);
    // The key window's root view, else the game window's.
    static ovui::View* keyWindowView();
};
