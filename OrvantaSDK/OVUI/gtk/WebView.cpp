/*
 * Shows web pages in a view through a WebKit engine, made only once the view is in a window and
 * has something to load; loads asked for earlier wait in m_pending and run from makeEngine. Every
 * navigation goes through decide: the delegate's shouldStartLoad is asked first, then only http,
 * https and about addresses pass. Load signals drive m_loading, a timeout timer and the
 * didStartLoad, didFinishLoad and didFailLoad callbacks. Host certificates and a click guard
 * against script links are set on each engine as it is made.
 */
#include "OVUIWebView.h"

#include <cctype>
#include <map>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "CCCommon.h"
#include "OVUIHost.h"
#include "OVUITimer.h"

namespace ovui {

namespace {

// When false no engine is made, and a load is only decided.
bool s_enginesEnabled = true;

std::map<std::string, std::string>& trustedHosts()
{
    // Maps host to certificate file; read only when an engine is made, so changes reach engines
    // made later.
    static std::map<std::string, std::string> hosts;
    return hosts;
}

void applyTrust(WebKitWebView* engine)
{
    WebKitWebContext* context = webkit_web_view_get_context(engine);
    for (const auto& [host, file] : trustedHosts()) {
        GError* error = nullptr;
        GTlsCertificate* certificate = g_tls_certificate_new_from_file(file.c_str(), &error);
        // A file without a certificate is logged and skipped; other hosts still apply.
        if (!certificate) {
            core2d::CCLog("operator package: no certificate in %s: %s", file.c_str(), error ? error->message : "");
            g_clear_error(&error);
            continue;
        }
        webkit_web_context_allow_tls_certificate_for_host(context, certificate, host.c_str());
        g_object_unref(certificate);
    }
}

// Links to "javascript:" run in the page without any navigation to decide: they are cut off at
// the click, before the engine sees them (the page's own scripts are not affected).
const char kNoScriptLinks[] =
    "document.addEventListener('click', function (event) {"
    "  var node = event.target;"
    "  while (node && !(node.tagName && node.tagName.toLowerCase() === 'a')) node = node.parentNode;"
    "  if (node && /^\\s*javascript:/i.test(node.getAttribute('href') || '')) event.preventDefault();"
    "}, true);";

void addLinkGuard(WebKitWebView* engine)
{
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(engine);
    // Injected at document start in every frame, in the capture phase, before any page script is
    // loaded.
    WebKitUserScript* script = webkit_user_script_new(kNoScriptLinks, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
}

// What a script evaluation needs when it ends: the view, if it still lives, and the caller's block.
struct ScriptCall {
    // Weak, so a pending evaluation does not keep the view alive.
    std::weak_ptr<View> view;
    WebView::ScriptResult done;
};

}  // namespace

struct WebViewSignals {
    static WebView* of(gpointer data) { return static_cast<WebView*>(data); }

    static gboolean decide(WebKitWebView* engine, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                           gpointer data)
    {
        WebView* self = of(data);
        auto keep = self->shared_from_this();  // the delegate may drop the view
        // Response decisions only filter types; navigation and new-window decisions go through
        // decide.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            // Nothing is saved to disk: a body the page cannot show is dropped.
            if (!webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
            return FALSE;
        }
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = webkit_uri_request_get_uri(request);
        const std::string url = uri ? uri : "";
        // Both the delegate and the scheme filter can refuse, and decide records which one did for
        // failed.
        if (!self->decide(url)) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // No second window: the page loads in place.
            webkit_policy_decision_ignore(decision);
            webkit_web_view_load_request(engine, request);
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        // TRUE: the decision has been made here.
        return TRUE;
    }

    static void changed(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto keep = of(data)->shared_from_this();
        // Other load events are ignored.
        if (event == WEBKIT_LOAD_STARTED)
            of(data)->loadStarted();
        else if (event == WEBKIT_LOAD_FINISHED)
            of(data)->loadEnded();
    }

    static gboolean failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
    {
        WebView* self = of(data);
        auto keep = self->shared_from_this();
        // An ignored navigation ends in this policy error. Only a refusal by the delegate is
        // quiet; one by the scheme filter is reported as a failure.
        const bool cut = g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
        const bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
        if ((cut && !self->m_refusedByScheme) || cancelled) {
            // A refused redirect or a stop in code: the load ends without failing.
            self->m_loading = false;
            if (self->m_timeout)
                self->m_timeout->invalidate();
        } else {
            core2d::CCLog("operator package: page %s failed: %s", uri ? uri : "", error ? error->message : "");
            self->loadFailed(error ? error->message : "failed");
        }
        return TRUE;  // no error page of the engine's own
    }

