// How a screen listens for its requests' notes when it shows the standard boxes their outcomes
// call for (a time-out, a network failure, the server's refusal text): the transport only names
// the box, and the screen that hears the note shows it on the key window, before its own handling
// or, for a POST's answer, after it. One note shows its box once, however many screens hear it.
// Main thread only.
#pragma once

#include <cstdint>

#include "OrvantaAPI.h"

class OVRequestBoxes {
public:
    OVRequestBoxes() = delete;

    // OrvantaAPI::listenTag with the note's standard box shown around the action.
    template <typename T>
    static void listenTag(int tag, T* observer, void (T::*action)(const OVNotification&))
    {
        OrvantaAPI::listenTag(tag, observer, OrvantaAPI::actionKey(action), [observer, action](const OVNotification& note) {
            Around around(note);
            (observer->*action)(note);
        });
    }

private:
    // Shows the box that precedes the handling when made, the one that follows it when gone.
    class Around {
    public:
        explicit Around(const OVNotification& note);
        ~Around();
        Around(const Around&) = delete;
        Around& operator=(const Around&) = delete;

    private:
        OVStandardBox m_after;
    };
    // False when a box for the note of this sequence was shown already (0: always true).
    static bool firstShowing(uint64_t sequence);
};
