/*
 * A spinner view that is shown while animating and may hide when stopped. Without a toolkit
 * widget, only the animating and hidden state change.
 */
#include "OVUIActivityIndicator.h"

#include <gtk/gtk.h>

namespace ovui {

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(const Rect& frame)
{
    return std::shared_ptr<ActivityIndicator>(new ActivityIndicator(frame));
}

ActivityIndicator::ActivityIndicator(const Rect& frame) : View(frame)
{
    // It starts hidden and appears only once startAnimating runs. Without a widget no spinner is
    // made, so the calls below change state only.
    setHidden(true);
    if (!widget())
        return;
    m_spinner = gtk_spinner_new();
    setContentWidget(m_spinner);
}

void ActivityIndicator::startAnimating()
{
    m_animating = true;
    setHidden(false);
    if (m_spinner)
        gtk_spinner_start(GTK_SPINNER(m_spinner));
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    if (m_spinner)
        gtk_spinner_stop(GTK_SPINNER(m_spinner));
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // Turning hiding on while stopped hides the view at once. Turning it off leaves the view as it
    // is.
    if (hides && !m_animating)
        setHidden(true);
}

}  // namespace ovui