    static void scriptDone(GObject* source, GAsyncResult* result, gpointer data)
    {
        // Owns the call data from here on, so it is freed on every path out.
        std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        std::optional<std::string> text;
        // An undefined, null or failed result gives nullopt; anything else gives its string form.
        if (value && !jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
            char* s = jsc_value_to_string(value);
            text = s ? s : "";
            g_free(s);
        }
        if (error)
            g_error_free(error);
        if (value)
            g_object_unref(value);
        // Not called once the view is gone.
        if (call->done && !call->view.expired())
            call->done(std::move(text));
    }
};

std::shared_ptr<WebView> WebView::create(const Rect& frame)
{
    return std::shared_ptr<WebView>(new WebView(frame));
}

WebView::~WebView()
{
    if (m_timeout)
        m_timeout->invalidate();
    if (m_engine) {
        // The handlers carry this pointer, so they are cut before the engine can outlive the view.
        g_signal_handlers_disconnect_by_data(m_engine, this);
        webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_engine));
        g_object_unref(m_engine);
    }
}

void WebView::setEnginesEnabled(bool enabled)
{
    s_enginesEnabled = enabled;
}

void WebView::trustCertificateForHost(const std::string& host, const std::string& pemFile)
{
    if (host.empty())
        return;
    // An empty file name removes the host; an empty host is ignored.
    if (pemFile.empty())
        trustedHosts().erase(host);
    else
        trustedHosts()[host] = pemFile;
}

bool WebView::isLoadableURL(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    return scheme == "http" || scheme == "https" || scheme == "about";
}

bool WebView::decide(const std::string& url)
{
    // The delegate sees every address first: the pages' own schemes are links to the package.
    if (shouldStartLoad && !shouldStartLoad(url)) {
        // Tells failed that this refusal is the delegate's, and so not an error.
        m_refusedByScheme = false;
        return false;
    }
    if (!isLoadableURL(url)) {
        core2d::CCLog("operator package: web page refused %s", url.c_str());
        m_refusedByScheme = true;
        return false;
    }
    return true;
}

void WebView::loadURL(const std::string& url)
{
    m_url = url;
    if (m_engine) {
        // The engine would run a "javascript:" address in the page on show (and put what it
        // yields in the page's place) without any navigation to decide: such addresses are
        // refused here, like every address no page loads.
        if (!isLoadableURL(url)) {
            // Still decided, so the delegate sees the address and the refusal is logged.
            decide(url);
            m_url.clear();
            return;
        }
        // Remembered for reload.
        m_asked = Pending{false, url, ""};
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_engine), url.c_str());
        return;
    }
    if (s_enginesEnabled && Host::isActive()) {
        // Waits for an engine; without a window, didMoveToWindow makes it later.
        m_pending = Pending{false, url, ""};
        if (window())
            makeEngine();
        return;
    }
    // No engine will show it: the decision is all there is.
    if (!decide(url))
        m_url.clear();
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    m_url = baseURL;
    if (m_engine) {
        m_asked = Pending{true, html, baseURL};
        // An empty base URL is passed as none.
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(m_engine), html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
        return;
    }
    // Kept pending even with engines off; makeEngine then makes none.
    m_pending = Pending{true, html, baseURL};
    if (window())
        makeEngine();
}

void WebView::stopLoading()
{
    if (m_engine)
        webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(m_engine));
}

void WebView::reload()
{
    if (!m_engine)
        return;
    // A first page that failed before it showed leaves the engine nothing to reload: it is asked
    // for again, so that a reload is the way out of a page that never came.
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_engine));
    // No address yet and a request remembered: that request is repeated instead of a reload.
    if ((!uri || !*uri) && m_asked) {
        // Copied, because the repeated load overwrites m_asked.
        const Pending asked = *m_asked;
        if (asked.html)
            loadHTMLString(asked.text, asked.base);
        else
            loadURL(asked.text);
        return;
    }
    webkit_web_view_reload(WEBKIT_WEB_VIEW(m_engine));
}

