#include "OVRequestBoxes.h"

#include "OVNotices.h"

namespace {

uint64_t s_lastShown = 0;

}  // namespace

bool OVRequestBoxes::firstShowing(uint64_t sequence)
{
    // Notes arrive in the order their requests are answered, not sent: only an equal number is a
    // repeat, since all the screens hearing one note hear it before the next note is posted.
    if (sequence != 0 && sequence == s_lastShown)
        return false;
    s_lastShown = sequence;
    return true;
}

OVRequestBoxes::Around::Around(const OVNotification& note)
{
    OVStandardBox box = OrvantaAPI::standardBoxOf(note);
    if (box.text.empty() || !firstShowing(OrvantaAPI::sequenceOf(note)))
        return;
    if (box.afterHandling)
        m_after = std::move(box);
    else
        OVNotices::messageBox(box.text);
}

OVRequestBoxes::Around::~Around()
{
    if (!m_after.text.empty())
        OVNotices::messageBox(m_after.text);
}
