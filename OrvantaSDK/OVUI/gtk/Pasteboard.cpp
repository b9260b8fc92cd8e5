/*
 * Keeps the last copied text in a process-wide string, repaired as UTF-8, and passes it to the
 * system clipboard only while the host is active; reading returns that stored copy, not the
 * clipboard.
 */
#include "OVUIPasteboard.h"

#include <gtk/gtk.h>

#include "OVUIHost.h"
#include "OVUIText.h"

namespace ovui {

namespace {

std::string& lastText()
{
    static std::string s_text;
    return s_text;
}

}  // namespace

void Pasteboard::setString(const std::string& text)
{
    lastText() = repairUtf8(text);
    if (!Host::isActive())
        return;
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, lastText().data(), static_cast<gint>(lastText().size()));
}

const std::string& Pasteboard::string()
{
    return lastText();
}

}  // namespace ovui
