/*
 * Shows message dialogs with numbered buttons and keeps two lists: a record of every alert shown,
 * kept until clearShown, and the alerts still waiting for an answer. A press in the dialog, or
 * respond() from code, goes through finish. finish drops the alert from the open list, destroys
 * its dialog and runs its response. Without an active host nothing is displayed: the alert is
 * logged and stays open until respond() answers it.
 */
#include "OVUIAlert.h"

#include <gtk/gtk.h>

#include <memory>

#include "CCCommon.h"
#include "OVUIHost.h"
#include "OVUIText.h"

namespace ovui {

namespace {

struct Open {
    GtkWidget* dialog = nullptr;  // null without a display
    std::function<void(int)> response;
};

std::vector<Alert::Record>& shown()
{
    static std::vector<Alert::Record> s_shown;
    return s_shown;
}

std::vector<std::shared_ptr<Open>>& open()
{
    static std::vector<std::shared_ptr<Open>> s_open;
    return s_open;
}

// Takes the alert out of the open list, closes its dialog and runs its response once.
void finish(Open* alert, int button)
{
    auto& list = open();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != alert)
            continue;
        // keep holds the alert alive after it is erased. Because it is erased first, a second
        // finish for the same alert finds nothing, so the response runs at most once.
        std::shared_ptr<Open> keep = *it;
        list.erase(it);
        if (keep->dialog)
            gtk_widget_destroy(keep->dialog);
        if (keep->response)
            keep->response(button);
        return;
    }
}

}  // namespace

void Alert::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                 std::function<void(int)> response)
{
    shown().push_back({title, message, buttons});
    auto alert = std::make_shared<Open>();
    alert->response = std::move(response);
    open().push_back(alert);
    if (!Host::isActive()) {
        core2d::CCLog("operator package: alert \"%s\": %s", title.c_str(), message.c_str());
        return;
    }
    // Texts from servers are shown plain: the dialog gets no markup.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GtkDialogFlags(0), GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s",
                                               repairUtf8(title).c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", repairUtf8(message).c_str());
    for (size_t i = 0; i < buttons.size(); ++i)
        gtk_dialog_add_button(GTK_DIALOG(dialog), repairUtf8(buttons[i]).c_str(), static_cast<gint>(i));
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    alert->dialog = dialog;
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint id, gpointer data) {
                         // When the window manager closes the dialog, GTK gives a negative id,
                         // which is passed on as -1.
                         finish(static_cast<Open*>(data), id >= 0 ? id : -1);
                     }),
                     alert.get());
    gtk_widget_show_all(dialog);
}

const std::vector<Alert::Record>& Alert::shownAlerts()
{
    return shown();
}

void Alert::clearShown()
{
    shown().clear();
}

bool Alert::respond(int button)
{
    if (open().empty())
        return false;
    // Answers the newest open alert, the last one pushed.
    finish(open().back().get(), button);
    return true;
}

size_t Alert::openCount()
{
    return open().size();
}

}  // namespace ovui
