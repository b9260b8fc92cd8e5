/*
 * Alert views whose buttons are the cancel button at index 0, when one is given, then the other
 * buttons; a handler gets the index chosen. A list holds a strong reference to every visible
 * alert, so an alert lives until it is dismissed even if the caller drops it. A dialog response or
 * a call to clickButtonAtIndex dismisses the alert first, then runs the handler. Without an active
 * host only a log line is written, and the alert waits for clickButtonAtIndex.
 */
#include "OVUIAlertView.h"

#include <algorithm>

#include <gtk/gtk.h>

#include "CCCommon.h"
#include "OVUIHost.h"
#include "OVUIWindow.h"

namespace ovui {

namespace {

std::vector<std::shared_ptr<AlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

void onResponse(GtkDialog*, gint response, gpointer data)
{
    auto* alert = static_cast<AlertView*>(data);
    if (response >= 0)
        alert->clickButtonAtIndex(response);
    else
        alert->clickButtonAtIndex(0);  // closed by the window manager: as the cancel button
}

}  // namespace

std::shared_ptr<AlertView> AlertView::show(const std::string& title, const std::string& message,
                                           const std::string& cancelButton, const std::vector<std::string>& otherButtons,
                                           int tag, Handler handler)
{
    std::shared_ptr<AlertView> alert(new AlertView());
    alert->m_title = title;
    alert->m_message = message;
    if (!cancelButton.empty())
        alert->m_buttons.push_back(cancelButton);
    alert->m_buttons.insert(alert->m_buttons.end(), otherButtons.begin(), otherButtons.end());
    alert->m_tag = tag;
    alert->m_handler = std::move(handler);
    alert->m_visible = true;
    shownAlerts().push_back(alert);
    if (Host::isActive()) {
        Window* key = Window::keyWindow();
        // The dialog belongs to the key window's toplevel when there is one, and is destroyed
        // along with it.
        GtkWindow* parent = key && key->toplevel() ? GTK_WINDOW(key->toplevel()) : nullptr;
        GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_OTHER,
                                                   GTK_BUTTONS_NONE, "%s", title.c_str());
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", message.c_str());
        for (size_t i = 0; i < alert->m_buttons.size(); ++i)
            gtk_dialog_add_button(GTK_DIALOG(dialog), alert->m_buttons[i].c_str(), static_cast<gint>(i));
        // Our own reference keeps the dialog object valid until the destructor, since dismiss only
        // hides it.
        g_object_ref_sink(dialog);
        g_signal_connect(dialog, "response", G_CALLBACK(onResponse), alert.get());
        gtk_widget_show_all(dialog);
        alert->m_dialog = dialog;
    } else {
        core2d::CCLog("operator package: alert %s: %s", title.c_str(), message.c_str());
    }
    return alert;
}

AlertView::~AlertView()
{
    if (m_dialog) {
        // Disconnecting first keeps a late response from reaching this alert once it is freed.
        g_signal_handlers_disconnect_by_data(m_dialog, this);
        gtk_widget_destroy(m_dialog);
        g_object_unref(m_dialog);
    }
}

void AlertView::dismiss()
{
    if (!m_visible)
        return;
    m_visible = false;
    // Erasing from the list may drop the last reference; keep holds this object alive to the end
    // of the method.
    auto keep = shared_from_this();
    if (m_dialog) {
        g_signal_handlers_disconnect_by_data(m_dialog, this);
        // The dialog is only hidden here; it is destroyed with the alert.
        gtk_widget_hide(m_dialog);
    }
    auto& alerts = shownAlerts();
    alerts.erase(std::remove(alerts.begin(), alerts.end(), keep), alerts.end());
}

void AlertView::clickButtonAtIndex(int index)
{
    // Dismissed alerts and indexes outside the buttons are ignored, so the handler runs at most
    // once.
    if (!m_visible || index < 0 || index >= static_cast<int>(m_buttons.size()))
        return;
    auto keep = shared_from_this();
    dismiss();
    if (m_handler)
        m_handler(*this, index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    return shownAlerts();
}

void AlertView::dismissAll()
{
    // The list is copied because each dismiss erases from the list being walked.
    const auto alerts = shownAlerts();
    for (const auto& alert : alerts)
        alert->dismiss();
}

}  // namespace ovui
