// Alerts written down instead of shown, for tests that install recordAlert as the alert hook
// (core2d::CCSetMessageBoxHook) and compare what was shown.
#pragma once

#include <string>
#include <vector>

namespace vqtest {

struct Alert {
    std::string message, title, button;
    bool operator==(const Alert& o) const { return message == o.message && title == o.title && button == o.button; }
};

// Every alert recorded so far; tests clear it themselves.
inline std::vector<Alert>& shownAlerts()
{
    static std::vector<Alert> s_alerts;
    return s_alerts;
}

inline void recordAlert(const char* message, const char* title, const char* button)
{
    shownAlerts().push_back({message ? message : "", title ? title : "", button ? button : ""});
}

}  // namespace vqtest
