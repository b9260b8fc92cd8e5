// Alerts: a title, a message and buttons, shown without blocking the frame loop (a non-modal
// dialog on a display, a log line without one). The response gets the index of the pressed
// button, or -1 when the alert was closed otherwise. The payment screens' alert, with a cancel
// button, a tag and a handler that sees the alert, is AlertView (OVUIAlertView.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ovui {

class Alert {
public:
    struct Record {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    static void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     std::function<void(int button)> response = nullptr);
    // Every alert shown since the last clear, oldest first (tests).
    static const std::vector<Record>& shownAlerts();
    static void clearShown();
    // Answers the newest open alert as if its button had been pressed; false when none is open.
    static bool respond(int button);
    static size_t openCount();
};

}  // namespace ovui
