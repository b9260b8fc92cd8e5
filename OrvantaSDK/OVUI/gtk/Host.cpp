/*
 * Brings up GTK beside the game and drives it from the game's loop. install stores the
 * configuration, sets the scale and backend environment before gtk_init_check, and routes GLib
 * warnings and criticals to the game's log and an optional observer; later calls only refresh the
 * configuration. pump then handles toolkit events, timers, animations, queued tasks and window
 * shapes each frame, in that order.
 */
#include "OVUIHost.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "CCCommon.h"
#include "OVUIAnimation.h"
#include "OVUIQueue.h"
#include "OVUITimer.h"
#include "OVUIWindow.h"

namespace ovui {

namespace {

HostConfig s_config;
bool s_installed = false;
bool s_active = false;

Host::MessageObserver s_observer;

bool isProblem(GLogLevelFlags level)
{
    return (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0;
}

void report(const char* domain, GLogLevelFlags level, const char* message)
{
    const char* kind = (level & G_LOG_LEVEL_CRITICAL) ? "critical" : "warning";
    core2d::CCLog("operator package: %s %s: %s", domain ? domain : "", kind, message ? message : "");
    if (s_observer)
        s_observer(domain ? domain : "", message ? message : "");
}

// GLib warnings and criticals reach the game's log (and the tests) instead of the terminal alone.
GLogWriterOutput writeToolkitLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    // Informational and debug messages keep GLib's default output; returning HANDLED for the rest
    // keeps them off the terminal.
    if (!isProblem(level))
        return g_log_writer_default(level, fields, count, data);
    const char* domain = nullptr;
    const char* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
        if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = static_cast<const char*>(fields[i].value);
        else if (g_strcmp0(fields[i].key, "MESSAGE") == 0)
            message = static_cast<const char*>(fields[i].value);
    }
    report(domain, level, message);
    return G_LOG_WRITER_HANDLED;
}

}  // namespace

bool Host::install(const HostConfig& config)
{
    s_config = config;
    // Scales below 1 become 1, which also keeps screenWidth and screenHeight from dividing by
    // zero.
    if (s_config.scale < 1)
        s_config.scale = 1;
    // A repeated install keeps the first outcome: after a failed init it returns false without
    // trying again.
    if (s_installed) {
        if (s_active)
            Window::gameWindowMoved();
        return s_active;
    }
    s_installed = true;
    // Points are the toolkit's own units: the screen's scale becomes its window scale.
    setenv("GDK_SCALE", std::to_string(s_config.scale).c_str(), 1);
    // The backend is set only when none is given, so a value already in the environment wins.
    setenv("GDK_BACKEND", "x11", 0);
    // The toolkit must not die on a fatal warning set for the game's own tests.
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK));
    if (!gtk_init_check(nullptr, nullptr)) {
        core2d::CCLog("operator package: no display");
        return false;
    }
    g_log_set_writer_func(writeToolkitLog, nullptr, nullptr);
    s_active = true;
    return true;
}

bool Host::isActive()
{
    return s_active;
}

const HostConfig& Host::config()
{
    return s_config;
}

int Host::iterateToolkit(int maxIterations)
{
    if (!s_active)
        return 0;
    int ran = 0;
    // Non-blocking iterations stop early once no events are pending.
    while (ran < maxIterations && g_main_context_iteration(nullptr, FALSE))
        ++ran;
    return ran;
}

void Host::pump()
{
    // Toolkit events come before timers, animations and queued tasks, and window shapes are
    // updated last so they reflect everything changed in this frame.
    iterateToolkit();
    Timer::fireDue();
    Animation::tick();
    MainQueue::drain();
    if (s_active)
        Window::updateAllShapes();
}

bool Host::holdsFocus()
{
    if (!s_active)
        return false;
    GList* toplevels = gtk_window_list_toplevels();
    bool focused = false;
    // True when any visible toplevel is the active window.
    for (GList* it = toplevels; it && !focused; it = it->next)
        focused = gtk_widget_get_visible(GTK_WIDGET(it->data)) && gtk_window_is_active(GTK_WINDOW(it->data));
    g_list_free(toplevels);
    return focused;
}

void Host::setToolkitMessageObserver(MessageObserver observer)
{
    s_observer = std::move(observer);
}

float Host::screenWidth()
{
    // Pixels divided by scale give points: 1920 pixels at scale 2 is 960.
    return static_cast<float>(s_config.widthInPixels) / static_cast<float>(s_config.scale);
}

float Host::screenHeight()
{
    return static_cast<float>(s_config.heightInPixels) / static_cast<float>(s_config.scale);
}

}  // namespace ovui
