/*
 * Installs the one listener, made on the first call, with the map manager.
 */
#include "BattleMapStarts.h"

#include "BattleContext.h"
#include "CMapMgr.h"

void BattleMapStarts::install()
{
    static BattleMapStarts listener(BattleContext::running());
    CMapMgr::setBattleListener(&listener);
}
