#include "Novicebattle.h"

#include "CCCommon.h"

Novicebattle* Novicebattle::getSingleton()
{
    static Novicebattle* s_instance = new Novicebattle();
    return s_instance;
}

void Novicebattle::Opening_plot1()
{
    ++m_openings;
    core2d::CCLog("tutorial: opening story begins");
}

void Novicebattle::resetForTesting()
{
    m_openings = 0;
    isNovicebattle = false;
    clearCalls();
}