void WebView::goBack()
{
    if (m_engine && webkit_web_view_can_go_back(WEBKIT_WEB_VIEW(m_engine)))
        webkit_web_view_go_back(WEBKIT_WEB_VIEW(m_engine));
}

void WebView::goForward()
{
    if (m_engine && webkit_web_view_can_go_forward(WEBKIT_WEB_VIEW(m_engine)))
        webkit_web_view_go_forward(WEBKIT_WEB_VIEW(m_engine));
}

bool WebView::canGoBack() const
{
    return m_engine && webkit_web_view_can_go_back(WEBKIT_WEB_VIEW(m_engine));
}

bool WebView::canGoForward() const
{
    return m_engine && webkit_web_view_can_go_forward(WEBKIT_WEB_VIEW(m_engine));
}

bool WebView::isLoading() const
{
    return m_loading;
}

std::string WebView::currentURL() const
{
    if (m_engine) {
        const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(m_engine));
        return uri ? uri : "";
    }
    return m_url;
}

void WebView::evaluateJavaScript(const std::string& script, ScriptResult done)
{
    if (!m_engine) {
        // Without an engine the block is answered at once with nothing.
        if (done)
            done(std::nullopt);
        return;
    }
    // Freed by scriptDone.
    auto* call = new ScriptCall{weak_from_this(), std::move(done)};
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(m_engine), script.c_str(), -1, nullptr, nullptr, nullptr,
                                        WebViewSignals::scriptDone, call);
}

void WebView::didMoveToWindow()
{
    // The first attachment to a window, with a load waiting, makes the engine.
    if (!m_engine && window() && m_pending)
        makeEngine();
}

void WebView::makeEngine()
{
    // At most one engine, and only with engines on, a widget and an active host.
    if (m_engine || !s_enginesEnabled || !widget() || !Host::isActive())
        return;
    // Our own reference: the window's widgets may be destroyed before this view.
    m_engine = webkit_web_view_new();
    g_object_ref_sink(m_engine);
    // Trust and the link guard are set before any load, and the signals are connected before
    // startPending, so the first load is seen.
    applyTrust(WEBKIT_WEB_VIEW(m_engine));
    addLinkGuard(WEBKIT_WEB_VIEW(m_engine));
    g_signal_connect(m_engine, "decide-policy", G_CALLBACK(WebViewSignals::decide), this);
    g_signal_connect(m_engine, "load-changed", G_CALLBACK(WebViewSignals::changed), this);
    g_signal_connect(m_engine, "load-failed", G_CALLBACK(WebViewSignals::failed), this);
    setContentWidget(m_engine);
    startPending();
}

void WebView::startPending()
{
    if (!m_pending)
        return;
    // Taken out before loading so that it runs once; with the engine now present, the load goes
    // straight to it.
    const Pending pending = std::move(*m_pending);
    m_pending.reset();
    if (pending.html)
        loadHTMLString(pending.text, pending.base);
    else
        loadURL(pending.text);
}

void WebView::loadStarted()
{
    m_loading = true;
    if (m_timeout)
        m_timeout->invalidate();
    std::weak_ptr<View> weak = weak_from_this();
    // One timer per load, replacing any earlier one; it holds the view weakly and acts only while
    // the load is still going.
    m_timeout = Timer::scheduled(kLoadTimeoutSeconds, false, [weak](Timer&) {
        auto self = std::static_pointer_cast<WebView>(weak.lock());
        if (!self || !self->m_loading)
            return;
        core2d::CCLog("operator package: page %s timed out", self->currentURL().c_str());
        // The failure is reported first; the stop that follows ends as a cancel, which failed
        // treats quietly.
        self->loadFailed("timed out");
        if (self->m_engine)
            webkit_web_view_stop_loading(WEBKIT_WEB_VIEW(self->m_engine));
    });
    if (didStartLoad)
        didStartLoad(*this);
}

void WebView::loadEnded()
{
    if (m_timeout)
        m_timeout->invalidate();
    if (!m_loading)
        return;  // failed, refused or stopped: already told
    m_loading = false;
    if (didFinishLoad)
        didFinishLoad(*this);
}

void WebView::loadFailed(const std::string& reason)
{
    if (m_timeout)
        m_timeout->invalidate();
    // Cleared, so a finish event that follows reports nothing.
    m_loading = false;
    if (didFailLoad)
        didFailLoad(*this, reason);
}

}  // namespace ovui
