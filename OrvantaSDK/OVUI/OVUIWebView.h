// A web page view. The engine (a WebKit view with its own process tree, heavy to start) is made
// only when the view first lies in a window with a page to show; until then the view keeps the
// address it is asked to load. Addresses the delegate refuses are never loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "OVUIView.h"

namespace ovui {

class WebView : public View {
public:
    static std::shared_ptr<WebView> create(const Rect& frame = {});
    ~WebView() override;
    const char* className() const override { return "WebView"; }

    // Asked before every navigation; false: the address is not loaded.
    std::function<bool(const std::string& url)> shouldStartLoad;

    void loadURL(const std::string& url);
    // The address asked last ("" before the first).
    const std::string& url() const { return m_url; }
    bool hasEngine() const { return m_engine != nullptr; }

    // Whether views make their engine at all (tools and tests that only check addresses turn it
    // off); on by default.
    static void setEnginesEnabled(bool enabled);

protected:
    explicit WebView(const Rect& frame) : View(frame) {}
    void didMoveToWindow() override;

private:
    friend struct WebViewSignals;
    void makeEngine();

    std::string m_url;
    _GtkWidget* m_engine = nullptr;  // the content widget; one reference is ours
};

}  // namespace ovui
