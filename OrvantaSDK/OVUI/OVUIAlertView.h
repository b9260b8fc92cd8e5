// An alert: a title, a message and its buttons (the cancel button first, index 0), shown without
// blocking the frame loop (a non-modal dialog over the package's window on a display; state only
// without one). A button press runs the handler with the button's index, then the alert goes.
// The alert keeps itself alive while it shows. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _GtkWidget;

namespace ovui {

class AlertView : public std::enable_shared_from_this<AlertView> {
public:
    using Handler = std::function<void(AlertView& alert, int buttonIndex)>;

    static std::shared_ptr<AlertView> show(const std::string& title, const std::string& message,
                                           const std::string& cancelButton, const std::vector<std::string>& otherButtons,
                                           int tag, Handler handler);
    ~AlertView();
    AlertView(const AlertView&) = delete;
    AlertView& operator=(const AlertView&) = delete;

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    // The cancel button, then the others.
    const std::vector<std::string>& buttonTitles() const { return m_buttons; }
    int tag() const { return m_tag; }
    bool isVisible() const { return m_visible; }

    // As a press of the button: the handler runs, then the alert goes. Out of range: nothing.
    void clickButtonAtIndex(int index);
    // Goes without running the handler.
    void dismiss();

    // The alerts showing now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // Tests start afresh: every alert goes without its handler.
    static void dismissAll();

private:
    AlertView() = default;

    std::string m_title;
    std::string m_message;
    std::vector<std::string> m_buttons;
    int m_tag = 0;
    Handler m_handler;
    bool m_visible = false;
    _GtkWidget* m_dialog = nullptr;
};

}  // namespace ovui
