// A web page view. The engine (a WebKit view with its own process tree, heavy to start) is made
// only when the view first lies in a window with a page to show; until then the view keeps what
// it is asked to load, and loads it then. Without an engine (no display, or engines turned off)
// the view keeps its state only: the delegate still decides every address it is asked to load.
//
// The delegate decides every navigation synchronously, before anything is fetched: loads asked
// in code, links, form posts, server redirects and pages that would open a new window (those
// load in place). Refused addresses are never loaded, and a load cut short because the delegate
// refused its redirect is no failure. Only http, https and about addresses load at all: others
// (file:, javascript:, data:, unknown schemes) are refused after the delegate has seen them, so
// a link there does nothing and a redirect there fails its load. A page that has not finished
// kLoadTimeoutSeconds (package clock) after it started is stopped and reported as failed.
//
// Main thread only. Callbacks never reach a destroyed view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OVUIView.h"

namespace ovui {

class Timer;

class WebView : public View {
public:
    static constexpr double kLoadTimeoutSeconds = 30;

    static std::shared_ptr<WebView> create(const Rect& frame = {});
    ~WebView() override;
    const char* className() const override { return "WebView"; }

    // ---- delegate ----
    // Asked before every navigation with its address as written; false: it is not loaded.
    std::function<bool(const std::string& url)> shouldStartLoad;
    // The main frame began, finished or failed a load (failure: a short reason for the log).
    std::function<void(WebView&)> didStartLoad;
    std::function<void(WebView&)> didFinishLoad;
    std::function<void(WebView&, const std::string& reason)> didFailLoad;

    // ---- loading ----
    // A GET request for the address.
    void loadURL(const std::string& url);
    // Shows the HTML text; relative addresses in it resolve against the base ("" for none).
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void stopLoading();
    // Loads the page on show again; when none has shown yet (the first failed early), the last
    // page asked for.
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    // The address of the page shown (or being loaded); without an engine the one asked last.
    std::string currentURL() const;
    // The address asked last in code ("" before the first).
    const std::string& url() const { return m_url; }

    // Runs the script in the page; `done` gets its value as text (strings as they are, other
    // values as JavaScript prints them), or nothing when the script failed or no page runs it.
    using ScriptResult = std::function<void(std::optional<std::string> value)>;
    void evaluateJavaScript(const std::string& script, ScriptResult done = nullptr);

    // ---- the process ----
    bool hasEngine() const { return m_engine != nullptr; }
    // Whether views make their engine at all (tools and tests that only check addresses turn it
    // off); on by default.
    static void setEnginesEnabled(bool enabled);
    // Pages of the host over https are trusted when they present the certificate of the PEM file
    // (a server with its own certificate, such as the operator's test servers).
    static void trustCertificateForHost(const std::string& host, const std::string& pemFile);
    // http, https and about: the schemes pages may load.
    static bool isLoadableURL(const std::string& url);

protected:
    explicit WebView(const Rect& frame) : View(frame) {}
    void didMoveToWindow() override;

private:
    friend struct WebViewSignals;
    struct Pending {
        bool html = false;
        std::string text;  // the address, or the HTML
        std::string base;
    };
    void makeEngine();
    void startPending();
    bool decide(const std::string& url);
    void loadStarted();
    void loadEnded();
    void loadFailed(const std::string& reason);

    std::string m_url;
    std::optional<Pending> m_pending;
    std::optional<Pending> m_asked;  // the last load handed to the engine
    _GtkWidget* m_engine = nullptr;  // the content widget; one reference is ours
    // Why the last refusal happened: the delegate's refusal cuts a load without failing it.
    bool m_refusedByScheme = false;
    bool m_loading = false;
    std::shared_ptr<Timer> m_timeout;
};

}  // namespace ovui
