// The tutorial battle, as far as the start-up needs it: a player without a saved account and
// server is sent into its opening. The tutorial's story panels and battle are not built; the
// opening is logged and counted so that the start-up can be followed.
#pragma once

#include "CCObject.h"

class Novicebattle : public core2d::CCObject {
public:
    static Novicebattle* getSingleton();

    // Starts the tutorial's opening (its first story panel).
    void Opening_plot1();
    int openingsStarted() const { return m_openings; }
    void resetForTesting() { m_openings = 0; }

private:
    Novicebattle() = default;

    int m_openings = 0;
};
