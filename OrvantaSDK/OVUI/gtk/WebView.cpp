#include "OVUIWebView.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "CCCommon.h"
#include "OVUIHost.h"

namespace ovui {

namespace {

bool s_enginesEnabled = true;

}  // namespace

struct WebViewSignals {
    // Every navigation the page starts goes through the delegate; refused ones are ignored here,
    // so that custom schemes never reach an error page.
    static gboolean decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
    {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
            return FALSE;
        auto* self = static_cast<WebView*>(data);
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (self->shouldStartLoad && !self->shouldStartLoad(uri ? uri : "")) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    }
};

std::shared_ptr<WebView> WebView::create(const Rect& frame)
{
    return std::shared_ptr<WebView>(new WebView(frame));
}

WebView::~WebView()
{
    if (m_engine) {
        g_signal_handlers_disconnect_by_data(m_engine, this);
        g_object_unref(m_engine);
    }
}

void WebView::setEnginesEnabled(bool enabled)
{
    s_enginesEnabled = enabled;
}

void WebView::loadURL(const std::string& url)
{
    if (shouldStartLoad && !shouldStartLoad(url)) {
        core2d::CCLog("operator package: web page refused %s", url.c_str());
        return;
    }
    m_url = url;
    if (m_engine)
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_engine), url.c_str());
    else if (window())
        makeEngine();
}

void WebView::didMoveToWindow()
{
    if (!m_engine && window() && !m_url.empty())
        makeEngine();
}

void WebView::makeEngine()
{
    if (m_engine || !s_enginesEnabled || !widget() || !Host::isActive())
        return;
    // Our own reference: the window's widgets may be destroyed before this view.
    m_engine = webkit_web_view_new();
    g_object_ref_sink(m_engine);
    g_signal_connect(m_engine, "decide-policy", G_CALLBACK(WebViewSignals::decide), this);
    setContentWidget(m_engine);
    if (!m_url.empty())
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(m_engine), m_url.c_str());
}

}  // namespace ovui
