/*
 * Creates an entry with the given frame, owned by a shared pointer.
 */
#include "OVMenuButton.h"

std::shared_ptr<OVMenuButton> OVMenuButton::create(const ovui::Rect& frame)
{
    return std::shared_ptr<OVMenuButton>(new OVMenuButton(frame));
}
