#include "PVPBattle.h"

PVPBattle* PVPBattle::s_singleton = nullptr;
Profitbattle* Profitbattle::s_singleton = nullptr;

PVPBattle* PVPBattle::getSingleton()
{
    if (!s_singleton)
        s_singleton = new PVPBattle();
    return s_singleton;
}

void PVPBattle::purgeSingleton()
{
    PVPBattle* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}

Profitbattle* Profitbattle::getSingleton()
{
    if (!s_singleton)
        s_singleton = new Profitbattle();
    return s_singleton;
}

void Profitbattle::purgeSingleton()
{
    Profitbattle* old = s_singleton;
    s_singleton = nullptr;
    if (old)
        old->release();
}
