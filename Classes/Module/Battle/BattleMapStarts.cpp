#include "BattleMapStarts.h"

#include "CMapMgr.h"

void BattleMapStarts::install()
{
    static BattleMapStarts listener;
    CMapMgr::setBattleListener(&listener);
}
